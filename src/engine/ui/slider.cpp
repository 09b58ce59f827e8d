/*
 * Keeps a value within a range and mirrors it in the anchors of the fill and handle. Pointer input
 * becomes a fraction of the measured area, then a value, and ends in Set, which limits it, updates
 * the visuals and raises the event.
 */
#include "engine/ui/slider.h"

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace engine
{

int Slider::Axis() const
{
    return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}
bool Slider::Reversed() const
{
    return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}

float Slider::NormalizedValue() const
{
    // An empty range answers 0 and avoids a division by zero.
    return max_ == min_ ? 0 : (value_ - min_) / (max_ - min_);
}

void Slider::SetNormalizedValue(float value)
{
    SetValue(min_ + (max_ - min_) * std::clamp(value, 0.0f, 1.0f));
}

void Slider::SetRange(float min, float max)
{
    min_ = min;
    // A maximum below the minimum collapses the range to the minimum.
    max_ = std::max(min, max);
    Set(value_, true);
    // Set returns early when the value is unchanged, yet its fraction may differ: 5 is half of 0
    // to 10 but a quarter of 0 to 20.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole)
{
    whole_ = whole;
    Set(value_, true);
}

void Slider::SetDirection(Direction direction)
{
    direction_ = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* fill)
{
    fill_ = fill;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle)
{
    handle_ = handle;
    UpdateVisuals();
}

void Slider::Set(float value, bool notify)
{
    value = std::clamp(value, min_, max_);
    if (whole_)
        value = std::round(value);
    if (value == value_)
        return;
    value_ = value;
    UpdateVisuals();
    if (notify)
        OnValueChanged.Raise(value_);
}

void Slider::UpdateVisuals()
{
    float t = NormalizedValue();
    int axis = Axis();
    if (RectTransform* fill = fill_.Get())
    {
        glm::vec2 min{0, 0}, max{1, 1};
        // At a fraction of 0.25 a reversed fill spans 0.75 to 1, a normal one 0 to 0.25.
        if (Reversed())
            min[axis] = 1 - t;
        else
            max[axis] = t;
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handle_.Get())
    {
        glm::vec2 min{0, 0}, max{1, 1};
        // Equal anchors make a point along the axis, so the handle moves without being stretched
        // that way.
        min[axis] = max[axis] = Reversed() ? 1 - t : t;
        handle->SetAnchors(min, max);
    }
}

void Slider::FollowPointer(const PointerEventData& event)
{
    // Measures in the handle's parent first, then the fill's, then the slider's own rectangle.
    RectTransform* area = nullptr;
    if (RectTransform* handle = handle_.Get())
        area = handle->ParentRect();
    else if (RectTransform* fill = fill_.Get())
        area = fill->ParentRect();
    if (!area)
        area = static_cast<RectTransform*>(&GetTransform());
    UiRect rect = area->Rect();
    int axis = Axis();
    if (rect.size[axis] <= 0)
        return;
    // With the area starting at -100 and 200 wide, a pointer at -50 gives 0.25.
    float t = (area->WorldToLocal(event.position)[axis] - rect.position[axis]) / rect.size[axis];
    t = std::clamp(t, 0.0f, 1.0f);
    SetNormalizedValue(Reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& event)
{
    // The base runs first so that the press is recorded before the value changes.
    Selectable::OnPointerDown(event);
    if (IsInteractable())
        FollowPointer(event);
}

void Slider::OnInitializePotentialDrag(PointerEventData& event)
{
    event.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& event)
{
    if (IsInteractable())
        FollowPointer(event);
}

} // namespace engine
