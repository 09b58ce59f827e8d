/*
 * Reaches single values inside objects and points references at other objects. Member and Element
 * give a ValueRef, the type and address of a slot, which can be passed on to Element or
 * SetReference. The checks come before any write, so a refused reference keeps its old value.
 */
#include "engine/reflect/member_access.h"

#include "engine/reflect/reflect_error.h"
#include "engine/reflect/registry.h"

namespace engine
{

ValueRef MemberAccess::Member(ObjectRef owner, const MemberSlot& slot)
{
    return {&slot.member->Type(), owner.type->Address(slot, owner.object)};
}

ValueRef MemberAccess::Element(ValueRef list, std::size_t index)
{
    if (list.type->kind != ValueKind::List)
        throw ReadError("A value of kind " + std::string(list.type->name) + " has no elements");
    const std::size_t size = list.type->listSize(list.slot);
    if (index >= size)
        throw ReadError("Element " + std::to_string(index) + " is outside a list of " + std::to_string(size));
    return {list.type->element, list.type->listAt(list.slot, index)};
}

void MemberAccess::SetReference(const Registry& types, ValueRef target, ObjectRef object)
{
    if (target.type->kind != ValueKind::Reference)
        throw ReadError(types.NameOf(*target.type) + " cannot refer to an object");
    if (!object)
    {
        target.type->referenceSet(target.slot, nullptr);
        return;
    }
    // An unregistered target class leads to the same error as an unrelated one. CastTo's result is
    // stored, not the object's own address, because a base class may lie at another address inside
    // the object.
    const TypeInfo* declared = types.Find(target.type->target);
    void* pointee = declared ? object.type->CastTo(object.object, *declared) : nullptr;
    if (!pointee)
        throw ReadError("A " + object.type->FullName() + " cannot be held by a " +
                        types.NameOf(*target.type));
    target.type->referenceSet(target.slot, pointee);
}

} // namespace engine
