/*
 * Runs an episode load from the request to the running game, and back to the homepage when it
 * fails. BeginLoad replaces the current Load and starts LoadRoutine, which opens the loading
 * screen, the gameplay scene and GetContent side by side and then waits for readiness or
 * cancellation. ReadyAbort is the common way to stop: it records the reason and cancels the task
 * and the token, and the waiting routines act on that. Once the main chunks are handed over, the
 * next episode is downloaded ahead. ShowChunkLoadingScreen covers a reader who reaches a chunk
 * that isn't ready yet.
 */
#include "content/loader/content_loader_manager.h"

#include "content/atlas/loading.h"
#include "content/atlas/texture_loader.h"
#include "content/cache/cache.h"
#include "content/loader/loading_screen.h"
#include "content/ports/episode_ownership.h"
#include "core/analytics/analytics.h"
#include "core/app/app_manager.h"
#include "core/config/data_manager.h"
#include "core/firebase/firebase_initialiser.h"
#include "core/logging/smart_debug.h"
#include "engine/base/port.h"
#include "engine/base/time.h"
#include "engine/scene/scene_manager.h"
#include "flowchart/episode/asset_bundle_manager.h"
#include "playback/controller/gameplay_manager.h"
#include "playback/peers/gameplay_exit.h"
#include "playback/ports/exit_screens.h"
#include "text/language/language_manager.h"

#include <algorithm>

namespace quillmere
{

void ContentLoaderManager::OnAwake()
{
    engine::Port<EpisodeLoader>::Connect(this);
    engine::Port<ContentLoading>::Connect(this);
}

// Undoes OnAwake, so that the ports don't keep pointing at a destroyed object.
void ContentLoaderManager::OnDestroyed()
{
    engine::Port<EpisodeLoader>::Disconnect(this);
    engine::Port<ContentLoading>::Disconnect(this);
}

void ContentLoaderManager::BeginLoad(const Story& story, const Episode& episode)
{
    // A request during a load is dropped. isLoading_ ends when play can start, though, so a new
    // load can begin while the earlier one is still fetching main chunks.
    if (isLoading_)
        return;
    if (FirebaseInitialiser::IsInitialised())
        Analytics::SetCustomKey("ContentId", episode.Id);
    // The earlier load's routines see their own token cancelled and stop waiting.
    if (load_)
        load_->cancel.Cancel();
    // Playback was given pointers into the earlier Load, so it is kept here until the next
    // BeginLoad and not freed at once.
    previousLoad_ = std::move(load_);
    load_ = std::make_shared<Load>();
    load_->story = story;
    load_->episode = episode;
    // Clears what the earlier load left behind; otherwise an abort before the new task exists
    // would cancel the old task.
    abortReason_.clear();
    loadingTask_.reset();
    currentStory_ = story;
    currentEpisode_ = episode;
    // A recalled episode starts without the homepage, where the daily reward's collect applies the wallet
    // answer it held back.
    if (auto* ownership = engine::Port<EpisodeOwnership>::Get())
        ownership->EpisodeStarted();
    if (auto* app = AppManager::Instance())
    {
        app->SetRecallState(AppRecallState::Gameplay);
        app->SetStoryId(story.Id);
        app->SetEpisodeId(episode.Id);
        app->SavePrefs();
    }
    StartRoutine(LoadRoutine(load_));
}

// Cancels just the task. WaitForChunk notices the task's Cancelled state and makes an ordinary
// abort of it, without logging an error.
void ContentLoaderManager::CancelLoading()
{
    if (loadingTask_)
        loadingTask_->Cancel();
}

void ContentLoaderManager::ForceAbortLoading()
{
    ReadyAbort("Player input", false);
}

engine::Routine ContentLoaderManager::LoadRoutine(std::shared_ptr<Load> load)
{
    isLoading_ = true;
    Analytics::SetCurrentScreen("content-loader");
    StartRoutine(OpenLoadingScreen());
    auto scene = engine::SceneManager::LoadSceneAsync(gameplayScene);
    StartRoutine(GetContent(load));
    co_await engine::WaitUntil{[scene] { return scene->IsDone(); }};
    co_await engine::WaitUntil{[load]
                               { return load->readyToPlay || load->cancel.IsCancellationRequested(); }};
    // Going home is for a load that never became ready and is still the current one. A reader
    // already in gameplay is led out by Fail, and a replaced load must not pull the newer one back
    // to the homepage.
    if (load->cancel.IsCancellationRequested() && !load->readyToPlay && load == load_)
        co_await AbortRoutine();
    // While a chunk loading screen is showing, it uses this same screen and hides it itself.
    if (loadingScreen && chunkScreens_ == 0)
        co_await loadingScreen->Close();
    if (auto* cache = Cache::Instance())
        cache->Save();
    isLoading_ = false;

    // The episode ahead is fetched only once this load has handed every main chunk over.
    co_await engine::WaitUntil{
        [load]
        {
            return load->cancel.IsCancellationRequested() || load->contentEnded ||
                   (load->mainDownloading && (!load->isnewBundle || load->main1Downloading));
        }};
    // The wait can also end because GetContent stopped early, so the flags are read again before
    // anything is downloaded ahead.
    if (load->cancel.IsCancellationRequested() || !load->mainDownloading ||
        (load->isnewBundle && !load->main1Downloading))
        co_return;
    Predownload();
}

void ContentLoaderManager::Predownload()
{
    if (!currentStory_ || !currentEpisode_ || !contentApi)
        return;
    const Story& story = *currentStory_;
    const auto position = std::find_if(story.Episodes.begin(), story.Episodes.end(),
                                       [this](const Episode& e) { return e.Id == currentEpisode_->Id; });
    // The end has to be ruled out before one is added to the position. With episodes e1, e2 and
    // e3, e2 leads to e3, while e3 has nothing after it.
    if (position == story.Episodes.end() || position + 1 == story.Episodes.end())
        return;
    predownloaded_ = (position + 1)->Id;
    contentApi->PredownloadEpisode(story, *(position + 1));
}

engine::Routine ContentLoaderManager::OpenLoadingScreen()
{
    const double opened = engine::Time::GameTime();
    if (loadingScreen)
        loadingScreen->Open(0.75f);
    co_await PosterStep();
    // Holds the routine for at least one second of game time: a poster step of 0.3 s is followed
    // by a wait of 0.7 s, one of 1.4 s by none. The textures are cleared after that.
    const double passed = engine::Time::GameTime() - opened;
    if (passed < 1)
        co_await engine::WaitSeconds{float(1 - passed)};
    if (auto* data = DataManager::Instance())
        if (auto atlas = data->Held<TextureLoader>())
            atlas->Clear();
}

// Shows the poster in the current language, or the "en" one if there is none. A poster that is
// missing or can't be fetched is passed over, since the load doesn't depend on it.
engine::Routine ContentLoaderManager::PosterStep()
{
    if (!currentStory_)
        co_return;
    Story& story = *currentStory_;
    auto* language = LanguageManager::Instance();
    StoryPosters* posters = language ? story.Posters.Find(language->LanguageTag()) : nullptr;
    if (!posters)
        posters = story.Posters.Find("en");
    if (!posters)
        co_return;
    if (!posters->FullSizeSprite)
    {
        auto* data = DataManager::Instance();
        std::string address =
            data && data->Config ? data->Config->GetAbsoluteUri(posters->FullSize) : posters->FullSize.Uri;
        std::optional<engine::Sprite> loaded;
        // Copied because story refers to currentStory_, which BeginLoad can overwrite during the
        // wait below. The copy tells afterwards whether the sprite still belongs to the current
        // story.
        const std::string id = story.Id;
        co_await Loading::GetCachedSprite(
            address, [&loaded](engine::Sprite sprite) { loaded = std::move(sprite); },
            [id](const std::string&)
            {
                SmartDebug::LogError("Couldn't download fullsize poster for story with ID '" + id +
                                     "', continuing anyway.");
            },
            "ui/" + story.Id + "-fullsize.png", posters->FullSize.Hash, true);
        // The story may have been replaced by a later load while the poster came.
        if (loaded && currentStory_ && currentStory_->Id == id)
            if (auto* entry = language ? currentStory_->Posters.Find(language->LanguageTag()) : nullptr)
                entry->FullSizeSprite = std::make_shared<engine::Sprite>(*loaded);
        if (loaded && loadingScreen)
            loadingScreen->ShowPoster(std::make_shared<engine::Sprite>(std::move(*loaded)), 0.4f);
        co_return;
    }
    if (loadingScreen)
        loadingScreen->ShowPoster(posters->FullSizeSprite, 0.4f);
}

// Signals the stop without leaving the scene itself: LoadRoutine or the chunk screen sees the
// cancelled token and takes the reader back. It acts on the current load and can run before there
// is a task, so each part is checked.
void ContentLoaderManager::ReadyAbort(const std::string& reason, bool isError)
{
    abortReason_ = reason;
    if (isError)
        SmartDebug::LogError("Aborting: " + reason);
    else
        SmartDebug::Log("Aborting: " + reason);
    if (loadingTask_)
        loadingTask_->Cancel();
    if (contentApi)
        contentApi->CancelBackgroundTasks();
    if (load_)
        load_->cancel.Cancel();
}

void ContentLoaderManager::Fail(const Load& load, const std::string& reason)
{
    ReadyAbort(reason, true);
    // A reader in the intro is past LoadRoutine's wait for readiness, so AbortRoutine won't run
    // and gameplay has to be left from here. A reader in a main chunk becomes ready only after the
    // last handover, and until then the abort path applies.
    if (load.readyToPlay && !load.playerInMainChunk)
        if (auto* exit = engine::Port<GameplayExit>::Get(); exit && !exit->IsExiting())
            exit->ExitGameplay();
}

engine::Routine ContentLoaderManager::AbortRoutine()
{
    SmartDebug::Log("Aborting content load. " + abortReason_);
    if (loadingTask_)
        loadingTask_->Cancel();
    auto scene = engine::SceneManager::LoadSceneAsync(homepageScene);
    AssetBundleManager::UnloadAllAssetBundles();
    // The story page opens over the homepage, so that scene has to be loaded before the screens
    // are looked up.
    co_await engine::WaitUntil{[scene] { return scene->IsDone(); }};
    // The same way back as leaving gameplay: the story's page over the homepage.
    auto* screens = engine::Port<ExitScreens>::Get();
    if (currentStory_ && (!screens || !screens->OpenStoryPage(*currentStory_)))
        SmartDebug::LogError("Can't find homepage manager.");
}

engine::Routine
ContentLoaderManager::ShowChunkLoadingScreen(std::string chunk,
                                             std::shared_ptr<EpisodeDownloadTask> downloadTask)
{
    // Keeps the load this screen was opened for, even if BeginLoad replaces the member during the
    // waits.
    auto load = load_;
    // Counts the open chunk screens on every way out of the routine. The prefix increment yields
    // the member itself, so the reference changes chunkScreens_ and not a copy.
    struct Showing
    {
        int& count;
        ~Showing() { --count; }
    } showing{++chunkScreens_};
    StartRoutine(PosterStep());
    if (loadingScreen)
    {
        loadingScreen->Open(0.75f);
        loadingScreen->ShowBar();
    }
    // Only the load's own task is read, and only while it lives.
    engine::Handle<EpisodeDownloadTask> task;
    if (load && downloadTask && load->downloadTask.Get() == downloadTask.get())
        task = load->downloadTask;
    // A failed or cancelled load has cancelled its token (ReadyAbort).
    auto stopped = [load] { return !load || load->cancel.IsCancellationRequested(); };
    // Copies the download's figures to the screen once per frame. With no matching task the loop
    // is skipped, and the wait below does the work alone.
    while (task && !task->HasMainChunk && !stopped())
    {
        co_await engine::EndOfFrame{};
        // The task may have gone during the frame, so the handle is tested again before it is
        // read.
        if (task && loadingScreen)
        {
            loadingScreen->SetProgress(task->CurrentStageProgress());
            loadingScreen->SetRemainingMinutes(task->CurrentRemaingTimeProgress());
            loadingScreen->SetPercentage(task->CurrentProgressPercentageProgress());
        }
    }
    // A downloaded chunk still has to be initialised by playback, which this waits for. Names
    // other than "main1" and "main2" use the flag of "main", and a missing manager ends the wait,
    // as its flag could no longer change.
    co_await engine::WaitUntil{[chunk, stopped]
                               {
                                   auto* manager = GameplayManager::Instance();
                                   if (!manager || stopped())
                                       return true;
                                   return chunk == "main1"   ? manager->IsFinishedLoadingMain1Chunk
                                          : chunk == "main2" ? manager->IsFinishedLoadingMain2Chunk
                                                             : manager->IsFinishedLoadingMainChunk;
                               }};
    if (loadingScreen)
        loadingScreen->Hide(0.75f);
    // After a stopped load the awaited chunk won't come, so the reader leaves gameplay. Fail may
    // have started the same exit already, hence the check of IsExiting.
    if (stopped())
        if (auto* exit = engine::Port<GameplayExit>::Get(); exit && !exit->IsExiting())
            exit->ExitGameplay();
}

} // namespace quillmere
