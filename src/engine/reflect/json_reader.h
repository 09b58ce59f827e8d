#pragma once

#include "engine/reflect/json_converter.h"
#include "engine/reflect/json_value.h"
#include "engine/reflect/type_info.h"

#include <span>
#include <string_view>
#include <vector>

namespace engine
{

class Registry;

// Reads JSON values into registered objects. The rules:
// - An object's keys are taken in document order. Each finds the member whose JSON name equals it
//   exactly, else ignoring case (ASCII letters only); keys that find none are ignored.
// - A JSON null, and a missing key, leave the member at its default.
// - Every value first meets the converters, in list order; the first that accepts its C++ type reads it.
// - Otherwise: booleans from true and false; strings from strings; floats from any number (beyond the
//   float range: an infinity); integers from numbers without a fraction, which wrap to the member's width
//   (4294967297 reads as 1 into a 32-bit integer, 2147483648 as -2147483648); a number beyond 64 bits is
//   an error. Enumerations from a name (exact, then ignoring case), a number, or a number's text.
//   Optionals take a value when one is given; a list is replaced by the array's elements (a null element
//   stays default); a map (OrderedMap) is replaced by the object's entries in document order, keys exact
//   (a key given twice keeps its first place and its last value; a null value is a default entry); a
//   JsonValue takes the value as it is; records are read in place; references and opaque types only
//   through converters.
// Errors throw ReadError with the path of the value; the caller adds the file name.
class JsonReader
{
public:
    explicit JsonReader(const Registry& types, std::vector<JsonConverter*> converters = {},
                        MemberSelection members = MemberSelection::All);

    const Registry& Types() const { return types_; }
    MemberSelection Members() const { return members_; }

    void Read(JsonView json, const ValueType& type, void* target);
    template <class T>
    void Read(JsonView json, T& target)
    {
        Read(json, ValueTypeOf<T>(), static_cast<void*>(&target));
    }

    // Fills the object from a JSON object; keys in `skip` (exact spelling) are left out.
    void ReadObject(JsonView json, ObjectRef object, std::span<const std::string_view> skip = {});
    // Reads one member of the object, as a key of its JSON object would.
    void ReadMember(JsonView json, ObjectRef object, const MemberSlot& slot);

private:
    void ReadBuiltIn(JsonView json, const ValueType& type, void* target);
    void ReadEnum(JsonView json, const ValueType& type, void* target);
    void ReadList(JsonView json, const ValueType& type, void* target);
    void ReadMap(JsonView json, const ValueType& type, void* target);

    const Registry& types_;
    std::vector<JsonConverter*> converters_;
    MemberSelection members_;
};

} // namespace engine
