#pragma once

#include "engine/base/event.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/pointer_events.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine
{

// Turns this frame's pointer, wheel and keys into UI events. There is one pointer (the mouse is the finger).
// Runs in the UI's input step, after the frame's updates.
class EventSystem
{
public:
    // Every element under a window point (pixels, origin top left, y down), topmost first: canvases by sort
    // order, then the reverse of drawing order. Only active raycast-target graphics on layers of the mask,
    // inside their masks, and not below a canvas group that lets rays through.
    static std::vector<RaycastResult> RaycastAll(glm::vec2 windowPoint, std::uint32_t layerMask = ~0u);
    // The same in the UI's world (y up).
    static std::vector<RaycastResult> RaycastAllWorld(glm::vec2 worldPoint, std::uint32_t layerMask = ~0u);

    // Pixels the pointer must move from the press before a drag begins.
    static float DragThreshold();
    static void SetDragThreshold(float pixels);

    static GameObject* Selected();
    // Deselects the previous object (its deselect handler hears it) and selects this one (or none).
    static void SetSelected(GameObject* object);
    static bool IsPointerOverUi();
    // Raised when Escape finds no back handler from the selected object up.
    static Event<>& BackUnhandled();

    // The nearest object from `object` up that has a live component implementing T, and that component.
    template <class T>
    static T* FindHandler(GameObject* object, GameObject** found = nullptr);
    template <class T>
    static GameObject* HandlerObject(GameObject* object)
    {
        GameObject* found = nullptr;
        FindHandler<T>(object, &found);
        return found;
    }
    // Calls `call` on every live T of `object` itself; answers whether there was one.
    template <class T>
    static bool Execute(GameObject* object, const std::function<void(T&)>& call);

    // The UI's input step.
    static void Process();
    static void Reset();
};

template <class T>
T* EventSystem::FindHandler(GameObject* object, GameObject** found)
{
    for (GameObject* at = object; at; at = at->Parent())
    {
        if (!at->ActiveInHierarchy())
            continue;
        for (auto& component : at->Components())
            if (auto* handler = dynamic_cast<T*>(component.get()); handler && component->IsActiveAndEnabled())
            {
                if (found)
                    *found = at;
                return handler;
            }
    }
    if (found)
        *found = nullptr;
    return nullptr;
}

template <class T>
bool EventSystem::Execute(GameObject* object, const std::function<void(T&)>& call)
{
    if (!object || !object->ActiveInHierarchy())
        return false;
    std::vector<Handle<Component>> targets;
    for (auto& component : object->Components())
        if (dynamic_cast<T*>(component.get()) && component->IsActiveAndEnabled())
            targets.emplace_back(component.get());
    for (auto& target : targets)
        if (Component* component = target.Get(); component && component->IsActiveAndEnabled())
            call(*dynamic_cast<T*>(component));
    return !targets.empty();
}

} // namespace engine
