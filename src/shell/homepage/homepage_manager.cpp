/*
 * Runs the homepage's start as one routine that opens the first page near its end. The steps are
 * awaited in order: a popup ad or interstitial, then a pending daily reward, then the choice
 * between a deep link, a recalled story and the plain homepage. The modal steps wait for the modal
 * manager's Closed event, so the page choice comes after them. Managers and ports are looked up
 * where they are needed and may be missing, in which case a step is skipped or falls back.
 */
#include "shell/homepage/homepage_manager.h"

#include "account/economy/iap_manager.h"
#include "account/player/player_info.h"
#include "core/analytics/analytics.h"
#include "core/app/app_manager.h"
#include "core/catalogue/index.h"
#include "core/config/data_manager.h"
#include "core/logging/smart_debug.h"
#include "core/ports/player_preferences_holder.h"
#include "core/preferences/player_preferences.h"
#include "engine/base/log.h"
#include "engine/base/port.h"
#include "engine/base/time.h"
#include "shell/homepage/poster_carousel.h"
#include "shell/homepage/story_navigation.h"
#include "shell/navigation/modal_manager.h"
#include "shell/navigation/page_manager.h"
#include "shell/ports/homepage_ads.h"

#include <cctype>
#include <fmt/format.h>
#include <memory>

namespace quillmere
{
namespace
{
PlayerPreferences* Preferences()
{
    auto* holder = engine::Port<PlayerPreferencesHolder>::Get();
    return holder ? holder->Preferences() : nullptr;
}

// Unset, empty and whitespace-only texts all count as blank: for a text of two spaces the loop
// finds no other character and the answer is true.
bool Blank(const std::optional<std::string>& text)
{
    if (!text)
        return true;
    // std::isspace is undefined for negative values, which a plain char can hold for a non-ASCII
    // byte; hence the unsigned char.
    for (unsigned char c : *text)
        if (!std::isspace(c))
            return false;
    return true;
}

void OpenHomepage()
{
    if (auto* pages = PageManager::Instance())
        pages->Open("homepage", false, {});
}

} // namespace

void HomepageManager::OnEnable()
{
    if (started_)
        return;
    // Set before the routine starts, so enabling the homepage again during the waits does not
    // begin a second start.
    started_ = true;
    StartRoutine(HomepageStart());
}

engine::Routine HomepageManager::HomepageStart()
{
    co_await engine::NextFrame{};
    SmartDebug::Log("[HomepageManager.Start]");
    auto* ads = engine::Port<HomepageAds>::Get();
    if (ads)
        ads->RemoveBanner();
    if (auto* carousel = posterCarousel.Get())
        carousel->Show(ads ? ads->HomepageBanners() : std::nullopt);
    co_await ProcessPopupAds();
    co_await ProcessDailyReward();
    auto* app = AppManager::Instance();
    if (app && app->IsDeepLinked())
    {
        // PerformDeepLink reads its targets from the app, so the link is consumed only afterwards.
        PerformDeepLink();
        app->ConsumeDeepLink();
    }
    else
        PerformRecall();
    // Taken after the popup, the reward and the page choice, so the time spent on those is not
    // counted as browsing.
    exploreTimeStart_ = float(engine::Time::RealtimeSinceStartup());
    if (auto* player = PlayerInfo::Instance())
        StartRoutine(player->GetContentOwnershipData({}));
    finishedStart_ = true;
}

engine::Routine HomepageManager::ProcessPopupAds()
{
    auto* ads = engine::Port<HomepageAds>::Get();
    // Without a document there are no popups and no interstitial.
    if (!ads)
        co_return;
    auto popups = ads->HomepagePopups();
    if (!popups || popups->empty())
        co_return;
    auto* preferences = Preferences();
    std::shared_ptr<const HouseAd> unseen;
    // Picks the first ad whose "ad-" preference is unset: with ids a and b and "ad-a" stored, b is
    // shown. Without preferences no ad counts as seen, so the first one present is taken.
    for (const auto& ad : *popups)
        if (ad && !(preferences && preferences->HasPref("ad-" + ad->Id)))
        {
            unseen = ad;
            break;
        }
    if (unseen)
    {
        // The flag is shared with the callback, so it stays valid for whichever side lasts longer.
        // Subscribing comes before the modal opens, so that its closing is not missed.
        auto closed = std::make_shared<bool>(false);
        engine::Subscription subscription;
        if (auto* modals = ModalManager::Instance())
            subscription = modals->Closed.Subscribe([closed](const Modal&) { *closed = true; });
        ShowPopupAd(*unseen);
        ads->DestroyAppOpenInterstitial();
        // Without a modal manager nothing would set the flag, and the wait would never end.
        if (subscription.Active())
            co_await engine::WaitUntil{[closed] { return *closed; }};
        co_return;
    }
    co_await ads->ShowAppOpenInterstitial();
}

void HomepageManager::ShowPopupAd(const HouseAd& ad)
{
    if (auto* modals = ModalManager::Instance())
        modals->Open("popupad", {ad.modalArgument});
    if (auto* preferences = Preferences())
        preferences->SetPref("ad-" + ad.Id, true, true);
}

engine::Routine HomepageManager::ProcessDailyReward()
{
    auto* data = DataManager::Instance();
    if (!data || Blank(data->DailyReward))
        co_return;
    // Cleared before the modal opens, so the same reward is not offered a second time.
    data->DailyReward.reset();
    auto* iap = IAPManager::Instance();
    std::int32_t amount = iap ? iap->DailyGemsReward : 0;
    auto closed = std::make_shared<bool>(false);
    engine::Subscription subscription;
    if (auto* modals = ModalManager::Instance())
    {
        subscription = modals->Closed.Subscribe([closed](const Modal&) { *closed = true; });
        modals->Open("dailyreward", {amount});
        co_await engine::WaitUntil{[closed] { return *closed; }};
    }
    // However the modal was closed, the wallet answer held back for the reward is applied now.
    if (auto* player = PlayerInfo::Instance(); player && player->HasDeferredInventoryResult())
        player->ProcessDeferredInventoryResult();
}

void HomepageManager::PerformDeepLink()
{
    auto* app = AppManager::Instance();
    if (!app)
    {
        OpenHomepage();
        return;
    }
    const std::string target = app->DeepLinkTarget().value_or(std::string());
    auto* pages = PageManager::Instance();
    if (target == "content")
    {
        if (!OpenContentPage(app->DeepLinkSecondaryTarget().value_or(std::string())))
            OpenHomepage();
    }
    else if (target == "referral" && pages)
        pages->Open("referrals", false, {});
    else if (target == "leaderboard" && pages)
        pages->Open("leaderboard", false, {});
    else
        OpenHomepage();
}

void HomepageManager::PerformRecall()
{
    auto* app = AppManager::Instance();
    // The story is opened as part of the condition: when that fails, the flow drops through to the
    // homepage.
    if (app && app->RecallState() == AppRecallState::ContentPage &&
        OpenContentPage(app->StoryId().value_or(std::string())))
        return;
    OpenHomepage();
}

bool HomepageManager::OpenContentPage(const std::string& id)
{
    auto* data = DataManager::Instance();
    if (data && data->Index)
        for (const Story& story : data->Index->Stories)
            if (story.Id == id)
            {
                // A story this build cannot show (not in the current language, say) counts as missing:
                // its page would open empty.
                if (!Index::IsValidStory(&story))
                    break;
                OpenStoryPage(story, false);
                return true;
            }
    SmartDebug::LogError("[HomepageManager.Start] Can't load story with ID '" + id + "' for recall flow.");
    return false;
}

void HomepageManager::OnDestroy()
{
    // A homepage that never opened its page was not browsed: there is no time to report.
    if (!finishedStart_)
        return;
    float elapsed = float(engine::Time::RealtimeSinceStartup()) - exploreTimeStart_;
    engine::Log::Info(fmt::format("time_explore:{}s", elapsed));
    Analytics::LogEvent("time_explore", AnalyticsBody{{"explore_time_seconds", elapsed}});
}

} // namespace quillmere
