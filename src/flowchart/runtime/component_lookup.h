#pragma once

#include "engine/scene/game_object.h"

#include <typeindex>

namespace verdel
{

// The component classes that a member may name and a scene object may fill: given the object, its first
// live component of the class (as that class), or null.
class ComponentLookup
{
public:
    using Find = void* (*)(engine::GameObject& object);

    template <class C>
    static void Register()
    {
        Add(typeid(C), [](engine::GameObject& object) -> void* { return object.GetComponent<C>(); });
    }
    // Null for a class not registered.
    static Find For(std::type_index type);

private:
    static void Add(std::type_index type, Find find);
};

} // namespace verdel
