#pragma once

#include "engine/base/event.h"
#include "engine/ui/selectable.h"

namespace engine
{

class RectTransform;

// A value between a minimum and a maximum, set by pressing or dragging along the slider. The fill rectangle
// stretches from the start to the value, the handle sits at the value; both are placed by their anchors in
// their parent's rectangle (the area that the pointer measures).
class Slider : public Selectable, public PotentialDragHandler, public DragHandler
{
public:
    enum class Direction
    {
        LeftToRight,
        RightToLeft,
        BottomToTop,
        TopToBottom
    };

    float Value() const { return value_; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float NormalizedValue() const;
    void SetNormalizedValue(float value);
    void SetRange(float min, float max);
    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    void SetWholeNumbers(bool whole);
    void SetDirection(Direction direction);
    void SetFillRect(RectTransform* fill);
    void SetHandleRect(RectTransform* handle);

    Event<float> OnValueChanged;

    void OnPointerDown(PointerEventData& event) override;
    void OnInitializePotentialDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;

private:
    void Set(float value, bool notify);
    void UpdateVisuals();
    void FollowPointer(const PointerEventData& event);
    int Axis() const;
    bool Reversed() const;

    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_ = false;
    Direction direction_ = Direction::LeftToRight;
    Handle<RectTransform> fill_, handle_;
};

} // namespace engine
