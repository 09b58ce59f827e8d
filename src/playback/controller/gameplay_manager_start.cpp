// Loading chunks and starting play.
#include "core/analytics/analytics.h"
#include "core/catalogue/story.h"
#include "core/connectivity/internet_connection.h"
#include "core/logging/smart_debug.h"
#include "core/ports/current_language.h"
#include "core/ports/player_preferences_holder.h"
#include "core/preferences/player_preferences.h"
#include "engine/base/port.h"
#include "engine/media/audio_clip.h"
#include "flowchart/runtime/block.h"
#include "flowchart/runtime/flowchart.h"
#include "flowchart/runtime/signals.h"
#include "playback/controller/gameplay_manager.h"
#include "playback/controller/progress_resumer.h"
#include "playback/controller/return_point.h"
#include "playback/entities/gem_cost.h"
#include "playback/localisation/gameplay_language_manager.h"
#include "playback/localisation/story_localisation.h"
#include "playback/peers/inventory.h"
#include "playback/peers/story_music.h"
#include "playback/peers/wardrobe.h"
#include "playback/ports/adverts.h"

namespace quillmere
{
namespace
{
// Picks the gem costs out of one chunk's entities, in entity order. The cast yields null for an
// entity of another class, which is skipped. The pointers are borrowed: the list doesn't own what
// it points to.
std::vector<GemCost*> GemCosts(const DeserializationResult& result)
{
    std::vector<GemCost*> costs;
    for (TaggedEntity* entity : result.Entities)
        if (auto* cost = dynamic_cast<GemCost*>(entity))
            costs.push_back(cost);
    return costs;
}

// True when part occurs anywhere in text, not just as a whole name: "main1" is found in
// "intro_main1" and also in "main10".
bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}
} // namespace

// Called for the intro chunk only. The main chunk later reuses the localisation made here through
// localisation_, so an intro without localisation text leaves that handle unset and the main
// chunk's step is skipped. Without a language port the tag passed on is empty.
void GameplayManager::SetupLanguage(const std::string& localisationCsv, const DeserializationResult& result)
{
    auto* current = engine::Port<CurrentLanguage>::Get();
    const std::string language = current ? current->LanguageTag() : std::string();
    if (!localisationCsv.empty())
    {
        auto& localisation = engine::GameObject::Create("Localization").AddComponent<StoryLocalisation>();
        localisation_ = &localisation;
        localisation.SetLocalizationFromString(localisationCsv);
        localisation.SetActiveLanguage(language, result.DefaultLanguage, true);
    }
    auto* strings = GameplayLanguageManager::Instance();
    if (strings)
        strings->SetCurrentLanguageTag(language);
    std::vector<LanguageStrings*> found;
    for (TaggedEntity* entity : result.Entities)
        if (auto* texts = dynamic_cast<LanguageStrings*>(entity))
            found.push_back(texts);
    if (found.size() > 1)
        SmartDebug::LogError(
            "More than one instance of LanguageStrings, we only handle the first at this time, so "
            "there may be missing strings.");
    // Needs both an entity and the language manager. With several entities the first in the
    // chunk's order supplies the strings, and the error above is only a log entry, so loading
    // carries on.
    if (!found.empty() && strings)
        strings->Init(found.front()->Strings);
}

// Shared last step of both content loaders, run once the chunk has deserialized. It is the
// counterpart of the Collect call each loader makes before loading: actions deferred on linked
// objects run here, ahead of play. Offline, the gem costs are left uninitialised.
void GameplayManager::ApplyChunk(const DeserializationResult& result)
{
    linkedObjects_.RunDeferredActions();
    if (!InternetConnection::IsOfflineMode())
        InitGemCosts(GemCosts(result));
}

// Loads the first chunk and then either plays it or marks it finished. The parameters that must
// outlast a suspension are shared pointers or handles held by the routine itself; story and
// episode are kept as raw pointers, so the caller must keep both alive as long as this manager
// uses them.
engine::Routine GameplayManager::InitialiseIntroContent(const Story* story, const Episode* episode,
                                                        std::shared_ptr<StoryProgress> storyProgress,
                                                        std::shared_ptr<EpisodeAssets> assets,
                                                        engine::CancellationToken cancel, bool startPlaying,
                                                        engine::Progress<float> progress,
                                                        ErrorCallback errorCallback)
{
    story_ = story;
    episode_ = episode;
    // Kept in a member because the main chunk is loaded with the same overrides.
    if (!commandMappingOverrides.empty())
        overrides_ = CommandMapping::Parse(commandMappingOverrides);
    linkedObjects_.Collect();
    // The first chunk to bring gameplay info wins; a later chunk's info doesn't replace it.
    if (const auto& chunk = assets->ChunkInfo; !EpisodeGameplayInfo && chunk)
        EpisodeGameplayInfo = chunk->EpisodeGameplayInfo;
    // The loader fills this shared slot while the routine is suspended. An optional still empty
    // afterwards means that the chunk did not deserialize.
    auto result = std::make_shared<std::optional<DeserializationResult>>();
    co_await chunks_.Load(assets, overrides_, cancel, std::move(progress), result);
    // Tested before the result, so that a cancelled load ends quietly instead of being reported to
    // errorCallback as a failed one.
    if (cancel.IsCancellationRequested())
        co_return;
    const auto& deserialized = *result;
    if (!deserialized)
    {
        SmartDebug::LogError("[GameplayManager.InitialiseContent] Deserialization result was null.");
        if (errorCallback)
            errorCallback("Deserialization result was null.");
        co_return;
    }
    intro_ = deserialized->Flowchart;
    SetupLanguage(assets->Localization, *deserialized);
    ApplyChunk(*deserialized);
    if (startPlaying)
    {
        co_await StartPlaying(intro_, storyProgress, deserialized->InitialBlock);
        co_return;
    }
    SmartDebug::Log("Marking intro flowchart as finished.");
    // An unfinished intro counts as the current flowchart before play. Marking it finished lets
    // the main chunk's flowchart take that place.
    intro_->IsFinished = true;
}

// Runs for each chunk after the intro, and relies on state the intro load left behind: overrides_
// and localisation_. Each call points main_ at the newest chunk, even when play doesn't start in
// it.
engine::Routine GameplayManager::InitialiseMainContent(std::shared_ptr<EpisodeAssets> assets,
                                                       engine::CancellationToken cancel, bool startPlaying,
                                                       std::shared_ptr<StoryProgress> storyProgress,
                                                       engine::Progress<float> progress,
                                                       ErrorCallback errorCallback)
{
    linkedObjects_.Collect();
    if (const auto& chunk = assets->ChunkInfo; !EpisodeGameplayInfo && chunk)
        EpisodeGameplayInfo = chunk->EpisodeGameplayInfo;
    auto result = std::make_shared<std::optional<DeserializationResult>>();
    co_await chunks_.Load(assets, overrides_, cancel, std::move(progress), result);
    if (cancel.IsCancellationRequested())
    {
        SmartDebug::Log("[GameplayManager.InitialiseMainContent] Loading cancelled.");
        co_return;
    }
    const auto& deserialized = *result;
    if (!deserialized)
    {
        SmartDebug::LogError("[GameplayManager.InitialiseMainContent] Deserialization result was null.");
        if (errorCallback)
            errorCallback("Deserialization result was null.");
        co_return;
    }
    verdel::Flowchart& flowchart = *deserialized->Flowchart;
    main_ = &flowchart;
    if (localisation_)
        localisation_->ApplyToFlowchart(flowchart, deserialized->DefaultLanguage);
    ApplyChunk(*deserialized);

    // Set for whichever later chunk arrives, with the numbered flag on top. A flowchart named
    // "main1" sets this flag and the main1 flag; one named "main" sets this flag alone.
    IsFinishedLoadingMainChunk = true;
    SmartDebug::Log("result.Flowchart.GetName(): " + flowchart.GetName());
    if (Contains(flowchart.GetName(), "main1"))
        IsFinishedLoadingMain1Chunk = true;
    else if (Contains(flowchart.GetName(), "main2"))
        IsFinishedLoadingMain2Chunk = true;
    if (!startPlaying)
        co_return;

    // From here play starts directly in this chunk, so the variables of the other chunks are
    // dropped first. GetVariable asks the intro before the later flowchart, and a value left in
    // the intro would hide this chunk's own value for the same key.
    working_ = &flowchart;
    if (intro_)
        StoryVariables::DestroyAll(*intro_);
    if (isNewFlow)
        for (verdel::Flowchart* other : chunks_.Flowcharts())
            if (other != &flowchart && other->Owner().Name() != "GlobalVariables")
                StoryVariables::DestroyAll(*other);
    co_await StartPlaying(main_, storyProgress, deserialized->InitialBlock);
}

// Takes handles by value because it can suspend twice, for the advert and for the setup block, and
// the objects may be gone when it resumes. Hence the flowchart is tested again after each wait.
// The entry point is reached only once the setup block has reported its end.
engine::Routine GameplayManager::StartPlaying(engine::Handle<verdel::Flowchart> flowchart,
                                              std::shared_ptr<StoryProgress> storyProgress,
                                              engine::Handle<verdel::Block> initial)
{
    if (episode_ && episode_->HasAdMode(AdMode::Interstitial))
        if (auto* adverts = engine::Port<Adverts>::Get())
            co_await adverts->ShowContentInterstitial();
    if (!flowchart)
        co_return;
    verdel::Block* setup = flowchart->FindBlock("__InitialBlock");
    if (!setup)
    {
        SmartDebug::LogError("[GameplayManager.StartPlaying] The flowchart has no setup block.");
        co_return;
    }
    // Shared between the routine and the callback, so the flag stays valid whichever of them lives
    // longer. If the block finishes within ExecuteBlock, the flag is already true and the wait is
    // skipped.
    auto done = std::make_shared<bool>(false);
    flowchart->ExecuteBlock(setup, 0, [done] { *done = true; });
    if (!*done)
        co_await engine::WaitUntil{[done] { return *done; }};
    if (!flowchart)
        co_return;
    // Set before the entry point runs, so that blocks executed from there already find this
    // flowchart as the running one.
    running_ = flowchart;
    OnFlowchartInitialised(*flowchart, storyProgress.get(), initial.Get());
}

void GameplayManager::OnFlowchartInitialised(verdel::Flowchart& flowchart, StoryProgress* storyProgress,
                                             verdel::Block* initialBlock)
{
    SmartDebug::Log("[GameplayManager.OnFlowchartInitialised]");
    // Subscribed after the setup block has ended and before the first story block starts, so that
    // a story block which ends at once still reaches OnBlockEnd.
    blockEnd_ =
        verdel::BlockSignals::OnBlockEnd().Subscribe([this](verdel::Block& block) { OnBlockEnd(block); });
    UpdateEpisodeLoadingBar(0);
    // Must come before the entry point: GetAsset returns null while not playing, so LoadAudio
    // could not find a saved clip and blocks could not fetch assets.
    playing_ = true;
    FindAndExecuteEntryPoint(flowchart, storyProgress, initialBlock);
    if (episode_ && episode_->HasAdMode(AdMode::Banner))
    {
        SmartDebug::Log("[GameplayManager.OnFlowchartInitialised] Requesting banner ad.");
        if (auto* adverts = engine::Port<Adverts>::Get())
            adverts->RequestBanner();
    }
    Analytics::SetUserProperty("CurrentContentId", episode_ ? episode_->Id : std::string());
    Analytics::SetCurrentScreen("gameplay");
    SmartDebug::Log("[GameplayManager.OnFlowchartInitialised] Finished setting up gameplay.");
}

// Chooses between three ways in. A finished record gets a new playthrough id and then starts
// fresh; an unfinished one is resumed, and this returns early; no record, or one that can't be
// restored, starts fresh.
void GameplayManager::FindAndExecuteEntryPoint(verdel::Flowchart& flowchart, StoryProgress* storyProgress,
                                               verdel::Block* initialBlock)
{
    const std::string storyId = story_ ? story_->Id : std::string();
    const std::string episodeId = episode_ ? episode_->Id : std::string();
    Analytics::LogEvent("story_play", {{"StoryId", storyId}});
    SmartDebug::Log("Finding entry point.");
    if (EpisodeProgress* record = storyProgress ? storyProgress->Find(episodeId) : nullptr)
    {
        if (record->IsFinished)
        {
            SmartDebug::Log("This episode has been completed previously, restarting progress.");
            GenerateNewPlaythroughId();
            Analytics::LogEvent(
                "episode_replay",
                {{"ContentId", episodeId}, {"StoryId", storyId}, {"PlaythroughId", PlaythroughId}});
        }
        else if (TryResume(flowchart, *record))
        {
            AnalyticsBody body{{"ContentId", episodeId}, {"StoryId", storyId}};
            if (PlaythroughId.empty())
                SmartDebug::LogError(
                    "[GameplayManager.FindAndExecuteEntryPoint] No existing playthrough ID.");
            else
                body.emplace_back("PlaythroughId", PlaythroughId);
            Analytics::LogEvent("episode_continue", body);
            return;
        }
    }
    StartFresh(flowchart, storyProgress, initialBlock);
}

bool GameplayManager::TryResume(verdel::Flowchart& flowchart, EpisodeProgress& record)
{
    try
    {
        ProgressResumer(*this).LoadExistingProgress(flowchart, record);
        return true;
    }
    catch (const std::exception& error)
    {
        // Any record that cannot be restored starts the episode afresh; nothing of the failed attempt runs
        // on.
        SmartDebug::LogError(
            std::string("[GameplayManager.FindAndExecuteEntryPoint] Error when loading existing "
                        "progress, restarting. ") +
            error.what());
        // Undoes what a half-done restore may have set going, since StartFresh runs next on the
        // same flowchart. Leftover blocks would run beside the initial block, and stale pending
        // returns or background blocks would end up in later saves.
        flowchart.StopAllBlocks();
        callStack_.Clear();
        background_.Clear();
        return false;
    }
}

void GameplayManager::StartFresh(verdel::Flowchart& flowchart, StoryProgress* storyProgress,
                                 verdel::Block* initialBlock)
{
    const std::string storyId = story_ ? story_->Id : std::string();
    const std::string episodeId = episode_ ? episode_->Id : std::string();
    // A replay arrives here with its new id already set, so it logs episode_replay but not
    // episode_start. With episodes A and B, a first start of A logs episode_start and story_start,
    // while B logs only episode_start.
    if (PlaythroughId.empty())
    {
        SmartDebug::Log("Starting episode from beginning.");
        GenerateNewPlaythroughId();
        Analytics::LogEvent(
            "episode_start",
            {{"ContentId", episodeId}, {"StoryId", storyId}, {"PlaythroughId", PlaythroughId}});
        if (story_ && !story_->Episodes.empty() && story_->Episodes.front().Id == episodeId)
            Analytics::LogEvent("story_start", {{"StoryId", storyId}});
    }
    // Carries the variables saved in the previous episode into this one. This has to precede
    // InitStoryState and the initial block, which work on the same flowchart. A failure is logged
    // and the episode starts anyway.
    if (const Episode* previous = story_ ? story_->GetPreviousEpisode(episode_) : nullptr)
        if (EpisodeProgress* record = storyProgress ? storyProgress->Find(previous->Id) : nullptr)
        {
            SmartDebug::Log("Found previous episode ('" + previous->Id + "') progress, loading variables.");
            try
            {
                StoryVariables::LoadSaved(flowchart, record->Variables);
            }
            catch (const std::exception& error)
            {
                SmartDebug::LogError(std::string("[GameplayManager.FindAndExecuteEntryPoint] ") +
                                     error.what());
            }
        }
    InitStoryState(flowchart);
    flowchart.ExecuteBlock(initialBlock, 0, {});
    LoadAudio(nullptr);
}

void GameplayManager::InitStoryState(verdel::Flowchart& flowchart)
{
    if (auto* inventory = engine::Port<Inventory>::Get())
        inventory->Init(flowchart);
    if (auto* wardrobe = engine::Port<Wardrobe>::Get())
        wardrobe->Init(flowchart);
}

// Null progress, as on a fresh start, sets the volumes and plays nothing. Both preferences count
// as on when no preferences are available.
void GameplayManager::LoadAudio(const EpisodeProgress* progress)
{
    bool voiceover = true;
    bool music = true;
    if (auto* holder = engine::Port<PlayerPreferencesHolder>::Get())
        if (PlayerPreferences* preferences = holder->Preferences())
        {
            voiceover = preferences->GetPref<bool>("voiceover", true);
            music = preferences->GetPref<bool>("music", true);
        }
    auto* player = engine::Port<StoryMusic>::Get();
    if (!player)
        return;
    player->SetMusicVolume(music ? 1.0f : 0.0f);
    player->SetSoundVolume(voiceover ? 1.0f : 0.0f);
    if (!progress || !progress->AudioPlaying || progress->AudioPlaying->empty())
        return;
    // Music switched off still starts the clip, at volume 0: with the preference false, both
    // SetMusicVolume and PlayMusic receive 0. A tag without an asset plays nothing.
    if (auto clip = GetAsset<engine::AudioClip>(*progress->AudioPlaying))
        player->PlayMusic(std::move(clip), true, music ? 1.0f : 0.0f, 0.0f, 1.0f);
}

} // namespace quillmere
