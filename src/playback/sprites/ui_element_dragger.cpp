/*
 * Turns press, move and release into one drag. The press records how far the pointer is from the
 * element's position, each move puts the element back at that distance, and the release reports
 * where it ended. The dragging_ flag ties the three together: a move or release without a press
 * reaches the base handler and goes no further.
 */
#include "playback/sprites/ui_element_dragger.h"

#include "engine/ui/rect_transform.h"

namespace quillmere
{

engine::RectTransform& UIElementDragger::RectTransform() const
{
    return static_cast<engine::RectTransform&>(GetTransform());
}

glm::vec3 UIElementDragger::Position() const
{
    const glm::vec2 anchored = RectTransform().AnchoredPosition();
    return {anchored.x, anchored.y, 0};
}

void UIElementDragger::SetPosition(glm::vec3 position)
{
    RectTransform().SetAnchoredPosition({position.x, position.y});
}

glm::vec2 UIElementDragger::PointerInParent(glm::vec2 world) const
{
    const engine::RectTransform* parent = RectTransform().ParentRect();
    if (!parent)
        return world;
    // Local points are measured from the parent's pivot; subtracting its low corner measures them
    // from there instead. In a parent 1000 wide with a centred pivot, local x -200 becomes 300.
    return parent->WorldToLocal(world) - parent->Rect().position;
}

void UIElementDragger::OnPointerDown(engine::PointerEventData& event)
{
    EventTrigger::OnPointerDown(event);
    dragging_ = true;
    const glm::vec2 pointer = PointerInParent(event.position);
    const glm::vec3 position = Position();
    // Pressing at 300 on an element at 250 stores 50, so moving to 340 places it at 290. A locked
    // axis stores 0, and OnDrag keeps its current coordinate.
    offset_ = {LockHorizontal ? 0 : pointer.x - position.x, LockVertical ? 0 : pointer.y - position.y, 0};
}

void UIElementDragger::OnDrag(engine::PointerEventData& event)
{
    EventTrigger::OnDrag(event);
    if (!dragging_)
        return;
    const glm::vec2 pointer = PointerInParent(event.position);
    const glm::vec3 position = Position();
    SetPosition({LockHorizontal ? position.x : pointer.x - offset_.x,
                 LockVertical ? position.y : pointer.y - offset_.y, -offset_.z});
}

void UIElementDragger::OnPointerUp(engine::PointerEventData& event)
{
    EventTrigger::OnPointerUp(event);
    if (!dragging_)
        return;
    // Cleared before the event, so handlers of Dropped already see IsDragging() as false.
    dragging_ = false;
    Dropped.Raise(Position());
}

} // namespace quillmere
