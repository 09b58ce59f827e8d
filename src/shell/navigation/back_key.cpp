/*
 * Scans this frame's key events for an Escape release; a press alone does not count.
 */
#include "shell/navigation/back_key.h"

#include "engine/input/input.h"

namespace quillmere
{

bool BackKeyReleased()
{
    for (const auto& event : engine::Input::KeyEvents())
        if (event.key == engine::Key::Escape && !event.down)
            return true;
    return false;
}

} // namespace quillmere
