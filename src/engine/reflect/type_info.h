#pragma once

#include "engine/reflect/member_info.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine
{

// Which members of a class take part in reading and writing.
enum class MemberSelection
{
    // Every member the class lists, and the public and protected ones of its bases.
    All,
    // Public members, and members of any visibility that carry a rename.
    Public
};

// A registered object with its exact class.
struct ObjectRef
{
    const TypeInfo* type = nullptr;
    void* object = nullptr;

    explicit operator bool() const { return object != nullptr; }
};

struct Enumerator
{
    std::string name;
    std::uint64_t bits; // the value, sign-extended to 64 bits
};

// A member as one class sees it: an inherited member lies `depth` base casts away.
struct MemberSlot
{
    const MemberInfo* member;
    int depth;
};

// The members of one class under one selection: bases' members first, each class's in the order listed.
class MemberTable
{
public:
    const std::vector<MemberSlot>& Slots() const { return slots_; }
    // The member whose JSON name equals the key exactly, else the first that equals it ignoring case.
    const MemberSlot* Find(std::string_view key) const;
    const MemberSlot* FindExact(std::string_view key) const;

private:
    friend class TypeInfo;
    void Add(const MemberSlot& slot);

    std::vector<MemberSlot> slots_;
    std::unordered_map<std::string_view, std::uint32_t> exact_;
    std::deque<std::string> lowerNames_;
    std::unordered_map<std::string_view, std::uint32_t> lower_;
};

// A registered class or enumeration. Built by the Registry (see Type<T>) and unchanged afterwards.
class TypeInfo
{
public:
    TypeInfo(std::string fullName, std::type_index id) : fullName_(std::move(fullName)), id_(id) {}
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    const std::string& FullName() const { return fullName_; }
    std::type_index Id() const { return id_; }
    bool IsEnum() const { return isEnum_; }

    const TypeInfo* Base() const { return base_; }
    // Whether this class is `other` or derives from it.
    bool Is(const TypeInfo& other) const;
    // The object (of exactly this class) seen as `other`, or null when this class does not derive from it.
    void* CastTo(void* object, const TypeInfo& other) const;

    std::optional<std::string_view> Attribute(std::string_view key) const;
    const std::vector<std::pair<std::string, std::string>>& Attributes() const { return attributes_; }

    const std::deque<MemberInfo>& OwnMembers() const { return members_; }
    const MemberTable& Members(MemberSelection selection) const
    {
        return selection == MemberSelection::All ? all_ : public_;
    }
    // The member of an object of exactly this class.
    void* Address(const MemberSlot& slot, void* object) const;

    bool CanCreate() const { return static_cast<bool>(factory_); }
    // A new object of exactly this class, owned by the caller; null when the class has no factory.
    void* New() const { return factory_ ? factory_() : nullptr; }

    // Enumerations: the named values in the order registered.
    const std::vector<Enumerator>& Enumerators() const { return enumerators_; }
    // Exactly, else ignoring case.
    const Enumerator* FindEnumerator(std::string_view name) const;
    const Enumerator* FindEnumerator(std::uint64_t bits) const;

private:
    friend class Registry;
    template <class T>
    friend class Type;

    void BuildTables();

    std::string fullName_;
    std::type_index id_;
    bool isEnum_ = false;
    const TypeInfo* base_ = nullptr;
    void* (*toBase_)(void*) = nullptr;
    std::function<void*()> factory_;
    std::vector<std::pair<std::string, std::string>> attributes_;
    std::deque<MemberInfo> members_;
    MemberTable all_;
    MemberTable public_;
    std::vector<Enumerator> enumerators_;
};

} // namespace engine
