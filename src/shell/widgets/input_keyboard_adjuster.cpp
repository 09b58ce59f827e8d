/*
 * Raises a panel's lower offset while a field has focus and restores it after a delay. Start
 * records the resting offset and height. LateUpdate compares the focus with
 * currentKeyboardHeightRatio_, where 0 means not lifted, and acts only on a change; ResetLater
 * restores the offset and raises Reverted.
 */
#include "shell/widgets/input_keyboard_adjuster.h"

#include "core/logging/smart_debug.h"
#include "engine/scene/game_object.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"

#include <fmt/format.h>

namespace quillmere
{

float KeyboardUtil::GetKeyboardHeightRatio()
{
    return 0.4f;
}

float InputKeyboardAdjuster::KeyboardHeightRatio()
{
    return 0.4f;
}

void InputKeyboardAdjuster::Start()
{
    inputField_ = Owner().GetComponent<engine::InputField>();
    if (auto* object = panel.Get())
        if (auto* rect = object->GetComponent<engine::RectTransform>())
        {
            panelRect_ = rect;
            originalOffset_ = rect->OffsetMin();
            originalHeight_ = rect->Size().y;
        }
}

void InputKeyboardAdjuster::LateUpdate()
{
    auto* field = inputField_.Get();
    auto* rect = panelRect_.Get();
    if (!field || !rect)
        return;
    if (field->IsFocused())
    {
        float ratio = KeyboardHeightRatio();
        if (ratio != currentKeyboardHeightRatio_)
        {
            SmartDebug::Log(fmt::format(
                "InputFieldForScreenKeyboardPanelAdjuster: Adjust to keyboard height ratio: {}", ratio));
            currentKeyboardHeightRatio_ = ratio;
            // Counted from the height taken in Start, so repeated lifts do not add up: a height of
            // 1000 gives a lower offset of 400.
            rect->SetOffsetMin({originalOffset_.x, ratio * originalHeight_});
        }
    }
    else if (currentKeyboardHeightRatio_ != 0)
    {
        if (rect->OffsetMin() != originalOffset_)
            StartRoutine(ResetLater());
        // Cleared now and not after the delay, so that the next frame does not start the routine
        // again and a new focus lifts the panel again.
        currentKeyboardHeightRatio_ = 0;
    }
}

engine::Routine InputKeyboardAdjuster::ResetLater()
{
    co_await engine::WaitSeconds{0.5f};
    SmartDebug::Log("InputFieldForScreenKeyboardPanelAdjuster: Revert to original");
    if (auto* rect = panelRect_.Get())
        rect->SetOffsetMin(originalOffset_);
    Reverted.Raise();
}

} // namespace quillmere
