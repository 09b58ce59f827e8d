/*
 * Keeps a list of awoken event system markers, so that finding the current one needs no scene
 * search and a new one is made only when none is active.
 */
#include "flowchart/runtime/dialog/ui_event_system.h"

#include "engine/scene/game_object.h"
#include "engine/scene/prefabs.h"

#include <algorithm>
#include <vector>

namespace verdel
{
namespace
{
std::vector<UiEventSystem*>& Awoken()
{
    static std::vector<UiEventSystem*> awoken;
    return awoken;
}
} // namespace

UiEventSystem* UiEventSystem::Current()
{
    // An inactive marker is passed over but stays listed, so it counts again once its object is
    // reactivated.
    for (UiEventSystem* system : Awoken())
        if (system->IsAlive() && system->Owner().ActiveInHierarchy())
            return system;
    return nullptr;
}

void UiEventSystem::CheckEventSystem()
{
    if (Current())
        return;
    if (engine::GameObject* made = engine::Prefabs::Instantiate("Prefabs/EventSystem"))
        made->SetName("EventSystem");
}

void UiEventSystem::Awake()
{
    Awoken().push_back(this);
}

void UiEventSystem::OnDestroy()
{
    std::erase(Awoken(), this);
}

} // namespace verdel
