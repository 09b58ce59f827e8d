/*
 * Keeps a player's reading progress in memory, in local cache files and on the backend: an overall
 * map of current episodes, one document for each story, and the set of finished episodes. Online
 * loads take the backend's copy and refresh the local file, while offline loads rely on that file.
 * A story has to be loaded before it can be saved, because a save edits the document held in
 * memory, writes it locally and then decides whether to send it. Clear raises a generation number,
 * which loads and failed sends compare after waiting so that nothing of one player reaches the
 * next. Stories begun offline without a local copy are marked and held back from the backend until
 * an online load settles which copy stands.
 */
#include "account/progress/player_progress.h"

#include "account/data/player_data.h"
#include "account/player/player_info.h"
#include "account/progress/stale_progress.h"
#include "account/progress/utc_time.h"
#include "content/cache/cache.h"
#include "core/analytics/analytics.h"
#include "core/connectivity/internet_connection.h"
#include "core/logging/smart_debug.h"
#include "core/settings/settings.h"
#include "engine/base/port.h"
#include "engine/reflect/json_value.h"
#include "engine/reflect/reflect_error.h"
#include "platform/backend/backend_client.h"
#include "platform/platform.h"
#include "playback/progress/progress_json.h"

namespace quillmere
{
namespace
{
// Runs the routine on the player state's scene object, which outlives a scene change.
void StartOnPlayerInfo(engine::Routine routine)
{
    // Without a player state nothing is started, and the routine is destroyed with the parameter.
    if (auto* player = PlayerInfo::Instance())
        player->StartRoutine(std::move(routine));
}

} // namespace

PlayerProgress::PlayerProgress(PlayerData& data) : data_(data)
{
    // The check runs inside the data store but needs the finished episodes known here. It captures
    // this object, so the destructor has to take it out again.
    data_.SetStaleWriteCheck([this](UserData& kept, const UserData& held)
                             { StaleProgress::Check(kept, held, BackendFinished()); });
    subscriptions_.push_back(InternetConnection::InternetStatusChanged().Subscribe(
        [this](InternetStatusArgs& args)
        {
            // Only a regained connection matters. The loop below walks a copy of the set, so a
            // routine that changes unsentFinished_ as it starts cannot invalidate the iteration.
            if (!args.isConnected)
                return;
            // The episodes whose finished notice did not reach the backend would stay locked otherwise.
            for (const auto& episodeId : std::set<std::string>(unsentFinished_))
                StartOnPlayerInfo(SendFinishedContent(episodeId, false));
        }));
}

// Both the check and the subscription hold a plain pointer to this object, and either could call
// into it after its end if left in place.
PlayerProgress::~PlayerProgress()
{
    data_.SetStaleWriteCheck({});
    for (auto& subscription : subscriptions_)
        subscription.Cancel();
}

bool PlayerProgress::Offline()
{
    return InternetConnection::IsOfflineMode();
}

// Joins the set in memory with the cached backend document, so it also answers before the finished
// set has been loaded. With e1 in memory and e1 and e2 in the document, the result is e1 and e2.
std::set<std::string> PlayerProgress::BackendFinished() const
{
    std::set<std::string> finished = finishedContent_;
    const auto held = data_.GetReadOnlyDataIfInCache(FinishedContentKey);
    if (!held)
        return finished;
    try
    {
        const auto document = engine::JsonValue::Parse(*held);
        if (document.View().IsObject())
            for (const auto& member : document.View().Members())
                finished.emplace(member.key);
    }
    catch (const engine::ReadError&)
    {
        // Read and reported where the finished set is loaded.
    }
    return finished;
}

// Does nothing when there is no cache, so callers need no check of their own.
void PlayerProgress::WriteCache(const std::string& key, const std::string& text)
{
    if (auto* cache = Cache::Instance())
        cache->WriteAllText(key, "", text);
}

// No cache, no such file and a failed read all give nullopt, so callers have a single case for a
// missing copy.
std::optional<std::string> PlayerProgress::ReadCache(const std::string& key)
{
    auto* cache = Cache::Instance();
    if (!cache || !cache->IsCached(key))
        return std::nullopt;
    auto text = cache->ReadAllText(key);
    if (!text)
        return std::nullopt;
    return std::move(*text);
}

// The overall map
// -----------------------------------------------------------------------------------------

std::string PlayerProgress::WriteOverall(const OverallProgress& progress)
{
    // Produces an object keyed by story id, in the form that ReadOverall takes back.
    auto document = engine::JsonValue::Object();
    for (const auto& [storyId, stub] : progress)
    {
        auto entry = engine::JsonValue::Object();
        // An empty id is written as null, which ReadOverall turns back into an empty id.
        entry.Set("CurrentEpisodeId", stub.CurrentEpisodeId.empty()
                                          ? engine::JsonValue()
                                          : engine::JsonValue(std::string_view(stub.CurrentEpisodeId)));
        entry.Set("LastPlayed", engine::JsonValue(std::string_view(FormatUtc(stub.LastPlayed))));
        document.Set(storyId, std::move(entry));
    }
    return document.Dump();
}

// Fails as a whole: one entry of a wrong kind, such as a number, discards the document and gives
// nullopt. An empty object is valid and gives an empty map, so callers can tell no progress from
// unreadable progress.
std::optional<PlayerProgress::OverallProgress> PlayerProgress::ReadOverall(std::string_view text)
{
    try
    {
        const auto document = engine::JsonValue::Parse(text);
        const auto json = document.View();
        if (!json.IsObject())
            throw engine::ReadError("the overall progress is an object");
        OverallProgress progress;
        for (const auto& member : json.Members())
        {
            StoryProgressStub stub;
            // An entry may also be a bare string: {"s1":"e3"} builds the stub from e3, just as
            // SetStoryCurrentEpisode builds one from an episode id. A null entry passes all the
            // branches and keeps the default stub.
            if (member.value.IsString())
                stub = StoryProgressStub(std::string(member.value.AsString()));
            else if (member.value.IsObject())
            {
                // A missing or null field keeps the stub's default and is no error.
                if (auto episode = member.value.Find("CurrentEpisodeId");
                    episode.Exists() && !episode.IsNull())
                    stub.CurrentEpisodeId = std::string(episode.AsString());
                if (auto played = member.value.Find("LastPlayed"); played.Exists() && !played.IsNull())
                    stub.LastPlayed = ParseUtc(played.AsString());
            }
            else if (!member.value.IsNull())
                throw engine::ReadError("an entry of the overall progress is an object");
            progress[std::string(member.key)] = std::move(stub);
        }
        return progress;
    }
    catch (const engine::ReadError& error)
    {
        SmartDebug::LogError(std::string("[PlayerProgress.ReadOverall] ") + OverallCacheKey + ": " +
                             error.what());
        return std::nullopt;
    }
}

// Initialisation
// -----------------------------------------------------------------------------------------

engine::Routine PlayerProgress::Initialise()
{
    co_await LoadOverallStoryProgress();
    isInitialised_ = true;
}

engine::Routine PlayerProgress::LoadOverallStoryProgress()
{
    if (Offline())
    {
        SmartDebug::Log(
            "[PlayerProgress.LoadOverallStoryProgress] Internet offline, attempting to load from cache.");
        // Offline the local copy is the one source. Without it the popup is shown and the map in
        // memory stays as it is.
        auto text = ReadCache(OverallCacheKey);
        if (!text)
        {
            InternetConnection::ShowFatalPopup();
            co_return;
        }
        // A file that cannot be read counts as no progress for this run; it is left as it is.
        overallStoryProgress_ = ReadOverall(*text).value_or(OverallProgress{});
        co_return;
    }

    // Taken before the first wait. If Clear runs meanwhile, the number differs afterwards and the
    // answer, which belongs to the player before, is dropped.
    const std::uint64_t generation = generation_;
    auto found = std::make_shared<std::optional<std::string>>();
    engine::RoutineHandle finished;
    // Started as a routine of its own, the finished episodes load alongside the overall map
    // instead of before it. Without a player state to run it, it is awaited here first.
    if (auto* player = PlayerInfo::Instance())
        finished = player->StartRoutine(GetFinishedEpisodeData());
    else
        co_await GetFinishedEpisodeData();
    co_await data_.GetData(
        {OverallStoryProgressKey},
        [found](const UserData& data)
        {
            if (auto entry = data.find(OverallStoryProgressKey); entry != data.end())
                *found = entry->second;
        },
        false);
    // Initialisation must not end before the finished set is in, since GetCurrentEpisodeIndex
    // depends on both.
    co_await finished;
    if (generation != generation_)
        co_return;

    const auto& stored = *found;
    if (!stored)
    {
        // The backend has no map, so the local file is overwritten with an empty one. A later
        // offline start then finds a readable file and does not show the popup.
        overallStoryProgress_.clear();
        WriteCache(OverallCacheKey, "{}");
        co_return;
    }
    // The stored text goes into the local file only after it has been read successfully, so an
    // unreadable document never replaces a good local copy.
    if (auto progress = ReadOverall(*stored))
    {
        overallStoryProgress_ = std::move(*progress);
        WriteCache(OverallCacheKey, *stored);
    }
    else
        overallStoryProgress_.clear();
}

engine::Routine PlayerProgress::GetFinishedEpisodeData()
{
    // Checked again after the wait for the same reason as in the overall load: this routine can
    // outlast a Clear.
    const std::uint64_t generation = generation_;
    auto answer = std::make_shared<UserData>();
    co_await data_.GetReadOnlyData(
        {FinishedContentKey}, [answer](const UserData& data) { *answer = data; }, false);
    if (generation != generation_)
        co_return;
    // Offline, a set that is already filled is kept. An empty one may still be filled from
    // whatever the store handed over.
    if (Offline())
    {
        SmartDebug::Log("[PlayerProgress.GetFinishedEpisodeData] Offline finished content.");
        if (!finishedContent_.empty())
            co_return;
    }
    auto entry = answer->find(FinishedContentKey);
    if (entry == answer->end())
    {
        SmartDebug::Log("[PlayerProgress.GetFinishedEpisodeData] No finished content.");
        finishedContent_.clear();
        co_return;
    }
    // Collected separately and moved in at the end, so finishedContent_ is not touched while the
    // document is being read.
    std::set<std::string> finished;
    try
    {
        const auto document = engine::JsonValue::Parse(entry->second);
        if (!document.View().IsObject())
            throw engine::ReadError("the finished content is an object");
        for (const auto& member : document.View().Members())
            finished.emplace(member.key);
    }
    catch (const engine::ReadError& error)
    {
        SmartDebug::LogError(std::string("[PlayerProgress.GetFinishedEpisodeData] ") + FinishedContentKey +
                             ": " + error.what());
    }
    // Episodes ended in this run whose notice has not been confirmed stay finished here.
    finished.insert(unsentFinished_.begin(), unsentFinished_.end());
    finishedContent_ = std::move(finished);
}

void PlayerProgress::Clear()
{
    overallStoryProgress_.clear();
    finishedContent_.clear();
    storyProgressCache_.clear();
    madeOffline_.clear();
    unsentFinished_.clear();
    lastProgressJson_.clear();
    isInitialised_ = false;
    // Suspended loads compare this number when they resume. One begun at 4 finds 5 here and gives
    // up or starts over.
    ++generation_;
    // The local copies are the player's before; read offline they would pass for the new player's.
    if (auto* cache = Cache::Instance())
    {
        cache->DeleteItems("progress/");
        cache->DeleteItem(OverallCacheKey);
    }
}

// A story's document
// -----------------------------------------------------------------------------------------

engine::Routine PlayerProgress::LoadStoryProgress(const Story& story,
                                                  std::function<void(StoryProgress&)> callback)
{
    // Copied because the story is a reference and the routine can be suspended for long; after
    // this line the reference is not used again.
    const std::string storyId = story.Id;
    SmartDebug::Log("[PlayerProgress.LoadStoryProgress] Loading progress for story '" + storyId + "'");
    // A second pass happens in two cases: the player changed during the request, or the backend
    // had no copy of a story begun offline. Every other path returns.
    for (;;)
    {
        // A document made offline without a stored copy gives way to the backend's once online.
        const bool provisional = madeOffline_.contains(storyId);
        // A cached document is served at once, except a provisional one when the app is online:
        // that has to be compared with the backend first.
        if (auto cached = storyProgressCache_.find(storyId);
            cached != storyProgressCache_.end() && !(provisional && !Offline()))
        {
            SmartDebug::Log("[PlayerProgress.LoadStoryProgress] Already had progress cached for story '" +
                            storyId + "'");
            // The callback gets the cached document itself, not a copy, so what it changes is part
            // of the next save.
            if (callback)
                callback(cached->second);
            co_return;
        }

        StoryProgress progress;
        // Becomes true only offline, when there is no local file or the file cannot be read.
        bool fromNothing = false;
        if (!Offline())
        {
            const std::uint64_t generation = generation_;
            auto found = std::make_shared<std::optional<std::string>>();
            const std::string key = StoryKey(storyId);
            co_await data_.GetData(
                {key},
                [found, key](const UserData& data)
                {
                    if (auto entry = data.find(key); entry != data.end())
                        *found = entry->second;
                },
                false);
            if (generation != generation_)
                continue; // another player logged in meanwhile: load for them
            if (const auto& stored = *found)
            {
                SmartDebug::Log("[PlayerProgress.LoadStoryProgress] Progress returned by PlayFab: " +
                                *stored);
                // Only a document that could be read is copied to the local file.
                if (auto read = ProgressJson::Read(*stored, key))
                {
                    progress = std::move(*read);
                    WriteCache(StoryCacheKey(storyId), *stored);
                }
            }
            else
                SmartDebug::Log("[PlayerProgress.LoadStoryProgress] No progress found.");
            // With the mark erased, the next pass finds the document in the cache and serves it as
            // it was played. From then on SaveProgress may send it.
            if (provisional && !*found)
            {
                // The backend has nothing to lose: what was played offline stands.
                madeOffline_.erase(storyId);
                continue;
            }
            // The mark has served its purpose: the document stored below takes the place of the
            // provisional one.
            madeOffline_.erase(storyId);
        }
        else if (auto text = ReadCache(StoryCacheKey(storyId)))
        {
            // A file that cannot be read counts as none.
            auto read = ProgressJson::Read(*text, StoryCacheKey(storyId));
            fromNothing = !read;
            if (read)
                progress = std::move(*read);
        }
        else
            fromNothing = true;

        // SaveProgress refuses to send a marked story, because a document started from nothing
        // could overwrite further progress on the backend.
        if (fromNothing)
            madeOffline_.insert(storyId);
        // Stored before the callback runs, so a save made from within the callback already finds
        // the story loaded.
        auto& stored = storyProgressCache_[storyId] = std::move(progress);
        if (callback)
            callback(stored);
        co_return;
    }
}

StoryProgress& PlayerProgress::CreateUpdatedStoryProgress(const Story& story, const Episode& episode,
                                                          StoryProgress& storyProgress,
                                                          EpisodeProgress record)
{
    // Read first, because the record is moved away on the next line.
    const int lastCommandId = record.LastCommandId;
    storyProgress.EpisodeProgress.Set(episode.Id, std::move(record));
    storyProgress.CurrentEpisodeId = episode.Id;
    Analytics::LogEpisodeProgress(story.Id, episode.Id, lastCommandId);
    return storyProgress;
}

// Records where the player is in a story. A null episode gives an empty id, which
// GetCurrentEpisodeIndex reports as -1.
void PlayerProgress::SetStoryCurrentEpisode(const Story& story, const Episode* episode)
{
    SmartDebug::Log("[PlayerProgress.SetStoryCurrentEpisode]");
    const std::string episodeId = episode ? episode->Id : std::string();
    auto entry = overallStoryProgress_.find(story.Id);
    // For the same episode only the time moves on; a new story or another episode gets a fresh
    // stub.
    if (entry != overallStoryProgress_.end() && entry->second.CurrentEpisodeId == episodeId)
        entry->second.LastPlayed = UtcClock::now();
    else
    {
        SmartDebug::Log("[PlayerProgress.SetStoryCurrentEpisode] Episode not added yet, updating progress.");
        StoryProgressStub stub(episodeId);
        stub.LastPlayed = UtcClock::now();
        overallStoryProgress_[story.Id] = std::move(stub);
    }
    // Saved in both cases, as the time of play has changed even if the episode has not.
    SaveOverallStoryProgress();
}

void PlayerProgress::SaveOverallStoryProgress()
{
    SmartDebug::Log("[PlayerProgress.SaveOverallStoryProgress]");
    std::string text = WriteOverall(overallStoryProgress_);
    // Written before the offline check, so the local file is current whether or not the backend
    // can be reached.
    WriteCache(OverallCacheKey, text);
    if (Offline())
        return;
    SmartDebug::Log("[PlayerProgress.SaveOverallStoryProgress] Updating user data.");
    data_.UpdateUserData({{OverallStoryProgressKey, std::move(text)}});
}

bool PlayerProgress::SaveProgress(const Story& story, const Episode& episode, EpisodeRecordSource record)
{
    return SaveProgress(story, episode, record, nullptr, nullptr);
}

// Returns true only when a request went out, and only then will one of the callbacks be called.
// False covers a story not loaded, a refused record, an unchanged document, being offline and a
// story begun offline. In the last three the local files have been written all the same.
bool PlayerProgress::SaveProgress(const Story& story, const Episode& episode,
                                  const EpisodeRecordSource& record,
                                  std::function<void(const UpdateUserDataResult&)> callback,
                                  std::function<void(const BackendError&)> errorCallback)
{
    auto loaded = storyProgressCache_.find(story.Id);
    if (loaded == storyProgressCache_.end())
    {
        SmartDebug::LogError("[PlayerProgress.SaveProgress] No progress loaded for story '" + story.Id +
                             "'.");
        return false;
    }
    // Asked for before anything is changed, so a refused record leaves the overall map, the
    // document and the files untouched.
    std::optional<EpisodeProgress> built = record ? record() : std::nullopt;
    if (!built)
        return false; // the playthrough may write no more
    SetStoryCurrentEpisode(story, &episode);
    CreateUpdatedStoryProgress(story, episode, loaded->second, std::move(*built));
    std::string text = ProgressJson::Write(loaded->second);
    WriteCache(StoryCacheKey(story.Id), text);

    // Compares with the last document sent, whichever story it belonged to. Saving the same place
    // twice in a row sends it once.
    if (text == lastProgressJson_)
    {
        SmartDebug::Log("[PlayerProgress.SaveProgress] Progress already up to date, won't send to PlayFab.");
        return false;
    }
    if (Offline())
    {
        // Not marked as sent: the first save once online sends it.
        SmartDebug::Log(
            "[PlayerProgress.SaveProgress] No available internet connection, can't send data to PlayFab.");
        return false;
    }
    // Sending now could replace a backend copy that this run has not seen. LoadStoryProgress lifts
    // the mark once it has asked the backend.
    if (madeOffline_.contains(story.Id))
    {
        SmartDebug::LogWarning(
            "[PlayerProgress.SaveProgress] Progress for '" + story.Id +
            "' began offline without the backend's copy; kept locally until it is loaded online.");
        return false;
    }

    // Set before the answer arrives, so an identical save made while the request is under way is
    // not sent a second time. The error handler takes it back.
    lastProgressJson_ = text;
    const std::string key = StoryKey(story.Id);
    SmartDebug::Log("[PlayerProgress.SaveProgress] Sending progress for '" + key + "' to PlayFab.");
    // Sent past the store's queue, so that its answer can be awaited; an older queued write of the key would
    // otherwise follow it and put an older place back.
    data_.WroteDirectly(key, text);
    engine::OrderedMap<std::string> values;
    values.Set(key, text);
    // The answer may come after this object is gone or after another player has logged in. The
    // weak pointer tells the first case and the generation number the second.
    std::weak_ptr<int> life = life_;
    const std::uint64_t generation = generation_;
    Platform::Backend().UpdateUserData(
        {.data = std::move(values)},
        [callback = std::move(callback)](const UpdateUserDataResult& result)
        {
            SmartDebug::Log("[PlayerProgress.SaveProgress] Progress successfully sent to PlayFab.");
            if (callback)
                callback(result);
        },
        [this, life, generation, errorCallback = std::move(errorCallback), key,
         text](const BackendError& error)
        {
            InternetConnection::ShowPopup();
            SmartDebug::LogError("[PlayerProgress.SaveProgress] Error saving story progress: " +
                                 error.errorMessage);
            // The object's members may be touched only past this check. The popup, the log line
            // and the caller's error callback need none of them and run in any case.
            if (!life.expired() && generation == generation_)
            {
                // Without this the next save of the same text would count as already up to date
                // and not be sent.
                lastProgressJson_.clear();
                // The place must not be lost when no later save comes (the episode's end, a quit): it
                // goes with the store's writes once the app is on line, unless a newer save went since.
                if (data_.GetDataIfInCache(key, "") == text)
                    data_.UpdateUserData({{key, text}});
            }
            if (errorCallback)
                errorCallback(error);
        });
    return true;
}

// Saves and waits for the answer, trying at most twice. The story and the episode are held by
// reference and used again for the retry, so they must outlive the routine.
engine::Routine PlayerProgress::SaveProgressAsync(const Story& story, const Episode& episode,
                                                  EpisodeRecordSource record)
{
    SmartDebug::Log("[PlayerProgress.SaveProgressAsync]");
    int attemptsRemaining = 2;
    for (;;)
    {
        struct Attempt
        {
            bool finished = false;
            bool failed = false;
        };
        // Shared with both callbacks, so the flags stay valid however late the answer comes. Each
        // try gets a new pair, so the retry starts with both unset.
        auto attempt = std::make_shared<Attempt>();
        // The record source is asked again on each try, so the retry sends the place as it is by
        // then.
        const bool sent = SaveProgress(
            story, episode, record, [attempt](const UpdateUserDataResult&) { attempt->finished = true; },
            [attempt](const BackendError&) { attempt->failed = true; });
        // Nothing was sent, so no callback will come and waiting below would never end.
        if (!sent)
        {
            SmartDebug::Log(
                "[PlayerProgress.SaveProgressAsync] Progress not sent to PlayFab, no need to wait.");
            break;
        }
        co_await engine::WaitUntil{[attempt] { return attempt->finished || attempt->failed; }};
        if (attempt->finished)
            break;
        SmartDebug::LogError(std::string("[PlayerProgress.SaveProgressAsync] Error when saving progress. ") +
                             (attemptsRemaining > 1 ? "Retrying." : "Attempts exhausted, giving up."));
        co_await engine::WaitSeconds{1};
        // Counts 2 to 1 after the first failure, which allows another try, and 1 to 0 after the
        // second, which ends the loop. The one-second pause comes after both failures.
        if (--attemptsRemaining != 1)
            break;
    }
    SmartDebug::Log("[PlayerProgress.SaveProgressAsync] Finished.");
}

// Queries
// -----------------------------------------------------------------------------------------

int PlayerProgress::GetCurrentEpisodeIndex(const Story& story) const
{
    // Gives the index of the episode to play next, or -1 when the story was never started, has no
    // current episode or names one that the story does not contain.
    auto entry = overallStoryProgress_.find(story.Id);
    if (entry == overallStoryProgress_.end())
        return -1;
    const std::string& episodeId = entry->second.CurrentEpisodeId;
    // An empty or blank id counts as no current episode, and is left out of the warning below.
    if (episodeId.find_first_not_of(" \t\r\n") == std::string::npos)
        return -1;
    for (std::size_t index = 0; index < story.Episodes.size(); ++index)
    {
        if (story.Episodes[index].Id != episodeId)
            continue;
        if (!finishedContent_.contains(episodeId))
            return int(index);
        // A finished episode leads on to the next one, and the last stays where it is. With three
        // episodes, finishing the first gives 1 and finishing the third gives 2.
        return index + 1 < story.Episodes.size() ? int(index + 1) : int(index);
    }
    SmartDebug::LogWarning("[PlayerProgress.GetCurrentEpisodeIndex] Can't find episode with id: " +
                           episodeId);
    return -1;
}

float PlayerProgress::GetStoryProgressPercentage(const Story& story) const
{
    const int index = GetCurrentEpisodeIndex(story);
    // The check for zero episodes keeps the division below from dividing by zero.
    if (index == -1 || story.TotalEpisodes() == 0)
        return 0;
    // The episode reached counts in full: index 1 of 4 episodes gives 2 / 4 = 0.5. The result is a
    // fraction, not a number out of 100.
    return float(index + 1) / float(story.TotalEpisodes());
}

bool PlayerProgress::IsFinishedStory(const Story& story) const
{
    // Only the last episode decides, whatever the state of those before it. The check for an empty
    // list must come first, as back() needs an element.
    return !story.Episodes.empty() && IsFinishedEpisode(story.Episodes.back());
}

PlayerProgress::TimePoint PlayerProgress::GetLastPlayedStory(const Story& story) const
{
    auto entry = overallStoryProgress_.find(story.Id);
    // A story never played gets the earliest possible time, so it sorts before every played one.
    return entry == overallStoryProgress_.end() ? TimePoint::min() : entry->second.LastPlayed;
}

void PlayerProgress::UpdateLastPlayedStory(const Story& story)
{
    // Changes the time in memory only. It reaches the file and the backend with the next
    // SaveOverallStoryProgress, and a story without an entry does not get one here.
    if (auto entry = overallStoryProgress_.find(story.Id); entry != overallStoryProgress_.end())
        entry->second.LastPlayed = UtcClock::now();
}

} // namespace quillmere
