#pragma once

#include "engine/scene/component.h"

namespace verdel
{

// Marks the scene's UI event system object; the dialogs make one from "Prefabs/EventSystem" when none is
// there. The engine's event system itself is always running.
class UiEventSystem : public engine::Component
{
public:
    // The first awoken one whose object is active, or null. Asked every frame by the dialogs' input, so it
    // reads a list rather than searching the scenes.
    static UiEventSystem* Current();
    // Instantiates "Prefabs/EventSystem", named "EventSystem", when the loaded scenes have no event system.
    static void CheckEventSystem();

    void Awake() override;
    void OnDestroy() override;
};

} // namespace verdel
