#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace quillmere::services
{

// The regular file below `root` that a decoded URL path names, after resolving every link and "..";
// none for anything that resolves outside the root, a folder, or a file that is not there.
std::optional<std::filesystem::path> ResolveContentPath(const std::filesystem::path& root,
                                                        const std::string& path);

std::string ContentTypeOf(const std::filesystem::path& file);

} // namespace quillmere::services
