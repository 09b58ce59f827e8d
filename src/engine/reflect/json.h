#pragma once

#include "engine/reflect/json_reader.h"
#include "engine/reflect/json_writer.h"
#include "engine/reflect/ordered_map.h"
#include "engine/reflect/registry.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine
{

// The one path for documents (settings, configuration, indexes, catalogues, the backend's records): a
// registered type, or a list, map or JsonValue of them, from and to JSON under the reader's rules with no
// converters.
//
// A failed read answers nothing and reports one line, "Could not read FILE: reason" (the reason ends with
// the path inside the document, "(at Titles.en)"). The line goes to `report` when one is given, else to the
// engine's error log. The app's own documents pass its logging facade's error function, so that their
// failures reach the app's log as its other errors do; the engine's files leave it out.
class Json
{
public:
    using Report = void (*)(std::string_view line);

    template <class T>
    static std::optional<T> Read(std::string_view text, std::string_view fileName, Report report = nullptr)
    {
        return Read<T>(Registry::Default(), text, fileName, report);
    }

    template <class T>
    static std::optional<T> Read(const Registry& types, std::string_view text, std::string_view fileName,
                                 Report report = nullptr)
    {
        std::optional<T> value(std::in_place);
        if (!ReadInto(types, text, fileName, report, ValueTypeOf<T>(), &*value))
            value.reset();
        return value;
    }

    // The same from a value already parsed (a part of a larger document), with the default registry.
    template <class T>
    static std::optional<T> Read(JsonView json, std::string_view fileName, Report report = nullptr)
    {
        std::optional<T> value(std::in_place);
        if (!ReadViewInto(Registry::Default(), json, fileName, report, ValueTypeOf<T>(), &*value))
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
                         Report report, const ValueType& type, void* target);
    static bool ReadViewInto(const Registry& types, JsonView json, std::string_view fileName, Report report,
                             const ValueType& type, void* target);
};

} // namespace engine
