/*
 * Holds first-run settings as plain data, plus a variant of them that carries a filter on the
 * reader's gender and age.
 */
#pragma once

#include "engine/reflect/type.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quillmere
{

enum class QuickStartMode
{
    Bookshelf = 0,
    ForcePlay = 1,
    Quickstart = 2
};

struct QuickStartGenre
{
    std::string GenreId;
    std::string StoryId;

    static void Describe(engine::Type<QuickStartGenre>& type);
};

// How the first run continues after the reader's gender and age are known.
struct QuickStartInfo
{
    virtual ~QuickStartInfo() = default;

    QuickStartMode Mode = QuickStartMode::Bookshelf;
    std::string ForcePlayStoryId;
    std::vector<QuickStartGenre> Genres;
    bool AllowAllStories = false;

    static void Describe(engine::Type<QuickStartInfo>& type);
};

struct GroupFilter
{
    bool Male = true;
    bool Female = true;
    std::int32_t MinimumAge = 0;
    // 0 is no upper bound.
    std::int32_t MaximumAge = 0;

    // Both bounds are inclusive: with 13 and 17, ages 13 and 17 match and 18 does not. A nonzero
    // maximum below the minimum matches nobody, and the defaults accept both genders at every age
    // from 0 up.
    bool Matches(bool male, std::int32_t age) const
    {
        return (male ? Male : Female) && age >= MinimumAge && (MaximumAge == 0 || MaximumAge >= age);
    }

    static void Describe(engine::Type<GroupFilter>& type);
};

struct FilteredQuickStartInfo : QuickStartInfo
{
    GroupFilter Filter;

    static void Describe(engine::Type<FilteredQuickStartInfo>& type);
};

} // namespace quillmere
