#pragma once

#include "engine/reflect/value_type.h"

#include <cstring>
#include <string>
#include <string_view>

namespace engine
{

class TypeInfo;

enum class Visibility
{
    Public,
    Protected,
    Private
};

struct MemberOptions
{
    // The member's name in JSON when it differs from its own.
    std::string_view json = {};
    Visibility visibility = Visibility::Public;
    // Kept out of reading, writing and lookup by name.
    bool ignored = false;
};

// One data member of a registered class, as its class lists it.
class MemberInfo
{
public:
    template <class T, class M>
    static MemberInfo Make(const TypeInfo& owner, std::string_view name, M T::* pointer,
                           MemberOptions options)
    {
        static_assert(sizeof(pointer) <= sizeof(PointerBytes));
        MemberInfo member(owner, name, options, ValueTypeOf<M>());
        std::memcpy(member.pointer_.bytes, &pointer, sizeof(pointer));
        member.address_ = [](const PointerBytes& bytes, void* object) -> void*
        {
            M T::* stored;
            std::memcpy(&stored, bytes.bytes, sizeof(stored));
            return static_cast<void*>(&(static_cast<T*>(object)->*stored));
        };
        return member;
    }

    const std::string& Name() const { return name_; }
    // The rename when there is one, else the name.
    const std::string& JsonName() const { return json_; }
    bool HasRename() const { return json_ != name_; }
    Visibility Access() const { return visibility_; }
    bool Ignored() const { return ignored_; }
    const ValueType& Type() const { return *type_; }
    // The class that lists the member.
    const TypeInfo& Owner() const { return *owner_; }

    // The member inside an object of exactly the owner class (see TypeInfo::CastTo for others).
    void* Address(void* ownerObject) const { return address_(pointer_, ownerObject); }

private:
    struct PointerBytes
    {
        alignas(std::max_align_t) unsigned char bytes[2 * sizeof(void*)];
    };

    MemberInfo(const TypeInfo& owner, std::string_view name, MemberOptions options, const ValueType& type)
        : owner_(&owner),
          name_(name),
          json_(options.json.empty() ? name : options.json),
          visibility_(options.visibility),
          ignored_(options.ignored),
          type_(&type)
    {
    }

    const TypeInfo* owner_;
    std::string name_;
    std::string json_;
    Visibility visibility_;
    bool ignored_;
    const ValueType* type_;
    PointerBytes pointer_{};
    void* (*address_)(const PointerBytes&, void*) = nullptr;
};

} // namespace engine
