/*
 * Finds an episode's neighbours within its story, picks localised titles and tells the JSON reader
 * which members to fill. The navigation methods share one index lookup that compares addresses, so
 * callers must pass pointers into the story's own Episodes vector; a copy with the same id is not
 * found. Bundle sizes are read in two steps: first kept as raw JSON in the bundle record, then
 * turned into a chunk list on request.
 */
#include "core/catalogue/story.h"

#include "core/logging/smart_debug.h"
#include "core/ports/current_language.h"
#include "engine/base/port.h"
#include "engine/reflect/json.h"

namespace quillmere
{

// Sizes that are not a JSON object give none before any reading is attempted.
std::optional<Files> Files::From(const BundleInfo& info)
{
    if (!info.Sizes.View().IsObject())
        return std::nullopt;
    return engine::Json::Read<Files>(info.Sizes.View(), "episode sizes", SmartDebug::LogError);
}

// A title without entries leaves the brackets empty, so id "e1" gives "e1 ()".
std::string Episode::ToString() const
{
    return Id + " (" + (Title.Empty() ? std::string() : Title.At(0).second) + ")";
}

int Story::GetEpisodeIndex(const Episode* episode) const
{
    for (std::size_t i = 0; i < Episodes.size(); ++i)
        if (&Episodes[i] == episode)
            return int(i);
    return -1;
}

// Index 0 (no predecessor) and -1 (not in this story) both fail the test, so either gives null.
const Episode* Story::GetPreviousEpisode(const Episode* episode) const
{
    const int index = GetEpisodeIndex(episode);
    return index > 0 ? &Episodes[std::size_t(index) - 1] : nullptr;
}

const Episode* Story::GetNextEpisode(const Episode* episode) const
{
    // An episode that is not in the story is followed by the first.
    const int following = GetEpisodeIndex(episode) + 1;
    const auto next = static_cast<std::size_t>(following);
    return next < Episodes.size() ? &Episodes[next] : nullptr;
}

// Counts FutureEpisodes too: with 5 released and 2 to come, the last released one gives 4 + 1 = 5
// against 7, so it is not final.
bool Story::IsFinalEpisode(const Episode* episode) const
{
    return GetEpisodeIndex(episode) + 1 == TotalEpisodes();
}

// Without a language port, or without an entry for its tag, the lookup falls through to English.
std::string Category::GetTitle() const
{
    if (auto* language = engine::Port<CurrentLanguage>::Get())
        if (const auto* title = Title.Find(language->LanguageTag()))
            return *title;
    const auto* english = Title.Find("en");
    return english ? *english : std::string();
}

// The sprites and VideoChacheUrl are left out because they are filled at run time, not read from
// the document.
void StoryPosters::Describe(engine::Type<StoryPosters>& type)
{
    type.Member("Bookshelf", &StoryPosters::Bookshelf)
        .Member("Horizontal", &StoryPosters::Horizontal)
        .Member("Video", &StoryPosters::Video)
        .Member("FullSize", &StoryPosters::FullSize)
        .Member("ShowVideo", &StoryPosters::ShowVideo);
}

void GameCurrency::Describe(engine::Type<GameCurrency>& type)
{
    type.Member("Currency", &GameCurrency::Currency, {.json = "currency"})
        .Member("Amount", &GameCurrency::Amount, {.json = "amount"});
}

void BundleInfo::Describe(engine::Type<BundleInfo>& type)
{
    type.Member("MinimumVeskVersion", &BundleInfo::MinimumVeskVersion).Member("Sizes", &BundleInfo::Sizes);
}

// The JSON keys carry the "android-" prefix, so chunks listed under other keys leave these members
// unset.
void Files::Describe(engine::Type<Files>& type)
{
    type.Member("intro", &Files::intro, {.json = "android-intro"})
        .Member("main", &Files::main, {.json = "android-main"})
        .Member("main1", &Files::main1, {.json = "android-main1"})
        .Member("main2", &Files::main2, {.json = "android-main2"})
        .Member("main3", &Files::main3, {.json = "android-main3"});
}

// Ads starts at 3, both flags set, so HasAdMode is true for Banner (3 & 1 = 1) and Interstitial (3
// & 2 = 2) unless another value is read.
void Episode::Describe(engine::Type<Episode>& type)
{
    type.Member("Id", &Episode::Id)
        .Member("Title", &Episode::Title)
        .Member("Description", &Episode::Description)
        .Member("IsFree", &Episode::IsFree)
        .Member("Price", &Episode::Price)
        .Member("Reward", &Episode::Reward)
        .Member("ContentHashes", &Episode::ContentHashes)
        .Member("LocalizationHash", &Episode::LocalizationHash)
        .Member("Languages", &Episode::Languages)
        .Member("Track", &Episode::Track)
        .Member("Ads", &Episode::Ads)
        .Member("Info", &Episode::Info);
}

void Story::Describe(engine::Type<Story>& type)
{
    type.Member("Id", &Story::Id)
        .Member("Title", &Story::Title)
        .Member("Description", &Story::Description)
        .Member("Categories", &Story::Categories)
        .Member("Episodes", &Story::Episodes)
        .Member("Posters", &Story::Posters, {.json = "PostersV3"})
        .Member("FutureEpisodes", &Story::FutureEpisodes)
        .Member("Status", &Story::Status)
        .Member("Track", &Story::Track)
        .Member("FinishRate", &Story::FinishRate)
        .Member("EpisodeStart", &Story::EpisodeStart)
        .Member("ReleaseDate", &Story::ReleaseDate)
        .Member("ReleaseDateInt", &Story::ReleaseDateInt);
}

void Category::Describe(engine::Type<Category>& type)
{
    type.Member("Id", &Category::Id)
        .Member("Title", &Category::Title)
        .Member("SortMethod", &Category::SortMethod)
        .Member("QuickStartStoryId", &Category::QuickStartStoryId);
}

} // namespace quillmere
