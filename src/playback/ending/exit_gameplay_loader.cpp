/*
 * Takes the reader out of gameplay in coroutines that begin at one of two doors. ExitGameplay
 * saves progress and goes to the story's page; FinishGameplay records the end of the episode,
 * offers the vote and then shows the end page. Both copy the story and episode from the
 * GameplayManager, set isExiting_ so that leaving starts once, wait for a running save, and fade
 * out before the asset bundles are unloaded. LoadContent starts another episode, directly if it is
 * owned and otherwise by way of AttemptPlay and Purchase. The root object stays alive through all
 * of this and is destroyed as the last step of a completed path.
 */
#include "playback/ending/exit_gameplay_loader.h"

#include "core/analytics/mix_panel_manager.h"
#include "core/app/app_manager.h"
#include "core/catalogue/story.h"
#include "core/connectivity/internet_connection.h"
#include "core/logging/smart_debug.h"
#include "core/sharing/pasteling.h"
#include "core/util/canvas_group_extensions.h"
#include "engine/base/port.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "flowchart/episode/asset_bundle_manager.h"
#include "flowchart/runtime/dialog/dialog_input.h"
#include "playback/controller/gameplay_manager.h"
#include "playback/ending/end_gameplay_page.h"
#include "playback/peers/tap_hint.h"
#include "playback/ports/adverts.h"
#include "playback/ports/content_loading.h"
#include "playback/ports/content_store.h"
#include "playback/ports/exit_screens.h"
#include "playback/ports/player_episodes.h"
#include "playback/ports/progress_store.h"
#include "playback/ports/wallet.h"
#include "playback/wardrobe/wardrobe_dialog.h"
#include "text/language/language_manager.h"
#include "text/ports/loading_overlay.h"

#include <memory>

namespace quillmere
{
namespace
{
const float FadeSeconds = 0.75f;
// The backend's unlock should answer well within this; longer, the overlay reports it.
const double UnlockOverlaySeconds = 30;

// Play ends here whatever was open: the wardrobe's hold on story input and the waiting choice's in-menu
// mark are process-wide and would otherwise outlive the playthrough.
void ReleaseStoryInput()
{
    if (auto* wardrobe = WardrobeDialog::Instance())
        wardrobe->CloseForExit();
    verdel::DialogInput::SetIgnoreAllInput(false);
    if (auto* hint = engine::Port<TapHint>::Get())
        hint->SetNotInMenuCommand();
}
} // namespace

void ExitGameplayLoader::Awake()
{
    instance_ = this;
    engine::Port<GameplayExit>::Connect(this);
}

void ExitGameplayLoader::OnDestroy()
{
    engine::Port<GameplayExit>::Disconnect(this);
}

// Polls until the manager, the port, the story and the episode are all there to give an answer.
// The answer is taken before the end is recorded, because afterwards a first finish could look
// like a repeat and lose its reward.
void ExitGameplayLoader::Update()
{
    // Tests whether the optional holds a value, not whether that value is true: a stored false
    // ends the polling as well.
    if (finishedBefore_ || isExiting_)
        return;
    GameplayManager* manager = GameplayManager::Instance();
    auto* episodes = engine::Port<PlayerEpisodes>::Get();
    if (manager && episodes && manager->GetStory() && manager->GetEpisode() && !manager->IsEndRecorded())
        finishedBefore_ = episodes->IsFinishedEpisode(*manager->GetStory(), *manager->GetEpisode());
}

void ExitGameplayLoader::CopyPlaythrough()
{
    // Without a manager the pointers copied earlier stay, so Finish can call this again even if
    // the manager has gone in the meantime.
    if (GameplayManager* manager = GameplayManager::Instance())
    {
        story_ = manager->GetStory();
        episode_ = manager->GetEpisode();
    }
}

// Climbs parent by parent; a loader without a parent is its own root.
engine::GameObject& ExitGameplayLoader::Root() const
{
    engine::GameObject* root = &Owner();
    while (root->Parent())
        root = root->Parent();
    return *root;
}

void ExitGameplayLoader::BeginLeaving()
{
    // The whole canvas is kept: the loader's fader and end page draw only under it.
    engine::SceneManager::DontDestroyOnLoad(Root());
    // Set once and not cleared: both entry points now return early and Update stops asking, so
    // finishedBefore_ keeps whatever it holds at this moment.
    isExiting_ = true;
    ReleaseStoryInput();
}

void ExitGameplayLoader::ExitGameplay()
{
    if (isExiting_)
        return;
    if (auto* loading = engine::Port<ContentLoading>::Get(); loading && loading->IsLoading())
    {
        // The controller carries the exit out once loading ends.
        if (GameplayManager* manager = GameplayManager::Instance())
            manager->RequestExit();
        // isExiting_ is still false here, so a later call to ExitGameplay is not turned away by
        // the guard above.
        return;
    }
    if (GameplayManager* manager = GameplayManager::Instance())
        manager->ResetTapCounter();
    BeginLeaving();
    StartRoutine(Exit());
}

engine::Routine ExitGameplayLoader::WaitForSaving()
{
    // The manager is looked up anew at each check, as it may be destroyed during the wait. A
    // missing manager counts as having nothing left to save; otherwise the wait would not end.
    co_await engine::WaitUntil{[]
                               {
                                   GameplayManager* manager = GameplayManager::Instance();
                                   return !manager || !manager->IsSavingProgress();
                               }};
}

engine::Routine ExitGameplayLoader::Exit()
{
    GameplayManager* manager = GameplayManager::Instance();
    // Read before EndGameplay, so that it tells how play stood when the exit began. It decides
    // below whether there is progress to save.
    const bool wasPlaying = manager && manager->IsPlaying();
    if (manager)
        manager->EndGameplay();
    CopyPlaythrough();
    co_await WaitForSaving();
    // The pointer from before the wait may no longer be valid, so it is fetched again.
    manager = GameplayManager::Instance();
    auto* store = engine::Port<ProgressStore>::Get();
    if (wasPlaying && manager && store && story_ && episode_)
    {
        // The store may ask for the record later than this call. The handle turns empty if the
        // manager is destroyed by then, and the callback answers with no record instead of using a
        // dead object.
        engine::Handle<GameplayManager> source(manager);
        co_await store->SaveProgressAsync(*story_, *episode_, [source]() -> std::optional<EpisodeProgress>
                                          { return source ? source->CaptureRecord() : std::nullopt; });
    }
    co_await DisposeOfGameplay();
    co_await GoHome();
}

// Blocks taps as soon as the fade begins, so that none reaches the story behind the half-clear
// fader. Unloading follows the full fade time; done earlier, pictures taken from the bundles could
// vanish in plain view.
engine::Routine ExitGameplayLoader::DisposeOfGameplay()
{
    if (fadeGroup)
    {
        fadeGroup->SetBlocksRaycasts(true);
        fadeGroup->SetInteractable(true);
        CanvasGroupExtensions::Show(*fadeGroup, FadeSeconds, true);
    }
    co_await engine::WaitSeconds{FadeSeconds};
    AssetBundleManager::UnloadAllAssetBundles();
}

void ExitGameplayLoader::FinishGameplay()
{
    if (isExiting_)
        return;
    CopyPlaythrough();
    GameplayManager* manager = GameplayManager::Instance();
    // Read now when the reader's finish was never looked at (the end is recorded below at the latest).
    if (!finishedBefore_ && manager && !manager->IsEndRecorded())
        Update();
    // The flag lives on the manager and keeps the end of one playthrough from being recorded
    // twice.
    if (manager && !manager->HasSentFinishedEpisodeNotice)
    {
        manager->RecordEndOfEpisode();
        manager->HasSentFinishedEpisodeNotice = true;
    }
    if (manager)
    {
        manager->EndGameplay();
        manager->HaltFlowcharts();
    }
    BeginLeaving();
    // Saved before the vote opens, so the recall state already names this story's page, with no
    // episode, if the app is closed while the popup is up.
    if (auto* app = AppManager::Instance(); app && story_)
    {
        app->SetRecallState(AppRecallState::ContentPage);
        app->SetStoryId(story_->Id);
        app->SetEpisodeId(std::nullopt);
        app->SavePrefs();
    }
    for (auto& group : fadeBeforeVoting)
        if (group)
            CanvasGroupExtensions::Hide(*group, 0.4f);
    // The popup may call back after the loader has been destroyed; the handle is then empty and
    // nothing is started.
    engine::Handle<ExitGameplayLoader> self(this);
    auto finished = [self]
    {
        if (self)
            self->StartRoutine(self->Finish());
    };
    // Without the screens port or a known playthrough there is no vote, and the finish starts
    // straight away.
    if (auto* screens = engine::Port<ExitScreens>::Get(); screens && story_ && episode_)
        screens->ShowVotingPopup(*story_, *episode_, finished);
    else
        finished();
    // Does not depend on how the vote turns out: it follows as soon as the call above returns.
    if (story_ && episode_)
        DeleteEpisodeBundles(*story_, *episode_);
}

engine::Routine ExitGameplayLoader::Finish()
{
    CopyPlaythrough();
    co_await WaitForSaving();
    co_await DisposeOfGameplay();
    if (!endGameplayPage || !story_ || !episode_)
        co_return;
    const auto type = story_->IsFinalEpisode(episode_) ? EndGameplayPage::ContentType::Story
                                                       : EndGameplayPage::ContentType::Episode;
    std::optional<GameCurrency> reward;
    // Comparing the optional with false leaves the unknown case out: a stored false passes on
    // episode_->Reward, while true and empty both leave the reward unset. A repeat, or a finish
    // that could not be looked up, therefore shows no reward.
    if (finishedBefore_ == false)
        reward = episode_->Reward;
    endGameplayPage->Show(type, reward, story_, episode_);
}

void ExitGameplayLoader::DeleteEpisodeBundles(const Story& story, const Episode& episode)
{
    // The closing "/" keeps episode "E1" from taking the content of "E10" with it.
    if (auto* content = engine::Port<ContentStore>::Get())
        content->DeleteItems("content/" + story.Id + "/" + episode.Id + "/");
}

void ExitGameplayLoader::Unload()
{
    if (endGameplayPage && endGameplayPage->IsShowing())
        endGameplayPage->FadeOut(0.5f);
}

engine::Routine ExitGameplayLoader::GoHome()
{
    Unload();
    if (auto* episodes = engine::Port<PlayerEpisodes>::Get())
        episodes->RefreshStatistics();
    // If the scene is not registered, loading is skipped and the story page is tried in the scene
    // that is open.
    if (engine::SceneManager::IsRegistered(exitSceneName))
    {
        auto load = engine::SceneManager::LoadSceneAsync(exitSceneName);
        co_await engine::WaitUntil{[load] { return !load || load->IsDone(); }};
    }
    auto* screens = engine::Port<ExitScreens>::Get();
    // Has to follow the scene load, since the page may belong to the scene just loaded.
    if (!screens || !story_ || !screens->OpenStoryPage(*story_))
    {
        SmartDebug::LogError("Can't find homepage manager.");
        co_return;
    }
    // The page is there to be tapped as soon as the fader starts to go.
    if (fadeGroup)
        CanvasGroupExtensions::Hide(*fadeGroup, FadeSeconds);
    // Lasts as long as the fade above. The fader is a child of the root, so destroying the root
    // sooner would cut the fade short.
    co_await engine::WaitSeconds{FadeSeconds};
    engine::GameObject::Destroy(Root());
}

void ExitGameplayLoader::LoadContent(const Story* story, const Episode* episode)
{
    StartRoutine(PerformLoadContent(story, episode));
}

engine::Routine ExitGameplayLoader::PerformLoadContent(const Story* story, const Episode* episode)
{
    auto* episodes = engine::Port<PlayerEpisodes>::Get();
    // A missing port counts as not owned, which sends the episode through AttemptPlay rather than
    // starting it unchecked.
    if (!episodes || !episodes->OwnsEpisode(*story, *episode))
    {
        AttemptPlay(story, episode);
        co_return;
    }
    // The page goes first, down to the opaque fader behind it, and then the fader itself. Faded
    // together, both would be half clear at once.
    if (endGameplayPage && endGameplayPage->IsShowing())
        co_await endGameplayPage->FadeOut(0.5f);
    if (fadeGroup)
        CanvasGroupExtensions::Hide(*fadeGroup, FadeSeconds, true);
    co_await engine::WaitSeconds{FadeSeconds};
    Play(story, episode);
    engine::GameObject::Destroy(Root());
}

// Neither pointer may be null, as both are dereferenced without a test.
void ExitGameplayLoader::Play(const Story* story, const Episode* episode)
{
    SmartDebug::Log("Begin play content.");
    if (auto* mixPanel = MixPanelManager::Instance())
    {
        auto* language = LanguageManager::Instance();
        const std::string* title = language ? story->Title.Find(language->LanguageTag()) : nullptr;
        // A title the current language lacks is sent empty.
        AnalyticsBody body{{"Story", title ? *title : std::string()}, {" Episode: ", episode->Id}};
        mixPanel->SendEventWithArgs_OnClick("Story_Played", body);
    }
    if (auto* loading = engine::Port<ContentLoading>::Get())
        loading->BeginLoad(*story, *episode);
}

void ExitGameplayLoader::AttemptPlay(const Story* story, const Episode* episode)
{
    if (InternetConnection::IsOfflineMode())
    {
        InternetConnection::ShowPopup();
        return;
    }
    StartRoutine(Purchase(story, episode));
}

// Unlocks the episode in one of three ways, free, by gems or by watching an advert, and plays it
// once ownership is confirmed. The offline test is made here too, because this routine can be
// started without AttemptPlay.
engine::Routine ExitGameplayLoader::Purchase(const Story* story, const Episode* episode)
{
    if (InternetConnection::IsOfflineMode())
    {
        InternetConnection::ShowPopup();
        co_return;
    }
    bool isSponsored = false;
    auto* wallet = engine::Port<Wallet>::Get();
    // With a price of 30, a reader holding 45 gems skips the advert and one holding 20 is sent to
    // it. An episode without a price or an amount does not count as payable by gems, so unless it
    // is marked free it takes the advert as well.
    const bool byGems =
        episode->Price && episode->Price->Amount && wallet && wallet->Gems() >= *episode->Price->Amount;
    if (!episode->IsFree && !byGems)
    {
        if (auto* mixPanel = MixPanelManager::Instance())
            mixPanel->SendEvent_OnClick("Sponsored_ad");
        // Shared with the callbacks so that it outlives whichever side ends first. Empty means the
        // video is still running, true that it was completed, false that it was not.
        auto outcome = std::make_shared<std::optional<bool>>();
        auto* adverts = engine::Port<Adverts>::Get();
        if (adverts)
        {
            adverts->ShowRewardBasedVideoWithNoReward([outcome] { *outcome = true; },
                                                      [outcome] { *outcome = false; });
            co_await engine::WaitUntil{[outcome] { return outcome->has_value(); }};
        }
        // Having no advert service ends the same way as a failed video: a message, and no unlock.
        if (!adverts || !outcome->value_or(false))
        {
            Pasteling::SetText("Please try later.{0}", "");
            co_return;
        }
        isSponsored = true;
    }
    SmartDebug::Log("Purchase content.");
    auto* overlay = engine::Port<LoadingOverlay>::Get();
    if (overlay)
        overlay->Show(UnlockOverlaySeconds);
    auto unlocked = std::make_shared<std::optional<bool>>();
    if (auto* content = engine::Port<ContentStore>::Get())
        co_await content->PurchaseContent(
            *story, *episode, isSponsored, [unlocked] { *unlocked = true; },
            [unlocked] { *unlocked = false; });
    // An unlock that ended without saying how is a failure: the overlay must not stay up over the page.
    if (auto* shown = engine::Port<LoadingOverlay>::Get())
        shown->Hide();
    // Stays empty when there is no content store, which counts as a failed unlock.
    if (unlocked->value_or(false))
    {
        auto* episodes = engine::Port<PlayerEpisodes>::Get();
        // The store's success is not enough by itself: play starts when the player's own record
        // also shows the episode as owned.
        if (episodes && episodes->OwnsEpisode(*story, *episode))
        {
            Play(story, episode);
            engine::GameObject::Destroy(Root());
        }
    }
}

} // namespace quillmere
