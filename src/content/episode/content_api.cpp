/*
 * Brings an episode's chunks and localisation table to the game, from the cache where possible and
 * by download otherwise. GetEpisodeContent starts a ContentLoadingTask, whose Run raises an event
 * for each cached part, then begins one EpisodeDownloadTask if anything is missing and connects to
 * its events. Deliver builds each chunk from the cache folder as it arrives. State ties these
 * steps together: once it is Cancelled or Errored, later arrivals are dropped. ContentApi also
 * keeps a registry of download tasks by episode ID, shared by playing and predownloading, so a new
 * task replaces an earlier one for the same episode.
 */
#include "content/episode/content_api.h"

#include "content/cache/cache.h"
#include "core/logging/smart_debug.h"
#include "engine/io/files.h"
#include "engine/reflect/json.h"
#include "engine/scene/game_object.h"

#include <stdexcept>
#include <utility>

namespace quillmere
{

namespace
{

const char* Flag(bool value)
{
    return value ? "True" : "False";
}

// Turns a failed read into an exception that carries the path and the cause, so that building a
// chunk either has all its required files or fails as a whole.
std::string ReadRequired(const std::filesystem::path& path)
{
    auto text = engine::Files::ReadAll(path);
    if (!text)
        throw std::runtime_error("Cannot read '" + path.string() + "': " + text.Error());
    return std::move(*text);
}

} // namespace

// Reads a chunk from its cache folder and throws if a required file cannot be read. The
// localisation table is one of them although it is stored under its own key, so no chunk can be
// built before the table is in the cache. The asset bundle is handed over as a path, not as
// content.
EpisodeAssets ContentApi::BuildEpisodeAssets(const Story& story, const Episode& episode,
                                             const std::string& chunkId)
{
    Cache& cache = *Cache::Instance();
    const std::filesystem::path folder = cache.GetCachePath(ChunkKey(story, episode, chunkId));
    const std::filesystem::path localisation = cache.GetCachePath(LocalisationKey(story, episode));
    SmartDebug::Log("CacheMain BuildEpisodeAssets at path " + chunkId + " path: " + folder.string());
    std::optional<ChunkInfo> info;
    // The chunk information is optional: a missing file leaves info empty, while one that is
    // present but does not parse is an error. With the error_code overload, a failed existence
    // check counts as missing instead of throwing.
    if (std::error_code ignored; std::filesystem::exists(folder / "chunk.json", ignored))
    {
        info = engine::Json::Read<ChunkInfo>(ReadRequired(folder / "chunk.json"),
                                             (folder / "chunk.json").string(), SmartDebug::LogError);
        if (!info)
            throw std::runtime_error("Damaged chunk information in '" + folder.string() + "'");
    }
    return EpisodeAssets(ReadRequired(folder / "flowchart.json"),
                         ReadRequired(folder / "command-mapping.json"),
                         ReadRequired(folder / "entities.json"), (folder / "assets.bytes").string(),
                         std::move(info), ReadRequired(localisation));
}

// The sinks and the mode are set before the routine starts, and Run waits a frame before it raises
// anything, so the caller can subscribe to the returned task first. The task is also passed to its
// own routine, which shares its ownership.
std::shared_ptr<ContentApi::ContentLoadingTask>
ContentApi::GetEpisodeContent(const Story& story, const Episode& episode, Sink progress, Sink remaingTime,
                              Sink progressPercentage, TaskProgressMode progressMode)
{
    auto task = std::make_shared<ContentLoadingTask>(story, episode);
    task->ProgressHandler = std::move(progress);
    task->RemaingTime = std::move(remaingTime);
    task->PercentageProgress = std::move(progressPercentage);
    task->ProgressMode = progressMode;
    StartRoutine(task->Run(task));
    return task;
}

// Only marks the state. The download task is not stopped here; whatever it still brings is turned
// away by Aborted, and Run gives up if it has not yet passed its first wait.
void ContentApi::ContentLoadingTask::Cancel()
{
    SmartDebug::Log("[ContentLoadingTask.Cancel]");
    State = LoadingTaskState::Cancelled;
}

// The self parameter is not read in the body. As a coroutine parameter it is kept in the frame, so
// the object stays alive across the wait even if the caller lets go of the task.
engine::Routine ContentApi::ContentLoadingTask::Run(std::shared_ptr<ContentLoadingTask> self)
{
    co_await engine::NextFrame{};
    // The caller may have cancelled during the wait; without this test the next assignment would
    // overwrite that with Running.
    if (State == LoadingTaskState::Cancelled || State == LoadingTaskState::Errored)
        co_return;
    State = LoadingTaskState::Running;
    Cache& cache = *Cache::Instance();
    const EpisodeChunks chunks = EpisodeChunks::Of(Episode);
    // Play begins in the intro and goes on in "main": without either nothing would ever be delivered to wait
    // for.
    for (const char* required : {"intro", "main"})
        if (!chunks.Has(required))
        {
            SmartDebug::LogError("[ContentLoadingTask] Episode '" + Episode.Id + "' has no " + required +
                                 " chunk; it cannot be played.");
            State = LoadingTaskState::Errored;
            co_return;
        }
    // Chunks are checked against the content hash and the localisation table against its own hash,
    // so one can be out of date without the other.
    const auto hash = ContentHash(Episode);
    auto cached = [&](const std::string& chunkId)
    { return cache.IsCached(ChunkKey(Story, Episode, chunkId), hash); };

    const bool localisationCached = cache.IsCached(LocalisationKey(Story, Episode), Episode.LocalizationHash);
    if (localisationCached)
    {
        SmartDebug::Log("Localisation already cached.");
        isLocalisationLoaded_ = true;
        LocalisationLoaded.Raise(true);
    }
    // Builds a cached chunk; a chunk that does not build counts as not cached and is fetched again.
    auto fromCache = [&](const std::string& chunkId, const char* line, const char* failure, bool& loaded,
                         engine::Event<Chunk>& event)
    {
        if (!cached(chunkId))
            return false;
        SmartDebug::Log(line);
        try
        {
            auto assets = std::make_shared<EpisodeAssets>(BuildEpisodeAssets(Story, Episode, chunkId));
            // Set before the event is raised, so a handler that looks at the flag already sees the
            // chunk as loaded.
            loaded = true;
            event.Raise(assets);
            return true;
        }
        catch (const std::exception& error)
        {
            SmartDebug::LogError(failure);
            SmartDebug::LogError(error.what());
            return false;
        }
    };
    const bool introCached = fromCache("intro", "Intro chunk already cached, loading assets.",
                                       "Error loading intro assets, flagging for download retry.",
                                       isIntroLoaded_, IntroAssetsLoaded);
    const char* mainFailure = "Error loading main assets, flagging for download retry.";
    const bool mainCached = fromCache("main", "Main chunk already cached, loading assets.", mainFailure,
                                      isMainLoaded_, MainAssetsLoaded);
    // Records the chunks already raised from the cache. It goes along to the download task, which
    // is thereby told what the listeners have received.
    std::set<std::string> delivered;
    if (introCached)
        delivered.insert("intro");
    if (mainCached)
        delivered.insert("main");

    // An episode without "main1" consists of the intro and "main" alone, so those two and the
    // localisation decide whether a download is needed.
    if (!chunks.Has("main1"))
    {
        SmartDebug::LogError(std::string("CacheMain isIntroCached") + Flag(introCached) + " isMainCached" +
                             Flag(mainCached) + "isLocalisationCached" + Flag(localisationCached));
        if (introCached && mainCached && localisationCached)
            co_return;
        auto& task =
            BeginDownloadTask(Story, Episode, introCached, localisationCached, mainCached, ProgressHandler,
                              RemaingTime, PercentageProgress, ProgressMode, std::move(delivered));
        DownloadTaskStarted.Raise(task);
        Connect(task, false, false);
        co_return;
    }

    bool main1Cached = false;
    if (cached("main1"))
        SmartDebug::LogError("CacheMain BuildEpisodeAssets from cache");
    // The names are shifted by one against the chunk IDs: "main1" goes with Main2AssetsLoaded and
    // isMain2Loaded_, and "main2" with Main3AssetsLoaded and isMain3Loaded_. Connect keeps the
    // same pairing.
    main1Cached = fromCache("main1", "Main2 chunk already cached, loading assets.", mainFailure,
                            isMain2Loaded_, Main2AssetsLoaded);
    const bool hasMain2 = chunks.Has("main2");
    const bool main2Cached = hasMain2 && fromCache("main2", "Main3 chunk already cached, loading assets.",
                                                   mainFailure, isMain3Loaded_, Main3AssetsLoaded);
    if (main1Cached)
        delivered.insert("main1");
    if (main2Cached)
        delivered.insert("main2");
    SmartDebug::LogError(std::string("CacheMain isIntroCached") + Flag(introCached) + " isMainCached" +
                         Flag(mainCached) + " isMain2Cached " + Flag(main1Cached) + " isMain3Cached: " +
                         Flag(main2Cached) + " isLocalisationCached: " + Flag(localisationCached));
    // "main2" is optional even when "main1" exists, so its absence must not count as something
    // still to fetch.
    if (introCached && mainCached && main1Cached && localisationCached && (!hasMain2 || main2Cached))
        co_return;
    // hasMainChunk is passed as false here even when "main" came from the cache, since the later
    // chunks may be what is missing. The delivered set still names "main" in that case.
    auto& task = BeginDownloadTask(Story, Episode, introCached, localisationCached, false, ProgressHandler,
                                   RemaingTime, PercentageProgress, ProgressMode, std::move(delivered));
    DownloadTaskStarted.Raise(task);
    Connect(task, true, hasMain2);
}

// Ties the download's events to this object. The main chunks go straight to Deliver, while the
// intro and the localisation have handlers of their own because they depend on each other. The
// lambdas copy the tag and failure pointers, which is enough because string literals last for the
// whole program.
void ContentApi::ContentLoadingTask::Connect(EpisodeDownloadTask& task, bool hasMain1, bool hasMain2)
{
    const char* mainTag = "[ContentLoadingTask.OnMainBundleDownloaded]";
    const char* mainFailure =
        "[ContentLoadingTask.OnMainBundleDownloaded] Error when attempting to build main assets.";
    subscriptions_.push_back(task.IntroDownloaded.Subscribe([this] { OnIntroBundleDownloaded(); }));
    subscriptions_.push_back(task.LocalisationDownloaded.Subscribe([this] { OnLocalisationDownloaded(); }));
    subscriptions_.push_back(task.MainDownloaded.Subscribe(
        [=, this] { Deliver(mainTag, "main", mainFailure, MainAssetsLoaded, isMainLoaded_); }));
    if (hasMain1)
        subscriptions_.push_back(task.Main2Downloaded.Subscribe(
            [=, this] { Deliver(mainTag, "main1", mainFailure, Main2AssetsLoaded, isMain2Loaded_); }));
    if (hasMain2)
        subscriptions_.push_back(task.Main3Downloaded.Subscribe(
            [=, this] { Deliver(mainTag, "main2", mainFailure, Main3AssetsLoaded, isMain3Loaded_); }));
    subscriptions_.push_back(task.TaskFailed.Subscribe(
        [this]
        {
            // Error is raised once at most for a failing download: if a chunk has already failed
            // to build, or the caller has cancelled, this failure adds nothing.
            if (State == LoadingTaskState::Cancelled || State == LoadingTaskState::Errored)
                return;
            SmartDebug::LogError("[ContentLoadingTask] The episode's download failed.");
            State = LoadingTaskState::Errored;
            Error.Raise();
        }));
}

// Every arrival passes through here before anything is built. True means the task has ended and
// the arrival must be ignored; the log tells an earlier error from a cancellation.
bool ContentApi::ContentLoadingTask::Aborted(const char* tag) const
{
    if (State == LoadingTaskState::Errored)
    {
        SmartDebug::LogError(std::string(tag) +
                             " Download completed, but there was an error somewhere else. Aborting.");
        return true;
    }
    if (State == LoadingTaskState::Cancelled)
    {
        SmartDebug::LogWarning(std::string(tag) +
                               " Download completed, but task has been cancelled. Aborting.");
        return true;
    }
    return false;
}

// Builds one downloaded chunk and hands it to the listeners. Here a failed build ends the whole
// task: State becomes Errored, Error is raised and later arrivals are dropped. That differs from
// the cache path in Run, where a failed build only leads to a download. Returns true only if the
// chunk was handed over.
bool ContentApi::ContentLoadingTask::Deliver(const char* tag, const std::string& chunkId, const char* failure,
                                             engine::Event<Chunk>& event, bool& loaded)
{
    if (Aborted(tag))
        return false;
    std::shared_ptr<EpisodeAssets> assets;
    try
    {
        assets = std::make_shared<EpisodeAssets>(BuildEpisodeAssets(Story, Episode, chunkId));
    }
    catch (const std::exception& error)
    {
        SmartDebug::LogError(failure);
        SmartDebug::LogError(error.what());
        State = LoadingTaskState::Errored;
        Error.Raise();
        return false;
    }
    loaded = true;
    event.Raise(assets);
    return true;
}

void ContentApi::ContentLoadingTask::OnIntroBundleDownloaded()
{
    const char* tag = "[ContentLoadingTask.OnIntroBundleDownloaded]";
    if (Aborted(tag))
        return;
    // The intro cannot be built without the table. Nothing is queued here;
    // OnLocalisationDownloaded delivers the intro itself when the table arrives.
    if (!isLocalisationLoaded_)
    {
        SmartDebug::Log(std::string(tag) +
                        " Download completed, but localisation not initialised yet. Waiting.");
        return;
    }
    Deliver(tag, "intro",
            "[ContentLoadingTask.OnIntroBundleDownloaded] Error when attempting to build intro assets.",
            IntroAssetsLoaded, isIntroLoaded_);
}

// Counterpart of OnIntroBundleDownloaded for the case where the table comes last. It relies on the
// intro's files being in the cache by now, since a failed build here ends the task as in Deliver.
void ContentApi::ContentLoadingTask::OnLocalisationDownloaded()
{
    const char* tag = "[ContentLoadingTask.OnLocalisationDownloaded]";
    if (Aborted(tag))
        return;
    // The intro waited for the table unless it was already delivered from the cache.
    if (!isIntroLoaded_ && EpisodeChunks::Of(Episode).Has("intro") &&
        !Deliver(tag, "intro",
                 "[ContentLoadingTask.OnLocalisationDownloaded] Error when attempting to build intro assets "
                 "(after "
                 "downloading localisation).",
                 IntroAssetsLoaded, isIntroLoaded_))
        return;
    // Reached only if the intro needed no delivery or was delivered, so after a failed intro build
    // the flag stays false and LocalisationLoaded is not raised.
    isLocalisationLoaded_ = true;
    LocalisationLoaded.Raise(true);
}

// Fetches an episode ahead of play, with no progress sinks. Does nothing if a task for the same ID
// is registered, whether it was started for play or in the background, or if both the intro and
// "main" are cached with the current hash. The state of the localisation is only passed on to the
// task.
void ContentApi::PredownloadEpisode(const Story& story, const Episode& episode)
{
    if (tasks_.contains(episode.Id))
    {
        SmartDebug::Log("Already downloading episode with ID '" + episode.Id + "'");
        return;
    }
    Cache& cache = *Cache::Instance();
    const auto hash = ContentHash(episode);
    const bool localisation = cache.IsCached(LocalisationKey(story, episode), episode.LocalizationHash);
    const bool intro = cache.IsCached(ChunkKey(story, episode, "intro"), hash);
    const bool main = cache.IsCached(ChunkKey(story, episode, "main"), hash);
    if (intro && main)
    {
        SmartDebug::Log("Already downloaded episode with ID '" + episode.Id + "'");
        return;
    }
    BeginEpisodeDownloadTask(story, episode, true, intro, localisation, main, nullptr, nullptr, nullptr,
                             TaskProgressMode::None);
}

// Keeps one task per episode ID. An earlier one, such as a predownload still under way when play
// begins, is cancelled and destroyed before the new one takes its place in the registry.
EpisodeDownloadTask&
ContentApi::BeginEpisodeDownloadTask(const Story& story, const Episode& episode, bool isBackgroundTask,
                                     bool hasIntroChunk, bool hasLocalisation, bool hasMainChunk,
                                     Sink progress, Sink remaningTime, Sink progressPercentage,
                                     TaskProgressMode progressMode, std::set<std::string> deliveredChunks)
{
    SmartDebug::Log("Create download task");
    if (auto earlier = tasks_.find(episode.Id); earlier != tasks_.end())
        Release(*earlier->second);
    auto& task = EpisodeDownloadTask::Create(
        story, episode, isBackgroundTask, hasIntroChunk, hasLocalisation, hasMainChunk, std::move(progress),
        std::move(remaningTime), std::move(progressPercentage), progressMode, std::move(deliveredChunks));
    // The registry entry and the Finished handler are in place before Process starts, so a task
    // that ends in its very first steps is still removed and destroyed.
    tasks_[episode.Id] = &task;
    // A copy for the handler, which runs long after the caller's episode reference may have gone.
    const std::string id = episode.Id;
    finished_[id] = task.Finished.Subscribe(
        [this, id, &task]
        {
            tasks_.erase(id);
            engine::GameObject::Destroy(task);
        });
    // On the task itself, so that the steps end with it when it is let go of before its end.
    task.StartRoutine(task.Process());
    return task;
}

// Entry point for loading tasks, which hold no ContentApi of their own. It goes through the
// current instance, marks the task as not background, and throws if there is no instance, since no
// registry could own the download.
EpisodeDownloadTask& ContentApi::BeginDownloadTask(const Story& story, const Episode& episode,
                                                   bool hasIntroChunk, bool hasLocalisation,
                                                   bool hasMainChunk, Sink progress, Sink remaningTime,
                                                   Sink progressPercentage, TaskProgressMode progressMode,
                                                   std::set<std::string> deliveredChunks)
{
    if (!Instance())
        throw std::logic_error("[ContentApi.BeginDownloadTask] no content API");
    return Instance()->BeginEpisodeDownloadTask(
        story, episode, false, hasIntroChunk, hasLocalisation, hasMainChunk, std::move(progress),
        std::move(remaningTime), std::move(progressPercentage), progressMode, std::move(deliveredChunks));
}

// Ends every registered task, including those started for play, because the registry holds both
// kinds.
void ContentApi::CancelBackgroundTasks()
{
    // Taken out first: a task's cancellation may reach handlers that ask for the registry.
    auto tasks = std::exchange(tasks_, {});
    // The Finished handlers destroy their task as well, so they are dropped before Release does
    // the same to each one.
    finished_.clear();
    for (auto& [id, task] : tasks)
        Release(*task);
}

// Cancels first, while the object is still whole, then destroys it. The registry is left alone, so
// the caller has to replace or remove the entry that points to this task.
void ContentApi::Release(EpisodeDownloadTask& task)
{
    task.Cancel();
    engine::GameObject::Destroy(task);
}

} // namespace quillmere
