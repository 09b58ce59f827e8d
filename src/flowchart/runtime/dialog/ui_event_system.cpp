#include "flowchart/runtime/dialog/ui_event_system.h"

#include "engine/scene/prefabs.h"
#include "engine/scene/scene_manager.h"

namespace verdel
{

UiEventSystem* UiEventSystem::Current()
{
    return engine::SceneManager::FindObjectOfType<UiEventSystem>();
}

void UiEventSystem::CheckEventSystem()
{
    if (Current())
        return;
    if (engine::GameObject* made = engine::Prefabs::Instantiate("Prefabs/EventSystem"))
        made->SetName("EventSystem");
}

} // namespace verdel
