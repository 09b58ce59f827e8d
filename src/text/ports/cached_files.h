#pragma once

#include "engine/routine/routine.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quillmere
{

// The content cache as the language service needs it: documents, fonts and icons by cache key, served from
// disk when stored with the same non-blank hash, else downloaded. The content folder's cache serves it.
// Each routine ends after calling exactly one of its two callbacks, on the main thread.
class CachedFiles
{
public:
    virtual ~CachedFiles() = default;
    // The text of a document at a complete address, turned into plain text by its compression (none, or
    // "gzip": Base64 text of gzip data).
    virtual engine::Routine GetText(std::string key, std::optional<std::string> hash, std::string address,
                                    std::optional<std::string> compression,
                                    std::function<void(std::string)> done,
                                    std::function<void(std::string error)> failed) = 0;
    // The bytes at a complete address; with `retry`, a failed download is tried once more.
    virtual engine::Routine GetBytes(std::string key, std::optional<std::string> hash, std::string address,
                                     std::function<void(std::vector<std::uint8_t>)> done,
                                     std::function<void(std::string error)> failed, bool retry) = 0;
};

} // namespace quillmere
