#pragma once

#include "content/episode/episode_chunks.h"
#include "content/episode/progress_reporter.h"
#include "core/catalogue/story.h"
#include "engine/base/event.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quillmere
{

enum class TaskStage : std::int32_t
{
    Idle = 0,
    WaitingForUri = 1,
    WaitingForLocalisationDownload = 2,
    WaitingForIntroDownload = 3,
    WaitingForMain1Download = 4,
    WaitingForMain2Download = 5,
    WaitingForMain3Download = 6,
    Finished = 7,
    Failed = 8
};

// How the chunks share the progress outputs: not at all, one chunk fills them, or intro and main half each.
enum class TaskProgressMode : std::int32_t
{
    None = 0,
    IntroOnly = 1,
    MainOnly = 2,
    Both = 3
};

// Fetches what the device lacks of one episode: the backend's addresses, then the intro chunk, the
// localisation table, the main chunk and up to two more, one after the other, each chunk an archive
// unpacked into its cache folder and finalised only when whole. A component of the content API's object.
//
// A chunk event tells that the chunk is in the cache now; a chunk that was not fetched (offline, failed,
// cancelled) raises none. A task that cannot go on raises `TaskFailed` once and nothing after it; a
// cancelled task raises nothing more.
class EpisodeDownloadTask : public engine::Component
{
public:
    using Sink = ProgressReporter::Sink;

    // Adds a task to the content API's object; starts nothing. Chunks named in `deliveredChunks` are
    // already cached and handed to playback, so they are never fetched again (their folders stay as they
    // are while the episode is in use).
    static EpisodeDownloadTask& Create(const quillmere::Story& story, const quillmere::Episode& episode,
                                       bool isBackgroundTask, bool hasIntroChunk, bool hasLocalisation,
                                       bool hasMainChunk, Sink progress, Sink remainingTime,
                                       Sink progressPercentage, TaskProgressMode progressMode,
                                       std::set<std::string> deliveredChunks = {});

    // The whole download; the creator starts it.
    engine::Routine Process();
    // Stops the transfer under way (it then never writes into the chunk folder); Process ends at its next
    // check.
    void Cancel();

    quillmere::Story Story;
    quillmere::Episode Episode;
    bool HasIntroChunk = false;
    bool HasLocalisation = false;
    bool HasMainChunk = false;
    std::unique_ptr<ProgressReporter> Progress;
    std::unique_ptr<ProgressReporter> RemaningTime;
    std::unique_ptr<ProgressReporter> ProgressPercentage;
    float CurrentStageProgress() const { return Progress->Progress; }
    float CurrentRemaingTimeProgress() const { return RemaningTime->Progress; }
    float CurrentProgressPercentageProgress() const { return ProgressPercentage->Progress; }
    std::optional<ContentUriSet> UriSet;
    std::vector<std::string> Errors;
    TaskStage Stage = TaskStage::Idle;
    TaskProgressMode ProgressMode = TaskProgressMode::None;
    bool IsCancelled = false;
    bool IsBackgroundTask = false;

    engine::Event<> IntroDownloaded;
    engine::Event<> LocalisationDownloaded;
    engine::Event<> MainDownloaded;
    engine::Event<> Main2Downloaded;
    engine::Event<> Main3Downloaded;
    engine::Event<> Finished;
    // The task failed (no addresses, a chunk out of attempts, or offline) and ends.
    engine::Event<> TaskFailed;

    int TotalFlowcharts() const { return totalFlowcharts_; }
    // The attempts the last chunk step made.
    int Attempts() const { return attempts_; }

private:
    enum class Outcome
    {
        Downloaded,
        AlreadyDelivered,
        Offline,
        Failed,
        Cancelled
    };

    engine::Routine GetEpisodeUri(bool retry, bool* failed);
    engine::Routine DownloadEpisodeAssets(std::string chunkId, Outcome* outcome);
    engine::Routine DownloadLocalisation();
    engine::Routine RunTransfer(engine::Routine transfer, bool watchManager);
    void Fail(const std::string& error);
    void SendDownTime(const std::string& chunkId, double started) const;

    int totalFlowcharts_ = 0;
    int attempts_ = 0;
    std::set<std::string> delivered_;
    struct Transfer;
    std::vector<std::shared_ptr<Transfer>> transfers_;
};

} // namespace quillmere
