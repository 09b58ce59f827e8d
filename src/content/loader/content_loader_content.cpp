/*
 * Brings one episode's chunks from the content API into playback, the intro first and then the
 * main chunks in order. GetContent reads the reader's saved position, starts the download task and
 * lets its events fill the shared Load. For each chunk, WaitForChunk waits for arrival,
 * OnGetAssets opens the asset bundle, and StartContent or HandOverMain gives the chunk to the
 * GameplayManager. Failures go through ReadyAbort or Fail, which cancel the current load's token,
 * and the routines check that token after their waits. Flags on the Load tell LoadRoutine when
 * play may start and when the main chunks are done.
 */
#include "content/cache/cache.h"
#include "content/loader/content_loader_manager.h"
#include "content/loader/loading_screen.h"
#include "content/ports/story_progress_source.h"
#include "core/connectivity/internet_connection.h"
#include "core/logging/smart_debug.h"
#include "engine/base/port.h"
#include "engine/base/time.h"
#include "engine/io/asset_bundle.h"
#include "flowchart/episode/asset_bundle_manager.h"
#include "flowchart/episode/managed_asset_bundle.h"
#include "playback/controller/gameplay_manager.h"

#include <fmt/format.h>

namespace quillmere
{

namespace
{

// The position here is the slot in load->chunks, and GetContent's subscriptions must keep to it.
// Mind the shift in names: slot 2 is "main1" but is filled by Main2AssetsLoaded, and slot 3 is
// "main2", filled by Main3AssetsLoaded.
const char* const ChunkIds[] = {"intro", "main", "main1", "main2"};

// Whether the chunk that a saved flowchart number names is one the episode has: with further main chunks,
// 1 is "main", 2 "main1" and 3 "main2"; without them every number plays "main".
bool SavedChunkExists(const EpisodeChunks& chunks, int flowchartNumber)
{
    // With "main" and "main1" but no "main2", numbers 1 and 2 pass while 0 and 3 fail, and
    // GetContent then starts the episode from its beginning. With "main" alone even 7 passes, and
    // with no "main" nothing does.
    if (!chunks.Has("main"))
        return false;
    if (!chunks.Has("main1"))
        return true;
    return flowchartNumber == 1 || flowchartNumber == 2 || (flowchartNumber == 3 && chunks.Has("main2"));
}

// The document without the episode's record, so that play starts at the episode's beginning.
std::shared_ptr<StoryProgress> WithoutEpisode(const StoryProgress& progress, const std::string& episodeId)
{
    // Builds a new document and leaves the given one as it was. Just the current episode id and
    // the other episodes' records are carried over, so a further field of StoryProgress that
    // matters to playback has to be copied here too.
    auto kept = std::make_shared<StoryProgress>();
    kept->CurrentEpisodeId = progress.CurrentEpisodeId;
    for (const auto& [id, record] : progress.EpisodeProgress)
        if (id != episodeId)
            kept->EpisodeProgress.Set(id, record);
    return kept;
}

} // namespace

// Runs beside the scene load that LoadRoutine waits for and reports to it through the flags of the
// Load. It holds the Load by shared pointer, so the data stays valid when a newer load takes its
// place; the token checks then end the old one.
engine::Routine ContentLoaderManager::GetContent(std::shared_ptr<Load> load)
{
    // The destructor sets contentEnded on whichever exit the routine takes. LoadRoutine waits for
    // it among other flags, so an early co_return can't leave that wait hanging.
    struct Ended
    {
        std::shared_ptr<Load> load;
        ~Ended() { load->contentEnded = true; }
    } ended{load};

    const double started = engine::Time::RealtimeSinceStartup();
    auto progress = std::make_shared<StoryProgress>();
    if (auto* source = engine::Port<StoryProgressSource>::Get())
        co_await source->LoadStoryProgress(load->story,
                                           [progress](StoryProgress& read) { *progress = read; });
    if (load->cancel.IsCancellationRequested())
        co_return;

    const EpisodeChunks chunks = EpisodeChunks::Of(load->episode);
    ReaderPosition position = ReaderPosition::Of(*progress, load->episode);
    if (position.inMainChunk && !SavedChunkExists(chunks, position.flowchartNumber))
    {
        SmartDebug::LogWarning(fmt::format("[ContentLoaderManager.GetContent] The saved flowchart number {} "
                                           "names no chunk of episode '{}'; starting it from its beginning.",
                                           position.flowchartNumber, load->episode.Id));
        progress = WithoutEpisode(*progress, load->episode.Id);
        // The position is reset along with the document; otherwise the load would still aim at a
        // main chunk that the episode lacks.
        position = {};
    }
    load->playerInMainChunk = position.inMainChunk;
    load->flowchartNumber = position.flowchartNumber;

    Cache* cache = Cache::Instance();
    const auto hash = ContentHash(load->episode);
    // Without a cache instance the chunk counts as not cached. The key and the content hash are
    // both passed, so the question is about this content and not just this chunk name.
    auto cached = [&](const char* chunkId)
    { return cache && cache->IsCached(ChunkKey(load->story, load->episode, chunkId), hash); };
    const TaskProgressMode mode = GetProgressMode(position.inMainChunk, cached("intro"), cached("main"));
    if (loadingScreen)
        loadingScreen->ShowBar();
    if (!contentApi)
    {
        ReadyAbort("No content API to load the episode with.", true);
        co_return;
    }
    // The callbacks below can run after the screen is gone, so they hold a handle and look it up
    // each time instead of keeping a pointer.
    engine::Handle<LoadingScreen> screen = loadingScreen;
    auto task = contentApi->GetEpisodeContent(
        load->story, load->episode,
        [screen](float value)
        {
            if (auto* alive = screen.Get())
                alive->SetProgress(value);
        },
        [screen](float minutes)
        {
            if (auto* alive = screen.Get())
                alive->SetRemainingMinutes(minutes);
        },
        [screen](float percent)
        {
            if (auto* alive = screen.Get())
                alive->SetPercentage(percent);
        },
        mode);
    load->task = task;
    // The member stands for the current load's task, which CancelLoading and ReadyAbort cancel; a
    // replaced load must not put its own task there.
    if (load == load_)
        loadingTask_ = task;
    // The handlers take a plain pointer because the Load itself holds the task and the
    // subscriptions; a shared pointer in them could form a cycle that keeps all of them alive.
    Load* raw = load.get();
    auto keep = [raw](int index)
    { return [raw, index](ContentApi::Chunk chunk) { raw->chunks[index] = std::move(chunk); }; };
    load->subscriptions.push_back(task->IntroAssetsLoaded.Subscribe(keep(0)));
    load->subscriptions.push_back(task->MainAssetsLoaded.Subscribe(keep(1)));
    load->subscriptions.push_back(task->Main2AssetsLoaded.Subscribe(keep(2)));
    load->subscriptions.push_back(task->Main3AssetsLoaded.Subscribe(keep(3)));
    load->subscriptions.push_back(
        task->LocalisationLoaded.Subscribe([raw](bool) { raw->localisationLoaded = true; }));
    load->subscriptions.push_back(task->DownloadTaskStarted.Subscribe(
        [raw](EpisodeDownloadTask& started)
        { raw->downloadTask = engine::Handle<EpisodeDownloadTask>(&started); }));
    // The handler just sets a flag; WaitForChunk turns it into an abort at its next check.
    load->subscriptions.push_back(task->Error.Subscribe([raw] { raw->errored = true; }));

    bool ok = false;
    co_await WaitForChunk(load, 0, "Error when getting intro content for episode.", &ok);
    if (!ok)
        co_return;
    SmartDebug::Log("[ContentLoaderManager.GetContent] Intro bundle downloaded.");
    std::string error;
    co_await OnGetAssets(load, "intro", load->chunks[0], &error);
    // OnGetAssets leaves the error text empty when the chunk is null and aborts by itself, so the
    // token has to be checked before the text. StartContent reports its failures by the token
    // alone.
    if (load->cancel.IsCancellationRequested())
        co_return;
    if (!error.empty())
    {
        ReadyAbort(error, true);
        co_return;
    }
    co_await StartContent(load, progress);
    if (load->cancel.IsCancellationRequested())
        co_return;

    // Playback starts from one main chunk at most. With "main" and "main1" and saved number 2,
    // this call passes false and the one for slot 2 passes true, so "main" is handed over without
    // being played. If the episode has no "main1", "main" plays whatever the number is.
    co_await HandOverMain(load, 1,
                          position.inMainChunk && (!chunks.Has("main1") || position.flowchartNumber == 1),
                          progress, &ok);
    if (!ok)
        co_return;
    // Set after the handover despite its name, and LoadRoutine reads it that way before it fetches
    // the next episode.
    load->mainDownloading = true;
    if (chunks.Has("main1"))
    {
        co_await HandOverMain(load, 2, position.inMainChunk && position.flowchartNumber == 2, progress, &ok);
        if (!ok)
            co_return;
        if (chunks.Has("main2"))
        {
            co_await HandOverMain(load, 3, position.inMainChunk && position.flowchartNumber == 3, progress,
                                  &ok);
            if (!ok)
                co_return;
        }
        // Covers "main2" as well: it is set once all the further main chunks have been handed
        // over.
        load->main1Downloading = true;
    }

    SmartDebug::Log("Finished content loading");
    // A reader in the intro was made ready by StartContent long before this point. What follows is
    // for a reader in a main chunk, who waits until all the chunks are in.
    if (load->readyToPlay)
        co_return;
    SmartDebug::Log("Player in main chunk, starting game now.");
    if (loadingScreen)
        loadingScreen->SetProgress(1);
    co_await engine::WaitSeconds{1};
    load->readyToPlay = true;
    SmartDebug::Log(fmt::format("time_ep_down:{}s", engine::Time::RealtimeSinceStartup() - started));
}

// Hands the intro to playback, playing it unless the reader is in a main chunk.
engine::Routine ContentLoaderManager::StartContent(std::shared_ptr<Load> load,
                                                   std::shared_ptr<StoryProgress> progress)
{
    auto* manager = GameplayManager::Instance();
    if (!manager)
    {
        ReadyAbort("The gameplay scene has no gameplay manager.", true);
        co_return;
    }
    // Playback only hands the task back to the chunk loading screens, which read it through the load's
    // handle; the pointer owns nothing.
    manager->DownloadTask =
        load->downloadTask
            ? std::shared_ptr<EpisodeDownloadTask>(std::shared_ptr<void>(), load->downloadTask.Get())
            : nullptr;
    engine::Handle<LoadingScreen> screen = loadingScreen;
    engine::Progress<float> sink;
    // The intro drives the bar only when it is the part to be played; for a reader in a main chunk
    // the sink stays empty here and HandOverMain fills its own.
    if (!load->playerInMainChunk)
        sink = engine::Progress<float>(
            [screen](float value)
            {
                if (auto* alive = screen.Get())
                    alive->SetProgress(value);
            });
    std::string error;
    // Gameplay gets the episode as the story holds it: the end of the episode finds the next one by it.
    const Episode* episode = &load->episode;
    for (const Episode& held : load->story.Episodes)
        if (held.Id == load->episode.Id)
            episode = &held;
    // The story and episode pointers lead into the Load, which therefore has to live as long as
    // playback uses them. Capturing error by reference works because this routine is suspended,
    // with its locals intact, until the call has ended.
    co_await manager->InitialiseIntroContent(&load->story, episode, progress, load->chunks[0],
                                             load->cancel.Token(), !load->playerInMainChunk, sink,
                                             [&error](const std::string& text) { error = text; });
    if (load->cancel.IsCancellationRequested())
        co_return;
    if (!error.empty())
    {
        Fail(*load, "Error when initialising intro content: " + error);
        co_return;
    }
    // For this reader GetContent sets readyToPlay, after the main chunks have been handed over.
    if (load->playerInMainChunk)
        co_return;
    if (loadingScreen)
        loadingScreen->SetProgress(1);
    co_await engine::WaitSeconds{1};
    SmartDebug::Log("Player in intro chunk, starting game now.");
    load->readyToPlay = true;
}

// Waits until the chunk in the given slot has arrived or the load has ended some other way. ok
// points into the waiting caller and is cleared first, so each early return reads as a failure;
// the abort itself is already done here.
engine::Routine ContentLoaderManager::WaitForChunk(std::shared_ptr<Load> load, int index, std::string failure,
                                                   bool* ok)
{
    *ok = false;
    auto task = load->task;
    // The intro slot also needs the localisation, which the later slots can take for granted
    // because GetContent waits for slot 0 first.
    co_await engine::WaitUntil{[load, task, index]
                               {
                                   return load->errored || load->cancel.IsCancellationRequested() ||
                                          task->State == LoadingTaskState::Cancelled ||
                                          task->State == LoadingTaskState::Errored ||
                                          (load->chunks[index] && (index > 0 || load->localisationLoaded));
                               }};
    if (load->errored)
    {
        ReadyAbort(failure, true);
        InternetConnection::ShowFatalPopup();
        co_return;
    }
    // Checked before the task's state, because ReadyAbort cancels both the task and the token.
    // Going on would abort a second time and replace the recorded reason with "Loading task
    // cancelled."
    if (load->cancel.IsCancellationRequested())
        co_return;
    if (task->State == LoadingTaskState::Errored)
    {
        ReadyAbort("Loading task errored.", true);
        co_return;
    }
    if (task->State == LoadingTaskState::Cancelled)
    {
        ReadyAbort("Loading task cancelled.", false);
        co_return;
    }
    *ok = true;
}

// Takes one main chunk through waiting, opening and initialising. Errors after arrival go to Fail
// instead of ReadyAbort, since the reader may already be playing the intro and then has to be led
// out of gameplay.
engine::Routine ContentLoaderManager::HandOverMain(std::shared_ptr<Load> load, int index, bool startPlaying,
                                                   std::shared_ptr<StoryProgress> progress, bool* ok)
{
    *ok = false;
    bool arrived = false;
    co_await WaitForChunk(load, index, "Error when getting main content for episode.", &arrived);
    if (!arrived)
        co_return;
    const std::string chunkId = ChunkIds[index];
    SmartDebug::Log(index == 1
                        ? "[ContentLoaderManager.GetContent] Main bundle downloaded."
                        : "[ContentLoaderManager.GetContent] Main bundle downloaded (" + chunkId + ").");
    std::string error;
    co_await OnGetAssets(load, chunkId, load->chunks[index], &error);
    if (load->cancel.IsCancellationRequested())
        co_return;
    if (!error.empty())
    {
        Fail(*load, error);
        co_return;
    }
    auto* manager = GameplayManager::Instance();
    if (!manager)
    {
        Fail(*load, "The gameplay scene has no gameplay manager.");
        co_return;
    }
    // Done once, with the first main chunk, and before GetContent sets mainDownloading.
    // LoadRoutine reads isnewBundle together with that flag and would otherwise fetch the next
    // episode before the further chunks are in.
    if (index == 1)
    {
        load->isnewBundle = EpisodeChunks::Of(load->episode).Has("main1");
        if (load->isnewBundle)
        {
            load->main1Downloading = false;
            manager->CurrentFlowchartNumber = load->flowchartNumber;
            manager->isNewFlow = true;
        }
    }
    engine::Handle<LoadingScreen> screen = loadingScreen;
    engine::Progress<float> sink;
    // The opposite condition to the one in StartContent: main chunks move the bar only while their
    // reader is still waiting behind the loading screen.
    if (load->playerInMainChunk)
        sink = engine::Progress<float>(
            [screen](float value)
            {
                if (auto* alive = screen.Get())
                    alive->SetProgress(value);
            });
    std::string failure;
    co_await manager->InitialiseMainContent(load->chunks[index], load->cancel.Token(), startPlaying, progress,
                                            sink, [&failure](const std::string& text) { failure = text; });
    if (load->cancel.IsCancellationRequested())
        co_return;
    if (!failure.empty())
    {
        Fail(*load, "Error when initialising main content: " + failure);
        co_return;
    }
    *ok = true;
}

// Opens the chunk's bundle file and attaches it to the chunk. A failed open is returned as text,
// so that the caller can choose between ReadyAbort for the intro and Fail for a main chunk.
engine::Routine ContentLoaderManager::OnGetAssets(std::shared_ptr<Load> load, std::string chunkId,
                                                  std::shared_ptr<EpisodeAssets> chunk, std::string* error)
{
    if (!chunk)
    {
        ReadyAbort("Episode assets are null.", true);
        co_return;
    }
    const auto& info = chunk->ChunkInfo;
    SmartDebug::Log(
        "[ContentLoaderManager.OnGetAssets] chunkId: " + chunkId + " " +
        (info ? "(Asset Set Tag: '" + info->AssetSetTag + "')" : std::string("(No asset set found)")));
    SmartDebug::Log("Loading asset bundle for chunk '" + chunkId + "' at '" + chunk->AssetsPath + "'");
    std::shared_ptr<ManagedAssetBundle> bundle;
    // The last argument joins the ids, for example "s1_e2_main", which tells apart chunks of the
    // same name in different episodes.
    co_await AssetBundleManager::LoadAssetBundleFromFile(
        chunk->AssetsPath, [&bundle](std::shared_ptr<ManagedAssetBundle> opened)
        { bundle = std::move(opened); }, load->story.Id + "_" + load->episode.Id + "_" + chunkId);
    if (!bundle)
    {
        *error = "Couldn't load asset bundle for chunk '" + chunkId + "'.";
        co_return;
    }
    // If no request comes back there is nothing to wait for, and the bundle is attached all the
    // same.
    if (auto manifest = bundle->LoadAssetAsync<engine::TextAsset>("__manifest"))
        co_await engine::WaitUntil{[manifest] { return manifest->IsDone(); }};
    chunk->AssetBundle = bundle;
    SmartDebug::Log("Finished getting content assets");
    SmartDebug::Log("Finished content loading (" + chunkId + ")");
}

} // namespace quillmere
