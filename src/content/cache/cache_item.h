#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace quillmere
{

// One entry of the cache manifest: a key, the version hash it was stored with and where its file or folder
// lies. An entry that is not finalised never counts as cached.
struct CacheItem
{
    using Clock = std::chrono::system_clock;

    std::string SimplePath;
    std::optional<std::string> Hash;
    std::string CachePath;
    // For textures stored as raw pixels; 0 otherwise.
    int TextureWidth = 0;
    int TextureHeight = 0;
    int TextureFormat = 0;
    bool IsDirectory = false;
    bool IsFinalised = false;
    Clock::time_point CacheTime;
    Clock::time_point AccessTime;

    CacheItem() = default;
    // Stamps both times with now.
    CacheItem(std::string key, std::optional<std::string> hash, std::string path);

    // A folder (for folder entries) or a file exists at CachePath.
    bool ExistsLocally() const;
};

// The manifest file: a JSON array of entries, date-times in ISO 8601 UTC with up to seven fractional digits.
class CacheManifest
{
public:
    using Entries = std::map<std::string, CacheItem>;

    static std::string Write(const Entries& entries);
    // Nothing when the text is not such an array; entries without a key are dropped.
    static std::optional<Entries> Read(std::string_view text);

    static std::string FormatTime(CacheItem::Clock::time_point time);
    static std::optional<CacheItem::Clock::time_point> ParseTime(std::string_view text);
};

} // namespace quillmere
