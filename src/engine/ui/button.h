#pragma once

#include "engine/base/event.h"
#include "engine/ui/selectable.h"

namespace engine
{

// Raises OnClick on a tap while interactable.
class Button : public Selectable, public PointerClickHandler
{
public:
    Event<> OnClick;
    void OnPointerClick(PointerEventData& event) override;
};

// Raises an event for each pointer event that reaches its object: a tap target with no look of its own.
class EventTrigger : public Component,
                     public PointerEnterHandler,
                     public PointerExitHandler,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler
{
public:
    Event<PointerEventData&> PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, BeginDrag, Drag,
        EndDrag;
    void OnPointerEnter(PointerEventData& event) override { PointerEnter.Raise(event); }
    void OnPointerExit(PointerEventData& event) override { PointerExit.Raise(event); }
    void OnPointerDown(PointerEventData& event) override { PointerDown.Raise(event); }
    void OnPointerUp(PointerEventData& event) override { PointerUp.Raise(event); }
    void OnPointerClick(PointerEventData& event) override { PointerClick.Raise(event); }
    void OnBeginDrag(PointerEventData& event) override { BeginDrag.Raise(event); }
    void OnDrag(PointerEventData& event) override { Drag.Raise(event); }
    void OnEndDrag(PointerEventData& event) override { EndDrag.Raise(event); }
};

} // namespace engine
