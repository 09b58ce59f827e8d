/*
 * Fills C++ objects from JSON by walking the value and its type description together. Read offers
 * each value to the converters and falls back to ReadBuiltIn, whose list, map and record cases
 * call Read again for their parts, so converters are asked at every depth. Values are written
 * straight into the target, so an error leaves in place what was read before it. As a ReadError
 * unwinds, each level puts its own index or key in front of the path.
 */
#include "engine/reflect/json_reader.h"

#include "engine/reflect/reflect_error.h"
#include "engine/reflect/registry.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine
{
namespace
{
// Shortens a value for an error message: text over 40 characters keeps its first 37 plus three
// dots, so 40 in all.
std::string Brief(JsonView json)
{
    std::string text = json.Dump();
    if (text.size() > 40)
        text = text.substr(0, 37) + "...";
    return text;
}

[[noreturn]] void Expected(std::string_view what, JsonView json)
{
    throw ReadError("Expected " + std::string(what) + ", got " + Brief(json));
}

// Gives the number as 64 two's-complement bits, which setBits then stores in the member. A float
// passes when it has no fraction, so 3.0 reads as 3 while 2.5 is refused; NaN fails the same test,
// since it never equals itself.
std::uint64_t IntegerBits(JsonView json)
{
    if (json.Kind() == JsonKind::Integer)
        return json.AsBits();
    if (json.Kind() != JsonKind::Float)
        Expected("an integer", json);
    const double value = json.AsDouble();
    constexpr double two63 = 9223372036854775808.0;
    if (std::trunc(value) != value)
        Expected("an integer", json);
    // Both limits are exact doubles. 2^64 itself is already too large, and infinities are stopped
    // here because trunc leaves them unchanged.
    if (value < -two63 || value >= 2 * two63)
        throw ReadError(Brief(json) + " is beyond the range of 64-bit integers");
    // Converting a negative double straight to unsigned is undefined, so values below 2^63 go
    // through int64: -1.0 becomes 18446744073709551615. From 2^63 up only the unsigned conversion
    // can hold the value.
    return value < two63 ? static_cast<std::uint64_t>(static_cast<std::int64_t>(value))
                         : static_cast<std::uint64_t>(value);
}

// The whole text is an integer, as an enumeration's number may be written.
std::optional<std::uint64_t> IntegerText(std::string_view text)
{
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use, so "12x" is refused by the end check;
    // it also takes no leading space or plus sign.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return static_cast<std::uint64_t>(value);
}
} // namespace

JsonReader::JsonReader(const Registry& types, std::vector<JsonConverter*> converters, MemberSelection members)
    : types_(types),
      converters_(std::move(converters)),
      members_(members)
{
}

void JsonReader::Read(JsonView json, const ValueType& type, void* target)
{
    for (JsonConverter* converter : converters_)
    {
        if (converter->Accepts(type, types_))
        {
            // The converter gets this reader so that it can read nested values. Calling Read with
            // the same type asks the converters again, this one included.
            converter->Read(json, type, target, *this);
            return;
        }
    }
    ReadBuiltIn(json, type, target);
}

void JsonReader::ReadBuiltIn(JsonView json, const ValueType& type, void* target)
{
    switch (type.kind)
    {
    case ValueKind::Bool:
        if (json.Kind() != JsonKind::Bool)
            Expected("true or false", json);
        *static_cast<bool*>(target) = json.AsBool();
        return;
    case ValueKind::Integer:
        type.setBits(target, IntegerBits(json));
        return;
    case ValueKind::Float:
        if (!json.IsNumber())
            Expected("a number", json);
        type.setDouble(target, json.AsDouble());
        return;
    case ValueKind::String:
        if (!json.IsString())
            Expected("a string", json);
        static_cast<std::string*>(target)->assign(json.AsString());
        return;
    case ValueKind::Enum:
        ReadEnum(json, type, target);
        return;
    case ValueKind::Optional:
        // Members, list elements and map entries that are null are skipped before Read, so a null
        // arrives here only when Read is called with one directly.
        if (json.IsNull())
            type.optionalReset(target);
        else
            Read(json, *type.element, type.optionalEmplace(target));
        return;
    case ValueKind::List:
        ReadList(json, type, target);
        return;
    case ValueKind::Map:
        ReadMap(json, type, target);
        return;
    case ValueKind::Json:
        *static_cast<JsonValue*>(target) = json.Copy();
        return;
    case ValueKind::Record:
        if (const TypeInfo* record = types_.Find(type.id))
        {
            ReadObject(json, {record, target});
            return;
        }
        throw ReadError(types_.NameOf(type) + " is not registered, and no converter reads it");
    case ValueKind::Reference:
    case ValueKind::Opaque:
        throw ReadError("No converter reads " + types_.NameOf(type));
    }
}

void JsonReader::ReadEnum(JsonView json, const ValueType& type, void* target)
{
    const TypeInfo* enumeration = types_.Find(type.id);
    if (!enumeration || !enumeration->IsEnum())
        throw ReadError(types_.NameOf(type) + " is not a registered enumeration");
    if (json.IsString())
    {
        // Names are tried before numbers. A number, written as text or not, is stored without
        // checking that an enumerator has it, so 99 is accepted even when no name stands for it.
        if (const Enumerator* named = enumeration->FindEnumerator(json.AsString()))
            type.setBits(target, named->bits);
        else if (auto number = IntegerText(json.AsString()))
            type.setBits(target, *number);
        else
            throw ReadError(Brief(json) + " is not a value of " + enumeration->FullName());
        return;
    }
    if (!json.IsNumber())
        Expected("a name or number of " + enumeration->FullName(), json);
    type.setBits(target, IntegerBits(json));
}

void JsonReader::ReadList(JsonView json, const ValueType& type, void* target)
{
    if (!json.IsArray())
        Expected("an array", json);
    const std::size_t size = json.Size();
    // The list takes its full size before any element is read, so a skipped null still keeps its
    // place and later elements keep their indexes.
    type.listReset(target, size);
    for (std::size_t i = 0; i < size; ++i)
    {
        JsonView element = json[i];
        if (element.IsNull())
            continue;
        try
        {
            Read(element, *type.element, type.listAt(target, i));
        }
        catch (ReadError& error)
        {
            // Caught by reference and rethrown with a bare throw, so the same error object
            // collects the path from the inside out: a fault in "hp" of the first of "items" gains
            // hp, then 0, then items.
            error.PrependIndex(i);
            throw;
        }
    }
}

void JsonReader::ReadMap(JsonView json, const ValueType& type, void* target)
{
    if (!json.IsObject())
        Expected("an object", json);
    type.mapClear(target);
    for (const auto [key, value] : json.Members())
    {
        // The entry is made before the null test, so a null value still leaves its key in the map.
        void* slot = type.mapSet(target, key);
        if (value.IsNull())
            continue;
        try
        {
            Read(value, *type.element, slot);
        }
        catch (ReadError& error)
        {
            error.PrependKey(key);
            throw;
        }
    }
}

void JsonReader::ReadObject(JsonView json, ObjectRef object, std::span<const std::string_view> skip)
{
    if (!json.IsObject())
        Expected("an object (" + object.type->FullName() + ")", json);
    const MemberTable& table = object.type->Members(members_);
    for (const auto [key, value] : json.Members())
    {
        // Skipped keys are compared exactly, before the lookup that may ignore case: skipping
        // "type" does not stop "Type" from finding a member.
        if (value.IsNull() || (!skip.empty() && std::find(skip.begin(), skip.end(), key) != skip.end()))
            continue;
        // Two spellings such as "Speed" and "speed" can find the same member; the later one in the
        // document then overwrites the earlier.
        if (const MemberSlot* slot = table.Find(key))
        {
            try
            {
                Read(value, slot->member->Type(), object.type->Address(*slot, object.object));
            }
            catch (ReadError& error)
            {
                error.PrependKey(key);
                throw;
            }
        }
    }
}

void JsonReader::ReadMember(JsonView json, ObjectRef object, const MemberSlot& slot)
{
    if (json.IsNull())
        return;
    try
    {
        Read(json, slot.member->Type(), object.type->Address(slot, object.object));
    }
    catch (ReadError& error)
    {
        // No document key is at hand here, so the path uses the member's JSON name.
        error.PrependKey(slot.member->JsonName());
        throw;
    }
}

} // namespace engine
