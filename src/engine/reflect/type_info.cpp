/*
 * Builds the member tables of a class from its base chain and answers lookups on members,
 * enumerators and bases. A table keeps its slots in a vector, and two maps, by exact and by
 * lowercase name, give positions in it. A slot records how many base casts separate its member
 * from the class, and Address makes those casts one at a time.
 */
#include "engine/reflect/type_info.h"

#include "engine/reflect/ascii.h"

#include <array>
#include <stdexcept>

namespace engine
{

const MemberSlot* MemberTable::FindExact(std::string_view key) const
{
    auto found = exact_.find(key);
    return found == exact_.end() ? nullptr : &slots_[found->second];
}

const MemberSlot* MemberTable::Find(std::string_view key) const
{
    if (const MemberSlot* exact = FindExact(key))
        return exact;
    // Folding into a buffer on the stack keeps the usual short key free of allocations.
    std::array<char, 64> buffer;
    // Declared outside the branch because lower may view it until the lookup below.
    std::string longKey;
    std::string_view lower;
    if (key.size() <= buffer.size())
    {
        for (std::size_t i = 0; i < key.size(); ++i)
            buffer[i] = AsciiLower(key[i]);
        lower = std::string_view(buffer.data(), key.size());
    }
    else
    {
        longKey = AsciiLower(key);
        lower = longKey;
    }
    auto found = lower_.find(lower);
    return found == lower_.end() ? nullptr : &slots_[found->second];
}

void MemberTable::Add(const MemberSlot& slot)
{
    const auto index = static_cast<std::uint32_t>(slots_.size());
    const std::string& name = slot.member->JsonName();
    // A duplicate throws before its slot is stored. This includes a derived class listing a JSON
    // name that a base already put in this table.
    if (!exact_.emplace(name, index).second)
        throw std::logic_error("Two members of one class are named '" + name + "' in JSON");
    slots_.push_back(slot);
    // A deque leaves its strings in place as it grows, so the views used as keys in lower_ stay
    // valid.
    const std::string& lower = lowerNames_.emplace_back(AsciiLower(name));
    lower_.emplace(lower, index); // the first in member order wins among names that differ only in case
}

bool TypeInfo::Is(const TypeInfo& other) const
{
    for (const TypeInfo* type = this; type; type = type->base_)
    {
        if (type == &other)
            return true;
    }
    return false;
}

void* TypeInfo::CastTo(void* object, const TypeInfo& other) const
{
    for (const TypeInfo* type = this; type; type = type->base_)
    {
        if (type == &other)
            return object;
        // Each step may change the address, since a base need not start where the derived object
        // does.
        if (object && type->base_)
            object = type->toBase_(object);
    }
    return nullptr;
}

void* TypeInfo::Address(const MemberSlot& slot, void* object) const
{
    const TypeInfo* type = this;
    for (int i = 0; i < slot.depth; ++i)
    {
        object = type->toBase_(object);
        type = type->base_;
    }
    return slot.member->Address(object);
}

std::optional<std::string_view> TypeInfo::Attribute(std::string_view key) const
{
    for (const auto& [name, value] : attributes_)
    {
        if (name == key)
            return value;
    }
    return std::nullopt;
}

const Enumerator* TypeInfo::FindEnumerator(std::string_view name) const
{
    // A full exact pass comes first, so that an earlier name differing only in case cannot hide
    // the exact one.
    for (const Enumerator& enumerator : enumerators_)
    {
        if (enumerator.name == name)
            return &enumerator;
    }
    for (const Enumerator& enumerator : enumerators_)
    {
        if (EqualsIgnoringAsciiCase(enumerator.name, name))
            return &enumerator;
    }
    return nullptr;
}

const Enumerator* TypeInfo::FindEnumerator(std::uint64_t bits) const
{
    // When several names share a value, the first registered is returned.
    for (const Enumerator& enumerator : enumerators_)
    {
        if (enumerator.bits == bits)
            return &enumerator;
    }
    return nullptr;
}

void TypeInfo::BuildTables()
{
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* type = this; type; type = type->base_)
        chain.insert(chain.begin(), type);
    const int levels = static_cast<int>(chain.size());
    for (int level = 0; level < levels; ++level)
    {
        const bool own = level == levels - 1;
        for (const MemberInfo& member : chain[static_cast<std::size_t>(level)]->members_)
        {
            if (member.Ignored())
                continue;
            // With C derived from B and B from A, levels is 3: A's members get depth 3 - 1 - 0 =
            // 2, and C's own get 0.
            const MemberSlot slot{&member, levels - 1 - level};
            if (own || member.Access() != Visibility::Private)
                all_.Add(slot);
            if (member.Access() == Visibility::Public || member.HasRename())
                public_.Add(slot);
        }
    }
}

} // namespace engine
