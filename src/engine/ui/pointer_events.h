#pragma once

#include "engine/base/object.h"

#include <glm/vec2.hpp>

namespace engine
{

class GameObject;
class Graphic;

// One element under a point, as a raycast finds it.
struct RaycastResult
{
    GameObject* object = nullptr;
    Graphic* graphic = nullptr;
    int sortOrder = 0;
    int depth = 0; // draw position within its canvas: higher is drawn later, nearer the reader
};

// A pointer event. Positions are window pixels with y growing upwards (the UI's world), so that a drag up
// has a positive delta.y.
struct PointerEventData
{
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};
    // Movement since the previous pointer event of this gesture.
    glm::vec2 delta{0.0f};
    // Wheel: y > 0 when scrolled away from the reader (up).
    glm::vec2 scrollDelta{0.0f};
    RaycastResult currentRaycast;
    RaycastResult pressRaycast;
    GameObject* pointerEnter = nullptr;
    GameObject* pointerPress = nullptr; // the handler of the press, which gets the up and may get the click
    GameObject* rawPointerPress = nullptr;
    GameObject* pointerDrag = nullptr;
    bool eligibleForClick = false;
    bool dragging = false;
    // A potential-drag handler may clear it, so that dragging starts at once (a slider).
    bool useDragThreshold = true;
};

// Handlers: a component implements those it needs. An event goes to the nearest object, from the one hit up
// through its parents, that has an active and enabled component implementing the handler.
class PointerEnterHandler
{
public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& event) = 0;
};
class PointerExitHandler
{
public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& event) = 0;
};
class PointerDownHandler
{
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& event) = 0;
};
class PointerUpHandler
{
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& event) = 0;
};
// A click: a press and a release over the same handler, with no drag handed elsewhere in between.
class PointerClickHandler
{
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& event) = 0;
};
// At the press, before any movement: the drag handler that may get the drag.
class PotentialDragHandler
{
public:
    virtual ~PotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& event) = 0;
};
class BeginDragHandler
{
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& event) = 0;
};
class DragHandler
{
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(PointerEventData& event) = 0;
};
class EndDragHandler
{
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& event) = 0;
};
class ScrollHandler
{
public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(PointerEventData& event) = 0;
};
class SelectHandler
{
public:
    virtual ~SelectHandler() = default;
    virtual void OnSelect() = 0;
};
class DeselectHandler
{
public:
    virtual ~DeselectHandler() = default;
    virtual void OnDeselect() = 0;
};
// The back key (Escape), sent to the selected object and up through its parents.
class BackHandler
{
public:
    virtual ~BackHandler() = default;
    virtual void OnBack() = 0;
};

} // namespace engine
