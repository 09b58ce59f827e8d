#pragma once

#include "engine/reflect/type_info.h"

#include <cstddef>

namespace engine
{

class Registry;

// A value somewhere inside an object: a member, or an element of a list member.
struct ValueRef
{
    const ValueType* type = nullptr;
    void* slot = nullptr;
};

// Setting references found after reading (tagged objects, linked scene objects). Each throws ReadError
// when the value is not what the member can hold.
class MemberAccess
{
public:
    static ValueRef Member(ObjectRef owner, const MemberSlot& slot);
    // The element at an index of a list value; an index outside the list is an error.
    static ValueRef Element(ValueRef list, std::size_t index);
    // Points a reference at the object, which must be of the referenced class or derive from it; a null
    // object clears the reference.
    static void SetReference(const Registry& types, ValueRef target, ObjectRef object);
};

} // namespace engine
