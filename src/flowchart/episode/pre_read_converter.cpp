/*
 * Fills an object from JSON, then turns the tags and ids listed beside its members into actions
 * that set those members later. Read and ReadInto both end in RecordReferences, which queues tag
 * references with the TagReferenceManager and scene objects with the LinkedObjects port. The
 * object is filled first and its references are set when those queues run, so a reference may name
 * something that is built later. The queued actions hold the object by reference only, so it must
 * still exist when they run.
 */
#include "flowchart/episode/pre_read_converter.h"

#include "core/logging/smart_debug.h"
#include "engine/base/port.h"
#include "engine/reflect/json_reader.h"
#include "engine/reflect/member_access.h"
#include "engine/reflect/reflect_error.h"
#include "engine/reflect/registry.h"
#include "flowchart/episode/tag_reference_manager.h"
#include "flowchart/ports/linked_objects.h"
#include "flowchart/runtime/component_data.h"
#include "flowchart/runtime/component_lookup.h"
#include "flowchart/runtime/game_object_data.h"
#include "flowchart/runtime/vector_data.h"

#include <charconv>

namespace quillmere
{
namespace
{
// The writable member named `name` (public ones first); two of one visibility are an error.
const engine::MemberSlot* FindMember(engine::ObjectRef owner, std::string_view name)
{
    // The first pass looks at public members and the second at the others, so a public member
    // hides a private one of the same name. Two matches in one pass throw, while one in each pass
    // does not. Ignored and renamed members are passed over in both.
    for (bool wantPublic : {true, false})
    {
        const engine::MemberSlot* found = nullptr;
        for (const engine::MemberSlot& slot : owner.type->Members(engine::MemberSelection::All).Slots())
        {
            const engine::MemberInfo& member = *slot.member;
            if (member.Ignored() || member.Name() != name || member.HasRename() ||
                (member.Access() == engine::Visibility::Public) != wantPublic)
                continue;
            if (found)
                throw engine::ReadError("Ambiguous member name '" + std::string(name) + "' in " +
                                        owner.type->FullName());
            found = &slot;
        }
        if (found)
            return found;
    }
    // No match is not an error here; each caller decides whether to pass over it or to warn.
    return nullptr;
}

// Accepts plain decimal digits that fill the whole text: "3" gives 3, while "", "3a", "+3" and
// "-1" throw, as does a number too large for 32 bits.
std::size_t ParseIndex(std::string_view text)
{
    std::int32_t index = -1;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
    // The end check is needed because from_chars stops quietly at the first character it can't
    // use, so "3a" would otherwise pass as 3.
    if (error != std::errc() || end != text.data() + text.size() || index < 0)
        throw engine::ReadError("'" + std::string(text) + "' is not an element index");
    return std::size_t(index);
}

// An empty list is refused with an error that names the member and its class, before an element is
// asked for. The list must have its elements by the time the queued action runs, since nothing
// here makes it grow.
engine::ValueRef ElementOf(engine::ObjectRef owner, const engine::MemberSlot& slot, std::size_t index)
{
    engine::ValueRef list = engine::MemberAccess::Member(owner, slot);
    if (list.type->kind == engine::ValueKind::List && list.type->listSize(list.slot) == 0)
        throw engine::ReadError("Couldn't set array value (" + slot.member->Name() + " / " +
                                owner.type->FullName() + "), array is null.");
    return engine::MemberAccess::Element(list, index);
}

// Stores a scene object in whatever form the member holds: the object itself, its transform, or
// one of its components. A null object is passed on as null in each form, which clears the member.
// A type that fits no case throws.
void SetLinked(engine::ValueRef target, engine::GameObject* object)
{
    if (target.type->Is<verdel::GameObjectData>())
    {
        static_cast<verdel::GameObjectData*>(target.slot)->SetValue(object);
        return;
    }
    if (target.type->Is<verdel::TransformData>())
    {
        static_cast<verdel::TransformData*>(target.slot)
            ->SetValue(object ? &object->GetTransform() : nullptr);
        return;
    }
    if (target.type->Is<engine::GameObject*>())
    {
        *static_cast<engine::GameObject**>(target.slot) = object;
        return;
    }
    if (target.type->Is<verdel::AnimatorData>())
    {
        static_cast<verdel::AnimatorData*>(target.slot)
            ->SetValue(object ? object->GetComponent<engine::Animator>() : nullptr);
        return;
    }
    if (target.type->Is<verdel::Rigidbody2DData>())
    {
        static_cast<verdel::Rigidbody2DData*>(target.slot)
            ->SetValue(object ? object->GetComponent<engine::Rigidbody2D>() : nullptr);
        return;
    }
    // A member of a component class takes that component of the object.
    if (target.type->kind == engine::ValueKind::Reference)
        if (verdel::ComponentLookup::Find find = verdel::ComponentLookup::For(target.type->target))
        {
            // The finder is called only with a real object, as it takes a reference; a null object
            // clears the member instead.
            target.type->referenceSet(target.slot, object ? find(*object) : nullptr);
            return;
        }
    throw engine::ReadError("A " + std::string(target.type->name) + " cannot hold a scene object");
}
} // namespace

// Limits the converter to records and references whose class the registry knows, since members are
// later found by name through that class.
bool PreReadConverter::CanConvert(const engine::ValueType& type, const engine::Registry& types) const
{
    return (type.kind == engine::ValueKind::Record || type.kind == engine::ValueKind::Reference) &&
           types.Find(type.target) != nullptr;
}

void PreReadConverter::Read(engine::JsonView json, const engine::ValueType& type, void* target,
                            engine::JsonReader& reader)
{
    {
        // Stepping aside lets the reader pick another converter for this same value; without it
        // the call would come straight back here. The inner scope ends that before the references
        // are recorded.
        auto aside = StepAside();
        reader.Read(json, type, target);
    }
    // A value that is not an object, such as null or a plain key, has no reference lists to look
    // through.
    if (!json.IsObject())
        return;
    // For a record the target is the object itself. For a reference the target is only the slot,
    // so the object has to be looked up through it, and a slot left null records nothing.
    engine::ObjectRef result = type.kind == engine::ValueKind::Record
                                   ? engine::ObjectRef{reader.Types().Find(type.id), target}
                                   : reader.Types().ObjectAt(type, target);
    if (result)
        RecordReferences(json, result, reader.Types());
}

// The object is already there, so it is filled directly and no converter has to be chosen for it.
// The names in `skip` are handed to the reader only; the reference lists are still recorded.
void PreReadConverter::ReadInto(engine::JsonView json, engine::ObjectRef object, engine::JsonReader& reader,
                                std::span<const std::string_view> skip)
{
    reader.ReadObject(json, object, skip);
    RecordReferences(json, object, reader.Types());
}

// Each of the four lists is optional. The actions capture `types` by reference, so the registry
// must outlive both queues.
void PreReadConverter::RecordReferences(engine::JsonView json, engine::ObjectRef object,
                                        const engine::Registry& types)
{
    if (engine::JsonView tagged = json.Find("__TaggedProperties"); tagged.IsObject())
        for (const auto [name, tag] : tagged.Members())
        {
            // The name is copied because the action can run after the JSON text behind the view is
            // gone.
            std::string member(name);
            tags_.DeferredSet(std::string(tag.AsString()),
                              [object, member, &types](engine::ObjectRef resolved)
                              {
                                  // A name that matches no member is passed over silently here,
                                  // while the element list below logs a warning for it.
                                  if (const engine::MemberSlot* slot = FindMember(object, member))
                                      engine::MemberAccess::SetReference(
                                          types, engine::MemberAccess::Member(object, *slot), resolved);
                              });
        }
    if (engine::JsonView elements = json.Find("__TaggedElements"); elements.IsObject())
        for (const auto [name, entries] : elements.Members())
            for (const auto [indexText, tag] : entries.Members())
            {
                std::string member(name);
                // The index is parsed now, so a malformed one fails the read itself; the member
                // and the list are looked up only when the tag is resolved.
                const std::size_t index = ParseIndex(indexText);
                tags_.DeferredSet(
                    std::string(tag.AsString()),
                    [object, member, index, &types](engine::ObjectRef resolved)
                    {
                        const engine::MemberSlot* slot = FindMember(object, member);
                        if (!slot)
                        {
                            SmartDebug::LogWarning(
                                "Could not find target member '" + member + "' in instance with type '" +
                                object.type->FullName() +
                                "'.\nYou can ignore this, if this isn't a property you need to set.");
                            return;
                        }
                        engine::MemberAccess::SetReference(types, ElementOf(object, *slot, index), resolved);
                    });
            }
    // Without a LinkedObjects port both linked lists are skipped and the rest of the object still
    // reads.
    auto* linked = engine::Port<LinkedObjects>::Get();
    if (engine::JsonView objects = json.Find("__LinkedObjects"); objects.IsObject() && linked)
        for (const auto [name, id] : objects.Members())
        {
            // The scene object is looked up now and only the setting waits. If the lookup gives
            // null, the action still runs and clears the member.
            engine::GameObject* found = linked->GetLinkedObject(id.AsString());
            std::string member(name);
            linked->AddDeferredAction(
                [object, member, found]
                {
                    if (const engine::MemberSlot* slot = FindMember(object, member))
                        SetLinked(engine::MemberAccess::Member(object, *slot), found);
                });
        }
    if (engine::JsonView elements = json.Find("__LinkedElements"); elements.IsObject() && linked)
        for (const auto [name, entries] : elements.Members())
            for (const auto [indexText, id] : entries.Members())
            {
                engine::GameObject* found = linked->GetLinkedObject(id.AsString());
                std::string member(name);
                const std::size_t index = ParseIndex(indexText);
                linked->AddDeferredAction(
                    [object, member, index, found]
                    {
                        if (const engine::MemberSlot* slot = FindMember(object, member))
                            SetLinked(ElementOf(object, *slot, index), found);
                    });
            }
}

} // namespace quillmere
