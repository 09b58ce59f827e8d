/*
 * Turns C++ values into JSON trees by walking their type descriptions, the counterpart of the
 * reader. Write asks the converters first and falls back to WriteBuiltIn; lists, maps, optionals
 * and records come back to Write for their parts, so a converter also applies deep inside a value.
 * Each call returns a finished JsonValue that its caller moves into the surrounding array or
 * object.
 */
#include "engine/reflect/json_writer.h"

#include "engine/reflect/reflect_error.h"
#include "engine/reflect/registry.h"

#include <charconv>
#include <cmath>

namespace engine
{
namespace
{
// A float widened to double prints as 0.10000000149011612; the double nearest to the float's shortest
// text prints as 0.1 and narrows back to the same float.
double ShortestFloat(float value)
{
    // Infinities and NaN have no shorter text to look for; the JSON library prints them as null.
    if (!std::isfinite(value))
        return value;
    char text[32];
    auto written = std::to_chars(text, text + sizeof(text), value);
    double result = value;
    std::from_chars(text, written.ptr, result);
    return result;
}
} // namespace

JsonWriter::JsonWriter(const Registry& types, std::vector<JsonConverter*> converters, MemberSelection members)
    : types_(types),
      converters_(std::move(converters)),
      members_(members)
{
}

JsonValue JsonWriter::Write(const ValueType& type, const void* source)
{
    for (JsonConverter* converter : converters_)
    {
        // The first converter that accepts the type wins. It gets this writer for nested values,
        // and calling Write with the same type would ask it again.
        if (converter->Accepts(type, types_))
            return converter->Write(source, type, *this);
    }
    return WriteBuiltIn(type, source);
}

JsonValue JsonWriter::WriteBuiltIn(const ValueType& type, const void* source)
{
    // The access functions take mutable slots but do not change them.
    void* slot = const_cast<void*>(source);
    switch (type.kind)
    {
    case ValueKind::Bool:
        return JsonValue(*static_cast<const bool*>(source));
    case ValueKind::Integer:
        // Signedness decides how the same bits are shown: 64 ones are -1 when signed and
        // 18446744073709551615 when not.
        if (type.isSigned)
            return JsonValue(static_cast<std::int64_t>(type.getBits(source)));
        return JsonValue(type.getBits(source));
    case ValueKind::Float:
        // Only 32-bit floats need the shortening; a double is handed on as it is.
        return type.bits == 32 ? JsonValue(ShortestFloat(*static_cast<const float*>(source)))
                               : JsonValue(type.getDouble(source));
    case ValueKind::String:
        return JsonValue(std::string_view(*static_cast<const std::string*>(source)));
    case ValueKind::Enum:
    {
        const std::uint64_t bits = type.getBits(source);
        // An enumeration that is not registered, or a value without a name, is written as its
        // number; only the reader insists on registration.
        if (const TypeInfo* enumeration = types_.Find(type.id))
        {
            if (const Enumerator* named = enumeration->FindEnumerator(bits))
                return JsonValue(std::string_view(named->name));
        }
        return type.isSigned ? JsonValue(static_cast<std::int64_t>(bits)) : JsonValue(bits);
    }
    case ValueKind::Optional:
    {
        // A null pointer means the optional is empty. Empty members are left out by WriteObject,
        // so this null shows up in places such as list elements.
        const void* value = type.optionalValue(slot);
        return value ? Write(*type.element, value) : JsonValue();
    }
    case ValueKind::List:
    {
        JsonValue array = JsonValue::Array();
        const std::size_t size = type.listSize(source);
        for (std::size_t i = 0; i < size; ++i)
            array.Push(Write(*type.element, type.listAt(slot, i)));
        return array;
    }
    case ValueKind::Map:
    {
        JsonValue object = JsonValue::Object();
        const std::size_t size = type.mapSize(source);
        // Set appends each new key, so the object keeps the map's order.
        for (std::size_t i = 0; i < size; ++i)
            object.Set(type.mapKeyAt(source, i), Write(*type.element, type.mapValueAt(source, i)));
        return object;
    }
    case ValueKind::Json:
        return *static_cast<const JsonValue*>(source);
    case ValueKind::Record:
        if (const TypeInfo* record = types_.Find(type.id))
            return WriteObject({record, slot});
        throw WriteError(types_.NameOf(type) + " is not registered, and no converter writes it");
    case ValueKind::Reference:
    case ValueKind::Opaque:
        break;
    }
    throw WriteError("No converter writes " + types_.NameOf(type));
}

JsonValue JsonWriter::WriteObject(ObjectRef object)
{
    JsonValue json = JsonValue::Object();
    for (const MemberSlot& slot : object.type->Members(members_).Slots())
    {
        const ValueType& type = slot.member->Type();
        void* address = object.type->Address(slot, object.object);
        // Tested before Write, so a converter that accepts the optional type is not asked about an
        // empty member.
        if (type.kind == ValueKind::Optional && !type.optionalValue(address))
            continue;
        // If two members share a JSON name, the later value replaces the earlier one in its place.
        json.Set(slot.member->JsonName(), Write(type, address));
    }
    return json;
}

} // namespace engine
