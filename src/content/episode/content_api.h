#pragma once

#include "content/episode/episode_download_task.h"
#include "core/catalogue/episode_assets.h"
#include "core/catalogue/story.h"
#include "engine/base/event.h"
#include "engine/routine/routine.h"
#include "engine/scene/singleton.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace quillmere
{

enum class LoadingTaskState : std::int32_t
{
    Idle = 0,
    Running = 1,
    Finished = 2,
    Cancelled = 3,
    Errored = 4
};

// Turns an episode into delivered chunks: what the cache holds at once, the rest as a download task brings
// it. Keeps every download task it started under its episode's id. A component of one object; its own and
// its tasks' routines run on that object.
class ContentApi : public engine::Singleton<ContentApi>
{
public:
    using Sink = ProgressReporter::Sink;
    using Chunk = std::shared_ptr<EpisodeAssets>;

    // One episode being loaded. The caller subscribes right after GetEpisodeContent; nothing is looked up
    // before the next frame.
    class ContentLoadingTask
    {
    public:
        ContentLoadingTask(quillmere::Story story, quillmere::Episode episode)
            : Story(std::move(story)),
              Episode(std::move(episode))
        {
        }

        const quillmere::Story Story;
        const quillmere::Episode Episode;
        Sink ProgressHandler;
        Sink RemaingTime;
        Sink PercentageProgress;
        TaskProgressMode ProgressMode = TaskProgressMode::None;
        LoadingTaskState State = LoadingTaskState::Idle;

        engine::Event<Chunk> IntroAssetsLoaded;
        engine::Event<Chunk> MainAssetsLoaded;
        engine::Event<Chunk> Main2AssetsLoaded;
        engine::Event<Chunk> Main3AssetsLoaded;
        engine::Event<bool> LocalisationLoaded;
        engine::Event<EpisodeDownloadTask&> DownloadTaskStarted;
        // A downloaded chunk did not build, or the download task failed; nothing is delivered after it.
        engine::Event<> Error;

        void Cancel();

    private:
        friend class ContentApi;
        engine::Routine Run(std::shared_ptr<ContentLoadingTask> self);
        void Connect(EpisodeDownloadTask& task, bool hasMain1, bool hasMain2);
        // Builds a downloaded chunk; false (with the state Errored and Error raised) when it does not build.
        bool Deliver(const char* tag, const std::string& chunkId, const char* failure,
                     engine::Event<Chunk>& event, bool& loaded);
        bool Aborted(const char* tag) const;
        void OnIntroBundleDownloaded();
        void OnLocalisationDownloaded();

        bool isLocalisationLoaded_ = false;
        bool isIntroLoaded_ = false;
        bool isMainLoaded_ = false;
        bool isMain2Loaded_ = false;
        bool isMain3Loaded_ = false;
        std::vector<engine::Subscription> subscriptions_;
    };

    std::shared_ptr<ContentLoadingTask> GetEpisodeContent(const Story& story, const Episode& episode,
                                                          Sink progress, Sink remaingTime,
                                                          Sink progressPercentage,
                                                          TaskProgressMode progressMode);
    void PredownloadEpisode(const Story& story, const Episode& episode);
    // Starts and registers a task, replacing (cancelling and destroying) a task of the same episode, so that
    // two never write one episode's chunk folders at once.
    EpisodeDownloadTask& BeginEpisodeDownloadTask(const Story& story, const Episode& episode,
                                                  bool isBackgroundTask, bool hasIntroChunk,
                                                  bool hasLocalisation, bool hasMainChunk, Sink progress,
                                                  Sink remaningTime, Sink progressPercentage,
                                                  TaskProgressMode progressMode,
                                                  std::set<std::string> deliveredChunks = {});
    static EpisodeDownloadTask& BeginDownloadTask(const Story& story, const Episode& episode,
                                                  bool hasIntroChunk, bool hasLocalisation, bool hasMainChunk,
                                                  Sink progress, Sink remaningTime, Sink progressPercentage,
                                                  TaskProgressMode progressMode,
                                                  std::set<std::string> deliveredChunks = {});
    // Cancels and destroys every registered task, finished or failed or not.
    void CancelBackgroundTasks();
    const std::map<std::string, EpisodeDownloadTask*>& Tasks() const { return tasks_; }

    // Unlocks one episode on the backend ("purchaseContent"), charging its gems unless a sponsored advert
    // replaced them. Offline, or while the story's previous episode is unfinished, or when the call fails
    // or its answer is unusable: `failPlayContent`. An answer that says whether it unlocked (true or false):
    // the wallet and the owned episodes are refreshed, then `playContent`; its caller checks ownership.
    // Exactly one of the two runs (when given).
    engine::Routine PurchaseContent(Story story, Episode episode, bool isSponsored,
                                    std::function<void()> playContent, std::function<void()> failPlayContent);
    // The same for several episodes at once ("purchaseMultipleContents"), without the previous-episode rule.
    engine::Routine PurchaseMultipleContents(std::vector<std::string> episodeIds,
                                             std::function<void()> playContent,
                                             std::function<void()> failPlayContent);

    // Reads one cached chunk; throws std::runtime_error when a required file is missing or unreadable.
    static EpisodeAssets BuildEpisodeAssets(const Story& story, const Episode& episode,
                                            const std::string& chunkId);

private:
    // A task the registry lets go of is owned by nobody else: it stops and leaves the API's object.
    static void Release(EpisodeDownloadTask& task);

    std::map<std::string, EpisodeDownloadTask*> tasks_;
    std::map<std::string, engine::Subscription> finished_;
};

} // namespace quillmere
