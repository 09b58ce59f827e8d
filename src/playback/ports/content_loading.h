#pragma once

#include "engine/routine/routine.h"

#include <memory>
#include <string>

namespace quillmere
{

class EpisodeDownloadTask; // the content folder's; playback only passes it back
struct Story;
struct Episode;

// The content loader as playback sees it; the content folder serves it.
class ContentLoading
{
public:
    virtual ~ContentLoading() = default;
    // Taking an episode from "play" to a running story.
    virtual bool IsLoading() const = 0;
    virtual void CancelLoading() = 0;
    // Takes the episode from "play" to a running story, in a new gameplay scene.
    virtual void BeginLoad(const Story& story, const Episode& episode) = 0;
    // The loading screen of the next chunk ("main", "main1" or "main2"): shows the download, then waits until
    // the chunk's flowchart is ready, then fades out.
    virtual engine::Routine ShowChunkLoadingScreen(std::string chunk,
                                                   std::shared_ptr<EpisodeDownloadTask> downloadTask) = 0;
};

} // namespace quillmere
