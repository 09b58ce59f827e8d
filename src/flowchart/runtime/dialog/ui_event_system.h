#pragma once

#include "engine/scene/component.h"

namespace verdel
{

// Marks the scene's UI event system object; the dialogs make one from "Prefabs/EventSystem" when none is
// there. The engine's event system itself is always running.
class UiEventSystem : public engine::Component
{
public:
    static UiEventSystem* Current();
    // Instantiates "Prefabs/EventSystem", named "EventSystem", when the loaded scenes have no event system.
    static void CheckEventSystem();
};

} // namespace verdel
