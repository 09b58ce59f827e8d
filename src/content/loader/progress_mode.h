#pragma once

#include "content/episode/episode_download_task.h"
#include "playback/progress/episode_progress.h"

namespace quillmere
{

struct Story;
struct Episode;

// Where the reader stands in an episode, as its saved progress says.
struct ReaderPosition
{
    // The episode has an unfinished record whose chunk is "main".
    bool inMainChunk = false;
    // The record's flowchart number, -1 without a record.
    int flowchartNumber = -1;

    static ReaderPosition Of(StoryProgress& progress, const Episode& episode);
};

// Which chunk downloads fill the loading bar, from the reader's position and what the cache holds.
TaskProgressMode GetProgressMode(bool playerInMainChunk, bool introCached, bool mainCached);

} // namespace quillmere
