/*
 * Resolves URL paths to files under a content root and picks a MIME type from the file name. Both
 * root and file are made canonical before they are compared, so links and ".." cannot hide where a
 * path really leads.
 */
#include "content_files.h"

#include <algorithm>

namespace quillmere::services
{

std::optional<std::filesystem::path> ResolveContentPath(const std::filesystem::path& root,
                                                        const std::string& path)
{
    // A NUL byte would end the name early in the system call, so such paths are refused.
    if (path.empty() || path.front() != '/' || path.find('\0') != std::string::npos)
        return std::nullopt;
    std::error_code error;
    const auto base = std::filesystem::canonical(root, error);
    if (error)
        return std::nullopt;
    // Joining an absolute path would discard the base, hence relative_path().
    auto file = std::filesystem::canonical(base / std::filesystem::path(path).relative_path(), error);
    if (error || !std::filesystem::is_regular_file(file, error))
        return std::nullopt;
    // Inside the root means every component of the root comes first.
    auto [rootEnd, fileAt] = std::mismatch(base.begin(), base.end(), file.begin(), file.end());
    // With root /srv/data, /srv/data2/x stops at "data" and is refused.
    if (rootEnd != base.end())
        return std::nullopt;
    return file;
}

std::string ContentTypeOf(const std::filesystem::path& file)
{
    // Matching is case-sensitive: ".PNG" falls through to the default.
    const std::string extension = file.extension().string();
    if (extension == ".json")
        return "application/json";
    if (extension == ".png")
        return "image/png";
    if (extension == ".jpg" || extension == ".jpeg")
        return "image/jpeg";
    if (extension == ".csv" || extension == ".txt")
        return "text/plain; charset=utf-8";
    if (extension == ".mp4")
        return "video/mp4";
    return "application/octet-stream";
}

} // namespace quillmere::services
