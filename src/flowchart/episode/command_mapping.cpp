/*
 * Reads tables from command tag to class name, lays one over another and looks classes up in them.
 * Parse stores names as plain text and GetCommandType resolves them at each lookup, so a mapping
 * can be parsed before its classes are registered.
 */
#include "flowchart/episode/command_mapping.h"

#include "engine/reflect/json_value.h"
#include "engine/reflect/reflect_error.h"
#include "engine/reflect/registry.h"

namespace quillmere
{

CommandMapping CommandMapping::Parse(std::string_view text)
{
    const engine::JsonValue json = engine::JsonValue::Parse(text);
    const engine::JsonView root = json.View();
    if (!root.IsObject())
        throw engine::ReadError("Expected an object with \"Version\" and \"Mapping\"");
    CommandMapping mapping;
    for (const auto [key, value] : root.Members())
    {
        // A null member counts as absent, as does a null class name below; keys other than the two
        // known ones are ignored.
        if (value.IsNull())
            continue;
        if (key == "Version")
            mapping.Version = std::string(value.AsString());
        else if (key == "Mapping")
        {
            if (!value.IsObject())
                throw engine::ReadError("Expected an object (at Mapping)");
            for (const auto [tag, name] : value.Members())
                if (!name.IsNull())
                    mapping.Mapping[std::string(tag)] = std::string(name.AsString());
        }
    }
    return mapping;
}

const engine::TypeInfo* CommandMapping::GetCommandType(const engine::Registry& types,
                                                       const std::string& tag) const
{
    auto found = Mapping.find(tag);
    return found == Mapping.end() ? nullptr : types.Find(found->second);
}

void CommandMapping::Overwrite(const CommandMapping& other)
{
    // Tags missing from `other` stay: {a: X, b: Y} overwritten with {b: Z} becomes {a: X, b: Z}.
    // Version is left as it was.
    for (const auto& [tag, name] : other.Mapping)
        Mapping[tag] = name;
}

} // namespace quillmere
