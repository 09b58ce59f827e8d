#pragma once

#include "engine/reflect/json_converter.h"
#include "engine/reflect/json_value.h"
#include "engine/reflect/type_info.h"

#include <vector>

namespace engine
{

class Registry;

// Writes registered objects as JSON objects whose keys follow the member order (bases' members first)
// and use the members' JSON names. Converters are asked first, as in reading. An empty optional member is
// left out (null inside a list); an enumeration is written by name, or by number when it has none; a float
// by its shortest text; a map as an object in its order; a JsonValue as it is. References and opaque values
// need a converter, else WriteError.
class JsonWriter
{
public:
    explicit JsonWriter(const Registry& types, std::vector<JsonConverter*> converters = {},
                        MemberSelection members = MemberSelection::All);

    const Registry& Types() const { return types_; }

    JsonValue Write(const ValueType& type, const void* source);
    template <class T>
    JsonValue Write(const T& source)
    {
        return Write(ValueTypeOf<T>(), &source);
    }
    JsonValue WriteObject(ObjectRef object);

private:
    JsonValue WriteBuiltIn(const ValueType& type, const void* source);

    const Registry& types_;
    std::vector<JsonConverter*> converters_;
    MemberSelection members_;
};

} // namespace engine
