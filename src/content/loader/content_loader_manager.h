#pragma once

#include "content/episode/content_api.h"
#include "content/loader/progress_mode.h"
#include "core/catalogue/story.h"
#include "core/ports/episode_loader.h"
#include "engine/base/object.h"
#include "engine/routine/cancellation.h"
#include "engine/routine/routine.h"
#include "engine/scene/singleton.h"
#include "playback/ports/content_loading.h"
#include "playback/progress/episode_progress.h"

#include <memory>
#include <optional>
#include <string>

namespace quillmere
{

class EpisodeDownloadTask;
class GameplayManager;
class LoadingScreen;

// Takes an episode from the reader's "play" to a running story: the loading screen with the story's poster,
// the switch to the gameplay scene, the episode's chunks handed to playback in the order intro, main, main1,
// main2, play started in the intro or in the saved main chunk, and then the next released episode fetched
// ahead. It also shows the loading screen of a main chunk that playback reaches before it is ready.
//
// A component of an object kept across scene loads, which also carries the loading screen; the load's
// routines run on it. It serves the core's episode loader and playback's content loading while it exists.
class ContentLoaderManager : public engine::Singleton<ContentLoaderManager>,
                             public EpisodeLoader,
                             public ContentLoading
{
public:
    // Scene-set values.
    std::string gameplayScene = "Gameplay";
    std::string homepageScene = "Homepage";
    engine::Handle<LoadingScreen> loadingScreen;
    engine::Handle<ContentApi> contentApi;

    // Ignored while a load is running.
    void BeginLoad(const Story& story, const Episode& episode) override;
    void CancelLoading() override;
    // The reader's way out of the loading screen: aborts without an error.
    void ForceAbortLoading();
    bool IsLoading() const override { return isLoading_; }
    // Ends once playback has built the chunk ("main", "main1" or "main2"), or at once when the load has
    // failed or was cancelled (then gameplay is left).
    engine::Routine ShowChunkLoadingScreen(std::string chunk,
                                           std::shared_ptr<EpisodeDownloadTask> downloadTask) override;

    const std::optional<Story>& CurrentStory() const { return currentStory_; }
    const std::optional<Episode>& CurrentEpisode() const { return currentEpisode_; }
    const std::shared_ptr<ContentApi::ContentLoadingTask>& LoadingTask() const { return loadingTask_; }
    engine::CancellationToken CancellationToken() const
    {
        return load_ ? load_->cancel.Token() : engine::CancellationToken::None();
    }
    const std::string& AbortReason() const { return abortReason_; }
    // The episode fetched ahead by the last load that got that far.
    const std::optional<std::string>& PredownloadedEpisodeId() const { return predownloaded_; }

protected:
    void OnAwake() override;
    void OnDestroyed() override;

private:
    // One load's state; a later load makes a new one, so nothing of an earlier load releases it.
    struct Load
    {
        // Playback keeps pointers to these for the playthrough.
        Story story;
        Episode episode;
        engine::CancellationSource cancel;
        std::shared_ptr<ContentApi::ContentLoadingTask> task;
        bool readyToPlay = false;
        bool mainDownloading = false;
        bool main1Downloading = false;
        bool isnewBundle = false;
        bool contentEnded = false;
        bool playerInMainChunk = false;
        int flowchartNumber = -1;
        bool errored = false;
        bool localisationLoaded = false;
        std::shared_ptr<EpisodeAssets> chunks[4];
        engine::Handle<EpisodeDownloadTask> downloadTask;
        std::vector<engine::Subscription> subscriptions;
    };

    engine::Routine LoadRoutine(std::shared_ptr<Load> load);
    engine::Routine GetContent(std::shared_ptr<Load> load);
    engine::Routine StartContent(std::shared_ptr<Load> load, std::shared_ptr<StoryProgress> progress);
    // Waits for a chunk (0 intro, 1 main, 2 main1, 3 main2); false when the load ended instead.
    engine::Routine WaitForChunk(std::shared_ptr<Load> load, int index, std::string failure, bool* ok);
    // Opens a main chunk's bundle and hands it to playback; false when the load ended instead.
    engine::Routine HandOverMain(std::shared_ptr<Load> load, int index, bool startPlaying,
                                 std::shared_ptr<StoryProgress> progress, bool* ok);
    engine::Routine OnGetAssets(std::shared_ptr<Load> load, std::string chunkId,
                                std::shared_ptr<EpisodeAssets> chunk, std::string* error);
    engine::Routine AbortRoutine();
    engine::Routine PosterStep();
    engine::Routine OpenLoadingScreen();
    void ReadyAbort(const std::string& reason, bool isError);
    // Aborts; once play has started in the intro, leaves gameplay as well.
    void Fail(const Load& load, const std::string& reason);
    void Predownload();

    bool isLoading_ = false;
    // Chunk loading screens showing now; the load's own closing leaves the screen to them.
    int chunkScreens_ = 0;
    std::shared_ptr<Load> load_;
    // The load before, whose story and episode a playthrough may still point to until the scene changes.
    std::shared_ptr<Load> previousLoad_;
    std::optional<Story> currentStory_;
    std::optional<Episode> currentEpisode_;
    std::shared_ptr<ContentApi::ContentLoadingTask> loadingTask_;
    std::string abortReason_;
    std::optional<std::string> predownloaded_;
};

} // namespace quillmere
