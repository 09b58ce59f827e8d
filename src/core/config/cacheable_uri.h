#pragma once

#include "engine/reflect/type.h"

#include <optional>
#include <string>

namespace quillmere
{

// The address record of one content-server resource: its path (relative to the content root, or absolute
// for the configuration document itself), its version hash and how its body is encoded.
struct CacheableUri
{
    std::string Uri;
    std::optional<std::string> Hash;
    bool InvalidateCache = false;
    // Absent for plain text, "gzip" for Base64 text of gzip data; an empty text is present.
    std::optional<std::string> Compression;

    CacheableUri() = default;
    CacheableUri(std::string uri, std::optional<std::string> hash, bool invalidateCache,
                 std::optional<std::string> compression)
        : Uri(std::move(uri)),
          Hash(std::move(hash)),
          InvalidateCache(invalidateCache),
          Compression(std::move(compression))
    {
    }

    void SetUncompressed() { Compression.reset(); }

    static void Describe(engine::Type<CacheableUri>& type);
};

} // namespace quillmere
