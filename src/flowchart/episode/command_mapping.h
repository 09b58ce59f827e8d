#pragma once

#include "engine/reflect/type_info.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace engine
{
class Registry;
}

namespace quillmere
{

// {"Version", "Mapping": tag to class full name}: a chunk's command mapping, playback's override and the
// app's entity mapping.
struct CommandMapping
{
    std::string Version;
    std::unordered_map<std::string, std::string> Mapping;

    // Throws engine::ReadError.
    static CommandMapping Parse(std::string_view text);
    // The registered class of the tag's name; none when the tag or its class is unknown.
    const engine::TypeInfo* GetCommandType(const engine::Registry& types, const std::string& tag) const;
    // Copies every pair of `other` over this one.
    void Overwrite(const CommandMapping& other);
};

} // namespace quillmere
