#pragma once

#include "core/config/cacheable_uri.h"
#include "core/config/quick_start_info.h"
#include "engine/reflect/ordered_map.h"
#include "engine/reflect/type.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine
{
struct Sprite;
}

namespace quillmere
{

struct TexturePlatforms
{
    CacheableUri Android;
    CacheableUri iOS;

    static void Describe(engine::Type<TexturePlatforms>& type);
};

enum class PosterType
{
    Image = 0,
    Story = 1
};

struct LoadingScreenPoster
{
    PosterType Type = PosterType::Image;
    std::string StoryId;
    CacheableUri Image;
    // The loaded picture, set at start-up; not in the document.
    std::shared_ptr<engine::Sprite> Sprite;

    static void Describe(engine::Type<LoadingScreenPoster>& type);
};

// The remote configuration document "config.json": where the content lives, the start-up documents, the
// quick start, content expiry, required builds. It also builds every download address of the content server.
class Config
{
public:
    std::string RootUri;
    engine::OrderedMap<TexturePlatforms> Textures;
    CacheableUri Index;
    CacheableUri UiLanguage;
    std::string DefaultLanguage;
    engine::OrderedMap<std::string> LinkUris;
    float AutoplayInterval = -1;
    CacheableUri Ads;
    CacheableUri Catalogue;
    quillmere::LoadingScreenPoster LoadingScreenPoster;
    std::int32_t PfScriptRevision = 0;
    QuickStartInfo DefaultQuickStart;
    std::vector<FilteredQuickStartInfo> QuickStartFilterGroups;
    double ContentExpiryAge = 2;
    CacheableUri Languages;
    bool OnboardingAudioEnabled = false;
    std::int32_t MinBuildNumber = -1;
    std::int32_t MinOptionalBuildNumber = -1;

    // The root followed directly by the path (no separator is added).
    std::string GetAbsoluteUri(const std::string& relativePath) const;
    // The download address of a resource whose Uri is relative to the root. May clear its compression.
    std::string GetAbsoluteUri(CacheableUri& resource) const;

    // The absolute, escaped download address of a resource: the base address (else the resource's own Uri)
    // with ".gz" for gzip and the hash as the query key "v". An unrecognised compression is logged and,
    // outside "config-dev" paths, cleared from the resource. A malformed address is logged and answers "".
    static std::string GetUri(CacheableUri& resource, const std::optional<std::string>& baseAddress);
    static std::string GetCompressedFileUri(const std::string& address, const std::string& compression,
                                            CacheableUri& resource);
    // Scheme, "://", host, the port when one is given, and the path; no user information, query or fragment.
    static std::string GetQualifiedUri(const std::string& address);
    // The suffix goes at the end of the path, before the address's own query.
    static std::string AppendToUriPath(const std::string& address, const std::string& suffix);

    // Chosen on first read from the player's cached gender and age, then kept for the process.
    const QuickStartInfo& QuickStart() const;

    static void Describe(engine::Type<Config>& type);

private:
    mutable std::shared_ptr<const QuickStartInfo> quickStart_;
};

} // namespace quillmere
