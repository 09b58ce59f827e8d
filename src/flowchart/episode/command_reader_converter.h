#pragma once

#include "engine/reflect/json_converter.h"
#include "flowchart/episode/command_mapping.h"

#include <string>
#include <string_view>

namespace verdel
{
class Command;
class Flowchart;
} // namespace verdel

namespace quillmere
{

class PreReadConverter;

// Makes the command that a command object's "Tag" names (through the chunk's mapping, then the fallback
// tags of the classes' command information, else a filler command) on the flowchart's object, and fills
// it from the rest of the object.
class CommandReaderConverter : public engine::JsonConverter
{
public:
    CommandReaderConverter(verdel::Flowchart& flowchart, const CommandMapping& mapping,
                           PreReadConverter& preRead);

    // "command:" + slug(category) + ":" + slug(name), leaving out empty parts.
    static std::string GetCommandTag(std::string_view category, std::string_view name);
    static std::string ToSlug(std::string_view text);
    verdel::Command& InstantiateCommand(const engine::Registry& types, const std::string& tag);

    void Read(engine::JsonView json, const engine::ValueType& type, void* target,
              engine::JsonReader& reader) override;

protected:
    bool CanConvert(const engine::ValueType& type, const engine::Registry& types) const override;

private:
    verdel::Flowchart& flowchart_;
    const CommandMapping& mapping_;
    PreReadConverter& preRead_;
};

} // namespace quillmere
