#pragma once

#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"

#include <glm/vec2.hpp>

namespace quillmere
{

class Scroller;

// Sits on a horizontal row inside a vertical list: holds a drag back until it has moved `minDelta` inches,
// then hands the whole drag to the horizontal or the vertical scroller by its dominant direction (ties go
// vertical), and passes plain taps on to the button under the finger. The horizontal target may be any
// component that takes the three drag events (a scroller, a page view of banners).
class DragPassthrough : public engine::Component,
                        public engine::BeginDragHandler,
                        public engine::DragHandler,
                        public engine::EndDragHandler,
                        public engine::PointerClickHandler
{
public:
    engine::Component* horizontalTarget = nullptr;
    float minDelta = 0.05f;

    Scroller* VerticalTarget() const { return verticalTarget_; }
    void SetVerticalTarget(Scroller* target) { verticalTarget_ = target; }
    // The dead zone in pixels.
    float ActualMinDelta() const;
    bool IsDragging() const { return isDragging_; }
    bool IsHorizontalDrag() const { return isHorizontalDrag_; }

    void OnBeginDrag(engine::PointerEventData& event) override;
    void OnDrag(engine::PointerEventData& event) override;
    void OnEndDrag(engine::PointerEventData& event) override;
    void OnPointerClick(engine::PointerEventData& event) override;

private:
    bool UnderDeadZone(glm::vec2 movement) const;
    engine::Component* Target() const;
    // Ends holding back when the stored movement reaches the dead zone; answers whether it did.
    bool Release(engine::PointerEventData& event);

    Scroller* verticalTarget_ = nullptr;
    bool isStoringDelta_ = false;
    glm::vec2 storedDelta_{0};
    bool isHorizontalDrag_ = false;
    bool isDragging_ = false;
};

// Scales the UI's drag-start threshold with the screen's density when it starts; never below the setting.
class DragThresholdDPI : public engine::Component
{
public:
    void Start() override;
};

} // namespace quillmere
