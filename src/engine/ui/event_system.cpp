/*
 * Turns the frame's input into handler calls on UI objects. Process takes pointer events in order,
 * finds the topmost element under each and passes it to Press, Move or Release; the wheel follows,
 * then the Escape key. One static state carries the press, drag, hover and selection from event to
 * event and across frames. Targets are found by walking up from the hit object to the nearest one
 * with a fitting handler, so a tap on a child can serve its parent.
 */
#include "engine/ui/event_system.h"

#include "engine/input/input.h"
#include "engine/ui/ui_system.h"

#include <algorithm>

namespace engine
{
namespace
{
// What the pointer is doing between events. The targets are handles that are looked up again when
// used, because a handler may destroy objects in the meantime.
struct PointerState
{
    PointerEventData data;
    bool pressed = false;
    Handle<GameObject> press, rawPress, drag;
    std::vector<Handle<GameObject>> hovered; // the hit object and its parents
    Handle<GameObject> selected;
    float dragThreshold = 10;
    Event<> backUnhandled;
};

PointerState& State()
{
    static PointerState state;
    return state;
}

glm::vec2 ToWorld(glm::vec2 window)
{
    // Flips y from down to up: in a window 1920 high, y = 100 becomes 1820.
    return {window.x, UiSystem::ScreenSize().y - window.y};
}

RaycastResult TopHit(glm::vec2 world)
{
    auto hits = EventSystem::RaycastAllWorld(world);
    return hits.empty() ? RaycastResult{} : hits.front();
}

template <class T>
void Send(GameObject* object, void (T::*method)(PointerEventData&), PointerEventData& data)
{
    EventSystem::Execute<T>(object, [&](T& handler) { (handler.*method)(data); });
}

// Compares the old and new chains of hovered objects and tells only those that differ. Moving
// between two children of one parent sends the parent neither an exit nor an enter.
void UpdateHover(GameObject* target, PointerEventData& data)
{
    auto& state = State();
    std::vector<Handle<GameObject>> now;
    for (GameObject* at = target; at; at = at->Parent())
        now.emplace_back(at);
    auto contains = [](const std::vector<Handle<GameObject>>& list, GameObject* object)
    { return std::any_of(list.begin(), list.end(), [&](auto& h) { return h.Get() == object; }); };
    auto before = std::move(state.hovered);
    // Stored before any handler runs, so a handler that leads to another hover update compares
    // against the new chain.
    state.hovered = now;
    for (auto& old : before)
        if (GameObject* object = old.Get(); object && !contains(now, object))
            Send(object, &PointerExitHandler::OnPointerExit, data);
    data.pointerEnter = target;
    // The chain runs from the hit object upwards; walking it backwards lets parents hear the enter
    // before their children, whereas exits go from the child up.
    for (auto it = now.rbegin(); it != now.rend(); ++it)
        if (GameObject* object = it->Get(); object && !contains(before, object))
            Send(object, &PointerEnterHandler::OnPointerEnter, data);
}

void Press(PointerEventData& data)
{
    auto& state = State();
    state.pressed = true;
    data.pressPosition = data.position;
    data.pressRaycast = data.currentRaycast;
    // The pointer may have jumped here since its last event, and that distance is no movement of
    // this press.
    data.delta = {0, 0};
    data.eligibleForClick = true;
    data.dragging = false;
    // Set before OnInitializePotentialDrag is sent, so that handler can clear it to let the drag
    // begin with the first movement.
    data.useDragThreshold = true;
    GameObject* hit = data.currentRaycast.object;
    UpdateHover(hit, data);

    // A hit with no select handler on it or above gives null, so pressing empty space clears the
    // selection.
    GameObject* selectable = EventSystem::HandlerObject<SelectHandler>(hit);
    if (selectable != EventSystem::Selected())
        EventSystem::SetSelected(selectable);

    GameObject* press = EventSystem::HandlerObject<PointerDownHandler>(hit);
    // The nearest down handler owns the press. Only if there is none is the nearest click handler
    // remembered, without a down call, so that Release can still match it.
    if (press)
        Send(press, &PointerDownHandler::OnPointerDown, data);
    else
        press = EventSystem::HandlerObject<PointerClickHandler>(hit);
    state.press = press;
    state.rawPress = hit;
    data.pointerPress = press;
    data.rawPointerPress = hit;

    GameObject* drag = EventSystem::HandlerObject<DragHandler>(hit);
    state.drag = drag;
    data.pointerDrag = drag;
    // The drag target is told at the press, before it is known whether the pointer will move far
    // enough.
    if (drag)
        Send(drag, &PotentialDragHandler::OnInitializePotentialDrag, data);
}

void Move(PointerEventData& data)
{
    auto& state = State();
    UpdateHover(data.currentRaycast.object, data);
    if (!state.pressed)
        return;
    GameObject* drag = state.drag.Get();
    // Only movement drags: a release where the pointer already was adds no step of zero.
    if (!drag || data.delta == glm::vec2(0))
        return;
    if (!data.dragging)
    {
        float moved = glm::length(data.position - data.pressPosition);
        // Distance is measured from the press, not from the last event. With a threshold of 10, an
        // offset of (6, 8) is exactly 10 and begins the drag, while (6, 7) does not.
        if (data.useDragThreshold && moved < state.dragThreshold)
            return;
        data.dragging = true;
        Send(drag, &BeginDragHandler::OnBeginDrag, data);
        // The drag goes elsewhere than the press: the press is over and will not click.
        if (state.press.Get() != drag)
        {
            Send(state.press.Get(), &PointerUpHandler::OnPointerUp, data);
            data.eligibleForClick = false;
            state.press.Reset();
            data.pointerPress = nullptr;
        }
    }
    // Looked up again because OnBeginDrag may have removed the target. The movement that begins a
    // drag also sends its first OnDrag.
    if (GameObject* target = state.drag.Get(); target && data.dragging)
        Send(target, &DragHandler::OnDrag, data);
}

void Release(PointerEventData& data)
{
    auto& state = State();
    state.pressed = false;
    GameObject* press = state.press.Get();
    data.pointerPress = press;
    // The press is null if a drag elsewhere took over; Send then does nothing, as that object has
    // already had its up call.
    Send(press, &PointerUpHandler::OnPointerUp, data);
    GameObject* clickTarget = EventSystem::HandlerObject<PointerClickHandler>(data.currentRaycast.object);
    // A click needs the release to resolve to the object that was pressed. An object that handles
    // both the press and the drag stays eligible, so it can get a click as well as the end of the
    // drag.
    if (press && press == clickTarget && data.eligibleForClick)
        Send(press, &PointerClickHandler::OnPointerClick, data);
    if (GameObject* drag = state.drag.Get(); drag && data.dragging)
        Send(drag, &EndDragHandler::OnEndDrag, data);
    data.dragging = false;
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.pointerDrag = nullptr;
    state.press.Reset();
    state.rawPress.Reset();
    state.drag.Reset();
}

void ProcessKeys()
{
    if (!Input::KeyPressed(Key::Escape))
        return;
    GameObject* selected = EventSystem::Selected();
    // With nothing selected there is no handler to find, and the key goes to BackUnhandled.
    if (GameObject* handler = EventSystem::HandlerObject<BackHandler>(selected))
        EventSystem::Execute<BackHandler>(handler, [](BackHandler& h) { h.OnBack(); });
    else
        State().backUnhandled.Raise();
}
} // namespace

std::vector<RaycastResult> EventSystem::RaycastAll(glm::vec2 windowPoint, std::uint32_t layerMask)
{
    return RaycastAllWorld(ToWorld(windowPoint), layerMask);
}

std::vector<RaycastResult> EventSystem::RaycastAllWorld(glm::vec2 worldPoint, std::uint32_t layerMask)
{
    std::vector<RaycastResult> hits;
    UiSystem::CollectHits(worldPoint, layerMask, hits);
    // Hits are collected in drawing order, and what is drawn last lies on top.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

float EventSystem::DragThreshold()
{
    return State().dragThreshold;
}
void EventSystem::SetDragThreshold(float pixels)
{
    // Negative values become 0, with which any movement at all begins a drag.
    State().dragThreshold = std::max(0.0f, pixels);
}

GameObject* EventSystem::Selected()
{
    return State().selected.Get();
}

void EventSystem::SetSelected(GameObject* object)
{
    auto& state = State();
    GameObject* previous = state.selected.Get();
    if (previous == object)
        return;
    // Changed before the handlers are called, so that they see the new selection and may replace
    // it themselves.
    state.selected = object;
    if (previous)
        Execute<DeselectHandler>(previous, [](DeselectHandler& h) { h.OnDeselect(); });
    // If the deselect handler selected something else, this object is no longer current and must
    // not hear OnSelect.
    if (object && state.selected.Get() == object)
        Execute<SelectHandler>(object, [](SelectHandler& h) { h.OnSelect(); });
}

bool EventSystem::IsPointerOverUi()
{
    return !RaycastAll(Input::PointerPosition()).empty();
}

Event<>& EventSystem::BackUnhandled()
{
    return State().backUnhandled;
}

void EventSystem::Process()
{
    auto& state = State();
    PointerEventData& data = state.data;
    for (const PointerEvent& event : Input::PointerEvents())
    {
        glm::vec2 world = ToWorld(event.position);
        data.delta = world - data.position;
        data.position = world;
        data.scrollDelta = {0, 0};
        // Cast anew for each event, since handlers of the one before may have changed what lies
        // under the pointer.
        data.currentRaycast = TopHit(world);
        switch (event.action)
        {
        case PointerAction::Down:
            Press(data);
            break;
        case PointerAction::Move:
            Move(data);
            break;
        case PointerAction::Up:
            // A release without a press that was seen here, for instance after Reset, is dropped.
            if (state.pressed)
            {
                // The release may come at a new position. Moving there first updates the hover and
                // lets a press followed directly by a distant release count as a drag.
                Move(data);
                Release(data);
            }
            break;
        }
    }
    if (glm::vec2 wheel = Input::Wheel(); wheel != glm::vec2(0))
    {
        data.position = ToWorld(Input::PointerPosition());
        data.scrollDelta = wheel;
        data.currentRaycast = TopHit(data.position);
        if (GameObject* target = HandlerObject<ScrollHandler>(data.currentRaycast.object))
            Send(target, &ScrollHandler::OnScroll, data);
    }
    ProcessKeys();
}

// Drops the pointer's state without sending exit, up, end-drag or deselect calls. Subscribers of
// BackUnhandled are kept.
void EventSystem::Reset()
{
    auto& state = State();
    state.data = {};
    state.pressed = false;
    state.press.Reset();
    state.rawPress.Reset();
    state.drag.Reset();
    state.hovered.clear();
    state.selected.Reset();
    state.dragThreshold = 10;
}

} // namespace engine
