#pragma once

#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"

#include <vector>

namespace engine
{
class RectTransform;
}

namespace quillmere
{

// An elastic one-axis scroll view: the content follows the finger, resists more and more beyond its ends,
// glides on after a quick release and bounces back into range. Position 0 is the start; scrolling towards
// the end makes it negative. The glide is a displacement per frame, damped per frame.
class Scroller : public engine::Component,
                 public engine::BeginDragHandler,
                 public engine::DragHandler,
                 public engine::EndDragHandler
{
public:
    enum class Direction
    {
        Horizontal = 0,
        Vertical = 1
    };

    engine::RectTransform* content = nullptr;
    Direction direction = Direction::Vertical;
    float sensitivity = 1;
    float dampening = 0.92f;
    float minInertiaDelta = 2;
    int inertiaBufferSize = 4;
    float elasticity = 0.15f;
    float inertiaMultiplier = 1.5f;
    float bounceDuration = 0.15f;

    float Position() const;
    void SetPosition(float position);
    float ContentLength() const;
    float ContainerLength() const;
    bool IsScrollable() const { return ContentLength() > ContainerLength(); }
    float Velocity() const { return velocity_; }
    bool IsDragging() const { return isDragging_; }

    void OnBeginDrag(engine::PointerEventData& event) override;
    void OnDrag(engine::PointerEventData& event) override;
    void OnEndDrag(engine::PointerEventData& event) override;

    void Awake() override;
    void Update() override;

private:
    float DragStep(const engine::PointerEventData& event) const;
    void MoveBy(float delta);
    void InertiaStep(float frameTime);

    engine::RectTransform* rect_ = nullptr;
    float velocity_ = 0;
    bool isDragging_ = false;
    std::vector<float> inertiaBuffer_;
};

} // namespace quillmere
