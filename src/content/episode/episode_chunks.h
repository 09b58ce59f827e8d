#pragma once

#include "core/catalogue/story.h"
#include "engine/reflect/type.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere
{

// The chunks of one episode as the app names them: "intro" when there is one, then "main" and up to two more
// ("main1", "main2"). An older chunk list that is numbered from "android-main1" (and has no "android-main")
// names the same chunks one lower, so that its first main chunk is "main" here as well. The content API,
// the download task and the loader all read this one list.
struct EpisodeChunks
{
    std::vector<std::string> ids;
    // The chunk list as the episode gives it (the backend is sent its own names).
    Files files;

    static EpisodeChunks Of(const Episode& episode);
    bool Has(std::string_view id) const;
    // The number of chunks, intro included.
    int Count() const { return static_cast<int>(ids.size()); }
};

// "content/<story>/<episode>".
std::string EpisodeContentPrefix(const Story& story, const Episode& episode);
// The cache key of one chunk's folder.
std::string ChunkKey(const Story& story, const Episode& episode, std::string_view chunkId);
std::string LocalisationKey(const Story& story, const Episode& episode);
// The hash every chunk of the episode is stored with (its "android" content hash), none when it has none.
std::optional<std::string> ContentHash(const Episode& episode);

// The backend's addresses for one episode's pieces.
struct ContentUriSet
{
    std::string ContentId;
    std::string IntroUri;
    std::string MainUri;
    std::string MainUri1;
    std::string MainUri2;
    std::string LocalisationUri;

    // The address of "intro", "main", "main1" or "main2"; throws std::invalid_argument for another id.
    const std::string& ForChunk(std::string_view chunkId) const;
    static void Describe(engine::Type<ContentUriSet>& type);
};

void RegisterContentTypes(engine::Registry& types);

} // namespace quillmere
