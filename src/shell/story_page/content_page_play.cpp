/*
 * Carries a tap on play through to loading the episode: the previous episode must be finished,
 * then an owned episode loads at once, while any other, when online, goes through a purchase
 * routine that may show a rewarded advert first. isPlayButtonClicked_ spans the whole attempt, so
 * a second tap does nothing until the first has ended. The page may close or change story during a
 * wait, hence the checks on the page handle and the story pointer. The remaining routines grant
 * earlier episodes the reader lacks and rebuild the page after a progress reset.
 */
#include "core/analytics/analytics_body.h"
#include "core/analytics/mix_panel_manager.h"
#include "core/catalogue/story.h"
#include "core/connectivity/internet_connection.h"
#include "core/logging/smart_debug.h"
#include "core/sharing/pasteling.h"
#include "engine/base/port.h"
#include "shell/navigation/modal_manager.h"
#include "shell/overlays/loading_overlay_manager.h"
#include "shell/story_page/content_page.h"
#include "shell/story_page/story_page_services.h"
#include "shell/story_page/story_texts.h"
#include "text/engine/ui_format.h"

#include <algorithm>

namespace quillmere
{

namespace
{
// Ends a play attempt however its routine leaves: the overlay down and the page ready for the next tap.
class AttemptEnd
{
public:
    explicit AttemptEnd(std::function<void()> end) : end_(std::move(end)) {}
    AttemptEnd(const AttemptEnd&) = delete;
    AttemptEnd& operator=(const AttemptEnd&) = delete;
    ~AttemptEnd() { end_(); }

private:
    std::function<void()> end_;
};
} // namespace

void ContentPage::OnPlayButtonClicked()
{
    if (const Episode* episode = CurrentEpisode())
        OnPlayClicked(*episode);
}

void ContentPage::OnPlayClicked(const Episode& episode)
{
    if (!story_)
        return;
    auto* services = Services();
    const Episode* previous = story_->GetPreviousEpisode(&episode);
    // Without services nothing counts as finished, so every episode that has a previous one is
    // refused here, before a purchase can begin.
    if (previous && (!services || !services->IsFinishedEpisode(*previous)))
    {
        Pasteling::ShowCopiedIdToast(UiString(
            "__FinishPreviousEpisode", "Can't play this episode, Please finish the previous episode."));
        SmartDebug::Log("Can't play this episode because the previous episode hasn't been finished.");
        return;
    }
    AttemptPlay(episode);
}

void ContentPage::AttemptPlay(const Episode& episode)
{
    auto* services = Services();
    if (!story_ || !services || isPlayButtonClicked_)
        return;
    // Set before the branches; Play, the offline branch and the purchase's AttemptEnd each clear
    // it, and a path that did not would leave the button dead.
    isPlayButtonClicked_ = true;
    if (services->OwnsEpisode(*story_, episode))
        Play(episode);
    else if (InternetConnection::IsOfflineMode())
    {
        isPlayButtonClicked_ = false;
        InternetConnection::ShowPopup();
    }
    else
        StartRoutine(Purchase(story_, &episode));
}

engine::Routine ContentPage::Purchase(const Story* story, const Episode* episode)
{
    engine::Handle<ContentPage> self(this);
    // Declared before the guard because the guard's action reads it by reference: locals are
    // destroyed in reverse order, so the flag outlives the guard.
    bool overlay = false;
    AttemptEnd end(
        [self, &overlay]
        {
            if (overlay)
                LoadingOverlayManager::Hide();
            if (self)
                self->isPlayButtonClicked_ = false;
        });
    auto* services = Services();
    if (!services)
        co_return;
    bool sponsored = false;
    // A priced episode the reader cannot pay for is unlocked by an advert; a free one skips this
    // and still goes to PurchaseContent, with sponsored false.
    if (!episode->IsFree && !HasEnoughGems(*episode))
    {
        // Shared with the callback, so an answer that comes after this routine's frame is gone
        // still has somewhere to write.
        auto rewarded = std::make_shared<bool>(false);
        co_await services->ShowRewardedAdvert(
            [rewarded] { *rewarded = true; },
            [] { Pasteling::ShowCopiedIdToast(UiString("__PleaseTryLater", "Please try later.")); });
        if (auto* mixpanel = MixPanelManager::Instance())
            mixpanel->SendEvent_OnClick("Sponsored_ad");
        if (!*rewarded)
            co_return;
        sponsored = true;
    }
    SmartDebug::Log("Purchase content.");
    LoadingOverlayManager::Show(OverlaySeconds);
    overlay = true;
    services = Services();
    if (!services)
        co_return;
    // The success notice follows the refreshed list of owned episodes, which can arrive after the unlock
    // itself has ended: then the notice plays the episode.
    struct Attempt
    {
        bool ended = false;
        bool succeeded = false;
    };
    auto attempt = std::make_shared<Attempt>();
    auto succeeded = [attempt, self, story, episode]
    {
        attempt->succeeded = true;
        if (attempt->ended && self)
            self->PlayIfAccessible(story, *episode);
    };
    // Success during the wait is only recorded, then acted on below once the overlay is down;
    // success after the wait finds ended set and plays from the callback. Each success is thus
    // handled in one place, not both.
    co_await services->PurchaseContent(*story, *episode, sponsored, std::move(succeeded), [] {});
    attempt->ended = true;
    LoadingOverlayManager::Hide();
    // Cleared so that AttemptEnd does not call Hide again, which could take down an overlay shown
    // since.
    overlay = false;
    if (attempt->succeeded && self)
        self->PlayIfAccessible(story, *episode);
}

// The pointer comparison drops the result if the page has moved to another story during the
// purchase.
void ContentPage::PlayIfAccessible(const Story* story, const Episode& episode)
{
    auto* services = Services();
    // A free episode is not sold, so the backend records no ownership of it: access is what counts.
    if (services && story_ == story && services->CanAccessEpisode(*story, episode))
        Play(episode);
}

// Needs story_ to be set, which both callers check first.
void ContentPage::Play(const Episode& episode)
{
    SmartDebug::Log("Begin play content.");
    if (auto* mixpanel = MixPanelManager::Instance())
    {
        AnalyticsBody body{{"Story", StoryTitleOrId(*story_, CurrentLanguageTag())},
                           {" Episode: ", episode.Id}};
        mixpanel->SendEventWithArgs_OnClick("Story_Played", body);
    }
    if (auto* services = Services())
        services->BeginLoad(*story_, episode);
    isPlayButtonClicked_ = false;
}

engine::Routine ContentPage::GiveOwnerShipToAllPreviousEpisodes(const Story* story, const Episode* current)
{
    auto* services = Services();
    auto accessible = GetEpisodesOwnership();
    if (!services || accessible.empty())
        co_return;
    // Only an episode the reader paid for vouches for those before it: a free episode later in the story
    // must not hand out the priced ones before it.
    const auto paid = std::find_if(accessible.rbegin(), accessible.rend(),
                                   [](const Episode* episode) { return !episode->IsFree; });
    const int last = paid == accessible.rend() ? -1 : story->GetEpisodeIndex(*paid);
    // The bound itself is left out of the loop. With a paid episode at index 4 and the current one
    // at 2, indices 0 to 3 are checked; with none paid, only 0 and 1.
    const int bound = std::max(last, story->GetEpisodeIndex(current));
    std::vector<std::string> ids;
    const std::string tag = CurrentLanguageTag();
    for (int i = 0; i < bound; ++i)
    {
        const Episode& episode = story->Episodes[std::size_t(i)];
        if (!services->CanAccessEpisode(*story, episode))
        {
            ids.push_back(episode.Id);
            SmartDebug::Log("[ContentPage].GiveOwnerShipToAllPreviousEpisodes Add " + episode.Id + " " +
                            EpisodeTitle(episode, tag));
        }
    }
    if (ids.empty())
        co_return;
    // A refused grant would be asked again by every rebuild: once per opening is enough.
    repairAsked_ = true;
    co_await services->PurchaseMultipleContents(
        std::move(ids),
        []
        {
            // Looked up when the reply comes, not captured, since the page may have closed before
            // the grant arrives.
            if (auto* now = engine::Port<StoryPageServices>::Get())
                now->OwnContentUpdated.Raise();
            SmartDebug::Log("[ContentPage].GiveOwnerShipToAllPreviousEpisodes finish");
        },
        []
        {
            Pasteling::ShowCopiedIdToast(UiString("__PleaseRefreshPage", "Please refresh the page."));
            SmartDebug::Log("[ContentPage].GiveOwnerShipToAllPreviousEpisodes error finish");
        });
}

void ContentPage::OnRestartEpisodeClicked()
{
    SmartDebug::Log("OnRestartEpisodeClicked");
    if (story_ && CurrentEpisode())
        StartRoutine(RestartEpisode(story_, CurrentEpisode()));
    if (auto* modals = ModalManager::Instance())
        modals->Close();
}

engine::Routine ContentPage::RestartEpisode(const Story* story, const Episode* episode)
{
    // The reset is awaited so that the rebuild reads the new progress, and a page closed meanwhile
    // is not rebuilt.
    if (auto* services = Services())
        co_await services->ResetStoryProgress(*story, *episode);
    if (IsActiveAndEnabled())
        Rebuild();
}

void ContentPage::OnRestartStoryClicked()
{
    SmartDebug::Log("OnRestartStoryClicked");
    if (auto* services = Services(); services && story_)
        services->ResetStoryProgress(*story_);
    if (auto* modals = ModalManager::Instance())
        modals->Close();
    // This reset returns nothing to wait for, so the rebuild follows at once.
    if (IsActiveAndEnabled())
        Rebuild();
}

} // namespace quillmere
