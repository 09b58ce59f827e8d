/*
 * Works out the reader's place in an episode from the saved record, then combines it with the
 * cache state to choose which downloads the loading bar counts.
 */
#include "content/loader/progress_mode.h"

#include "core/catalogue/story.h"

namespace quillmere
{

ReaderPosition ReaderPosition::Of(StoryProgress& progress, const Episode& episode)
{
    ReaderPosition position;
    if (const EpisodeProgress* record = progress.Find(episode.Id))
    {
        position.inMainChunk = !record->IsFinished && record->ChunkId == "main";
        position.flowchartNumber = record->CurrentFlowchartNumber;
    }
    return position;
}

TaskProgressMode GetProgressMode(bool playerInMainChunk, bool introCached, bool mainCached)
{
    // Outside the main chunk the bar leaves the main download out, so mainCached plays no part
    // here.
    if (!playerInMainChunk)
        return introCached ? TaskProgressMode::None : TaskProgressMode::IntroOnly;
    if (introCached)
        return mainCached ? TaskProgressMode::None : TaskProgressMode::MainOnly;
    return mainCached ? TaskProgressMode::IntroOnly : TaskProgressMode::Both;
}

} // namespace quillmere
