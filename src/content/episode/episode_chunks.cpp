/*
 * Derives an episode's chunk ids from its catalogue entry, and provides the cache keys and backend
 * addresses that go with them. The ids made here must stay within the set that ForChunk maps to an
 * address, since it throws for anything else. Keys and addresses both take the app's own chunk
 * names, so callers need not know which numbering the episode's list uses.
 */
#include "content/episode/episode_chunks.h"

#include "engine/reflect/registry.h"

#include <algorithm>
#include <stdexcept>

namespace quillmere
{

// Without an "android" entry, or with one that gives no Files, the id list stays empty and Count
// is 0.
EpisodeChunks EpisodeChunks::Of(const Episode& episode)
{
    EpisodeChunks chunks;
    if (const BundleInfo* info = episode.Info.Find("android"))
        if (auto files = Files::From(*info))
            chunks.files = std::move(*files);
    const Files& files = chunks.files;
    if (files.intro)
        chunks.ids.emplace_back("intro");
    if (files.main)
    {
        chunks.ids.emplace_back("main");
        if (files.main1)
            chunks.ids.emplace_back("main1");
        // The ids never have a gap: main and main2 without main1 give just "main".
        if (files.main1 && files.main2)
            chunks.ids.emplace_back("main2");
    }
    else if (files.main1)
    {
        // Here the numbering shifts down: main1, main2 and main3 become "main", "main1" and
        // "main2", while main1 and main3 alone stop at "main".
        chunks.ids.emplace_back("main");
        if (files.main2)
            chunks.ids.emplace_back("main1");
        if (files.main2 && files.main3)
            chunks.ids.emplace_back("main2");
    }
    return chunks;
}

bool EpisodeChunks::Has(std::string_view id) const
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

std::string EpisodeContentPrefix(const Story& story, const Episode& episode)
{
    return "content/" + story.Id + "/" + episode.Id;
}

std::string ChunkKey(const Story& story, const Episode& episode, std::string_view chunkId)
{
    return EpisodeContentPrefix(story, episode) + "/" + std::string(chunkId);
}

std::string LocalisationKey(const Story& story, const Episode& episode)
{
    return EpisodeContentPrefix(story, episode) + "/localisation.csv";
}

std::optional<std::string> ContentHash(const Episode& episode)
{
    if (const std::string* hash = episode.ContentHashes.Find("android"))
        return *hash;
    return std::nullopt;
}

const std::string& ContentUriSet::ForChunk(std::string_view chunkId) const
{
    if (chunkId == "intro")
        return IntroUri;
    if (chunkId == "main")
        return MainUri;
    if (chunkId == "main1")
        return MainUri1;
    if (chunkId == "main2")
        return MainUri2;
    throw std::invalid_argument("No address for the chunk '" + std::string(chunkId) + "'");
}

void ContentUriSet::Describe(engine::Type<ContentUriSet>& type)
{
    // These names must match the field names that GetEpisodeUri puts in its request.
    type.Member("ContentId", &ContentUriSet::ContentId)
        .Member("IntroUri", &ContentUriSet::IntroUri)
        .Member("MainUri", &ContentUriSet::MainUri)
        .Member("MainUri1", &ContentUriSet::MainUri1)
        .Member("MainUri2", &ContentUriSet::MainUri2)
        .Member("LocalisationUri", &ContentUriSet::LocalisationUri);
}

void RegisterContentTypes(engine::Registry& types)
{
    types.Register<ContentUriSet>("Quillmere.Content.ContentUriSet");
}

} // namespace quillmere
