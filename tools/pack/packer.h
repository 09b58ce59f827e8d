#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace quillmere::pack
{

struct PackOptions
{
    std::filesystem::path source;
    std::filesystem::path out;
    // In place of the catalogue's "RootUri".
    std::optional<std::string> rootUri;
};

// Turns a catalogue's source folder into a content root (the layout is in docs/content.md). The root is
// made beside `out` and replaces it only once whole; a fault throws PackError naming the file and leaves
// `out` as it was.
void Pack(const PackOptions& options);

} // namespace quillmere::pack
