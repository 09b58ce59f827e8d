#pragma once

#include "text/ports/cached_files.h"

namespace quillmere
{

// Serves the language service's cached files from the content cache (Cache::Instance, looked up on each
// call). Without a cache each call fails at once.
class CachedFilesService final : public CachedFiles
{
public:
    engine::Routine GetText(std::string key, std::optional<std::string> hash, std::string address,
                            std::optional<std::string> compression, std::function<void(std::string)> done,
                            std::function<void(std::string error)> failed) override;
    engine::Routine GetBytes(std::string key, std::optional<std::string> hash, std::string address,
                             std::function<void(std::vector<std::uint8_t>)> done,
                             std::function<void(std::string error)> failed, bool retry) override;
};

} // namespace quillmere
