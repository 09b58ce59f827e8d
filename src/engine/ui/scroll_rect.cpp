/*
 * Turns drags, wheel steps and leftover velocity into changes of the content's anchored position.
 * UpdateBounds measures view and content in the viewport's local space, and CalculateOffset reads
 * those bounds, so they must be fresh before an offset is asked for. Input handlers move the
 * content at once; LateUpdate then springs, glides or clamps it, measures the drag's velocity and
 * reports changes.
 */
#include "engine/ui/scroll_rect.h"

#include "engine/base/time.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{
// Gives the distance shown for a pull past an end. It keeps the sign of the pull and grows ever
// more slowly towards the view size: a pull of 100 in a view of 100 gives about 35.5.
float RubberDelta(float overStretching, float viewSize)
{
    if (viewSize <= 0)
        return 0;
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` (the familiar smooth-damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime)
{
    // The floor keeps the division below finite when the smoothing time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * deltaTime;
    float exp = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // If the step would pass the target it lands on it, and the velocity becomes zero because
    // output now equals target. The division needs a positive deltaTime, which LateUpdate checks
    // before calling.
    if ((target - current > 0) == (output > target))
    {
        output = target;
        velocity = (output - target) / deltaTime;
    }
    return output;
}
} // namespace

RectTransform& ScrollRect::Viewport() const
{
    if (RectTransform* viewport = viewport_.Get())
        return *viewport;
    // The cast is unchecked: without a viewport set, this object's own transform has to be a
    // RectTransform.
    return static_cast<RectTransform&>(GetTransform());
}

void ScrollRect::UpdateBounds()
{
    RectTransform& viewport = Viewport();
    UiRect view = viewport.Rect();
    viewBounds_ = {view.Min(), view.Max()};
    RectTransform* content = content_.Get();
    if (!content)
    {
        contentBounds_ = {};
        return;
    }
    Bounds bounds;
    glm::vec3 scale = content->LocalScale();
    if (content->ParentRect() == &viewport && scale == glm::vec3(1) &&
        content->LocalEulerAngles() == glm::vec3(0))
    {
        // The usual case, worked out in the viewport's own units: no rounding through world matrices.
        UiRect local = content->Rect();
        glm::vec2 at(content->LocalPosition());
        bounds = {at + local.position, at + (local.position + local.size)};
    }
    else
    {
        // Scaled, rotated or more deeply nested content goes through its world corners, and the
        // box around them in viewport space is taken.
        auto corners = content->GetWorldCorners();
        bounds.min = bounds.max = viewport.WorldToLocal(glm::vec2(corners[0]));
        for (auto& corner : corners)
        {
            glm::vec2 p = viewport.WorldToLocal(glm::vec2(corner));
            bounds.min = glm::min(bounds.min, p);
            bounds.max = glm::max(bounds.max, p);
        }
    }
    // Content smaller than the view is padded to it, on the side its pivot says.
    glm::vec2 excess = viewBounds_.Size() - bounds.Size();
    for (int axis = 0; axis < 2; ++axis)
        if (excess[axis] > 0)
        {
            // Content 60 tall in a view of 100 has an excess of 40; with a pivot y of 1 the
            // minimum drops by 40 and the maximum stays, so the content rests at the top.
            bounds.min[axis] -= excess[axis] * content->Pivot()[axis];
            bounds.max[axis] += excess[axis] * (1 - content->Pivot()[axis]);
        }
    contentBounds_ = bounds;
}

// Answers the shift that makes the content cover the view again after a move by `delta`. With the
// view at 0 to 100 and content at -150 to 50, the far edge falls 50 short and the offset is +50.
// UpdateBounds pads small content to the view's size, so a gap can't be open at both ends of an
// axis.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const
{
    glm::vec2 offset{0};
    if (movement_ == Movement::Unrestricted)
        return offset;
    for (int axis = 0; axis < 2; ++axis)
    {
        if (axis == 0 ? !horizontal_ : !vertical_)
            continue;
        float min = contentBounds_.min[axis] + delta[axis];
        float max = contentBounds_.max[axis] + delta[axis];
        if (viewBounds_.min[axis] < min)
            offset[axis] = viewBounds_.min[axis] - min;
        else if (viewBounds_.max[axis] > max)
            offset[axis] = viewBounds_.max[axis] - max;
    }
    return offset;
}

void ScrollRect::SetContentPosition(glm::vec2 position)
{
    RectTransform* content = content_.Get();
    if (!content)
        return;
    glm::vec2 current = content->AnchoredPosition();
    // An axis that is switched off keeps its present position, whatever the caller worked out for
    // it.
    if (!horizontal_)
        position.x = current.x;
    if (!vertical_)
        position.y = current.y;
    if (position != current)
    {
        content->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&)
{
    // A press stops a glide at once, even if no drag follows.
    velocity_ = {0, 0};
}

void ScrollRect::OnBeginDrag(PointerEventData& event)
{
    if (!content_)
        return;
    UpdateBounds();
    // The drag is measured from these two starting points and not summed from frame to frame, so
    // the content stays under the pointer and errors don't build up.
    pointerStart_ = Viewport().WorldToLocal(event.position);
    contentStart_ = content_->AnchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& event)
{
    if (!dragging_ || !content_)
        return;
    UpdateBounds();
    glm::vec2 cursor = Viewport().WorldToLocal(event.position);
    glm::vec2 position = contentStart_ + (cursor - pointerStart_);
    // The bounds belong to the current position, so the offset is asked for the difference between
    // the wanted position and that one.
    glm::vec2 offset = CalculateOffset(position - content_->AnchoredPosition());
    position += offset;
    // Adding the offset has put the content exactly at its end; elastic movement lets part of the
    // pull through again. Pulled 100 too far in a view of 100, the offset is -100 and the content
    // ends up about 35.5 past the end.
    if (movement_ == Movement::Elastic)
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0)
                position[axis] -= RubberDelta(offset[axis], viewBounds_.Size()[axis]);
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&)
{
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& event)
{
    if (!content_)
        return;
    UpdateBounds();
    glm::vec2 delta = event.scrollDelta;
    delta.y = -delta.y; // a wheel turned up brings the start back into view
    if (vertical_ && !horizontal_)
    {
        // With one axis enabled the stronger wheel direction drives it, so a sideways wheel can
        // still scroll a vertical list.
        if (std::abs(delta.x) > std::abs(delta.y))
            delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal_ && !vertical_)
    {
        if (std::abs(delta.y) > std::abs(delta.x))
            delta.x = delta.y;
        delta.y = 0;
    }
    glm::vec2 position = content_->AnchoredPosition() + delta * scrollSensitivity_;
    // Elastic content may pass its end here; LateUpdate brings it back.
    if (movement_ == Movement::Clamped)
        position += CalculateOffset(position - content_->AnchoredPosition());
    // Makes the spring in LateUpdate three times slower for this frame; cleared at the end of that
    // call.
    scrolling_ = true;
    SetContentPosition(position);
}

void ScrollRect::LateUpdate()
{
    RectTransform* content = content_.Get();
    if (!content)
        return;
    UpdateBounds();
    float dt = Time::UnscaledDeltaTime();
    glm::vec2 offset = CalculateOffset({0, 0});
    // Rounding in the world matrices leaves crumbs: they must not keep the content moving (and redrawing).
    for (int axis = 0; axis < 2; ++axis)
        if (std::abs(offset[axis]) < 0.01f)
            offset[axis] = 0;
    // During a drag OnDrag owns the position, so spring and glide wait for the release.
    if (!dragging_ && dt > 0 && (offset != glm::vec2(0) || velocity_ != glm::vec2(0)))
    {
        glm::vec2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis)
        {
            if (movement_ == Movement::Elastic && offset[axis] != 0)
            {
                float speed = velocity_[axis];
                float smooth = scrolling_ ? elasticity_ * 3 : elasticity_;
                float target = position[axis] + offset[axis];
                position[axis] = SmoothDamp(position[axis], target, speed, smooth, dt);
                // A spring only creeps up on its target, so low speeds are cut to zero and the
                // last half unit is jumped. Otherwise the content would go on moving by invisible
                // amounts.
                if (std::abs(speed) < 1)
                    speed = 0;
                if (std::abs(position[axis] - target) < 0.5f)
                {
                    position[axis] = target;
                    speed = 0;
                }
                velocity_[axis] = speed;
            }
            else if (inertia_)
            {
                // Raising the rate to the elapsed time makes the decay independent of the frame
                // rate: at 0.135, half a second leaves about 37% of the velocity, in one frame or
                // in many.
                velocity_[axis] *= std::pow(decelerationRate_, dt);
                if (std::abs(velocity_[axis]) < 1)
                    velocity_[axis] = 0;
                position[axis] += velocity_[axis] * dt;
            }
            else
                velocity_[axis] = 0;
        }
        if (movement_ == Movement::Clamped)
        {
            // Stopping at an end also drops that axis's velocity, so the glide doesn't keep
            // pushing against it.
            glm::vec2 clamp = CalculateOffset(position - content->AnchoredPosition());
            position += clamp;
            for (int axis = 0; axis < 2; ++axis)
                if (clamp[axis] != 0)
                    velocity_[axis] = 0;
        }
        SetContentPosition(position);
    }
    // Velocity follows the drag smoothly, ready for the glide after release: a frame of 0.02 s
    // closes 20% of the gap to the measured speed, one of 0.1 s or longer all of it. This must run
    // before previousPosition_ is updated below.
    if (dragging_ && inertia_ && dt > 0)
    {
        glm::vec2 now = (content->AnchoredPosition() - previousPosition_) / dt;
        velocity_ = velocity_ + (now - velocity_) * std::min(1.0f, dt * 10);
    }
    if (!havePrevious_ || viewBounds_ != previousView_ || contentBounds_ != previousContent_ ||
        content->AnchoredPosition() != previousPosition_)
    {
        // The first pass just records the starting values, so listeners hear of changes and not of
        // the initial layout.
        bool report = havePrevious_;
        previousView_ = viewBounds_;
        previousContent_ = contentBounds_;
        previousPosition_ = content->AnchoredPosition();
        havePrevious_ = true;
        if (report)
            OnValueChanged.Raise(NormalizedPosition());
    }
    scrolling_ = false;
}

void ScrollRect::OnDisable()
{
    dragging_ = false;
    scrolling_ = false;
    velocity_ = {0, 0};
}

// Uses the bounds of the last update without measuring again. With the view at 0 to 100 and
// content at -50 to 250, 200 units are hidden and the result is 50 / 200 = 0.25.
glm::vec2 ScrollRect::NormalizedPosition() const
{
    glm::vec2 result{0};
    for (int axis = 0; axis < 2; ++axis)
    {
        float hidden = contentBounds_.Size()[axis] - viewBounds_.Size()[axis];
        if (hidden <= 0)
            result[axis] = viewBounds_.min[axis] > contentBounds_.min[axis] ? 1.0f : 0.0f;
        else
            result[axis] = (viewBounds_.min[axis] - contentBounds_.min[axis]) / hidden;
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position)
{
    SetNormalized(position.x, 0);
    SetNormalized(position.y, 1);
}

void ScrollRect::SetNormalized(float value, int axis)
{
    RectTransform* content = content_.Get();
    if (!content)
        return;
    UpdateBounds();
    float hidden = contentBounds_.Size()[axis] - viewBounds_.Size()[axis];
    // The inverse of NormalizedPosition: 0.25 of 200 hidden units puts the content's lower edge 50
    // below the view's.
    float target = viewBounds_.min[axis] - value * hidden;
    float shift = target - contentBounds_.min[axis];
    if (std::abs(shift) <= 0.01f)
        return;
    glm::vec2 position = content->AnchoredPosition();
    position[axis] += shift;
    // Set directly and not through SetContentPosition, so an axis closed to scrolling can still be
    // placed from code.
    content->SetAnchoredPosition(position);
    velocity_[axis] = 0;
    UpdateBounds();
}

} // namespace engine
