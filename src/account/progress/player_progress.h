#pragma once

#include "account/player/player_parts.h"
#include "core/catalogue/story.h"
#include "engine/base/event.h"
#include "engine/routine/routine.h"
#include "platform/backend/backend_error.h"
#include "platform/backend/backend_types.h"
#include "playback/ports/progress_store.h"
#include "playback/progress/episode_progress.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace quillmere
{

class PlayerData;

// Where the reader stands in every story: the overall map (story to current episode and last play), the
// finished episodes, and the progress document of each story opened in this run. Online the backend's copy
// counts (user data through the user-data store, and the read-only "FinishedContent" the backend's functions
// write); offline the local copies in the content cache do. Once loaded, a story's document is the one copy
// for the run and every save changes it in place. Main thread only.
class PlayerProgress final : public PlayerProgressPart, public ProgressStore
{
public:
    using TimePoint = std::chrono::system_clock::time_point;
    using OverallProgress = std::map<std::string, StoryProgressStub>;

    static constexpr const char* OverallStoryProgressKey = "stories-progress";
    static constexpr const char* OverallCacheKey = "results/overall-progress.json";
    static constexpr const char* FinishedContentKey = "FinishedContent";
    static std::string StoryKey(const std::string& storyId) { return "story." + storyId; }
    static std::string StoryCacheKey(const std::string& storyId) { return "progress/" + storyId + ".json"; }

    explicit PlayerProgress(PlayerData& data);
    ~PlayerProgress() override;

    // Loads the overall map and the finished set; IsInitialised is set at its end, also after a failure.
    engine::Routine Initialise() override;
    // Forgets the player before: the maps, the documents and their local files.
    void Clear() override;
    bool IsInitialised() const { return isInitialised_; }

    // Calls back with the story's document (the run's copy once loaded).
    engine::Routine LoadStoryProgress(const Story& story, std::function<void(StoryProgress&)> callback);

    // The story's progress must have been loaded in this run. True when a request was sent; exactly one of
    // the callbacks runs for a sent request.
    bool SaveProgress(const Story& story, const Episode& episode, const EpisodeRecordSource& record,
                      std::function<void(const UpdateUserDataResult&)> callback,
                      std::function<void(const BackendError&)> errorCallback);
    bool SaveProgress(const Story& story, const Episode& episode, EpisodeRecordSource record) override;
    // At most two attempts, 1 s apart.
    engine::Routine SaveProgressAsync(const Story& story, const Episode& episode,
                                      EpisodeRecordSource record) override;

    // Puts the record under the episode and makes it the document's current episode.
    static StoryProgress& CreateUpdatedStoryProgress(const Story& story, const Episode& episode,
                                                     StoryProgress& storyProgress, EpisodeProgress record);

    // A null episode leaves the story's entry with no current episode.
    void SetStoryCurrentEpisode(const Story& story, const Episode* episode);
    void SaveOverallStoryProgress();

    // Episode completion and restarts.
    void EndEpisode(const Story& story, const Episode& episode, EpisodeProgress finishedRecord) override;
    engine::Routine SendFinishedEpisodeNotice(const Story& story, const Episode& episode,
                                              std::string playthroughId);
    void RemoveFinishedContent(const Story& story, const Episode* fromEpisode);
    // Restarts the story from the episode, keeping the records of the episodes before it.
    engine::Routine ResetStoryProgress(const Story* story, const Episode* episode);
    // Forgets the story.
    void ResetStoryProgress(const Story& story);

    int GetCurrentEpisodeIndex(const Story& story) const;
    bool HasProgressForStory(const Story& story) const { return GetCurrentEpisodeIndex(story) != -1; }
    float GetStoryProgressPercentage(const Story& story) const;
    bool IsFinishedEpisode(const Episode& episode) const { return finishedContent_.contains(episode.Id); }
    bool IsFinishedStory(const Story& story) const;
    TimePoint GetLastPlayedStory(const Story& story) const;
    void UpdateLastPlayedStory(const Story& story);

    const OverallProgress& OverallStoryProgress() const { return overallStoryProgress_; }
    const std::set<std::string>& FinishedContent() const { return finishedContent_; }
    const std::string& LastProgressJson() const { return lastProgressJson_; }

    // The overall map's JSON form: story id to {"CurrentEpisodeId", "LastPlayed"} (ISO 8601, UTC); a bare
    // episode id reads as an entry. None, with the error logged, for a document that cannot be read.
    static std::string WriteOverall(const OverallProgress& progress);
    static std::optional<OverallProgress> ReadOverall(std::string_view text);

private:
    engine::Routine LoadOverallStoryProgress();
    engine::Routine GetFinishedEpisodeData();
    // Calls "finishedContent"; a confirmed call marks the episode finished here too.
    // A call that fails while the app is on line, where no reconnect will come, is sent again a few seconds
    // later, so many times.
    engine::Routine SendFinishedContent(std::string episodeId, bool leaveGameplayWhenOffline,
                                        int retries = 2);
    static bool Offline();
    // The episodes the backend counts as finished, as far as this run knows.
    std::set<std::string> BackendFinished() const;
    static void WriteCache(const std::string& key, const std::string& text);
    static std::optional<std::string> ReadCache(const std::string& key);

    PlayerData& data_;
    OverallProgress overallStoryProgress_;
    std::set<std::string> finishedContent_;
    std::map<std::string, StoryProgress> storyProgressCache_;
    // Stories whose document was made empty while offline, for want of any stored copy: the backend's copy,
    // which this run has not seen, must not be replaced by it, so it is not sent, and the next load while
    // online takes the backend's copy when there is one.
    std::set<std::string> madeOffline_;
    // Episodes whose "finishedContent" call has not been confirmed; sent again on reconnect and when the
    // episode is ended again.
    std::set<std::string> unsentFinished_;
    std::string lastProgressJson_;
    bool isInitialised_ = false;
    // Grows with every Clear, so that answers meant for the player before are told apart.
    std::uint64_t generation_ = 0;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    std::vector<engine::Subscription> subscriptions_;
};

} // namespace quillmere
