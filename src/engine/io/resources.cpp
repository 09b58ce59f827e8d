/*
 * Turns a relative resource path into a file below a shared root folder and reads it. The loaders
 * and Exists go through Locate, which tests the path's spelling before it asks the disk.
 */
#include "engine/io/resources.h"

#include "engine/io/files.h"

#include <mutex>

namespace engine
{
namespace
{
std::mutex rootMutex;
std::filesystem::path root = "assets";
} // namespace

void Resources::SetRoot(std::filesystem::path newRoot)
{
    std::lock_guard lock(rootMutex);
    root = std::move(newRoot);
}

std::filesystem::path Resources::Root()
{
    // Answers a copy made under the lock, so SetRoot may run while another thread is loading.
    std::lock_guard lock(rootMutex);
    return root;
}

std::optional<std::filesystem::path> Resources::Locate(std::string_view path)
{
    auto relative = std::filesystem::path(path).lexically_normal();
    if (path.empty() || relative.is_absolute() || relative.has_root_name() || relative.empty())
        return std::nullopt;
    // Normalizing leaves any surplus ".." in front: "a/../b" becomes "b", but "a/../../b" becomes
    // "../b". Testing the first element is therefore enough.
    if (*relative.begin() == "..")
        return std::nullopt;
    auto full = Root() / relative;
    // With an error code the test does not throw; a failed query counts as a missing resource, as
    // does a folder.
    std::error_code error;
    if (!std::filesystem::is_regular_file(full, error))
        return std::nullopt;
    return full;
}

std::optional<std::string> Resources::LoadBytes(std::string_view path)
{
    auto full = Locate(path);
    if (!full)
        return std::nullopt;
    return Files::ReadAll(*full).ToOptional();
}

std::optional<std::string> Resources::LoadText(std::string_view path)
{
    auto text = LoadBytes(path);
    if (text && text->starts_with("\xEF\xBB\xBF"))
        text->erase(0, 3);
    return text;
}

bool Resources::Exists(std::string_view path)
{
    return Locate(path).has_value();
}

} // namespace engine
