/*
 * Runs banner, interstitial and rewarded-video ads over the platform's second ad network. A
 * request hands the network a bundle of callbacks and keeps the integer handle that Load returns;
 * the callbacks then set flags, and the show methods read those flags before they pass the handle
 * back. The two interstitials share one pair of helpers, each with its own slot and close
 * subscription, and both report through InterstitialClosed. A rewarded video carries its
 * impression flag from the network's callback to its close, where the flag becomes the reward
 * answer.
 */
#include "ads/adapters/facebook_ad_provider.h"

#include "core/logging/smart_debug.h"
#include "engine/base/log.h"
#include "engine/scene/scene_manager.h"
#include "platform/ad_mediation.h"
#include "platform/platform.h"

namespace quillmere
{
namespace
{
// Empty text counts as blank too, since the search then finds nothing: "" and " \t" give true,
// while " a" stops at index 1 and gives false.
bool Blank(const std::string& text)
{
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// A callback of the network that does nothing once its owner is gone.
template <class F>
auto Guarded(const std::shared_ptr<bool>& alive, F f)
{
    // The callback holds the owner's token weakly, so a callback the network still keeps cannot
    // prolong it. The token is a member of the owner and goes with it; from then on lock() yields
    // null and `f`, which may have captured a raw `this`, is not run.
    return [weak = std::weak_ptr<bool>(alive), f](auto&&... arguments)
    {
        if (weak.lock())
            f(std::forward<decltype(arguments)>(arguments)...);
    };
}
} // namespace

// ---- Interstitial

FacebookAdProvider::Interstitial::~Interstitial()
{
    // Covers an ad that has not closed yet. After a close the handle is already empty and this
    // does nothing.
    Dispose();
}

// The loaded flag comes from the callback and the handle from Load's return value, which is why
// Show tests both. A failure only writes to the log: the flag stays false and no new request is
// made.
void FacebookAdProvider::Interstitial::Request(engine::GameObject*, const std::string& placementId)
{
    AdNetwork::Callbacks callbacks;
    callbacks.loaded = Guarded(alive_, [this] { isLoaded_ = true; });
    callbacks.closed = Guarded(alive_, [this] { OnClosed(); });
    callbacks.failed =
        Guarded(alive_,
                [](const std::string& error)
                {
                    SmartDebug::LogError(
                        "[FacebookAdProvider.Interstitial.Request] Error requesting interstitial: " + error);
                });
    ad_ = Platform::SecondAdNetwork().Load(AdNetwork::Kind::Interstitial, placementId, std::move(callbacks));
}

void FacebookAdProvider::Interstitial::Show()
{
    if (!isLoaded_ || !ad_)
    {
        engine::Log::Error("[FacebookAdProvider.Interstitial.Show] Ad is not loaded yet.");
        return;
    }
    Platform::SecondAdNetwork().Show(*ad_);
    // One load pays for one show; a second Show ends in the error above.
    isLoaded_ = false;
}

void FacebookAdProvider::Interstitial::OnClosed()
{
    // Keeps Closed to a single raise even if the network reports the close twice.
    if (isClosed_)
        return;
    isClosed_ = true;
    Closed.Raise();
    Dispose();
}

void FacebookAdProvider::Interstitial::Dispose()
{
    // With no platform installed there is no network to call, so the handle is just forgotten.
    if (ad_ && Platform::Installed())
        Platform::SecondAdNetwork().Dispose(*ad_);
    // The empty handle makes a repeated Dispose harmless, as when the destructor runs after
    // OnClosed.
    ad_.reset();
}

// ---- the adapter

FacebookAdProvider::~FacebookAdProvider()
{
    // Interstitials first: each disposes of its ad.
    appOpen_.reset();
    content_.reset();
}

bool FacebookAdProvider::IsRewardedAdEnabled() const
{
    // Worked out from the held document on each call, so the answer follows whatever Initialise
    // stored last.
    return !Blank(FBAdsInfo().RewardedVideoPlacementId);
}

bool FacebookAdProvider::IsAppOpenInterstitialEnabled() const
{
    return !Blank(FBAdsInfo().AppOpenInterstitialPlacementId);
}

bool FacebookAdProvider::IsContentInterstitialEnabled() const
{
    return !Blank(FBAdsInfo().ContentInterstitialPlacementId);
}

bool FacebookAdProvider::IsBannerEnabled() const
{
    return !Blank(FBAdsInfo().BannerPlacementId);
}

void FacebookAdProvider::CreateGameObject()
{
    SmartDebug::Log("[FacebookAdProvider.CreateGameObject]");
    // A repeated call keeps the object made first.
    if (adsObject_)
        return;
    auto& object = engine::GameObject::Create("Facebook Audience Network");
    engine::SceneManager::DontDestroyOnLoad(object);
    adsObject_ = engine::Handle<engine::GameObject>(object);
}

void FacebookAdProvider::Initialise(const Config&, const AdsInfo& adsInfo)
{
    SmartDebug::Log("[FacebookAdProvider.Initialise]");
    // Stored because later requests read their placement ids from this copy.
    adsInfo_ = adsInfo;
    CreateGameObject();
    Platform::SecondAdNetwork().Initialise();
    SmartDebug::Log("[FacebookAdProvider.Initialise] Finished initialising.");
}

void FacebookAdProvider::RequestBanner()
{
    // Lets go of the former banner first, as banner_ has room for one handle and the old one would
    // otherwise be lost undisposed.
    RemoveBanner();
    SmartDebug::Log("[FacebookAdProvider.RequestBanner]");
    AdNetwork::Callbacks callbacks;
    // Shown at the bottom of the screen once loaded.
    callbacks.loaded = Guarded(alive_,
                               [this]
                               {
                                   SmartDebug::Log("[FacebookAdProvider.OnBannerViewLoaded]");
                                   // A load that is reported after RemoveBanner finds no handle
                                   // and shows nothing.
                                   if (banner_)
                                       Platform::SecondAdNetwork().Show(*banner_);
                               });
    callbacks.failed = Guarded(
        alive_,
        [](const std::string& error)
        {
            SmartDebug::LogError("[FacebookAdProvider.OnBannerViewError] Error requesting banner: " + error);
        });
    SmartDebug::Log("[FacebookAdProvider.RequestBanner] Loading ad.");
    banner_ = Platform::SecondAdNetwork().Load(AdNetwork::Kind::Banner, FBAdsInfo().BannerPlacementId,
                                               std::move(callbacks));
}

void FacebookAdProvider::RemoveBanner()
{
    if (!banner_)
        return;
    SmartDebug::Log("[FacebookAdProvider.RemoveBanner] Disposing old banner view.");
    Platform::SecondAdNetwork().Dispose(*banner_);
    banner_.reset();
}

void FacebookAdProvider::RequestInterstitial(std::unique_ptr<Interstitial>& slot,
                                             engine::Subscription& closed, const std::string& placementId)
{
    // Cut before the slot is replaced: the assignment below destroys the old interstitial, and
    // nothing that sets off should reach InterstitialClosed.
    closed = {};
    slot = std::make_unique<Interstitial>();
    slot->Request(adsObject_.Get(), placementId);
    closed = slot->Closed.Subscribe([this] { InterstitialClosed.Raise(); });
}

// Keeps the promise of IAdProvider: true only when an ad was handed over. An empty slot, an ad
// still loading and one already shown all give false. `operation` serves the log text alone.
bool FacebookAdProvider::ShowInterstitial(std::unique_ptr<Interstitial>& slot, const char* operation)
{
    if (slot && slot->IsLoaded())
    {
        slot->Show();
        return true;
    }
    SmartDebug::LogError(std::string("[FacebookAdProvider.") + operation + "] Ad not ready to show.");
    return false;
}

void FacebookAdProvider::RequestAppOpenInterstitial()
{
    SmartDebug::Log("[FacebookAdProvider.RequestAppOpenInterstitial]");
    RequestInterstitial(appOpen_, appOpenClosed_, FBAdsInfo().AppOpenInterstitialPlacementId);
}

bool FacebookAdProvider::ShowAppOpenInterstitial()
{
    return ShowInterstitial(appOpen_, "ShowAppOpenInterstitial");
}

void FacebookAdProvider::RemoveAppOpenInterstitial()
{
    // Same order as in RequestInterstitial: unsubscribed first, so that a removal is not taken for
    // a close.
    appOpenClosed_ = {};
    appOpen_.reset();
}

void FacebookAdProvider::RequestContentInterstitial()
{
    RequestInterstitial(content_, contentClosed_, FBAdsInfo().ContentInterstitialPlacementId);
}

bool FacebookAdProvider::ShowContentInterstitial()
{
    return ShowInterstitial(content_, "ShowContentInterstitial");
}

void FacebookAdProvider::RemoveContentInterstitial()
{
    contentClosed_ = {};
    content_.reset();
}

void FacebookAdProvider::SetRewardedAdLoaded(bool loaded)
{
    // Written before the event, so a listener that asks IsRewardedAdLoaded gets the new value. The
    // event is raised even when the value did not change.
    isRewardedAdLoaded_ = loaded;
    RewardedAdLoadStateChanged.Raise(loaded);
}

void FacebookAdProvider::RequestRewardedVideo()
{
    SmartDebug::Log("[FacebookAdProvider.RequestRewardedVideo]");
    if (rewardedVideo_)
        Platform::SecondAdNetwork().Dispose(*rewardedVideo_);
    // An impression belongs to one video; left set, it would reward the next one without an
    // impression of its own.
    rewardedVideoLoggedImpression_ = false;
    isRewardedVideoClosed_ = false;
    AdNetwork::Callbacks callbacks;
    callbacks.loaded = Guarded(alive_,
                               [this]
                               {
                                   SmartDebug::Log("[FacebookAdProvider.OnRewardedVideoLoaded]");
                                   SetRewardedAdLoaded(true);
                               });
    callbacks.willLogImpression =
        Guarded(alive_,
                [this]
                {
                    SmartDebug::Log("[FacebookAdProvider.OnRewardedVideoLogImpression]");
                    rewardedVideoLoggedImpression_ = true;
                });
    callbacks.closed = Guarded(alive_, [this] { OnRewardedVideoClosed(); });
    callbacks.failed = Guarded(
        alive_,
        [](const std::string& error)
        {
            SmartDebug::LogError(
                "[FacebookAdProvider.RequestRewardedVideo] Error requesting rewarded video: " + error);
        });
    SmartDebug::Log("[FacebookAdProvider.RequestRewardedVideo] Loading ad.");
    rewardedVideo_ = Platform::SecondAdNetwork().Load(
        AdNetwork::Kind::RewardedVideo, FBAdsInfo().RewardedVideoPlacementId, std::move(callbacks));
}

bool FacebookAdProvider::ShowRewardedVideo()
{
    SmartDebug::Log("[FacebookAdProvider.ShowRewardedVideo]");
    if (!rewardedVideo_ || !isRewardedAdLoaded_)
    {
        SmartDebug::Log("[FacebookAdProvider.ShowRewardedVideo] Ad not loaded yet.");
        return false;
    }
    SmartDebug::Log("[FacebookAdProvider.ShowRewardedVideo] Showing ad.");
    Platform::SecondAdNetwork().Show(*rewardedVideo_);
    // Closes the way to a second show until another loaded callback arrives.
    SetRewardedAdLoaded(false);
    return true;
}

void FacebookAdProvider::OnRewardedVideoClosed()
{
    SmartDebug::Log("[FacebookAdProvider.RequestRewardedVideo.Closed]");
    if (rewardedVideo_)
    {
        isRewardedVideoClosed_ = true;
        Platform::SecondAdNetwork().Dispose(*rewardedVideo_);
    }
    // Emptied before the event, because a listener may request the next video from inside it, as
    // AdsManager does. Emptying it afterwards would drop the new handle.
    rewardedVideo_.reset();
    // Copied so that the flag can be cleared before listeners run. Impression logged, then closed:
    // listeners get true and the flag is false again; closed without an impression: they get
    // false.
    const bool rewarded = rewardedVideoLoggedImpression_;
    rewardedVideoLoggedImpression_ = false;
    RewardedVideoClosed.Raise(rewarded);
}

} // namespace quillmere
