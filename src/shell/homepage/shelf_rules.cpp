/*
 * Holds the rules for what a homepage shelf shows and in what order: which categories appear,
 * which stories fall under them, how stories are sorted, and the texts for counts and titles. The
 * story lists are filtered from a list of valid stories the caller passes in, and hold pointers to
 * those same stories rather than copies. Play history is read through ShelfProgress, which
 * PlayerProgressShelf answers from the player's progress store, looked up on each call.
 */
#include "shell/homepage/shelf_rules.h"

#include "account/player/player_info.h"
#include "account/progress/player_progress.h"
#include "core/logging/smart_debug.h"
#include "text/language/language.h"
#include "text/language/language_manager.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace quillmere
{
namespace
{
// Null when there is no progress or it is of another type. The queries below then answer as if
// nothing had been played: false, 0 or the earliest time.
const PlayerProgress* Store()
{
    return dynamic_cast<const PlayerProgress*>(PlayerInfo::PlayerProgress());
}

bool Lists(const Story& story, const std::string& categoryId)
{
    return std::find(story.Categories.begin(), story.Categories.end(), categoryId) != story.Categories.end();
}

// Orders by `before`, keeping the given order of equals (a stable sort by position).
template <class Before>
std::vector<const Story*> StableOrder(const std::vector<const Story*>& stories, Before before)
{
    // Sorts positions rather than stories, because std::sort promises no order among equals and
    // the position can settle ties. With the highest key first, keys 5, 7, 5 give positions 1, 0,
    // 2.
    std::vector<std::size_t> order(stories.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b)
              {
                  if (before(*stories[a], *stories[b]))
                      return true;
                  if (before(*stories[b], *stories[a]))
                      return false;
                  return a < b;
              });
    std::vector<const Story*> sorted;
    sorted.reserve(order.size());
    for (std::size_t i : order)
        sorted.push_back(stories[i]);
    return sorted;
}

double KeyOf(const Story& story, shelf::SortKey key)
{
    const std::string& text = key == shelf::SortKey::EpisodeStarted ? story.EpisodeStart
                              : key == shelf::SortKey::ReleaseDate  ? story.ReleaseDateInt
                                                                    : story.FinishRate;
    double value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (key == shelf::SortKey::EpisodeStarted)
    {
        long long whole = 0;
        auto [at, error] = std::from_chars(begin, end, whole);
        // The whole text must be a number: "12" gives 12, while "12a", "3.5" or an empty text
        // gives minus infinity, which SortStories puts last. The other keys are read as doubles
        // below, so there "3.5" counts.
        if (error == std::errc() && at == end)
            return double(whole);
        return -std::numeric_limits<double>::infinity();
    }
    auto [at, error] = std::from_chars(begin, end, value);
    if (error == std::errc() && at == end)
        return value;
    return -std::numeric_limits<double>::infinity();
}
} // namespace

bool PlayerProgressShelf::IsInitialised() const
{
    const auto* store = Store();
    return store && store->IsInitialised();
}

bool PlayerProgressShelf::HasProgressForStory(const Story& story) const
{
    const auto* store = Store();
    return store && store->HasProgressForStory(story);
}

bool PlayerProgressShelf::IsFinishedStory(const Story& story) const
{
    const auto* store = Store();
    return store && store->IsFinishedStory(story);
}

std::chrono::system_clock::time_point PlayerProgressShelf::GetLastPlayedStory(const Story& story) const
{
    const auto* store = Store();
    return store ? store->GetLastPlayedStory(story) : std::chrono::system_clock::time_point::min();
}

float PlayerProgressShelf::GetStoryProgressPercentage(const Story& story) const
{
    const auto* store = Store();
    return store ? store->GetStoryProgressPercentage(story) : 0;
}

namespace shelf
{

bool IsHidden(const Category& category)
{
    // Hiding goes by the English title alone, whatever the current language; a category without
    // one is not hidden.
    const std::string* english = category.Title.Find("en");
    return english && *english == "Native";
}

// Categories with at least one valid story come first, then the empty ones, each group in index
// order: A empty, B filled, C empty, D filled gives B, D, A, C. The pointers aim into `index`,
// which must outlive the result.
std::vector<const Category*> ValidCategories(const Index& index, const std::vector<const Story*>& valid)
{
    std::vector<const Category*> filled;
    std::vector<const Category*> unfilled;
    for (const Category& category : index.Categories)
    {
        if (IsHidden(category))
            continue;
        bool any = std::any_of(valid.begin(), valid.end(),
                               [&](const Story* story) { return Lists(*story, category.Id); });
        (any ? filled : unfilled).push_back(&category);
    }
    filled.insert(filled.end(), unfilled.begin(), unfilled.end());
    return filled;
}

// A story that lists several categories turns up under each of them.
std::vector<const Story*> StoriesOf(const Category& category, const std::vector<const Story*>& valid)
{
    std::vector<const Story*> stories;
    for (const Story* story : valid)
        if (Lists(*story, category.Id))
            stories.push_back(story);
    return stories;
}

SortKey SortKeyOf(const std::optional<std::string>& method)
{
    if (!method)
        return SortKey::None;
    if (*method == SortByEpisodeStarted)
        return SortKey::EpisodeStarted;
    if (*method == SortByReleaseDate)
        return SortKey::ReleaseDate;
    if (*method == SortByFinishRate)
        return SortKey::FinishRate;
    // An unknown method counts like a missing one, and SortStories then leaves the order alone.
    return SortKey::None;
}

const char* SortLogName(SortKey key)
{
    switch (key)
    {
    case SortKey::EpisodeStarted:
        return " CreatePredefinedCategories.SortByEpisodeStarted ";
    case SortKey::ReleaseDate:
        return ".CreatePredefinedCategories.SortByReleaseDate ";
    case SortKey::FinishRate:
        return ".CreatePredefinedCategories.SortByFinishRate ";
    default:
        return "";
    }
}

std::vector<const Story*> SortStories(std::vector<const Story*> stories, SortKey key)
{
    if (key == SortKey::None)
        return stories;
    // Greater comes first, so the newest or highest leads, and stories with equal keys keep the
    // order they came in.
    return StableOrder(stories,
                       [key](const Story& a, const Story& b) { return KeyOf(a, key) > KeyOf(b, key); });
}

std::vector<const Story*> MyStories(const std::vector<const Story*>& valid, const ShelfProgress& progress)
{
    std::vector<const Story*> kept;
    for (const Story* story : valid)
        if (progress.HasProgressForStory(*story) && !progress.IsFinishedStory(*story))
            kept.push_back(story);
    // Most recently played first; stories with the same time stay in the order of `valid`.
    return StableOrder(kept, [&](const Story& a, const Story& b)
                       { return progress.GetLastPlayedStory(a) > progress.GetLastPlayedStory(b); });
}

std::string CountText(std::size_t count)
{
    if (count <= 9)
        return std::to_string(count);
    // Integer division rounds down to a full ten, and the plus marks a remainder: 9 stays "9", 20
    // gives "20", 27 gives "20+".
    std::size_t tens = count / 10 * 10;
    return std::to_string(tens) + (tens == count ? "" : "+");
}

std::string CurrentLanguageTag()
{
    auto* languages = LanguageManager::Instance();
    if (languages && languages->Current())
        return languages->Current()->Tag;
    // Used when there is no language manager or it has no current language yet.
    return "en";
}

std::string TileTitle(const Story& story)
{
    std::string tag = CurrentLanguageTag();
    if (const std::string* title = story.Title.Find(tag))
        return *title;
    // There is no fallback to the English title: a story without one in the current language shows
    // the placeholder.
    SmartDebug::LogError("Can't get title in language '" + tag + "' for story '" + story.Id + "'");
    return "[TITLE MISSING]";
}

} // namespace shelf

} // namespace quillmere
