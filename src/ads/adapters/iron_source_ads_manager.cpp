/*
 * Starts the mediation service from a scene component, logs its events and pays for the videos it
 * showed itself. ShowRewardVideo leaves the reward type in rewardType_, and the service's rewarded
 * event takes it out again and passes it to AdsManager. An empty rewardType_ therefore marks a
 * reward that belongs to someone else's video.
 */
#include "ads/adapters/iron_source_ads_manager.h"

#include "ads/facade/ads_manager.h"
#include "engine/base/log.h"
#include "platform/ad_mediation.h"
#include "platform/platform.h"

namespace quillmere
{

IronSourceAdsManager* IronSourceAdsManager::instance = nullptr;

void IronSourceAdsManager::Start()
{
    // The component started last is the one `instance` points to.
    instance = this;
    AdMediation& sdk = Platform::Ads();
    engine::Log::Info("IronSource.Agent.validateIntegration");
    sdk.ValidateIntegration();
    engine::Log::Info("Engine version: Quillmere engine");
    engine::Log::Info("IronSource.Agent.init");
    sdk.Initialise(AdsManager::Settings().adMediationAppKey);
}

void IronSourceAdsManager::OnEnable()
{
    // Enabling again keeps the handlers already there; a second set would log each event twice.
    if (!events_.empty())
        return;
    AdMediation& sdk = Platform::Ads();
    events_.push_back(sdk.InitialisationCompleted.Subscribe(
        [] { engine::Log::Info("I got SdkInitializationCompletedEvent"); }));
    events_.push_back(
        sdk.RewardedVideoOpened.Subscribe([] { engine::Log::Info("I got RewardedVideoAdOpenedEvent"); }));
    events_.push_back(
        sdk.RewardedVideoClosed.Subscribe([] { engine::Log::Info("I got RewardedVideoAdClosedEvent"); }));
    events_.push_back(sdk.RewardedVideoAvailabilityChanged.Subscribe(
        [](bool available)
        {
            engine::Log::Info(std::string("I got RewardedVideoAvailabilityChangedEvent, value = ") +
                              (available ? "True" : "False"));
        }));
    events_.push_back(
        sdk.RewardedVideoStarted.Subscribe([] { engine::Log::Info("I got RewardedVideoAdStartedEvent"); }));
    events_.push_back(
        sdk.RewardedVideoEnded.Subscribe([] { engine::Log::Info("I got RewardedVideoAdEndedEvent"); }));
    events_.push_back(sdk.RewardedVideoRewarded.Subscribe(
        [this](int amount, const std::string& name)
        {
            engine::Log::Info("I got RewardedVideoAdRewardedEvent, amount = " + std::to_string(amount) +
                              " name = " + name);
            if (!rewardType_)
                return;
            // Taken out before the facade is called, so one show pays once: a second rewarded
            // event finds nothing and returns above. Without an AdsManager the reward is dropped.
            const std::string type = *std::exchange(rewardType_, std::nullopt);
            if (auto* ads = AdsManager::Instance())
                ads->RewardPlayerAfterIronSourceAd(type);
        }));
    events_.push_back(sdk.RewardedVideoShowFailed.Subscribe(
        [this](int code, const std::string& description)
        {
            engine::Log::Info("I got RewardedVideoAdShowFailedEvent, code :  " + std::to_string(code) +
                              ", description : " + description);
            // A video that failed earns nothing. Left in place, its type would be paid out on the
            // next reward reported for a video shown elsewhere.
            rewardType_.reset();
        }));
    events_.push_back(sdk.RewardedVideoClicked.Subscribe(
        [](const std::string& name)
        { engine::Log::Info("I got RewardedVideoAdClickedEvent, name = " + name); }));
}

void IronSourceAdsManager::ShowRewardVideo(std::string type)
{
    AdMediation& sdk = Platform::Ads();
    if (!sdk.IsRewardedVideoAvailable())
        return;
    // Recorded before the show, because the rewarded handler reads it.
    rewardType_ = std::move(type);
    sdk.ShowRewardedVideo();
}

void IronSourceAdsManager::OnDestroy()
{
    events_.clear();
    // A newer component may have taken over `instance`; destroying an older one must leave it
    // alone.
    if (instance == this)
        instance = nullptr;
}

void IronSourceAdsManager::OnApplicationPause(bool paused)
{
    engine::Log::Info(std::string("OnApplicationPause = ") + (paused ? "True" : "False"));
    Platform::Ads().SetPaused(paused);
}

} // namespace quillmere
