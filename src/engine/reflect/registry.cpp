/*
 * Holds the registered types and finds them by full name or by C++ type. Registration checks both
 * indexes for a clash, has a TypeInfo filled, then builds its member tables and stores it.
 * Creation by name and the views of slots rest on the same lookups and pass objects as void*, so
 * an address must always go with the TypeInfo of the class it points to.
 */
#include "engine/reflect/registry.h"

#include <cstdlib>
#include <cxxabi.h>
#include <stdexcept>

namespace engine
{
namespace
{
std::string Demangled(std::type_index id)
{
    int status = 0;
    // The demangler allocates its result with malloc, so it goes back through free, which accepts
    // the null of a failed call.
    char* name = abi::__cxa_demangle(id.name(), nullptr, nullptr, &status);
    std::string result = status == 0 && name ? name : id.name();
    std::free(name);
    return result;
}

void SetReason(std::string* reason, std::string text)
{
    if (reason)
        *reason = std::move(text);
}
} // namespace

const TypeInfo* FindRegistered(const Registry& registry, std::type_index id)
{
    return registry.Find(id);
}

Registry::Registry() = default;
Registry::~Registry() = default;

Registry& Registry::Default()
{
    static auto* registry = new Registry; // outlives every static that may read at exit
    return *registry;
}

const TypeInfo* Registry::Find(std::string_view fullName) const
{
    auto found = byName_.find(fullName);
    return found == byName_.end() ? nullptr : found->second;
}

const TypeInfo* Registry::Find(std::type_index id) const
{
    auto found = byId_.find(id);
    return found == byId_.end() ? nullptr : found->second;
}

const TypeInfo* Registry::Existing(std::string_view fullName, std::type_index id) const
{
    // The same type under the same name finds one entry both ways, which is returned. A match on
    // one side only, or two different entries, throws.
    const TypeInfo* byName = Find(fullName);
    const TypeInfo* byId = Find(id);
    if (byName && byName == byId)
        return byName;
    if (byName)
        throw std::logic_error("Another type is already registered as " + std::string(fullName));
    if (byId)
        throw std::logic_error("The type " + std::string(fullName) + " is already registered as " +
                               byId->FullName());
    return nullptr;
}

const TypeInfo& Registry::Add(std::unique_ptr<TypeInfo> info)
{
    // Runs before anything is stored: if two members clash and it throws, the registry stays as it
    // was.
    info->BuildTables();
    const TypeInfo& added = *info;
    types_.push_back(std::move(info));
    order_.push_back(&added);
    // The key is a view into the TypeInfo's own name. It stays valid because types_ keeps each
    // TypeInfo on the heap, where growth of the vector does not move it.
    byName_.emplace(added.FullName(), &added);
    byId_.emplace(added.Id(), &added);
    return added;
}

const TypeInfo& Registry::AddEnum(std::string_view fullName, std::type_index id,
                                  std::vector<Enumerator> enumerators)
{
    if (const TypeInfo* existing = Existing(fullName, id))
        return *existing;
    auto info = std::make_unique<TypeInfo>(std::string(fullName), id);
    info->isEnum_ = true;
    info->enumerators_ = std::move(enumerators);
    return Add(std::move(info));
}

void* Registry::CreateAs(std::string_view fullName, std::type_index baseId, bool virtualDestructor,
                         std::string* reason) const
{
    const TypeInfo* type = Find(fullName);
    if (!type)
    {
        SetReason(reason, "No class named '" + std::string(fullName) + "' is registered.");
        return nullptr;
    }
    const TypeInfo* base = Find(baseId);
    if (!base)
    {
        SetReason(reason, "The expected base of '" + type->FullName() + "' (" + Demangled(baseId) +
                              ") is not registered.");
        return nullptr;
    }
    if (!type->Is(*base))
    {
        SetReason(reason, "'" + type->FullName() + "' is not a " + base->FullName() + ".");
        return nullptr;
    }
    // The caller will own the object through a base pointer, and deleting a derived object that
    // way is undefined without a virtual destructor in the base.
    if (type != base && !virtualDestructor)
    {
        SetReason(reason, base->FullName() + " has no virtual destructor, so it cannot own a '" +
                              type->FullName() + "'.");
        return nullptr;
    }
    if (!type->CanCreate())
    {
        SetReason(reason, "'" + type->FullName() + "' cannot be created by name.");
        return nullptr;
    }
    // The cast moves the pointer to the base part, which may lie at another address, before Create
    // treats it as Base. Null from the factory stays null.
    return type->CastTo(type->New(), *base);
}

ObjectRef Registry::ObjectAt(const ValueType& type, void* slot) const
{
    if (type.kind == ValueKind::Record)
        return {Find(type.id), Find(type.id) ? slot : nullptr};
    if (type.kind != ValueKind::Reference)
        return {};
    void* pointee = type.referenceGet(slot);
    const TypeInfo* declared = Find(type.target);
    if (!pointee || !declared)
        return {};
    // A class derived from the declared one but not registered is seen as the declared class.
    if (const TypeInfo* exact = Find(type.referenceDynamicId(slot)); exact && exact->Is(*declared))
        return {exact, type.referenceObject(slot)};
    // The pointee is already typed as the declared class and needs no cast, while the exact class
    // above needs the start of the whole object.
    return {declared, pointee};
}

std::string Registry::NameOf(const ValueType& type) const
{
    // Containers name their element recursively: a vector of optional ints becomes "list of
    // optional integer".
    switch (type.kind)
    {
    case ValueKind::Optional:
        return "optional " + NameOf(*type.element);
    case ValueKind::List:
        return "list of " + NameOf(*type.element);
    case ValueKind::Map:
        return "map of " + NameOf(*type.element);
    case ValueKind::Enum:
    case ValueKind::Record:
    case ValueKind::Reference:
    case ValueKind::Opaque:
        if (const TypeInfo* target = Find(type.target))
            return type.kind == ValueKind::Reference ? "reference to " + target->FullName()
                                                     : target->FullName();
        return type.kind == ValueKind::Opaque ? std::string(type.name) : Demangled(type.id);
    default:
        return std::string(type.name);
    }
}

} // namespace engine
