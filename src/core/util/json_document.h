#pragma once

#include "core/util/ordered_map.h"
#include "engine/reflect/json_value.h"
#include "engine/reflect/registry.h"
#include "engine/reflect/value_type.h"

#include <optional>
#include <string_view>

namespace quillmere
{

// Reads the app's documents: registered records under the engine reader's rules, with text-keyed maps
// (OrderedMap) and untyped JSON values besides. Failure logs an error that names the file and answers
// nothing.
class JsonDocument
{
public:
    template <class T>
    static std::optional<T> Read(std::string_view text, std::string_view fileName)
    {
        std::optional<T> value(std::in_place);
        if (!ReadInto(text, fileName, engine::ValueTypeOf<T>(), &*value))
            value.reset();
        return value;
    }

    // The same from a value already parsed (a part of a larger document).
    template <class T>
    static std::optional<T> Read(engine::JsonView json, std::string_view fileName)
    {
        std::optional<T> value(std::in_place);
        if (!ReadViewInto(json, fileName, engine::ValueTypeOf<T>(), &*value))
            value.reset();
        return value;
    }

private:
    static bool ReadInto(std::string_view text, std::string_view fileName, const engine::ValueType& type,
                         void* target);
    static bool ReadViewInto(engine::JsonView json, std::string_view fileName, const engine::ValueType& type,
                             void* target);
};

} // namespace quillmere
