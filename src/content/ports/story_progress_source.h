#pragma once

#include "engine/routine/routine.h"
#include "playback/progress/episode_progress.h"

#include <functional>

namespace quillmere
{

struct Story;

// The story progress store as the content loader reads it; the account folder's progress store serves it.
class StoryProgressSource
{
public:
    virtual ~StoryProgressSource() = default;
    // Ends after calling back once with the story's document (an empty one when it has none).
    virtual engine::Routine LoadStoryProgress(const Story& story,
                                              std::function<void(StoryProgress&)> callback) = 0;
};

} // namespace quillmere
