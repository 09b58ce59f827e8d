#pragma once

#include "core/catalogue/index.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace quillmere
{

// What the shelves read of the reader's progress; PlayerProgressShelf serves it from the player's store.
class ShelfProgress
{
public:
    virtual ~ShelfProgress() = default;
    virtual bool IsInitialised() const = 0;
    virtual bool HasProgressForStory(const Story& story) const = 0;
    virtual bool IsFinishedStory(const Story& story) const = 0;
    virtual std::chrono::system_clock::time_point GetLastPlayedStory(const Story& story) const = 0;
    virtual float GetStoryProgressPercentage(const Story& story) const = 0;
};

// The player's progress store, while the player state has one.
class PlayerProgressShelf final : public ShelfProgress
{
public:
    bool IsInitialised() const override;
    bool HasProgressForStory(const Story& story) const override;
    bool IsFinishedStory(const Story& story) const override;
    std::chrono::system_clock::time_point GetLastPlayedStory(const Story& story) const override;
    float GetStoryProgressPercentage(const Story& story) const override;
};

// The rules the homepage shelf and the search shelf build their rows by.
namespace shelf
{

enum class SortKey
{
    None,
    EpisodeStarted,
    ReleaseDate,
    FinishRate
};

inline constexpr const char* SortByEpisodeStarted = "episode-started";
inline constexpr const char* SortByReleaseDate = "release-date";
inline constexpr const char* SortByFinishRate = "finish-rate";
inline constexpr const char* MyStoriesTitleTag = "My Stories";

// A category whose English title is exactly "Native" is never shown.
bool IsHidden(const Category& category);
// The shown categories, those that some valid story lists first, each group in index order.
std::vector<const Category*> ValidCategories(const Index& index, const std::vector<const Story*>& valid);
// The valid stories that list the category, in the given order.
std::vector<const Story*> StoriesOf(const Category& category, const std::vector<const Story*>& valid);
// The exact (case-sensitive) sort method names; anything else keeps the given order.
SortKey SortKeyOf(const std::optional<std::string>& method);
// The log line's name of a sort, as the shelf writes it.
const char* SortLogName(SortKey key);
// Descending by the key; equal keys keep their order. A key that does not parse as a number sorts last.
std::vector<const Story*> SortStories(std::vector<const Story*> stories, SortKey key);
// Started, unfinished stories, the most recently played first (ties keep the given order).
std::vector<const Story*> MyStories(const std::vector<const Story*>& valid, const ShelfProgress& progress);
// A row's count: n up to 9, else the multiple of ten below it, with "+" unless n is one.
std::string CountText(std::size_t count);
// The story's title in the UI language; "[TITLE MISSING]" (with an error line) when it has none.
std::string TileTitle(const Story& story);
// The UI language's tag; "en" while none is current.
std::string CurrentLanguageTag();

} // namespace shelf

} // namespace quillmere
