#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine
{

// What ships inside the app, read by a path relative to the resource root (the app's assets folder). A
// missing resource, or a path that is absolute or climbs out of the root, answers none and logs nothing.
class Resources
{
public:
    static void SetRoot(std::filesystem::path root);
    static std::filesystem::path Root();

    // As LoadBytes, without a leading UTF-8 byte-order mark.
    static std::optional<std::string> LoadText(std::string_view path);
    static std::optional<std::string> LoadBytes(std::string_view path);
    static bool Exists(std::string_view path);
    // The full path of a resource, or none as above.
    static std::optional<std::filesystem::path> Locate(std::string_view path);
};

} // namespace engine
