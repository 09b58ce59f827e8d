/*
 * Scrolls content along one axis between position 0 and minus the span, the content's length
 * beyond the container's. OnDrag turns pointer movement into a step, remembers it and applies it
 * through MoveBy, which resists outside the range. OnEndDrag turns the remembered steps into a
 * velocity, and Update then glides or bounces through InertiaStep in each frame without a drag.
 */
#include "shell/widgets/scroller.h"

#include "engine/base/time.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numeric>

namespace quillmere
{

void Scroller::Awake()
{
    rect_ = dynamic_cast<engine::RectTransform*>(&Owner().GetTransform());
}

float Scroller::Position() const
{
    if (!content)
        return 0;
    glm::vec2 at = content->AnchoredPosition();
    // Vertical scrolling towards the end raises y, so y is negated to give both axes the same
    // range; SetPosition negates it back.
    return direction == Direction::Horizontal ? at.x : -at.y;
}

void Scroller::SetPosition(float position)
{
    if (!content)
        return;
    glm::vec2 at = content->AnchoredPosition();
    if (direction == Direction::Horizontal)
        at.x = position;
    else
        at.y = -position;
    content->SetAnchoredPosition(at);
}

float Scroller::ContentLength() const
{
    if (!content)
        return 0;
    glm::vec2 size = content->Size();
    return direction == Direction::Horizontal ? size.x : size.y;
}

float Scroller::ContainerLength() const
{
    if (!rect_)
        return 0;
    glm::vec2 size = rect_->Size();
    return direction == Direction::Horizontal ? size.x : size.y;
}

float Scroller::DragStep(const engine::PointerEventData& event) const
{
    // The whole length of the movement counts and the scroll axis only gives the sign: at
    // sensitivity 1, (3, 4) is 5 horizontally and -5 vertically.
    float length = glm::length(event.delta);
    bool positive = direction == Direction::Horizontal ? event.delta.x >= 0 : event.delta.y < 0;
    return (positive ? length : -length) * sensitivity;
}

void Scroller::MoveBy(float delta)
{
    float span = ContentLength() - ContainerLength();
    float position = Position();
    float room = elasticity * ContainerLength();
    // Only steps leading further out shrink. A container of 1000 with elasticity 0.15 has a room
    // of 150, so at position 75 a step of 10 becomes 5, and from 150 on it becomes 0. With no
    // room, outward steps stop as soon as the content is outside.
    if (position > 0 && delta > 0)
        delta *= 1 - std::clamp(room > 0 ? position / room : 1.0f, 0.0f, 1.0f);
    if (position < -span && delta < 0)
        delta *= 1 - std::clamp(room > 0 ? (-span - position) / room : 1.0f, 0.0f, 1.0f);
    SetPosition(position + delta);
}

void Scroller::OnBeginDrag(engine::PointerEventData&)
{
    if (!IsScrollable())
        return;
    isDragging_ = true;
    velocity_ = 0;
}

void Scroller::OnDrag(engine::PointerEventData& event)
{
    if (!IsScrollable())
        return;
    float step = DragStep(event);
    inertiaBuffer_.push_back(step);
    if (static_cast<int>(inertiaBuffer_.size()) > inertiaBufferSize)
        inertiaBuffer_.erase(inertiaBuffer_.begin());
    MoveBy(step);
}

void Scroller::OnEndDrag(engine::PointerEventData& event)
{
    if (!IsScrollable())
        return;
    isDragging_ = false;
    // Steps of 10, 20, 30 and 40 average 25, which gives a velocity of 37.5 per frame. With no
    // step remembered, the end event's own delta counts.
    float release = inertiaBuffer_.empty()
                        ? DragStep(event)
                        : std::accumulate(inertiaBuffer_.begin(), inertiaBuffer_.end(), 0.0f) /
                              static_cast<float>(inertiaBuffer_.size());
    inertiaBuffer_.clear();
    if (std::abs(release) >= minInertiaDelta)
        velocity_ = release * inertiaMultiplier;
}

void Scroller::Update()
{
    if (!content)
        return;
    if (!IsScrollable())
    {
        glm::vec2 at = content->AnchoredPosition();
        float& along = direction == Direction::Horizontal ? at.x : at.y;
        // The tolerance avoids writing the position again in each frame once the content is at
        // rest.
        if (std::abs(along) > 0.01f)
        {
            along = 0;
            content->SetAnchoredPosition(at);
        }
        return;
    }
    if (!isDragging_)
        InertiaStep(engine::Time::DeltaTime());
}

void Scroller::InertiaStep(float frameTime)
{
    float span = ContentLength() - ContainerLength();
    float delta = velocity_;
    float position = Position();
    bool bounced = false;
    if (position > 0)
    {
        if (position < 1)
        {
            SetPosition(0);
            velocity_ = 0;
            return;
        }
        // The pull grows with the distance: 30 units out, with a duration of 0.15 and a frame of
        // 0.015 seconds, it is 3. Once it outweighs the outward velocity, that velocity is dropped
        // and the pull works alone.
        delta -= position / bounceDuration * frameTime;
        if (delta < 0)
            velocity_ = 0;
        // Stops at the edge instead of shooting past it; delta is negative here, so the velocity
        // has already been cleared.
        if (position + delta < 0)
        {
            SetPosition(0);
            return;
        }
        bounced = true;
    }
    else if (position < -span)
    {
        if (position > -span - 1)
        {
            SetPosition(-span);
            velocity_ = 0;
            return;
        }
        // The mirror of the start: position + span is negative here, so subtracting it pushes the
        // content back up towards -span.
        delta -= (position + span) / bounceDuration * frameTime;
        if (delta > 0)
            velocity_ = 0;
        if (position + delta > -span)
        {
            SetPosition(-span);
            return;
        }
        MoveBy(delta);
        velocity_ *= 0.25f;
        return;
    }
    MoveBy(delta);
    velocity_ *= bounced ? 0.25f : dampening;
}

} // namespace quillmere
