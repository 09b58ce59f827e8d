/*
 * Caps the engine at 60 frames per second on load.
 */
#include "core/settings/setup.h"

#include "engine/runtime/engine.h"

namespace quillmere
{

void Setup::OnLoad(engine::EngineOptions& options)
{
    options.maximumFramesPerSecond = TargetFrameRate;
}

} // namespace quillmere
