#pragma once

#include "engine/scene/game_object.h"

namespace quillmere
{

// Adds a modal's controller switched off, without it being enabled even once: the modal framework enables
// it only while the modal is open, and its OnEnable reads the modal's arguments.
template <class C>
C& AddDormant(engine::GameObject& object)
{
    const bool active = object.ActiveSelf();
    object.SetActive(false);
    auto& component = object.AddComponent<C>();
    component.SetEnabled(false);
    object.SetActive(active);
    return component;
}

} // namespace quillmere
