/*
 * Holds the state of one playthrough, from the running flowchart and pending block calls to the
 * displayed progress, and decides when it is saved and left. For a save, Snapshot gathers the
 * current place, EpisodeRecordBuilder turns it into a record, and the ProgressStore obtains that
 * record through a callback to CaptureRecord. Update drives the autosave, the stuck check and the
 * back key, and carries out exits that had to wait for loading. RecordEndOfEpisode closes the
 * playthrough: afterwards Snapshot returns nothing, so CaptureRecord has no record to give.
 */
#include "playback/controller/gameplay_manager.h"

#include "core/analytics/analytics.h"
#include "core/catalogue/story.h"
#include "core/logging/smart_debug.h"
#include "core/ports/user_data_store.h"
#include "engine/base/port.h"
#include "engine/base/time.h"
#include "engine/input/input.h"
#include "engine/io/guid.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "flowchart/runtime/block.h"
#include "flowchart/runtime/flowchart.h"
#include "playback/controller/episode_loading_bar.h"
#include "playback/controller/return_point.h"
#include "playback/entities/gem_cost.h"
#include "playback/localisation/story_localisation.h"
#include "playback/peers/gameplay_exit.h"
#include "playback/peers/sprite_stage.h"
#include "playback/peers/story_music.h"
#include "playback/peers/story_say_dialog.h"
#include "playback/peers/tap_hint.h"
#include "playback/ports/content_loading.h"
#include "playback/ports/episode_restart.h"
#include "playback/ports/gem_prices.h"
#include "playback/ports/modals.h"
#include "playback/ports/progress_store.h"
#include "playback/progress/episode_record_builder.h"

#include <algorithm>

namespace quillmere
{

void GameplayManager::OnAwake()
{
    // The return point is static and may still hold a command from an earlier playthrough.
    ReturnPoint::Clear();
    engine::Port<BackgroundBlocks>::Connect(this);
    engine::Port<EpisodeProgressBar>::Connect(this);
    engine::Port<LinkedObjects>::Connect(&linkedObjects_);
    engine::Port<PlaythroughSaver>::Connect(this);
}

void GameplayManager::OnDestroyed()
{
    // Each Connect in OnAwake has its Disconnect here; without it a port would go on pointing at a
    // destroyed manager.
    engine::Port<BackgroundBlocks>::Disconnect(this);
    engine::Port<EpisodeProgressBar>::Disconnect(this);
    engine::Port<LinkedObjects>::Disconnect(&linkedObjects_);
    engine::Port<PlaythroughSaver>::Disconnect(this);
}

void GameplayManager::Start()
{
    HideRestartCanvas();
}

// Flowcharts
// -------------------------------------------------------------------------------------------------

verdel::Flowchart* GameplayManager::CurrentFlowchart() const
{
    // The flowchart last switched to comes first, then an intro that has not finished, then the
    // later chunk. A finished intro is returned only when nothing follows it yet, so the result is
    // null only if none of these exists.
    if (running_)
        return running_.Get();
    if (intro_ && !intro_->IsFinished)
        return intro_.Get();
    if (verdel::Flowchart* later = LaterFlowchart())
        return later;
    return intro_.Get();
}

verdel::Flowchart* GameplayManager::LaterFlowchart() const
{
    // working_ counts only in the new flow; otherwise, or while it is unset, main_ is the later
    // flowchart.
    if (isNewFlow && working_)
        return working_.Get();
    return main_.Get();
}

void GameplayManager::SwitchToFlowchart(verdel::Flowchart& next)
{
    static const std::pair<const char*, int> numbers[] = {
        {"Flowchart (main)", 1}, {"Flowchart (main1)", 2}, {"Flowchart (main2)", 3}};
    // -1 stays for a name not in the table; "Flowchart (main1)" gives 2. The number goes into
    // every snapshot.
    CurrentFlowchartNumber = -1;
    for (const auto& [name, number] : numbers)
        if (next.GetName() == name)
            CurrentFlowchartNumber = number;
    working_ = &next;
    running_ = &next;
    // The old chunk's ids mean nothing in the next one.
    ReturnPoint::Clear();
    if (auto* say = engine::Port<StorySayDialog>::Get())
        say->ForgetStatusCommand();
}

void GameplayManager::GenerateNewPlaythroughId()
{
    PlaythroughId = engine::Guid::New();
}

void GameplayManager::InitGemCosts(const std::vector<GemCost*>& costs)
{
    auto* prices = engine::Port<GemPrices>::Get();
    if (!prices)
        return;
    // A cost without a tag keeps the value it already has.
    for (GemCost* cost : costs)
        if (cost && !cost->Tag.empty())
            cost->Cost = prices->GetGemCost(*cost);
}

// Call stack
// -------------------------------------------------------------------------------------------------

void GameplayManager::AddToCallStack(verdel::Block& caller, verdel::Command& call, verdel::Block* called)
{
    callStack_.Push(caller, call, called);
}

void GameplayManager::OnBlockEnd(verdel::Block& block)
{
    // The end of a background block is ignored here, so it cannot remove a pending return, even
    // one waiting on that same block.
    if (!IsBackgroundBlock(block))
        callStack_.OnBlockEnd(block);
}

void GameplayManager::UnregisterReturnCommand()
{
    ReturnPoint::Clear();
}

// Text substitution
// ------------------------------------------------------------------------------------------

std::string GameplayManager::Substitute(const std::string& text) const
{
    // The pattern "{!([^}\s]+)}": a key of no spaces or braces between "{!" and "}".
    std::string result;
    // Start of the part of text not yet copied. The scan runs over text and not over result, so an
    // inserted value is not searched for further keys.
    std::size_t at = 0;
    while (true)
    {
        const std::size_t open = text.find("{!", at);
        if (open == std::string::npos)
            break;
        std::size_t end = open + 2;
        while (end < text.size() && text[end] != '}' && !std::isspace(static_cast<unsigned char>(text[end])))
            ++end;
        // An empty key, or one cut off by a space or the end of the text, is no placeholder. Only
        // "{!" is copied and the search goes on right behind it, so in "{!a {!b}" the key b is
        // still found.
        if (end == open + 2 || end >= text.size() || text[end] != '}')
        {
            result.append(text, at, open + 2 - at);
            at = open + 2;
            continue;
        }
        result.append(text, at, open - at);
        const std::string key = text.substr(open + 2, end - open - 2);
        // A key without a substitution stays as written, braces included: with name set to Ann,
        // "{!name} {!x}" becomes "Ann {!x}".
        if (auto found = customSubstitutions_.find(key); found != customSubstitutions_.end())
            result += found->second;
        else
            result.append(text, open, end + 1 - open);
        at = end + 1;
    }
    result.append(text, at);
    return result;
}

// Progress bar
// -----------------------------------------------------------------------------------------------

void GameplayManager::UpdateEpisodeLoadingBar(float progress)
{
    // A real report sets both values, which discards whatever AdvanceOneCommand had added and can
    // move the bar back.
    CurrentEpisodeProgress = progress;
    deltaEpisodeProgress = progress;
    if (auto* bar = EpisodeLoadingBar::Instance())
        bar->UpdateProgress(deltaEpisodeProgress);
}

void GameplayManager::AdvanceOneCommand()
{
    if (CurrentEpisodeProgress > deltaEpisodeProgress)
        deltaEpisodeProgress = CurrentEpisodeProgress;
    // Each command moves the bar by 0.005, but at most 0.09 past the last reported progress. From
    // a report of 0.40 it goes to 0.405, 0.41 and so on, and stops at 0.49 after about 18
    // commands.
    deltaEpisodeProgress = std::min(deltaEpisodeProgress + 0.005f, CurrentEpisodeProgress + 0.09f);
    if (auto* bar = EpisodeLoadingBar::Instance())
        bar->UpdateProgress(deltaEpisodeProgress);
}

// Records
// ----------------------------------------------------------------------------------------------------

std::optional<PlaythroughSnapshot> GameplayManager::Snapshot() const
{
    verdel::Flowchart* flowchart = CurrentFlowchart();
    // Callers take an empty result as nothing to save.
    if (endRecorded_ || !flowchart)
        return std::nullopt;
    PlaythroughSnapshot snapshot;
    snapshot.flowchart = flowchart;
    snapshot.flowchartIsIntro = flowchart == intro_.Get();
    // A pointer to the live stack and not a copy, so a snapshot must be turned into a record
    // before the stack changes; CaptureRecord and RecordEndOfEpisode both do so within the same
    // call.
    snapshot.callStack = &callStack_;
    if (!PlaythroughId.empty())
        snapshot.playthroughId = PlaythroughId;
    snapshot.backgroundBlocks = background_.Ids();
    snapshot.percentage = deltaEpisodeProgress;
    snapshot.flowchartNumber = CurrentFlowchartNumber;
    if (auto* sprites = engine::Port<SpriteStage>::Get())
        snapshot.sprites = sprites->ShownSprites();
    // The tag is recorded only if a clip is playing and the loaded assets know it; otherwise the
    // field keeps its default.
    if (auto* music = engine::Port<StoryMusic>::Get(); music && music->CurrentClip())
        if (const std::string* tag = Assets().TagOf(music->CurrentClip()))
            snapshot.audioTag = *tag;
    if (auto* say = engine::Port<StorySayDialog>::Get())
        snapshot.sayDialogStatus = say->Status();
    return snapshot;
}

std::optional<EpisodeProgress> GameplayManager::CaptureRecord() const
{
    std::optional<PlaythroughSnapshot> snapshot = Snapshot();
    if (!snapshot)
        return std::nullopt;
    return EpisodeRecordBuilder::Build(*snapshot);
}

void GameplayManager::RecordEndOfEpisode()
{
    // Must come before endRecorded_ is set, because Snapshot returns nothing from then on.
    std::optional<PlaythroughSnapshot> snapshot = Snapshot();
    // From here on no save of this playthrough writes, a retry of one already under way included.
    endRecorded_ = true;
    EndGameplay();
    // Gameplay has already ended at this point, whether or not there is anything to write.
    if (!story_ || !episode_ || !snapshot)
        return;
    if (auto* store = engine::Port<ProgressStore>::Get())
        store->EndEpisode(*story_, *episode_, EpisodeRecordBuilder::BuildFinished(*snapshot));
}

// Saving and leaving
// -----------------------------------------------------------------------------------------

void GameplayManager::Save()
{
    if (autosave_.IsSaving())
    {
        SmartDebug::LogWarning("[GameplayManager.Save] Already automatically saving progress, this could "
                               "cause a conflict. Aborting.");
        return;
    }
    if (!playing_ || !story_ || !episode_)
        return;
    // The store gets a callback instead of a finished record, so the place is read when the store
    // asks for it. The handle makes the callback return nothing once the manager is gone.
    if (auto* store = engine::Port<ProgressStore>::Get())
        store->SaveProgress(*story_, *episode_, [self = engine::Handle<GameplayManager>(this)]
                            { return self ? self->CaptureRecord() : std::nullopt; });
}

void GameplayManager::OnApplicationPause(bool paused)
{
    if (paused)
        StartRoutine(PauseSave());
}

engine::Routine GameplayManager::PauseSave()
{
    if (autosave_.IsSaving())
    {
        SmartDebug::LogError(
            "[GameplayManager.OnApplicationPause] Already automatically saving progress, this "
            "could cause a conflict. Aborting.");
        co_return;
    }
    if (!playing_ || !story_ || !episode_)
        co_return;
    SmartDebug::Log("[GameplayManager.OnApplicationPause] Saving progress.");
    if (auto* store = engine::Port<ProgressStore>::Get())
        co_await store->SaveProgressAsync(*story_, *episode_, [self = engine::Handle<GameplayManager>(this)]
                                          { return self ? self->CaptureRecord() : std::nullopt; });
    // Follows the awaited save, so the user data update is not requested until that save has
    // ended.
    if (auto* data = engine::Port<UserDataStore>::Get())
        data->ForceUserDataUpdate();
}

void GameplayManager::OnApplicationQuit()
{
    if (!playing_ || !story_ || !episode_)
        return;
    // An automatic save under way carries the place it captured when it began, before what the reader did
    // since (a name typed, a choice made): the quit's save follows it with the place as it stands now, and
    // the writes queue in order, so the newer one is what the backend keeps.
    if (autosave_.IsSaving())
        SmartDebug::Log("[GameplayManager.OnApplicationQuit] An automatic save is under way; saving the "
                        "newer progress after it.");
    SmartDebug::Log("[GameplayManager.OnApplicationQuit] Saving progress.");
    // Not awaited, unlike in PauseSave: the save is handed over and the user data update requested
    // straight after it.
    if (auto* store = engine::Port<ProgressStore>::Get())
        store->SaveProgress(*story_, *episode_, [self = engine::Handle<GameplayManager>(this)]
                            { return self ? self->CaptureRecord() : std::nullopt; });
    if (auto* data = engine::Port<UserDataStore>::Get())
        data->ForceUserDataUpdate();
}

void GameplayManager::EndGameplay()
{
    // Turns off the manual, pause and quit saves as well as the autosave and stuck check in
    // Update, all of which test this flag.
    playing_ = false;
    if (auto* loading = engine::Port<ContentLoading>::Get())
        loading->CancelLoading();
}

void GameplayManager::HaltFlowcharts()
{
    for (verdel::Flowchart* flowchart : engine::SceneManager::FindObjectsOfType<verdel::Flowchart>(true))
        flowchart->StopAllBlocks();
}

void GameplayManager::AbortPlaying(const std::string& message)
{
    SmartDebug::LogError("[GameplayManager.AbortPlaying] Aborting gameplay due to an issue. Reason: " +
                         message);
    RequestExit();
}

void GameplayManager::RestartEpisode()
{
    // Marked before RequestExit, which may carry out the exit at once.
    if (auto* restart = engine::Port<EpisodeRestart>::Get())
        restart->MarkReloadCurrentEpisode();
    Analytics::LogEvent("Restart_Episode_AfterStuck");
    RequestExit();
}

void GameplayManager::HideRestartCanvas()
{
    if (restartCanvasgroup)
        restartCanvasgroup->SetActive(false);
}

bool GameplayManager::ShowRestartOffer()
{
    // True only for the call that makes the offer visible, so CheckForEpisodeStuck reports each
    // showing once.
    if (!restartCanvasgroup || restartCanvasgroup->ActiveSelf())
        return false;
    restartCanvasgroup->SetActive(true);
    return true;
}

void GameplayManager::RequestExit(bool finish)
{
    auto* loading = engine::Port<ContentLoading>::Get();
    if (loading && loading->IsLoading())
    {
        // The exit waits until Update sees that loading is over. Requests merge and finish wins: a
        // plain exit followed by a finish becomes a finish, and a later plain exit does not undo
        // it.
        pendingExit_ = pendingExit_.value_or(false) || finish;
        return;
    }
    CarryOutExit(finish);
}

void GameplayManager::CarryOutExit(bool finish)
{
    // Cleared first, so Update does not carry out the same exit again in the next frame.
    pendingExit_.reset();
    auto* exit = engine::Port<GameplayExit>::Get();
    if (!exit)
        return;
    if (finish)
        exit->FinishGameplay();
    else
        exit->ExitGameplay();
}

void GameplayManager::EnterWardrobesModal()
{
    // The hint's timer is stopped and the stuck watch told of the wardrobe; ExitWardrobesModal
    // reverses both, so the two calls belong in pairs.
    if (auto* hint = engine::Port<TapHint>::Get())
        hint->StopTimer();
    stuck_.EnterWardrobe();
}

void GameplayManager::ExitWardrobesModal()
{
    if (auto* hint = engine::Port<TapHint>::Get())
        hint->StartTimer();
    stuck_.ExitWardrobe();
}

bool GameplayManager::CheckForEpisodeStuck()
{
    // The watch gets the current flowchart's last command id and the game time, with timeout and
    // totalTapBuffer as its limits. True is returned only if this call put the restart offer on
    // screen.
    verdel::Flowchart* watched = CurrentFlowchart();
    if (!watched || !stuck_.Check(watched->LastCommandId, engine::Time::GameTime(), timeout, totalTapBuffer))
        return false;
    // Reported only when the reader sees it: a scene without the offer, or one already showing, says nothing.
    if (!ShowRestartOffer())
        return false;
    const std::string storyId = story_ ? story_->Id : std::string();
    const std::string episodeId = episode_ ? episode_->Id : std::string();
    Analytics::LogResetPopUpEvent(storyId, episodeId, watched->LastCommandId);
    SmartDebug::Log("reset_popup at Story: " + storyId + " Episode: " + episodeId +
                    " LastCommandId: " + std::to_string(watched->LastCommandId));
    return true;
}

// Each frame: a few comparisons, nothing allocated, so a waiting line costs next to nothing.
void GameplayManager::Update()
{
    // Placed before the perFrameStopped_ test, so a waiting exit is still carried out after the
    // other per-frame work has stopped.
    if (pendingExit_)
    {
        auto* loading = engine::Port<ContentLoading>::Get();
        if (!loading || !loading->IsLoading())
            CarryOutExit(*pendingExit_);
    }
    if (perFrameStopped_)
        return;
    if (playing_)
    {
        autosave_.Tick(*this);
        auto* hint = engine::Port<TapHint>::Get();
        // While a wait is expected, as in a menu, the tap counter is reset each frame so that
        // those taps do not count towards being stuck afterwards.
        if (stuck_.IsSuspended(hint && hint->IsInMenu()))
            stuck_.ResetTapCounter();
        else
            CheckForEpisodeStuck();
    }
    WatchBackKey();
}

void GameplayManager::WatchBackKey()
{
    for (const engine::KeyEvent& event : engine::Input::KeyEvents())
    {
        // Acts on the release of the key; the press itself is skipped.
        if (event.key != engine::Key::Escape || event.down)
            continue;
        auto* modals = engine::Port<Modals>::Get();
        auto* loading = engine::Port<ContentLoading>::Get();
        auto* exit = engine::Port<GameplayExit>::Get();
        // A release during a modal, loading or an exit is dropped, not kept for later.
        if ((modals && modals->IsShowing()) || (loading && loading->IsLoading()) ||
            (exit && exit->IsExiting()))
            continue;
        // Stops the autosave, the stuck check and this watch from the next frame, and the return
        // drops the rest of this frame's events, so a second release cannot cause a second exit.
        perFrameStopped_ = true;
        // Called directly instead of through RequestExit, as loading has just been ruled out.
        CarryOutExit(false);
        return;
    }
}

} // namespace quillmere
