/*
 * Puts one ad provider behind a facade that checks switches, waits for closes and hands out
 * rewards. Start runs a routine that builds the provider, waits for the configuration and the ads
 * document, and then initialises it; until that succeeds, requests and shows are turned away by
 * Open. Shows are routines that suspend until the provider reports the close. Rewarded shows each
 * carry a RewardedCall, shared by the waiting routine and the close handler, which rewards the
 * player, runs the matching callback and requests the next video.
 */
#include "ads/facade/ads_manager.h"

#include "account/player/player_info.h"
#include "ads/adapters/iron_source_ad_provider.h"
#include "ads/house/ads_info.h"
#include "core/config/data_manager.h"
#include "core/connectivity/internet_connection.h"
#include "core/logging/smart_debug.h"
#include "core/settings/settings.h"
#include "engine/base/log.h"
#include "engine/base/port.h"
#include "engine/reflect/json_value.h"
#include "platform/ad_mediation.h"
#include "platform/backend/backend_client.h"
#include "platform/platform.h"

namespace quillmere
{
namespace
{
AdSettings& HeldSettings()
{
    // Built on first use, so settings can be stored before an AdsManager exists.
    static AdSettings settings;
    return settings;
}

void Call(const AdsManager::Callback& callback)
{
    // Callbacks are optional: ShowRewardBasedVideo with only a reward kind passes two empty ones.
    if (callback)
        callback();
}

void RefreshWallet()
{
    if (auto* player = PlayerInfo::Instance())
        player->GetInventory(false, {});
}
} // namespace

// One rewarded show: its reward, its two callbacks and whether its video has closed.
struct AdsManager::RewardedCall
{
    bool withReward = true;
    std::string rewardType;
    Callback rewarded;
    Callback notRewarded;
    // Both the condition the waiting routine polls and the guard against a second close.
    bool closed = false;
};

void AdsManager::SetSettings(AdSettings settings)
{
    HeldSettings() = std::move(settings);
}

const AdSettings& AdsManager::Settings()
{
    return HeldSettings();
}

void AdsManager::OnAwake()
{
    engine::Port<Adverts>::Connect(this);
    engine::Port<RewardedVideo>::Connect(this);
}

void AdsManager::OnDestroyed()
{
    engine::Port<Adverts>::Disconnect(this);
    engine::Port<RewardedVideo>::Disconnect(this);
}

std::unique_ptr<IAdProvider> AdsManager::CreateProvider()
{
    // The one place that names a concrete network; the other methods work through IAdProvider.
    return std::make_unique<IronSourceAdProvider>();
}

void AdsManager::Start()
{
    StartRoutine(StartUp());
}

engine::Routine AdsManager::StartUp()
{
    provider_ = CreateProvider();
    // Subscribed before the provider is initialised, so that the ready event of the first request
    // below already reaches this class's own listeners.
    interstitialClosed_ = provider_->InterstitialClosed.Subscribe([this] { OnInterstitialClosed(); });
    loadState_ = provider_->RewardedAdLoadStateChanged.Subscribe(
        [this](bool loaded) { RewardedAdLoadStateChanged.Raise(loaded); });
    co_await engine::WaitUntil{[]
                               {
                                   // Looked up anew on each check, as the instance may not exist
                                   // yet. Config and ads document must both be there, since
                                   // Initialise takes a reference to each.
                                   auto* data = DataManager::Instance();
                                   return data && data->Config && data->Held<AdsInfo>();
                               }};
    SmartDebug::Log("[AdsManager.Start] Initialising ads.");
    auto* data = DataManager::Instance();
    const auto config = data->Config;
    const auto ads = data->Held<AdsInfo>();
    try
    {
        provider_->Initialise(*config, *ads);
        // Set before the request, which can raise the ready event at once: a listener asking
        // IsRewardedAdLoaded would otherwise be told false.
        isEnabled_ = true;
        provider_->RequestRewardedVideo();
    }
    catch (const std::exception& error)
    {
        SmartDebug::LogException(error);
        SmartDebug::LogError(error.what());
        // Also undoes the line above when Initialise worked but the first request threw.
        isEnabled_ = false;
    }
    // Set after a failure as well: it says that start-up is over, while isEnabled_ says whether
    // ads can be used.
    isInitialised_ = true;
    SmartDebug::Log("[AdsManager.Start] Finished initialising ads.");
}

// The common gate. Arguments are evaluated before the call, so callers write `provider_ && ...` to
// avoid reaching through a null provider; with none, kindEnabled is false and the first test
// answers "Ads are disabled."
bool AdsManager::Open(const char* operation, bool kindEnabled, const char* kindName) const
{
    if (!isEnabled_ || !provider_)
    {
        SmartDebug::Log(std::string("[AdsManager.") + operation + "] Ads are disabled.");
        return false;
    }
    if (!kindEnabled)
    {
        SmartDebug::Log(std::string("[AdsManager.") + operation + "] " + kindName + " ad is disabled.");
        return false;
    }
    return true;
}

bool AdsManager::IsRewardedAdLoaded() const
{
    return isEnabled_ && provider_ && provider_->IsRewardedAdLoaded();
}

void AdsManager::RequestBanner()
{
    if (Open("RequestBanner", provider_ && provider_->IsBannerEnabled(), "Banner"))
        provider_->RequestBanner();
}

void AdsManager::RemoveBanner()
{
    if (Open("RemoveBanner", provider_ && provider_->IsBannerEnabled(), "Banner"))
        provider_->RemoveBanner();
}

void AdsManager::RequestRewardBasedVideo()
{
    if (Open("RequestRewardBasedVideo", provider_ && provider_->IsRewardedAdEnabled(), "Rewarded video"))
        provider_->RequestRewardedVideo();
}

void AdsManager::RequestAppOpenInterstitial()
{
    if (Open("RequestAppOpenInterstitial", provider_ && provider_->IsAppOpenInterstitialEnabled(),
             "App-open interstitial"))
        provider_->RequestAppOpenInterstitial();
}

void AdsManager::DestroyAppOpenInterstitial()
{
    if (Open("DestroyAppOpenInterstitial", provider_ && provider_->IsAppOpenInterstitialEnabled(),
             "App-open interstitial"))
        provider_->RemoveAppOpenInterstitial();
}

void AdsManager::RequestContentInterstitial()
{
    if (Open("RequestContentInterstitial", provider_ && provider_->IsContentInterstitialEnabled(),
             "Content interstitial"))
        provider_->RequestContentInterstitial();
}

engine::Routine AdsManager::ShowAppOpenInterstitial()
{
    return ShowInterstitial(true);
}

engine::Routine AdsManager::ShowContentInterstitial()
{
    return ShowInterstitial(false);
}

engine::Routine AdsManager::ShowInterstitial(bool appOpen)
{
    const bool kind = provider_ && (appOpen ? provider_->IsAppOpenInterstitialEnabled()
                                            : provider_->IsContentInterstitialEnabled());
    if (!Open(appOpen ? "ShowAppOpenInterstitial" : "ShowContentInterstitial", kind,
              appOpen ? "App-open interstitial" : "Content interstitial"))
        co_return;
    // Cleared before the show: a flag left from the previous interstitial would end the wait at
    // once, and clearing it afterwards could wipe out a close already reported.
    isInterstitialClosed_ = false;
    const bool shown = appOpen ? provider_->ShowAppOpenInterstitial() : provider_->ShowContentInterstitial();
    // No close event follows a refused show, so waiting here would not end.
    if (!shown)
        co_return;
    co_await engine::WaitUntil{[this] { return isInterstitialClosed_; }};
    // Only the content kind is requested again for next time; an app-open one needs its own
    // request.
    if (!appOpen)
        RequestContentInterstitial();
}

engine::Routine AdsManager::ShowRewardBasedVideo(std::string rewardType, Callback rewardedCallback,
                                                 Callback finishedWithoutRewardCallback)
{
    return ShowRewarded(true, std::move(rewardType), std::move(rewardedCallback),
                        std::move(finishedWithoutRewardCallback));
}

engine::Routine AdsManager::ShowRewardBasedVideoWithNoRewardRoutine(Callback rewardedCallback,
                                                                    Callback finishedWithoutRewardCallback)
{
    // The reward type can stay empty, as it is read only for calls with a reward.
    return ShowRewarded(false, {}, std::move(rewardedCallback), std::move(finishedWithoutRewardCallback));
}

void AdsManager::ShowRewardBasedVideoWithNoReward(Callback rewarded, Callback notRewarded)
{
    StartRoutine(ShowRewardBasedVideoWithNoRewardRoutine(std::move(rewarded), std::move(notRewarded)));
}

void AdsManager::ShowRewardBasedVideo(const std::string& rewardKind)
{
    StartRoutine(ShowRewardBasedVideo(rewardKind, {}, {}));
}

// Parameters are taken by value because the routine lives on across its wait, after the caller's
// strings may be gone.
engine::Routine AdsManager::ShowRewarded(bool withReward, std::string rewardType, Callback rewarded,
                                         Callback notRewarded)
{
    auto call = std::make_shared<RewardedCall>(
        RewardedCall{withReward, std::move(rewardType), std::move(rewarded), std::move(notRewarded)});
    // Only calls without a reward are stopped here when offline; calls with one go on to Open and
    // the provider.
    if (!withReward && InternetConnection::IsOfflineMode())
    {
        SmartDebug::Log("[AdsManager.ShowRewardBasedVideo] Internet is not working.");
        Call(call->notRewarded);
        co_return;
    }
    if (!Open("ShowRewardBasedVideo", provider_ && provider_->IsRewardedAdEnabled(), "Rewarded video"))
    {
        Call(call->notRewarded);
        co_return;
    }
    // Subscribed before the show, so a close raised during it is not missed. The subscription
    // lives in the routine and lasts until the wait is over.
    auto closed = provider_->RewardedVideoClosed.Subscribe([this, call](bool isRewarded)
                                                           { OnRewardedVideoClosed(*call, isRewarded); });
    if (!provider_->ShowRewardedVideo())
    {
        // Unsubscribed before the callback, so this refused call cannot take the close of a later
        // video for its own.
        closed = {};
        Call(call->notRewarded);
        co_return;
    }
    co_await engine::WaitUntil{[call] { return call->closed; }};
}

void AdsManager::OnRewardedVideoClosed(RewardedCall& call, bool isRewarded)
{
    // A call hears of its own video's close only; a second close event changes nothing.
    if (call.closed)
        return;
    // Set before the callbacks run, so that a close raised again from inside one of them is
    // ignored.
    call.closed = true;
    if (isRewarded)
    {
        // With a reward, the type is reported to the backend, which leads to a wallet refresh if
        // it grants something. Without one, the wallet is refreshed directly.
        if (call.withReward)
            RewardPlayer(call.rewardType);
        else
            RefreshWallet();
        Call(call.rewarded);
    }
    else
        Call(call.notRewarded);
    // Done whatever the outcome, so the next video is on its way before RewardedAdClosed listeners
    // run.
    RequestRewardBasedVideo();
    RewardedAdClosed.Raise();
}

// The answer arrives through callbacks, so the caller's rewarded callback may run before the
// wallet is up to date. A rewardType of "gems" is sent as an object whose Type is "gems".
void AdsManager::RewardPlayer(const std::string& rewardType)
{
    SmartDebug::Log("Rewarding player for watching ad.");
    engine::JsonValue parameter = engine::JsonValue::Object();
    parameter.Set("Type", std::string_view(rewardType));
    Platform::Backend().ExecuteCloudScript(
        {.functionName = "reportRewardedAd",
         .functionParameter = std::move(parameter),
         .specificRevision = quillmere::Settings::CloudScriptRevision()},
        [](const ExecuteCloudScriptResult& result)
        {
            for (const auto& statement : result.logs)
                SmartDebug::Log(statement.message);
            // A null result means nothing was granted, and the wallet is left as it is; any other
            // result fetches the inventory again.
            if (result.functionResult.View().IsNull())
                SmartDebug::Log("Didn't receive reward.");
            else
                RefreshWallet();
        },
        [](const BackendError& error)
        { SmartDebug::LogError("Error when reporting rewarded ad: " + error.errorMessage); });
}

void AdsManager::OnApplicationPause(bool paused)
{
    engine::Log::Info(std::string("OnApplicationPause = ") + (paused ? "True" : "False"));
    // Passed on for both pausing and resuming, whether or not ads are enabled.
    Platform::Ads().SetPaused(paused);
}

} // namespace quillmere
