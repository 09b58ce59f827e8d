#pragma once

#include "engine/base/event.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_rect.h"

namespace engine
{

class RectTransform;

// A content rectangle moved inside a viewport by drags and the wheel. Past its ends the content stretches
// elastically and springs back, stops at the ends (clamped) or runs free. After a release it glides on with a
// velocity that decays by `decelerationRate` each second. Scrolling moves only the content's anchored
// position: nothing inside is laid out again. Put a RectMask on the viewport to clip the content.
class ScrollRect : public Component,
                   public PotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler
{
public:
    enum class Movement
    {
        Unrestricted,
        Elastic,
        Clamped
    };

    RectTransform* Content() const { return content_.Get(); }
    void SetContent(RectTransform* content) { content_ = content; }
    // The rectangle the content shows through; its own object's rectangle when none is set.
    RectTransform& Viewport() const;
    void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
    void SetAxes(bool horizontal, bool vertical)
    {
        horizontal_ = horizontal;
        vertical_ = vertical;
    }
    bool Horizontal() const { return horizontal_; }
    bool Vertical() const { return vertical_; }
    void SetMovement(Movement movement) { movement_ = movement; }
    // Seconds the content takes to spring back from past an end.
    void SetElasticity(float seconds) { elasticity_ = seconds; }
    void SetInertia(bool inertia) { inertia_ = inertia; }
    // The fraction of velocity left after a second.
    void SetDecelerationRate(float rate) { decelerationRate_ = rate; }
    // Canvas units a wheel notch scrolls.
    void SetScrollSensitivity(float units) { scrollSensitivity_ = units; }

    // Units per second of the content.
    glm::vec2 Velocity() const { return velocity_; }
    void SetVelocity(glm::vec2 velocity) { velocity_ = velocity; }
    void StopMovement() { velocity_ = {0, 0}; }
    bool Dragging() const { return dragging_; }

    // 0 shows the start (left, bottom), 1 the end (right, top), per axis.
    glm::vec2 NormalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 position);
    void SetHorizontalNormalizedPosition(float value) { SetNormalized(value, 0); }
    void SetVerticalNormalizedPosition(float value) { SetNormalized(value, 1); }

    Event<glm::vec2> OnValueChanged;

    void OnInitializePotentialDrag(PointerEventData& event) override;
    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;
    void OnScroll(PointerEventData& event) override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void UpdateBounds();
    glm::vec2 CalculateOffset(glm::vec2 delta) const;
    void SetContentPosition(glm::vec2 position);
    void SetNormalized(float value, int axis);

    Handle<RectTransform> content_, viewport_;
    bool horizontal_ = true, vertical_ = true;
    Movement movement_ = Movement::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float scrollSensitivity_ = 120;

    glm::vec2 velocity_{0};
    bool dragging_ = false;
    bool scrolling_ = false;
    glm::vec2 pointerStart_{0};
    glm::vec2 contentStart_{0};
    // By corners rather than by size: a long list's far end must not round its near end.
    struct Bounds
    {
        glm::vec2 min{0}, max{0};
        glm::vec2 Size() const { return max - min; }
        friend bool operator==(const Bounds&, const Bounds&) = default;
    };
    Bounds viewBounds_, contentBounds_;
    Bounds previousView_, previousContent_;
    glm::vec2 previousPosition_{0};
    bool havePrevious_ = false;
};

} // namespace engine
