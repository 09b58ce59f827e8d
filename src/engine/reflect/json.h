#pragma once

#include "engine/reflect/json_reader.h"
#include "engine/reflect/json_writer.h"
#include "engine/reflect/registry.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine
{

// The easy path for plain records (settings, indexes, progress): a registered type from and to a JSON
// text under the reader's rules with no converters. Failure logs an error that names the file.
class Json
{
public:
    template <class T>
    static std::optional<T> Read(std::string_view text, std::string_view fileName)
    {
        return Read<T>(Registry::Default(), text, fileName);
    }

    template <class T>
    static std::optional<T> Read(const Registry& types, std::string_view text, std::string_view fileName)
    {
        std::optional<T> value(std::in_place);
        if (!ReadInto(types, text, fileName, ValueTypeOf<T>(), &*value))
            value.reset();
        return value;
    }

    // Throws WriteError for a value with no written form (a reference, say).
    template <class T>
    static std::string Write(const T& value, int indent = -1)
    {
        return Write(Registry::Default(), value, indent);
    }

    template <class T>
    static std::string Write(const Registry& types, const T& value, int indent = -1)
    {
        return JsonWriter(types).Write(value).Dump(indent);
    }

private:
    static bool ReadInto(const Registry& types, std::string_view text, std::string_view fileName,
                         const ValueType& type, void* target);
};

} // namespace engine
