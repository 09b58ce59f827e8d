/*
 * Runs one episode's download as a coroutine that asks the backend for addresses, then fetches the
 * missing pieces in a fixed order and raises events as they arrive. Process drives the steps; a
 * chunk step reports through an Outcome, which a shared check turns into going on, stopping
 * quietly or failing. Transfers pass through RunTransfer, which records them so that Cancel can
 * stop them from outside. Cancel does not end Process itself, so code that resumes after a wait
 * has to look at IsCancelled before it finalises a chunk or raises an event.
 */
#include "content/episode/episode_download_task.h"

#include "content/cache/cache.h"
#include "content/download/download_manager.h"
#include "content/episode/content_api.h"
#include "core/analytics/analytics.h"
#include "core/connectivity/internet_connection.h"
#include "core/logging/smart_debug.h"
#include "core/settings/settings.h"
#include "engine/base/time.h"
#include "engine/reflect/json.h"
#include "engine/scene/game_object.h"
#include "platform/backend/backend_client.h"
#include "platform/backend/backend_error.h"
#include "platform/platform.h"

#include <stdexcept>

namespace quillmere
{

// One running transfer, shared between transfers_ and the RunTransfer call waiting on it, so
// Cancel can clear the list while that call still holds its entry.
struct EpisodeDownloadTask::Transfer
{
    engine::RoutineHandle routine;
    // The resumable download's manager, so that a cancel also stops its worker.
    std::shared_ptr<DownloadManager> manager;
};

namespace
{

const char* NoAddresses = "Either URI or auth code is invalid.";
const char* OutOfRetries = "Error when downloading content, max retries expired.";
const char* Offline = "The app is offline; the chunk was not downloaded.";

} // namespace

// The task is attached to the object that owns the content API, hence the throw when there is no
// API. The three reporters must exist before Process runs, because the chunk step dereferences
// them without a test.
EpisodeDownloadTask& EpisodeDownloadTask::Create(const quillmere::Story& story,
                                                 const quillmere::Episode& episode, bool isBackgroundTask,
                                                 bool hasIntroChunk, bool hasLocalisation, bool hasMainChunk,
                                                 Sink progress, Sink remainingTime, Sink progressPercentage,
                                                 TaskProgressMode progressMode,
                                                 std::set<std::string> deliveredChunks)
{
    ContentApi* api = ContentApi::Instance();
    if (!api)
        throw std::logic_error("[EpisodeDownloadTask.Create] no content API");
    auto& task = api->Owner().AddComponent<EpisodeDownloadTask>();
    task.Story = story;
    task.Episode = episode;
    task.IsBackgroundTask = isBackgroundTask;
    task.HasIntroChunk = hasIntroChunk;
    task.HasLocalisation = hasLocalisation;
    task.HasMainChunk = hasMainChunk;
    task.ProgressMode = progressMode;
    task.Progress = std::make_unique<ProgressReporter>(std::move(progress), 0.0f);
    task.RemaningTime = std::make_unique<ProgressReporter>(std::move(remainingTime), 0.0f);
    task.ProgressPercentage = std::make_unique<ProgressReporter>(std::move(progressPercentage), 0.0f);
    task.delivered_ = std::move(deliveredChunks);
    return task;
}

void EpisodeDownloadTask::Cancel()
{
    // Set before the transfers are stopped, so that a routine resuming because of the stop already
    // sees the flag.
    IsCancelled = true;
    for (auto& transfer : transfers_)
    {
        transfer->routine.Stop();
        if (transfer->manager)
            transfer->manager->CancleDownload();
    }
    transfers_.clear();
}

// Stage and text are stored before the event, so a TaskFailed handler can read both. Process uses
// this for missing addresses; chunk steps store their own error and leave the raising to `ended`.
void EpisodeDownloadTask::Fail(const std::string& error)
{
    Stage = TaskStage::Failed;
    Errors.push_back(error);
    TaskFailed.Raise();
}

// `started` is taken before the whole chunk step, so DownTime covers all attempts at the chunk and
// not just the one that succeeded.
void EpisodeDownloadTask::SendDownTime(const std::string& chunkId, double started) const
{
    Analytics::LogEvent("time_ep_down",
                        {{"StoryId", Story.Id},
                         {"EpisodeId", Episode.Id},
                         {"ChunkId", chunkId},
                         {"DownTime", static_cast<float>(engine::Time::RealtimeSinceStartup() - started)}},
                        false);
}

engine::Routine EpisodeDownloadTask::Process()
{
    totalFlowcharts_ = 0;
    bool failed = false;
    // `failed` becomes true only when the backend call itself fails. A script error leaves it
    // false, so that case is not asked again and ends at the UriSet test below.
    co_await GetEpisodeUri(false, &failed);
    if (failed && !IsCancelled)
    {
        SmartDebug::Log("[EpisodeDownloadTask.GetEpisodeUri] Retrying.");
        co_await engine::WaitSeconds{3};
        // A cancel may arrive during the pause, so the flag is tested again before a second
        // request goes out.
        if (!IsCancelled)
            co_await GetEpisodeUri(true, &failed);
    }
    if (IsCancelled)
        co_return;
    if (!UriSet)
    {
        SmartDebug::LogError("Download task failed. Either URI or auth code is invalid.");
        Fail(NoAddresses);
        co_return;
    }

    // Runs one chunk step; false when the task ends here.
    Outcome outcome = Outcome::Failed;
    // Holds `outcome` by reference and so judges whatever the latest step wrote. Cancellation is
    // tested first, which keeps a cancelled task from raising TaskFailed. A Failed step has
    // already stored its error text; an Offline one has not, so its text and stage are added here.
    auto ended = [&]
    {
        if (outcome == Outcome::Cancelled || IsCancelled)
            return true;
        if (outcome == Outcome::Failed || outcome == Outcome::Offline)
        {
            SmartDebug::LogError("Download task failed.");
            if (outcome == Outcome::Offline)
                Errors.push_back(Offline), Stage = TaskStage::Failed;
            TaskFailed.Raise();
            return true;
        }
        return false;
    };

    if (!HasIntroChunk && EpisodeChunks::Of(Episode).Has("intro"))
    {
        Stage = TaskStage::WaitingForIntroDownload;
        const double started = engine::Time::RealtimeSinceStartup();
        co_await DownloadEpisodeAssets("intro", &outcome);
        if (ended())
            co_return;
        // AlreadyDelivered gets past `ended` too, but raises no event, as playback was handed that
        // chunk earlier.
        if (outcome == Outcome::Downloaded)
        {
            SendDownTime("intro", started);
            HasIntroChunk = true;
            IntroDownloaded.Raise();
        }
    }
    // A handler of IntroDownloaded may have cancelled the task, so the flag is tested again before
    // the next step.
    if (IsCancelled)
        co_return;

    if (!HasLocalisation)
    {
        Stage = TaskStage::WaitingForLocalisationDownload;
        co_await DownloadLocalisation();
        if (IsCancelled)
            co_return;
        HasLocalisation = true;
        LocalisationDownloaded.Raise();
    }

    struct Step
    {
        const char* id;
        TaskStage stage;
        engine::Event<>* event;
    };
    // Stages and events count from one while the ids start without a number, so "main1" goes with
    // WaitingForMain2Download and Main2Downloaded.
    const Step steps[] = {{"main", TaskStage::WaitingForMain1Download, &MainDownloaded},
                          {"main1", TaskStage::WaitingForMain2Download, &Main2Downloaded},
                          {"main2", TaskStage::WaitingForMain3Download, &Main3Downloaded}};
    const EpisodeChunks chunks = EpisodeChunks::Of(Episode);
    // HasMainChunk is not consulted here: a listed chunk is passed over only when
    // DownloadEpisodeAssets finds it delivered and still cached. With the ids "intro", "main" and
    // "main1", the loop handles "main" and "main1" and skips "main2".
    for (const Step& step : steps)
    {
        if (!chunks.Has(step.id))
            continue;
        if (IsCancelled)
            co_return;
        Stage = step.stage;
        const double started = engine::Time::RealtimeSinceStartup();
        co_await DownloadEpisodeAssets(step.id, &outcome);
        if (ended())
            co_return;
        HasMainChunk = true;
        if (outcome == Outcome::Downloaded)
        {
            SendDownTime(step.id, started);
            step.event->Raise();
        }
    }
    // Stage changes first, so a Finished handler that reads it sees the final value.
    Stage = TaskStage::Finished;
    Finished.Raise();
}

// Fills UriSet when the backend gives a readable answer. `retry` marks the second try, which no
// longer sets `failed`; only then can the connection popup appear, and just for a foreground task
// whose error is ServiceUnavailable.
engine::Routine EpisodeDownloadTask::GetEpisodeUri(bool retry, bool* failed)
{
    const EpisodeChunks chunks = EpisodeChunks::Of(Episode);
    const Files& files = chunks.files;
    SmartDebug::LogError("GetEpisodeUri: " + engine::Json::Write(files));
    Stage = TaskStage::WaitingForUri;

    // The backend is told the chunk list's own names.
    engine::JsonValue map = engine::JsonValue::Object();
    int entries = 0;
    auto add = [&](const char* key, const char* field)
    {
        map.Set(key, field);
        ++entries;
    };
    if (files.intro)
        add("android-intro", "IntroUri");
    else
        SmartDebug::LogError(" is null");
    // Each entry pairs the list's own name with a ContentUriSet field. With main1 and main2 but no
    // main, "android-main1" is paired with MainUri and "android-main2" with MainUri1, the fields
    // ForChunk reads for "main" and "main1".
    if (files.main)
    {
        add("android-main", "MainUri");
        if (files.main1)
            add("android-main1", "MainUri1");
        if (files.main2)
            add("android-main2", "MainUri2");
    }
    else
    {
        if (files.main1)
            add("android-main1", "MainUri");
        if (files.main2)
            add("android-main2", "MainUri1");
        if (files.main3)
            add("android-main3", "MainUri2");
    }
    // What is fetched is the derived list, which never names a chunk the loader would not wait for.
    totalFlowcharts_ = chunks.Count();
    const std::string mapText = map.Dump();
    const int revision = Settings::CloudScriptRevision();
    SmartDebug::LogError("fileDataString  - " + mapText + "  " + Episode.Id + "  " +
                         std::to_string(revision) + " " + Story.Id);

    engine::JsonValue parameter = engine::JsonValue::Object();
    parameter.Set("contentId", Episode.Id.c_str());
    parameter.Set("apiVersion", "2");
    parameter.Set("platform", "android");
    // The map is sent only when the list has a main1; an episode with just intro and main sends no
    // `files` parameter.
    if (files.main1)
    {
        SmartDebug::LogError("filesData.main1");
        parameter.Set("files", mapText.c_str());
    }
    else
        SmartDebug::LogError("!filesData.main1");

    ExecuteCloudScriptRequest request;
    request.functionName = "getContentDownloadURL";
    request.functionParameter = std::move(parameter);
    request.specificRevision = revision;

    struct Answer
    {
        bool done = false;
        std::optional<ExecuteCloudScriptResult> result;
        std::optional<BackendError> error;
    };
    // Both callbacks share ownership, so an answer that comes after this routine is gone still has
    // a place to be written.
    auto answer = std::make_shared<Answer>();
    Platform::Backend().ExecuteCloudScript(
        request,
        [answer](const ExecuteCloudScriptResult& result)
        {
            answer->result = result;
            answer->done = true;
        },
        [answer](const BackendError& error)
        {
            answer->error = error;
            answer->done = true;
        });
    // Either callback ends the wait. Cancel does not, so Process tests the flag once the answer is
    // in.
    co_await engine::WaitUntil{[answer] { return answer->done; }};

    *failed = false;
    const auto& reply = *answer;
    if (reply.result)
    {
        SmartDebug::Log("GetEpisodeUri.OnResult");
        const ExecuteCloudScriptResult& result = *reply.result;
        // The call can succeed although the script it ran reported an error. UriSet then stays as
        // it was, and the script's own log lines are copied to the log.
        if (result.error)
        {
            SmartDebug::LogError(result.error->error + ": " + result.error->message.value_or(""));
            for (const LogStatement& line : result.logs)
                SmartDebug::LogError(line.message);
        }
        else if (auto text = result.ResultText())
            UriSet = engine::Json::Read<ContentUriSet>(*text, "getContentDownloadURL", SmartDebug::LogError);
        co_return;
    }
    const auto& error = reply.error;
    SmartDebug::LogError("[EpisodeDownloadTask.GetEpisodeUri.OnError] Error getting content URI: " +
                         (error ? error->errorMessage : std::string()));
    if (!retry)
        *failed = true;
    else if (!IsBackgroundTask && error && error->errorCode == BackendErrorCode::ServiceUnavailable)
        InternetConnection::ShowPopup();
}

// Runs the transfer as a routine of its own, so that Cancel can stop it while this one waits.
// `watchManager` is for archive downloads, which have a download manager to stop as well.
engine::Routine EpisodeDownloadTask::RunTransfer(engine::Routine transfer, bool watchManager)
{
    auto entry = std::make_shared<Transfer>();
    entry->routine = StartRoutine(std::move(transfer));
    // The transfer has run up to its first wait, so the cache's newest manager is its own.
    if (watchManager && entry->routine.IsRunning())
        entry->manager = Cache::Instance()->Manager();
    transfers_.push_back(entry);
    co_await entry->routine;
    // After a Cancel the list is already empty and this finds nothing to remove.
    std::erase(transfers_, entry);
}

// Fetches one chunk and writes `outcome` on every path, since Process reuses one variable for all
// steps. It never raises TaskFailed itself. The id is taken by value so that the coroutine keeps
// its own copy across the waits.
engine::Routine EpisodeDownloadTask::DownloadEpisodeAssets(std::string chunkId, Outcome* outcome)
{
    Cache& cache = *Cache::Instance();
    const std::string key = ChunkKey(Story, Episode, chunkId);
    const auto hash = ContentHash(Episode);
    // Both tests count: a delivered chunk that the cache no longer holds under this hash is
    // fetched again. They come before the offline test, so a chunk already there needs no
    // connection.
    if (delivered_.contains(chunkId) && cache.IsCached(key, hash))
    {
        *outcome = Outcome::AlreadyDelivered;
        co_return;
    }
    if (InternetConnection::IsOfflineMode())
    {
        InternetConnection::ShowPopup();
        *outcome = Outcome::Offline;
        co_return;
    }
    // The run only starts a chunk once the addresses have arrived.
    if (!UriSet)
    {
        *outcome = Outcome::Failed;
        co_return;
    }
    const std::string address = UriSet->ForChunk(chunkId);
    const std::filesystem::path folder = cache.CreateCacheDirectory(key, hash);
    if (folder.empty())
    {
        Errors.push_back("The chunk folder '" + key + "' could not be made.");
        Stage = TaskStage::Failed;
        *outcome = Outcome::Failed;
        co_return;
    }
    SmartDebug::Log("Downloading content.");
    bool succeeded = false;
    int attempts = 0;
    // The setting counts retries, so the first attempt is added: a value of 3 allows at most 4
    // attempts, and 0 allows one.
    const int budget = Settings::MaxDownloadRetries() + 1;
    while (attempts < budget && !succeeded)
    {
        if (attempts > 0)
            SmartDebug::LogError("Retrying content download (attempt no. " + std::to_string(attempts + 1) +
                                 ").");
        float weight = 0;
        // `weight` is the share of the outputs this chunk fills. When one chunk fills them alone,
        // each attempt first reports 0, so a retry starts the progress again.
        switch (ProgressMode)
        {
        case TaskProgressMode::IntroOnly:
        case TaskProgressMode::MainOnly:
            Progress->Report(0);
            weight = 1;
            break;
        case TaskProgressMode::None:
            weight = 0;
            break;
        case TaskProgressMode::Both:
            weight = 0.5f;
            break;
        }
        // The callbacks share ownership of these reporters, which are made anew for each attempt.
        // At 50 percent, `progress` is given 0.5 and `percentage` is given 50.
        auto progress = std::make_shared<WeightedProgressReporter>(*Progress, weight);
        auto remaining = std::make_shared<WeightedProgressReporter>(*RemaningTime, weight);
        auto percentage = std::make_shared<WeightedProgressReporter>(*ProgressPercentage, weight);
        // The downloader reports whole percent; the plain output runs from 0 to 1.
        co_await RunTransfer(cache.DownloadResumableTarLz(
                                 address, folder, [&succeeded] { succeeded = true; },
                                 [&succeeded](const std::string&) { succeeded = false; },
                                 [progress](float percent) { progress->Report(percent / 100); },
                                 [remaining](float minutes) { remaining->Report(minutes); },
                                 [percentage](float percent) { percentage->Report(percent); }),
                             true);
        ++attempts;
        attempts_ = attempts;
        // Tested before success is looked at, so a cancelled chunk is neither tried again nor
        // finalised, even when its archive had arrived whole.
        if (IsCancelled)
        {
            *outcome = Outcome::Cancelled;
            co_return;
        }
    }
    if (succeeded)
    {
        cache.Finalise(key);
        *outcome = Outcome::Downloaded;
        co_return;
    }
    // Reached once the attempts are used up. A background task fails without a popup; either way
    // `ended` raises TaskFailed afterwards.
    SmartDebug::LogError(OutOfRetries);
    Errors.push_back(OutOfRetries);
    Stage = TaskStage::Failed;
    if (!IsBackgroundTask)
        InternetConnection::ShowFatalPopup();
    *outcome = Outcome::Failed;
}

engine::Routine EpisodeDownloadTask::DownloadLocalisation()
{
    SmartDebug::Log("Downloading localisation.");
    if (!UriSet)
        co_return;
    // The table is requested under its own key and LocalizationHash, not the hash the chunks
    // share. It is no archive download, so `watchManager` is false and the cache's current manager
    // is not taken for this transfer's.
    co_await RunTransfer(Cache::Instance()->GetString(LocalisationKey(Story, Episode),
                                                      Episode.LocalizationHash, UriSet->LocalisationUri,
                                                      nullptr, nullptr),
                         false);
    if (!IsCancelled)
        SmartDebug::Log("Finished downloading localisation (episode '" + Episode.Id + "').");
}

} // namespace quillmere
