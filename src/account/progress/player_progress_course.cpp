// The progress store's operations that change a story's course: ending an episode, the finished marks, and
// restarting or forgetting a story.
#include "account/data/player_data.h"
#include "account/player/player_info.h"
#include "account/progress/player_progress.h"
#include "content/cache/cache.h"
#include "core/analytics/analytics.h"
#include "core/connectivity/internet_connection.h"
#include "core/logging/smart_debug.h"
#include "core/settings/settings.h"
#include "engine/base/port.h"
#include "engine/reflect/json_value.h"
#include "platform/backend/backend_answer.h"
#include "platform/backend/backend_client.h"
#include "platform/platform.h"
#include "playback/peers/gameplay_exit.h"
#include "playback/progress/progress_json.h"
#include "text/ports/loading_overlay.h"

namespace quillmere
{
namespace
{
// How long a failed finished-episode notice waits before it is sent again while the app is on line.
constexpr double FinishedNoticeRetrySeconds = 5;
} // namespace

namespace
{
// Without a GameplayExit connected to the port this does nothing, so callers need not check first.
void LeaveGameplay()
{
    if (auto* exit = engine::Port<GameplayExit>::Get())
        exit->ExitGameplay();
}

void ShowOverlay()
{
    if (auto* overlay = engine::Port<LoadingOverlay>::Get())
        overlay->Show();
}

void HideOverlay()
{
    if (auto* overlay = engine::Port<LoadingOverlay>::Get())
        overlay->Hide();
}

// Gives -1 for an id the story does not hold. Callers must test for that before they use the
// result as an index.
int IndexOf(const Story& story, const std::string& episodeId)
{
    for (std::size_t index = 0; index < story.Episodes.size(); ++index)
        if (story.Episodes[index].Id == episodeId)
            return int(index);
    return -1;
}
} // namespace

// Works in two stages: the overall map, the story's document and its local file are brought up to
// date first, and only then is the connection looked at. The early return for an offline device
// therefore loses none of the local changes. Online, the document is uploaded and the finished
// notice runs as a routine of its own, so this method does not wait for the backend's answer.
void PlayerProgress::EndEpisode(const Story& story, const Episode& episode, EpisodeProgress finishedRecord)
{
    SmartDebug::Log("[PlayerProgress.EndEpisode]");
    const int index = IndexOf(story, episode.Id);
    // With three episodes, ending the one at index 1 gives 1 + 1 < 3 and so the episode at index
    // 2; ending the one at index 2 gives null, as nothing follows. An episode the story does not
    // hold (index -1) leads to the first episode, or to null when the story has none.
    const Episode* next = index >= 0 && static_cast<std::size_t>(index) + 1 < story.Episodes.size()
                              ? &story.Episodes[index + 1]
                          : index >= 0 ? nullptr
                                       : (story.Episodes.empty() ? nullptr : &story.Episodes.front());
    SetStoryCurrentEpisode(story, next);

    finishedRecord.IsFinished = true;
    // A finished record keeps no place to resume from: both ids go to -1 and the sprites are
    // dropped.
    finishedRecord.LastCommandId = -1;
    finishedRecord.LastBlockId = -1;
    finishedRecord.SpritesShown.reset();
    // Copied out now because the record is moved into the document below, while the notice still
    // needs the id.
    const std::string playthroughId = finishedRecord.PlaythroughId.value_or("");
    // Stays empty when the story's document was not loaded, which also rules out the upload
    // further down.
    std::optional<std::string> text;
    if (auto loaded = storyProgressCache_.find(story.Id); loaded != storyProgressCache_.end())
    {
        // The document names the episode just ended as its current one, while the overall map
        // already points to the next.
        CreateUpdatedStoryProgress(story, episode, loaded->second, std::move(finishedRecord));
        text = ProgressJson::Write(loaded->second);
        WriteCache(StoryCacheKey(story.Id), *text);
    }
    else
        SmartDebug::LogError("[PlayerProgress.EndEpisode] No progress loaded for story '" + story.Id + "'.");

    // finishedContent_ is left alone on this path; the episode is only noted as unsent, and the
    // mark follows once a call is confirmed.
    if (Offline())
    {
        SmartDebug::Log("[PlayerProgress.EndEpisode] Offline.");
        SmartDebug::LogError("FinishedContent didn't updated to server so redirect to home.");
        // Sent on reconnect: the backend unlocks the next episode only once it knows.
        unsentFinished_.insert(episode.Id);
        LeaveGameplay();
        return;
    }
    if (text && !madeOffline_.contains(story.Id))
        data_.UpdateUserData({{StoryKey(story.Id), *text}});
    // An episode ended a second time logs no analytics events again. The backend is called only if
    // the earlier call is still unconfirmed.
    if (finishedContent_.contains(episode.Id))
    {
        SmartDebug::Log("[PlayerProgress.EndEpisode] Already finished episode.");
        if (unsentFinished_.contains(episode.Id))
            if (auto* player = PlayerInfo::Instance())
                player->StartRoutine(SendFinishedContent(episode.Id, true));
        return;
    }
    // The episode counts as finished here at once, without waiting for the backend. Being in
    // unsentFinished_ as well records that the confirmation is still due, even if there is no
    // PlayerInfo to run the routine.
    finishedContent_.insert(episode.Id);
    unsentFinished_.insert(episode.Id);
    if (auto* player = PlayerInfo::Instance())
        player->StartRoutine(SendFinishedEpisodeNotice(story, episode, playthroughId));
    SmartDebug::Log("[PlayerProgress.EndEpisode] Finished.");
}

engine::Routine PlayerProgress::SendFinishedEpisodeNotice(const Story& story, const Episode& episode,
                                                          std::string playthroughId)
{
    SmartDebug::Log("[PlayerProgress.SendFinishedEpisodeNotice]");
    AnalyticsBody body{{"ContentId", episode.Id}, {"StoryId", story.Id}};
    // An id that is empty or holds only blanks, tabs or line ends is left out of the event instead
    // of being logged as an empty value.
    if (playthroughId.find_first_not_of(" \t\r\n") != std::string::npos)
        body.emplace_back("PlaythroughId", playthroughId);
    Analytics::LogEvent("episode_finish", body);
    // The final episode logs both events, episode_finish first.
    if (story.IsFinalEpisode(&episode))
        Analytics::LogEvent("story_finish", AnalyticsBody{{"StoryId", story.Id}});
    co_await SendFinishedContent(episode.Id, true);
}

// Sends one call and waits for its answer. A failure while online leads to a nested call with one
// retry fewer: the default of 2 allows three calls in all, with a pause of 5 seconds before the
// second and the third.
engine::Routine PlayerProgress::SendFinishedContent(std::string episodeId, bool leaveGameplayWhenOffline,
                                                    int retries)
{
    // Shared with both callbacks, so the answer has somewhere to go whichever of them runs.
    auto reply = BackendAnswer<ExecuteCloudScriptResult>::New();
    // Noted before the call goes out, so a failure needs no bookkeeping: the episode simply stays
    // unsent.
    unsentFinished_.insert(episodeId);
    auto argument = engine::JsonValue::Object();
    argument.Set("contentId", engine::JsonValue(std::string_view(episodeId)));
    Platform::Backend().ExecuteCloudScript({.functionName = "finishedContent",
                                            .functionParameter = std::move(argument),
                                            .specificRevision = Settings::CloudScriptRevision()},
                                           Fill(reply), FillError(reply));
    // Remembered before the wait. If Clear runs meanwhile, generation_ differs afterwards and the
    // answer no longer touches the sets, which by then belong to another player.
    const std::uint64_t generation = generation_;
    co_await engine::WaitUntil{[reply] { return reply->done; }};
    if (const auto& error = reply->error)
    {
        if (leaveGameplayWhenOffline && Offline())
        {
            SmartDebug::LogError("FinishedContent didn't updated to server so redirect to home.");
            LeaveGameplay();
        }
        SmartDebug::LogError(
            "[PlayerProgress.SendFinishedEpisodeNotice] Error sending finished episode notice: " +
            error->errorMessage);
        // Offline failures are not retried here, since the reconnect sends them.
        if (!Offline() && retries > 0 && generation == generation_)
        {
            co_await engine::WaitRealSeconds{FinishedNoticeRetrySeconds};
            // Everything is checked again after the pause: the player may have changed, another
            // call may have been confirmed, or RemoveFinishedContent may have taken the episode
            // out because the story was restarted.
            if (generation == generation_ && unsentFinished_.contains(episodeId) && !Offline())
                co_await SendFinishedContent(episodeId, false, retries - 1);
            // Skips the inventory refresh below, which the nested call does at its own end.
            co_return;
        }
    }
    else if (generation == generation_)
    {
        unsentFinished_.erase(episodeId);
        finishedContent_.insert(episodeId);
    }
    // Reached after a success and also after a failure that is not retried.
    if (auto* player = PlayerInfo::Instance())
        player->GetInventory(false, nullptr);
}

// Takes back the finished marks from the given episode to the story's end. With four episodes and
// the one at index 2 given, those at 2 and 3 lose theirs. A null episode, or one the story does
// not hold, gives -1, which is raised to 0 and so covers the whole story.
void PlayerProgress::RemoveFinishedContent(const Story& story, const Episode* fromEpisode)
{
    const int from = fromEpisode ? IndexOf(story, fromEpisode->Id) : -1;
    std::vector<std::string> ids;
    for (std::size_t index = std::size_t(std::max(from, 0)); index < story.Episodes.size(); ++index)
        ids.push_back(story.Episodes[index].Id);
    if (ids.empty())
    {
        SmartDebug::LogError("No content IDs available to remove from finishedContent.");
        return;
    }
    auto list = engine::JsonValue::Array();
    for (const auto& id : ids)
    {
        // Local marks go without waiting for the backend, and a failed call is only logged.
        // Erasing the id from unsentFinished_ also stops a pending retry from marking the episode
        // finished again.
        finishedContent_.erase(id);
        unsentFinished_.erase(id);
        list.Push(engine::JsonValue(std::string_view(id)));
    }
    auto argument = engine::JsonValue::Object();
    argument.Set("content", std::move(list));
    Platform::Backend().ExecuteCloudScript(
        {.functionName = "removeFinishedContent",
         .functionParameter = std::move(argument),
         .specificRevision = Settings::CloudScriptRevision()},
        [](const ExecuteCloudScriptResult&) {},
        [](const BackendError& error)
        {
            SmartDebug::LogError(
                "[PlayerProgress.RemoveFinishedContent] Error running removeFinishedContent function: " +
                error.errorMessage);
        });
}

engine::Routine PlayerProgress::ResetStoryProgress(const Story* story, const Episode* episode)
{
    if (!story || !episode)
    {
        SmartDebug::LogError("[PlayerProgress.ResetStoryProgress] Story or episode is null. Aborting.");
        co_return;
    }
    ShowOverlay();
    // Stays null if the load never calls back, which the check below treats like an unknown
    // episode.
    StoryProgress* loaded = nullptr;
    co_await LoadStoryProgress(*story, [&loaded](StoryProgress& progress) { loaded = &progress; });
    const int target = IndexOf(*story, episode->Id);
    if (target == -1 || !loaded)
    {
        SmartDebug::LogError("[PlayerProgress.ResetStoryProgress] Couldn't find episode " + episode->Id +
                             " in story " + story->Id);
        HideOverlay();
        co_return;
    }
    // A restart of the document's current episode needs no check of direction and goes straight to
    // the rebuild.
    if (loaded->CurrentEpisodeId != episode->Id)
    {
        // A document without a current episode has nothing to restart, so the routine ends without
        // an error.
        if (!loaded->CurrentEpisodeId)
        {
            HideOverlay();
            co_return;
        }
        const int current = GetCurrentEpisodeIndex(*story);
        // Only logged: the restart goes on, because the target itself was found in the story.
        if (current == -1)
        {
            Analytics::SetCustomKey("CurrentEpisode", *loaded->CurrentEpisodeId);
            Analytics::SetCustomKey("TargetEpisode", episode->Id);
            SmartDebug::LogError("[PlayerProgress.ResetStoryProgress] Cannot find current episode.");
        }
        else if (current < target)
        {
            Analytics::SetCustomKey("CurrentEpisode", story->Episodes[std::size_t(current)].Id);
            Analytics::SetCustomKey("TargetEpisode", episode->Id);
            SmartDebug::LogError(
                "[PlayerProgress.ResetStoryProgress] Cannot reset progress to start of episode, is "
                "not a valid episode choice.");
            HideOverlay();
            co_return;
        }
    }

    // Built apart from the loaded document, whose records are still being read and whose place in
    // the cache the result takes afterwards. For a target at index 2 the records of 0 and 1 are
    // copied; those of 2 and later are left behind, so the target starts afresh.
    StoryProgress restarted;
    restarted.CurrentEpisodeId = episode->Id;
    for (int index = 0; index < target; ++index)
    {
        const std::string& id = story->Episodes[std::size_t(index)].Id;
        if (auto* record = loaded->Find(id))
            restarted.EpisodeProgress.Set(id, *record);
        else
            SmartDebug::LogError(
                "[PlayerProgress.ResetStoryProgress] Can't find existing progress data for episode " + id +
                " in story " + story->Id);
    }
    auto& stored = storyProgressCache_[story->Id] = std::move(restarted);
    RemoveFinishedContent(*story, episode);
    const std::string text = ProgressJson::Write(stored);
    // The local file follows, or an offline load would bring back the episodes just restarted.
    WriteCache(StoryCacheKey(story->Id), text);
    data_.UpdateUserData({{StoryKey(story->Id), text}});
    HideOverlay();
}

// Each removal stands alone: a story missing from one map is logged and the remaining steps still
// run.
void PlayerProgress::ResetStoryProgress(const Story& story)
{
    data_.DeleteData({StoryKey(story.Id)});
    if (overallStoryProgress_.erase(story.Id) == 0)
        SmartDebug::LogError(
            "[PlayerProgress.ResetStoryProgress] Can't remove data from overall story progress, "
            "can't find element with ID '" +
            story.Id + "'");
    if (storyProgressCache_.erase(story.Id) == 0)
        SmartDebug::LogError(
            "[PlayerProgress.ResetStoryProgress] Can't remove data from progress cache, can't find "
            "element with ID '" +
            story.Id + "'");
    madeOffline_.erase(story.Id);
    // Otherwise an offline load would bring the forgotten story back.
    if (auto* cache = Cache::Instance())
        cache->DeleteItem(StoryCacheKey(story.Id));
    // Starting from the first episode takes in every episode of the story.
    RemoveFinishedContent(story, story.Episodes.empty() ? nullptr : &story.Episodes.front());
    // Must follow the erase above, or the saved map would still list the story.
    SaveOverallStoryProgress();
}

} // namespace quillmere
