#include "engine/base/log.h"
#include "engine/reflect/registry.h"
#include "engine/reflect/type_info.h"
#include "engine/scene/game_object.h"

#include <typeinfo>

namespace engine
{
namespace
{
// Copies every listed member, the bases' included, from one object of exactly `type` to another.
void CopyMembers(const TypeInfo& type, const void* from, void* to)
{
    for (const MemberSlot& slot : type.Members(MemberSelection::All).Slots())
    {
        const ValueType& value = slot.member->Type();
        if (!value.copy)
            continue;
        value.copy(type.Address(slot, to), type.Address(slot, const_cast<void*>(from)));
    }
}

// A new component of the same class as `source` with its members' values, or null when the registry
// cannot make one.
std::unique_ptr<Component> CopyComponent(const Component& source, const Registry& types)
{
    const TypeInfo* type = types.Find(typeid(source));
    const TypeInfo* base = types.Find<Component>();
    // Only a class registered as a component can be seen through Component once made.
    void* made = type && base && type->Is(*base) && type->CanCreate() ? type->New() : nullptr;
    if (!made)
    {
        Log::Warning("[GameObject.Instantiate] " + source.Owner().Name() + ": a component of class " +
                     typeid(source).name() + " cannot be copied; left out");
        return nullptr;
    }
    auto* component = static_cast<Component*>(type->CastTo(made, *base));
    CopyMembers(*type, dynamic_cast<const void*>(&source), made);
    return std::unique_ptr<Component>(component);
}
} // namespace

GameObject& GameObject::Instantiate(const GameObject& source, GameObject* parent)
{
    return Instantiate(source, parent, Registry::Default());
}

GameObject& GameObject::Instantiate(const GameObject& source, GameObject* parent, const Registry& types)
{
    // Built inactive, so that the components wake with their copied values.
    GameObject& copy = Create(source.Name(), parent);
    copy.SetActive(false);
    Transform& transform = copy.GetTransform();
    transform.SetLocalPosition(source.GetTransform().LocalPosition());
    transform.SetLocalEulerAngles(source.GetTransform().LocalEulerAngles());
    transform.SetLocalScale(source.GetTransform().LocalScale());
    for (const auto& component : source.components_)
    {
        if (component->isTransform_ || !component->IsAlive())
            continue;
        if (auto made = CopyComponent(*component, types))
        {
            made->enabled_ = component->enabled_;
            copy.AddComponent(std::move(made));
        }
    }
    for (const auto& child : source.children_)
        if (!child->destroyed_)
            Instantiate(*child, &copy, types);
    copy.tag_ = source.tag_;
    copy.SetActive(source.activeSelf_);
    return copy;
}

} // namespace engine
