/*
 * Holds a drag back until it leaves a dead zone, then forwards it to one of two targets, and sends
 * taps on to a button. While storing, OnDrag adds up movement through Release, which calls
 * OnBeginDrag again with the sum. The axis chosen there stays fixed until another drag gets past
 * the dead zone.
 */
#include "shell/widgets/drag_passthrough.h"

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "shell/widgets/screen_density.h"
#include "shell/widgets/scroller.h"

#include <algorithm>
#include <cmath>

namespace quillmere
{

float DragPassthrough::ActualMinDelta() const
{
    return minDelta * ScreenDpi();
}

engine::Component* DragPassthrough::Target() const
{
    if (isHorizontalDrag_)
        return horizontalTarget;
    return verticalTarget_;
}

namespace
{
template <class Handler>
void Forward(engine::Component* target, void (Handler::*method)(engine::PointerEventData&),
             engine::PointerEventData& event)
{
    if (auto* handler = dynamic_cast<Handler*>(target))
        (handler->*method)(event);
}
} // namespace

bool DragPassthrough::UnderDeadZone(glm::vec2 movement) const
{
    float threshold = ActualMinDelta();
    // Both axes must stay below, so the zone is a square: 0.05 inches at 210 dpi is 10.5 pixels,
    // which holds back (9, 9) but not (11, 0).
    return std::abs(movement.x) < threshold && std::abs(movement.y) < threshold;
}

void DragPassthrough::OnBeginDrag(engine::PointerEventData& event)
{
    if (UnderDeadZone(event.delta))
    {
        isStoringDelta_ = true;
        return;
    }
    storedDelta_ = {0, 0};
    isStoringDelta_ = false;
    isDragging_ = true;
    isHorizontalDrag_ = std::abs(event.delta.x) > std::abs(event.delta.y);
    Forward(Target(), &engine::BeginDragHandler::OnBeginDrag, event);
}

bool DragPassthrough::Release(engine::PointerEventData& event)
{
    storedDelta_ += event.delta;
    if (UnderDeadZone(storedDelta_))
        return false;
    // The sum replaces the event's own delta, so OnBeginDrag sees a movement past the dead zone
    // and picks the axis from it.
    event.delta = storedDelta_;
    storedDelta_ = {0, 0};
    OnBeginDrag(event);
    return true;
}

void DragPassthrough::OnDrag(engine::PointerEventData& event)
{
    if (isStoringDelta_)
    {
        Release(event);
        return;
    }
    Forward(Target(), &engine::DragHandler::OnDrag, event);
}

void DragPassthrough::OnEndDrag(engine::PointerEventData& event)
{
    if (isStoringDelta_)
    {
        // A drag whose last movement crosses the dead zone still gets its begin, so the target
        // sees a begin before the end; a shorter one ends without reaching the target.
        if (!Release(event))
        {
            isStoringDelta_ = false;
            storedDelta_ = {0, 0};
            return;
        }
    }
    isDragging_ = false;
    Forward(Target(), &engine::EndDragHandler::OnEndDrag, event);
}

void DragPassthrough::OnPointerClick(engine::PointerEventData& event)
{
    if (isDragging_)
        return;
    for (const auto& hit : engine::EventSystem::RaycastAllWorld(event.position))
    {
        if (!hit.object)
            continue;
        // The hit may be a graphic inside a button, so the search climbs the parents; the first
        // button found takes the click alone.
        for (auto* at = hit.object; at; at = at->Parent())
            if (auto* button = at->GetComponent<engine::Button>())
            {
                button->OnPointerClick(event);
                return;
            }
    }
}

void DragThresholdDPI::Start()
{
    float threshold = engine::EventSystem::DragThreshold();
    // With a threshold of 10, 210 dpi gives floor(13.125) = 13, while 120 dpi gives 7 and the 10
    // stays.
    float scaled = std::floor(ScreenDpi() * threshold / 160.0f);
    engine::EventSystem::SetDragThreshold(std::max(threshold, scaled));
}

} // namespace quillmere
