#include "playback/input/story_dialog_input.h"

#include "engine/input/input.h"
#include "engine/ui/event_system.h"

namespace quillmere
{

void StoryDialogInput::Update()
{
    if (!IsMouseBlocked())
        DialogInput::Update();
}

bool StoryDialogInput::IsMouseBlocked() const
{
    if (blockingLayers == 0)
        return false;
    return !engine::EventSystem::RaycastAll(engine::Input::PointerPosition(), blockingLayers).empty();
}

void StoryDialogInput::Describe(engine::Type<StoryDialogInput>& type)
{
    type.Base<verdel::DialogInput>().Member("blockingLayers", &StoryDialogInput::blockingLayers);
}

} // namespace quillmere
