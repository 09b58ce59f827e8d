#pragma once

#include "core/config/cacheable_uri.h"
#include "engine/reflect/json_value.h"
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

class RawSprite;

using LocalisedText = engine::OrderedMap<std::string>;

struct StoryPosters
{
    CacheableUri Bookshelf;
    CacheableUri Horizontal;
    CacheableUri Video;
    CacheableUri FullSize;
    bool ShowVideo = false;

    // Filled at run time by the poster loader.
    std::shared_ptr<RawSprite> BookshelfSprite;
    std::shared_ptr<RawSprite> HorizontalSprite;
    std::string VideoChacheUrl;
    std::shared_ptr<engine::Sprite> FullSizeSprite;
    std::shared_ptr<engine::Sprite> BlurredSprite;

    static void Describe(engine::Type<StoryPosters>& type);
};

struct GameCurrency
{
    std::string Currency;
    std::optional<std::int32_t> Amount;

    static void Describe(engine::Type<GameCurrency>& type);
};

// Which adverts an episode carries (bit flags).
enum class AdMode : std::int32_t
{
    None = 0,
    Banner = 1,
    Interstitial = 2
};

struct BundleInfo
{
    std::optional<std::string> MinimumVeskVersion;
    // Kept as it is; read again as a Files record.
    engine::JsonValue Sizes;

    static void Describe(engine::Type<BundleInfo>& type);
};

// The chunk list of one platform: a present member means that chunk exists (its text, a size, is not read).
struct Files
{
    std::optional<std::string> intro;
    std::optional<std::string> main;
    std::optional<std::string> main1;
    std::optional<std::string> main2;
    std::optional<std::string> main3;

    static std::optional<Files> From(const BundleInfo& info);
    static void Describe(engine::Type<Files>& type);
};

struct Episode
{
    std::string Id;
    LocalisedText Title;
    LocalisedText Description;
    bool IsFree = false;
    std::optional<GameCurrency> Price;
    std::optional<GameCurrency> Reward;
    engine::OrderedMap<std::string> ContentHashes;
    std::string LocalizationHash;
    std::vector<std::string> Languages;
    std::string Track;
    AdMode Ads = AdMode(3);
    engine::OrderedMap<BundleInfo> Info;

    bool HasAdMode(AdMode mode) const { return (std::int32_t(Ads) & std::int32_t(mode)) != 0; }
    // The id, " (", the first title text, ")".
    std::string ToString() const;

    static void Describe(engine::Type<Episode>& type);
};

struct Story
{
    std::string Id;
    LocalisedText Title;
    LocalisedText Description;
    std::vector<std::string> Categories;
    std::vector<Episode> Episodes;
    engine::OrderedMap<StoryPosters> Posters;
    std::int32_t FutureEpisodes = 0;
    LocalisedText Status;
    std::string Track;
    std::string FinishRate;
    std::string EpisodeStart;
    std::string ReleaseDate;
    std::string ReleaseDateInt;

    int TotalEpisodes() const { return int(Episodes.size()) + FutureEpisodes; }
    // By identity: -1 for an episode of another story (or of an older copy of the index).
    int GetEpisodeIndex(const Episode* episode) const;
    const Episode* GetPreviousEpisode(const Episode* episode) const;
    // The first episode for one that is not in the story; none after the last released one.
    const Episode* GetNextEpisode(const Episode* episode) const;
    bool IsFinalEpisode(const Episode* episode) const;

    static void Describe(engine::Type<Story>& type);
};

class Category
{
public:
    virtual ~Category() = default;

    std::string Id;
    LocalisedText Title;
    std::optional<std::string> SortMethod;
    std::string QuickStartStoryId;

    // The title in the current language, else the "en" entry, else empty.
    virtual std::string GetTitle() const;

    static void Describe(engine::Type<Category>& type);
};

} // namespace quillmere
