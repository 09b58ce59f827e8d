#pragma once

#include "core/catalogue/story.h"

#include <string>
#include <vector>

namespace quillmere
{

// The story index "data/index.json": the homepage's shelves and the stories, with what this build may show.
class Index
{
public:
    std::string RootUri;
    std::vector<Category> Categories;
    std::vector<Story> Stories;

    // The stories IsValidStory accepts, in index order, evaluated anew on each call.
    std::vector<const Story*> GetValidStories() const;
    static bool IsValidStory(const Story* story);
    // Offered in the current language, and needing no higher story-tool feature level than this player's.
    // Never fails: a missing value or a malformed version makes the episode invalid.
    static bool IsValidEpisode(const Episode* episode);
    // The last position before the first invalid episode: -1 when the first is invalid.
    static int LatestValidEpisodeIndex(const Story* story);

    static void Describe(engine::Type<Index>& type);
};

} // namespace quillmere
