/*
 * Skips the inherited input handling in frames where the pointer is over a blocking layer, and
 * provides the recursive marking that puts a screen on such a layer.
 */
#include "playback/input/story_dialog_input.h"

#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace quillmere
{

void StoryDialogInput::Update()
{
    if (!IsMouseBlocked())
        DialogInput::Update();
}

bool StoryDialogInput::IsMouseBlocked() const
{
    // An empty mask blocks nothing, so the raycast is spared.
    if (blockingLayers == 0)
        return false;
    return !engine::EventSystem::RaycastAll(engine::Input::PointerPosition(), blockingLayers).empty();
}

void StoryDialogInput::MarkOverlay(engine::GameObject& root)
{
    // An object without a rect is passed over, but its children are still visited.
    if (auto* rect = engine::RectTransform::Of(root))
        rect->SetLayer(OverlayLayer);
    for (std::size_t i = 0; i < root.ChildCount(); ++i)
        MarkOverlay(root.Child(i));
}

void StoryDialogInput::Describe(engine::Type<StoryDialogInput>& type)
{
    type.Base<verdel::DialogInput>().Member("blockingLayers", &StoryDialogInput::blockingLayers);
}

} // namespace quillmere
