/*
 * Serves rewarded video through the platform's mediation service and answers the other ad kinds
 * with log lines alone. Initialise starts the service and subscribes to its events, of which only
 * the close and the failed show change state here; the rest are logged. ShowRewardedVideo marks a
 * video as showing and due a reward, and the close or failure handler then settles both marks,
 * sets the ready flag again and raises RewardedVideoClosed.
 */
#include "ads/adapters/iron_source_ad_provider.h"

#include "ads/facade/ads_manager.h"
#include "core/logging/smart_debug.h"
#include "engine/base/log.h"
#include "engine/scene/scene_manager.h"
#include "platform/ad_mediation.h"
#include "platform/platform.h"

namespace quillmere
{

// events_ goes down with the adapter, and with it the subscriptions whose handlers hold `this`.
IronSourceAdProvider::~IronSourceAdProvider() = default;

void IronSourceAdProvider::CreateGameObject()
{
    SmartDebug::Log("[IronSourceAdProvider.CreateGameObject]");
    if (adsObject_)
        return;
    auto& object = engine::GameObject::Create("IronSource Ad Network");
    engine::SceneManager::DontDestroyOnLoad(object);
    adsObject_ = engine::Handle<engine::GameObject>(object);
}

// Neither argument is used. The app key comes from AdsManager::Settings, so SetSettings has to run
// before this.
void IronSourceAdProvider::Initialise(const Config&, const AdsInfo&)
{
    CreateGameObject();
    AdMediation& sdk = Platform::Ads();
    sdk.ValidateIntegration();
    SmartDebug::Log("[IronSourceAdProvider.Initialise]");
    sdk.Initialise(AdsManager::Settings().adMediationAppKey);
    // Drops the handlers of an earlier Initialise; otherwise one close would run
    // OnRewardedVideoClosed twice.
    events_.clear();
    events_.push_back(sdk.InitialisationCompleted.Subscribe(
        []
        {
            SmartDebug::Log("[IronSourceAdProvider.Initialise] Finished initialising.");
            engine::Log::Info("I got SdkInitializationCompletedEvent");
        }));
    events_.push_back(sdk.RewardedVideoOpened.Subscribe(
        []
        {
            SmartDebug::Log("[IronSourceAdProvider.RequestRewardedVideo.Opened]");
            engine::Log::Info("I got RewardedVideoAdOpenedEvent");
        }));
    events_.push_back(sdk.RewardedVideoClicked.Subscribe(
        [](const std::string& name)
        { engine::Log::Info("I got RewardedVideoAdClickedEvent, name = " + name); }));
    events_.push_back(sdk.RewardedVideoClosed.Subscribe([this] { OnRewardedVideoClosed(); }));
    // Availability does not touch the ready flag. ShowRewardedVideo asks the service itself when
    // the moment comes.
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
    // Logged only: amount and name do not decide the reward, which rests on
    // rewardedVideoLoggedImpression_.
    events_.push_back(sdk.RewardedVideoRewarded.Subscribe(
        [](int amount, const std::string& name)
        {
            engine::Log::Info("I got RewardedVideoAdRewardedEvent, amount = " + std::to_string(amount) +
                              " name = " + name);
        }));
    events_.push_back(sdk.RewardedVideoShowFailed.Subscribe([this](int code, const std::string& description)
                                                            { OnShowFailed(code, description); }));
}

void IronSourceAdProvider::SetRewardedAdLoaded(bool loaded)
{
    isRewardedAdLoaded_ = loaded;
    RewardedAdLoadStateChanged.Raise(loaded);
}

// Makes no call to the service. It raises the ready flag and clears the marks of the previous
// video, so "ready" here means that a show may be tried.
void IronSourceAdProvider::RequestRewardedVideo()
{
    SetRewardedAdLoaded(true);
    rewardedVideoLoggedImpression_ = false;
    isRewardedVideoClosed_ = false;
    SmartDebug::Log("[IronSourceAdProvider.RequestRewardedVideo] Loading ad.");
}

bool IronSourceAdProvider::ShowRewardedVideo()
{
    SmartDebug::Log("[IronSourceAdProvider.ShowRewardedVideo]");
    AdMediation& sdk = Platform::Ads();
    // A refusal leaves the ready flag and both marks as they were, so the caller can simply try
    // again later.
    if (!sdk.IsRewardedVideoAvailable())
    {
        SmartDebug::Log("[IronSourceAdProvider.ShowRewardedVideo] Ad not loaded yet.");
        return false;
    }
    // Both marks are set before the service is called, since the handlers for its close and its
    // failure read them.
    rewardedVideoLoggedImpression_ = true;
    isShowing_ = true;
    sdk.ShowRewardedVideo();
    SmartDebug::Log("[IronSourceAdProvider.ShowRewardedVideo] Showing ad.");
    SetRewardedAdLoaded(false);
    return true;
}

void IronSourceAdProvider::OnRewardedVideoClosed()
{
    SmartDebug::Log("[IronSourceAdProvider.RequestRewardedVideo.Closed]");
    // From here on a late failure report is ignored by OnShowFailed.
    isShowing_ = false;
    isRewardedVideoClosed_ = true;
    SetRewardedAdLoaded(true);
    // The mark is taken and cleared before the event, because a listener may request or show the
    // next video from inside it. After a show that went through, the value is true.
    const bool rewarded = rewardedVideoLoggedImpression_;
    rewardedVideoLoggedImpression_ = false;
    RewardedVideoClosed.Raise(rewarded);
    engine::Log::Info("I got RewardedVideoAdClosedEvent");
}

void IronSourceAdProvider::OnShowFailed(int code, const std::string& description)
{
    engine::Log::Info("I got RewardedVideoAdShowFailedEvent, code :  " + std::to_string(code) +
                      ", description : " + description);
    // A video that never played closes without reward, so that whoever waits for its close goes on.
    if (!isShowing_)
        return;
    isShowing_ = false;
    // Withdraws the reward that ShowRewardedVideo had marked in advance; the event below passes a
    // plain false.
    rewardedVideoLoggedImpression_ = false;
    isRewardedVideoClosed_ = true;
    SetRewardedAdLoaded(true);
    RewardedVideoClosed.Raise(false);
}

// This and the remaining methods hold no ad. Their switches answer false, so AdsManager turns such
// calls away before they get here.
void IronSourceAdProvider::RequestBanner()
{
    SmartDebug::Log("[IronSourceAdProvider.RequestBanner]");
}

void IronSourceAdProvider::RemoveBanner()
{
    SmartDebug::Log("[IronSourceAdProvider.RemoveBanner]");
}

void IronSourceAdProvider::RequestAppOpenInterstitial()
{
    SmartDebug::Log("[IronSourceAdProvider.RequestAppOpenInterstitial]");
}

bool IronSourceAdProvider::ShowAppOpenInterstitial()
{
    SmartDebug::Log("[IronSourceAdProvider.ShowAppOpenInterstitial]");
    // By the rule of IAdProvider, false means no close event will follow, so a caller must not
    // wait for one.
    return false;
}

void IronSourceAdProvider::RemoveAppOpenInterstitial()
{
    SmartDebug::Log("[IronSourceAdProvider.RemoveAppOpenInterstitial]");
}

void IronSourceAdProvider::RequestContentInterstitial()
{
    SmartDebug::Log("[IronSourceAdProvider.RequestContentInterstitial]");
}

bool IronSourceAdProvider::ShowContentInterstitial()
{
    SmartDebug::Log("[IronSourceAdProvider.ShowContentInterstitial]");
    // Same answer as for the app-open kind: nothing shown, nothing to wait for.
    return false;
}

void IronSourceAdProvider::RemoveContentInterstitial()
{
    SmartDebug::Log("[IronSourceAdProvider.RemoveContentInterstitial]");
}

} // namespace quillmere
