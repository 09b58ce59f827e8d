#pragma once

#include "core/catalogue/episode_assets.h"
#include "core/logging/smart_debug.h"
#include "core/ports/playthrough_saver.h"
#include "engine/base/event.h"
#include "engine/routine/cancellation.h"
#include "engine/routine/progress.h"
#include "engine/scene/singleton.h"
#include "flowchart/episode/command_mapping.h"
#include "flowchart/ports/background_blocks.h"
#include "flowchart/ports/episode_progress_bar.h"
#include "flowchart/runtime/block.h"
#include "playback/controller/autosave.h"
#include "playback/controller/call_stack.h"
#include "playback/controller/chunk_loader.h"
#include "playback/controller/linked_object_table.h"
#include "playback/controller/story_assets.h"
#include "playback/controller/story_variables.h"
#include "playback/controller/stuck_detector.h"
#include "playback/progress/episode_progress.h"
#include "playback/progress/episode_record_builder.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace verdel
{
class Block;
class Command;
class Flowchart;
} // namespace verdel

namespace quillmere
{

struct Story;
struct Episode;
class EpisodeDownloadTask;
class StoryLocalisation;
class GemCost;

// The controller of one playthrough of one episode in the gameplay scene. It turns the delivered chunks into
// flowcharts, starts play (a replay, a resume or a fresh start), keeps what saving needs beyond the runtime's
// own record (pending returns, background blocks), is the door to story variables and assets by tag,
// autosaves, watches for a stuck reader and holds the ways out of play. It serves the runtime's background
// and progress-bar ports, the linked-object port and the core's playthrough saver while it exists.
class GameplayManager : public engine::Singleton<GameplayManager>,
                        public BackgroundBlocks,
                        public EpisodeProgressBar,
                        public PlaythroughSaver
{
public:
    using ErrorCallback = std::function<void(const std::string&)>;

    // Scene-set values.
    std::string commandMappingOverrides; // a command-mapping document laid over every chunk's own
    float timeout = 15;
    int totalTapBuffer = 5;
    engine::Handle<engine::GameObject> restartCanvasgroup; // the restart offer

    // The registry whose classes chunk files may name (the default registry unless set before loading).
    void SetTypes(const engine::Registry& types) { chunks_.SetTypes(types); }
    const engine::Registry* Types() const { return chunks_.Types(); }
    // Everything built from the playthrough's chunks, by tag and class; none before the first chunk.
    TagReferenceManager* TagManager() { return chunks_.TagManager(); }

    // Content loader calls, routines the caller waits on. Starting play happens only with startPlaying.
    // A chunk that does not deserialize is reported through errorCallback.
    engine::Routine InitialiseIntroContent(const Story* story, const Episode* episode,
                                           std::shared_ptr<StoryProgress> storyProgress,
                                           std::shared_ptr<EpisodeAssets> assets,
                                           engine::CancellationToken cancel, bool startPlaying,
                                           engine::Progress<float> progress,
                                           ErrorCallback errorCallback = {});
    engine::Routine InitialiseMainContent(std::shared_ptr<EpisodeAssets> assets,
                                          engine::CancellationToken cancel, bool startPlaying,
                                          std::shared_ptr<StoryProgress> storyProgress,
                                          engine::Progress<float> progress, ErrorCallback errorCallback = {});

    const Story* GetStory() const { return story_; }
    const Episode* GetEpisode() const { return episode_; }
    verdel::Flowchart* IntroFlowchart() const { return intro_.Get(); }
    verdel::Flowchart* MainFlowchart() const { return main_.Get(); }
    // The flowchart that runs: the one play started in, then the one each chunk switch started. Before play,
    // the intro while it is not finished, else the main chunk's.
    verdel::Flowchart* CurrentFlowchart() const;
    verdel::Flowchart* CurrentWorkingFlowchart() const { return working_.Get(); }
    // The chunk flowcharts in the order they were loaded.
    std::vector<verdel::Flowchart*> ChunkFlowcharts() const { return chunks_.Flowcharts(); }
    // Records the switch to the next chunk's flowchart.
    void SwitchToFlowchart(verdel::Flowchart& next);

    int CurrentFlowchartNumber = 0; // 0 intro, 1 main, 2 main1, 3 main2, -1 unknown
    bool isNewFlow = false;         // the episode has a "main1" chunk
    std::shared_ptr<EpisodeDownloadTask> DownloadTask;
    std::optional<quillmere::EpisodeGameplayInfo> EpisodeGameplayInfo;
    std::string PlaythroughId;
    bool IsFinishedLoadingMainChunk = false;
    bool IsFinishedLoadingMain1Chunk = false;
    bool IsFinishedLoadingMain2Chunk = false;
    bool HasSentFinishedEpisodeNotice = false;
    bool IsSavingProgress() const { return autosave_.IsSaving(); }
    StoryLocalisation* Localisation() const { return localisation_.Get(); }

    void GenerateNewPlaythroughId();
    static void InitGemCosts(const std::vector<GemCost*>& costs);

    // Call stack and background blocks.
    void AddToCallStack(verdel::Block& caller, verdel::Command& call, verdel::Block* called);
    void PopCallStack() { callStack_.Pop(); }
    void ClearCallStack() { callStack_.Clear(); }
    const quillmere::CallStack& GetCallStack() const { return callStack_; }
    quillmere::CallStack& GetCallStack() { return callStack_; }
    void OnBlockEnd(verdel::Block& block);
    void RegisterBackgroundBlock(const verdel::Block& block) { background_.Register(block.ItemId()); }
    void UnregisterBackgroundBlock(const verdel::Block& block) { background_.Unregister(block.ItemId()); }
    void UnregisterAllBackgroundBlocks() { background_.Clear(); }
    bool IsBackgroundBlock(const verdel::Block& block) override
    {
        return background_.Contains(block.ItemId());
    }
    const std::vector<int>& GetBackgroundBlockIds() const { return background_.Ids(); }

    // The return point: clears the registered say or menu position.
    static void UnregisterReturnCommand();

    // Story variables: reads try the intro, then the later flowchart; writes go to the current flowchart.
    template <class T>
    T GetVariable(const std::string& key, T defaultValue) const;
    template <class T>
    void SetVariable(const std::string& key, T value);

    // Assets by tag; none (logged) while not playing.
    template <class T>
    static std::shared_ptr<T> GetAsset(const std::string& tag);
    const StoryAssets& Assets() const { return chunks_.Assets(); }

    // Replaces each "{!key}" by its substitution; a key without one is left as it is.
    std::string Substitute(const std::string& text) const;
    std::map<std::string, std::string>& CustomSubstitutions() { return customSubstitutions_; }

    // The progress bar: an exact value from a checkpoint, a resume or the start, and the nudge of each
    // continued command (at most 0.09 past the last exact value).
    void UpdateEpisodeLoadingBar(float progress);
    void AdvanceOneCommand() override;
    float CurrentEpisodeProgress = 0;
    float deltaEpisodeProgress = 0;

    // Restore steps, also used by the fresh start and the loader.
    void LoadAudio(const EpisodeProgress* progress);

    // The record of the running playthrough as a save would write it; none before play or after its end is
    // recorded.
    std::optional<EpisodeProgress> CaptureRecord() const;
    // Stops later saves and hands the finished record to the progress store.
    void RecordEndOfEpisode();
    bool IsEndRecorded() const { return endRecorded_; }

    // Leaving play.
    bool IsPlaying() const override { return playing_; }
    void Save() override;
    void EndGameplay();
    void HaltFlowcharts();
    void AbortPlaying(const std::string& message);
    void RestartEpisode();
    void HideRestartCanvas();
    // To the story page, or (finish) the end page. Asked while the content loader still loads, it is carried
    // out when loading ends.
    void RequestExit(bool finish = false);
    bool HasPendingExit() const { return pendingExit_.has_value(); }

    void EnterSettingsModal() { stuck_.EnterModal(); }
    void ExitSettingModal() { stuck_.ExitModal(); }
    void EnterWardrobesModal();
    void ExitWardrobesModal();
    void ResetTapCounter() { stuck_.ResetTapCounter(); }
    bool CheckForEpisodeStuck();
    // True when the offer was hidden and now shows.
    bool ShowRestartOffer();

protected:
    void OnAwake() override;
    void OnDestroyed() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    friend class ProgressResumer;

    engine::Routine StartPlaying(engine::Handle<verdel::Flowchart> flowchart,
                                 std::shared_ptr<StoryProgress> storyProgress,
                                 engine::Handle<verdel::Block> initial);
    void OnFlowchartInitialised(verdel::Flowchart& flowchart, StoryProgress* storyProgress,
                                verdel::Block* initialBlock);
    void FindAndExecuteEntryPoint(verdel::Flowchart& flowchart, StoryProgress* storyProgress,
                                  verdel::Block* initialBlock);
    bool TryResume(verdel::Flowchart& flowchart, EpisodeProgress& record);
    void StartFresh(verdel::Flowchart& flowchart, StoryProgress* storyProgress, verdel::Block* initialBlock);
    void InitStoryState(verdel::Flowchart& flowchart);
    void SetupLanguage(const std::string& localisationCsv, const DeserializationResult& result);
    void ApplyChunk(const DeserializationResult& result);
    engine::Routine PauseSave();
    void CarryOutExit(bool finish);
    void WatchBackKey();
    verdel::Flowchart* LaterFlowchart() const;
    std::optional<PlaythroughSnapshot> Snapshot() const;

    const Story* story_ = nullptr;
    const Episode* episode_ = nullptr;
    engine::Handle<verdel::Flowchart> intro_;
    engine::Handle<verdel::Flowchart> main_;
    engine::Handle<verdel::Flowchart> working_;
    engine::Handle<verdel::Flowchart> running_;
    engine::Handle<StoryLocalisation> localisation_;
    CommandMapping overrides_;
    ChunkLoader chunks_;
    quillmere::CallStack callStack_;
    BackgroundBlockSet background_;
    LinkedObjectTable linkedObjects_;
    Autosave autosave_;
    StuckDetector stuck_;
    std::map<std::string, std::string> customSubstitutions_;
    engine::Subscription blockEnd_;
    std::optional<bool> pendingExit_; // finish or not
    bool endRecorded_ = false;
    bool playing_ = false;
    bool perFrameStopped_ = false;
};

template <class T>
T GameplayManager::GetVariable(const std::string& key, T defaultValue) const
{
    if (verdel::Flowchart* intro = IntroFlowchart(); intro && intro->HasVariable(key))
        return StoryVariables::Get<T>(*intro, key);
    if (verdel::Flowchart* later = LaterFlowchart(); later && later->HasVariable(key))
        return StoryVariables::Get<T>(*later, key);
    return defaultValue;
}

template <class T>
void GameplayManager::SetVariable(const std::string& key, T value)
{
    if (verdel::Flowchart* flowchart = CurrentFlowchart())
        StoryVariables::Set<T>(*flowchart, key, std::move(value));
}

template <class T>
std::shared_ptr<T> GameplayManager::GetAsset(const std::string& tag)
{
    GameplayManager* manager = Instance();
    if (!manager || !manager->IsPlaying())
    {
        SmartDebug::LogError("[GameplayManager.GetAsset] Can't get asset with tag '" + tag +
                             "' when not playing.");
        return nullptr;
    }
    return manager->Assets().Get<T>(tag);
}

} // namespace quillmere
