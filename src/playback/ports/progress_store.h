#pragma once

#include "engine/routine/routine.h"
#include "playback/progress/episode_progress.h"

#include <functional>
#include <optional>

namespace quillmere
{

struct Story;
struct Episode;

// Builds the record of the running playthrough when asked; none once the playthrough may write no more
// (its end is recorded), and then nothing is written.
using EpisodeRecordSource = std::function<std::optional<EpisodeProgress>()>;

// The story progress store, which the account folder serves. It asks the source at each attempt, a retry
// included, so a retry never writes a record older than the playthrough's state.
class ProgressStore
{
public:
    virtual ~ProgressStore() = default;
    // Stores the record in the story's document, locally and on the backend; true when a request was sent.
    virtual bool SaveProgress(const Story& story, const Episode& episode, EpisodeRecordSource record) = 0;
    // The same, waiting for the backend's answer and retrying once.
    virtual engine::Routine SaveProgressAsync(const Story& story, const Episode& episode,
                                              EpisodeRecordSource record) = 0;
    // Records the episode as finished with its finished record and moves the story on.
    virtual void EndEpisode(const Story& story, const Episode& episode, EpisodeProgress finishedRecord) = 0;
};

} // namespace quillmere
