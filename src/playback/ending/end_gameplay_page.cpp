/*
 * Runs the end page from its appearance to the move to the next episode or home. Show fills in the
 * page and starts the countdown when a next episode exists; Update advances it and calls
 * LoadNextEpisode when the time is up. Two flags steer this: isActive_ lets the page act, and
 * isAutoPlaying_ keeps the countdown going. The next, share and home buttons end the countdown,
 * except that a press of next while offline just shows the popup. Leaving the page goes through
 * the exit loader.
 */
#include "playback/ending/end_gameplay_page.h"

#include "core/analytics/analytics.h"
#include "core/config/config.h"
#include "core/config/data_manager.h"
#include "core/connectivity/internet_connection.h"
#include "core/logging/smart_debug.h"
#include "core/util/canvas_group_extensions.h"
#include "engine/base/port.h"
#include "engine/base/time.h"
#include "engine/runtime/engine.h"
#include "playback/ending/exit_gameplay_loader.h"
#include "playback/ports/player_episodes.h"
#include "playback/ports/wallet.h"
#include "text/engine/ui_format.h"
#include "text/language/language_manager.h"

#include <algorithm>

namespace quillmere
{
namespace
{
std::string CurrentTitle(const LocalisedText& title)
{
    auto* language = LanguageManager::Instance();
    const std::string tag = language ? language->LanguageTag() : std::string();
    // The fallback below reads the first entry, so a title with no entries gives an empty string
    // instead.
    if (const std::string* text = title.Find(tag))
        return *text;
    // A title that lacks the reader's language shows its first one rather than nothing.
    return title.Empty() ? std::string() : title.At(0).second;
}

void SetText(const engine::Handle<I18NText>& label, const std::string& text)
{
    if (label)
        label->SetText(text);
}

void SetActive(const engine::Handle<engine::GameObject>& object, bool active)
{
    if (object)
        object->SetActive(active);
}
} // namespace

// A configured interval counts only when it is above zero; otherwise the scene's delay is used.
// Update divides by the result, so nextEpisodeDelay must be above zero as well.
float EndGameplayPage::AutoPlayInterval() const
{
    auto* data = DataManager::Instance();
    if (data && data->Config && data->Config->AutoplayInterval > 0)
        return data->Config->AutoplayInterval;
    return nextEpisodeDelay;
}

void EndGameplayPage::Show(ContentType contentType, std::optional<GameCurrency> reward, const Story* story,
                           const Episode* episode)
{
    isActive_ = true;
    Analytics::SetCurrentScreen("end-gameplay");
    contentType_ = contentType;
    // Kept as plain pointers, not copies: the story and its episodes must outlive the page's use
    // of them.
    story_ = story;
    episode_ = episode;
    nextEpisode_ = story ? story->GetNextEpisode(episode) : nullptr;
    isAutoPlaying_ = nextEpisode_ != nullptr;
    // Cleared first because an earlier Show may have left one on. At most one comes back on below,
    // and neither does when the next episode is already open to the reader.
    SetActive(AdPanel, false);
    SetActive(GemPanel, false);
    if (nextEpisode_)
    {
        SmartDebug::Log("[EndGameplayPage.Show] Starting autoplay.");
        // Real time, the same clock that Update reads and names when it asks for its next frame.
        autoPlayingStartTime_ = engine::Time::RealtimeSinceStartup();
        auto* episodes = engine::Port<PlayerEpisodes>::Get();
        auto* wallet = engine::Port<Wallet>::Get();
        const bool accessible = episodes && episodes->CanAccessEpisode(*story, *nextEpisode_);
        if (!accessible)
        {
            const auto& price = nextEpisode_->Price;
            // With a price of 30, a reader holding 30 gems sees the gem panel and one holding 29
            // the advert panel. A missing price, amount or wallet also leads to the advert.
            if (price && price->Amount && wallet && wallet->Gems() >= *price->Amount)
            {
                SetActive(GemPanel, true);
                SetText(playButtonGemPrice, std::to_string(*price->Amount));
            }
            else
                SetActive(AdPanel, true);
        }
        if (cancelButtonCanvasGroup)
            CanvasGroupExtensions::Show(*cancelButtonCanvasGroup);
    }
    else
    {
        SmartDebug::Log("[EndGameplayPage.Show] No available next episode, can't autoplay.");
        // Also hides the cancel button and fills the bar, which an earlier Show may have left
        // mid-countdown.
        CancelAutoPlay();
    }
    auto* wallet = engine::Port<Wallet>::Get();
    SetText(shareRewardText, "+" + std::to_string(wallet ? wallet->ReferralGemsReward() : 0));
    const bool storyDone = contentType == ContentType::Story;
    SetText(completeText, UiString(storyDone ? "Story Complete" : "Episode Complete",
                                   storyDone ? "Story Complete" : "Episode Complete"));
    if (storyDone)
        SetText(nextButtonText, UiString("Home", "Home"));
    else if (nextEpisode_)
        SetText(nextButtonText, CurrentTitle(nextEpisode_->Title));
    else
    {
        SmartDebug::LogError(
            "[EndGameplayPage.Show] Content type is set to Episode, but next episode can't be "
            "found (Story: " +
            (story ? story->Id : std::string()) + ", Episode: " + (episode ? episode->Id : std::string()) +
            ")");
        SetText(nextButtonText, UiString("Next Episode", "Next Episode"));
    }
    SetActive(nextEpisodeGroup, !storyDone);
    SetActive(upNextCaption, nextEpisode_ != nullptr);
    SetActive(countdownGroup, isAutoPlaying_);
    // The reward needs an amount and a connection; offline it stays hidden.
    const bool showReward = reward && reward->Amount && !InternetConnection::IsOfflineMode();
    SetActive(rewardGameObject, showReward);
    if (showReward)
        SetText(rewardText, "+" + std::to_string(*reward->Amount));
    if (canvasGroup)
        CanvasGroupExtensions::Show(*canvasGroup);
}

void EndGameplayPage::Update()
{
    if (!isActive_ || !isAutoPlaying_)
        return;
    const double elapsed = engine::Time::RealtimeSinceStartup() - autoPlayingStartTime_;
    // Clamped, since a late frame can pass the end. With an interval of 5, 2.5 seconds give 0.5,
    // and a minimum of 0.1 puts the bar's right anchor at 0.1 + 0.5 * 0.9 = 0.55.
    const float progress = std::clamp(float(elapsed / AutoPlayInterval()), 0.0f, 1.0f);
    if (autoplayImageTransform)
        autoplayImageTransform->SetAnchorMax(
            {minAutoplayImageProgress + progress * (1 - minAutoplayImageProgress),
             autoplayImageTransform->AnchorMax().y});
    if (progress >= 1)
        LoadNextEpisode();
    else
        engine::Engine::FrameDueAt(engine::Timeline::Real, autoPlayingStartTime_ + AutoPlayInterval());
}

void EndGameplayPage::LoadNextEpisode()
{
    SmartDebug::Log("[EndGameplayPage.LoadNextEpisode]");
    // Must come before the offline return: the page stays active there, and a countdown still
    // running would bring up the popup again on every update.
    CancelAutoPlay();
    if (InternetConnection::IsOfflineMode())
    {
        InternetConnection::ShowPopup();
        return;
    }
    if (exitLoader && story_ && nextEpisode_)
        exitLoader->LoadContent(story_, nextEpisode_);
    isActive_ = false;
}

void EndGameplayPage::CancelAutoPlay()
{
    SmartDebug::Log("[EndGameplayPage.CancelAutoplay]");
    isAutoPlaying_ = false;
    if (cancelButtonCanvasGroup)
        CanvasGroupExtensions::Hide(*cancelButtonCanvasGroup);
    // A full bar stands for no countdown.
    if (autoplayImageTransform)
        autoplayImageTransform->SetAnchorMax({1, autoplayImageTransform->AnchorMax().y});
}

engine::Tween EndGameplayPage::FadeOut(float duration)
{
    // Stops the countdown from starting an episode while the page fades. Without a canvas group
    // the caller gets an empty tween.
    CancelAutoPlay();
    return canvasGroup ? CanvasGroupExtensions::Hide(*canvasGroup, duration) : engine::Tween();
}

void EndGameplayPage::OnNextClicked()
{
    // Tested before isActive_, and leaves the page active so that the button can be pressed again
    // once there is a connection.
    if (InternetConnection::IsOfflineMode())
    {
        InternetConnection::ShowPopup();
        isActive_ = true;
        return;
    }
    if (!isActive_)
        return;
    // Lowered before anything loads, so a second press is ignored.
    isActive_ = false;
    SmartDebug::Log("[EndGameplayPage.OnNextClicked] isActive False");
    CancelAutoPlay();
    // LoadNextEpisode does not look at isActive_, so it still runs here. A finished story, or an
    // episode with nothing after it, goes home instead.
    if (contentType_ == ContentType::Episode && nextEpisode_)
        LoadNextEpisode();
    else if (exitLoader)
        exitLoader->StartGoHome();
}

void EndGameplayPage::OnShareClicked()
{
    SmartDebug::Log("[EndGameplayPage.OnShareClicked]");
    // Shares the story the exit loader holds, not the one given to Show.
    if (auto* episodes = engine::Port<PlayerEpisodes>::Get();
        episodes && exitLoader && exitLoader->GetStory())
        episodes->ShareStory(*exitLoader->GetStory());
    // Runs even if nothing was shared, so the next episode does not start while the reader is busy
    // sharing.
    CancelAutoPlay();
}

void EndGameplayPage::OnHomeButtonClicked()
{
    // Going home checks neither the connection nor isActive_, so this way out stays open offline.
    CancelAutoPlay();
    isActive_ = false;
    if (exitLoader)
        exitLoader->StartGoHome();
}

} // namespace quillmere
