#pragma once

#include "account/ports/account_screens.h"
#include "ads/ad_settings.h"
#include "ads/facade/ad_provider.h"
#include "engine/routine/routine.h"
#include "engine/scene/singleton.h"
#include "playback/ports/adverts.h"

#include <functional>
#include <memory>
#include <string>

namespace quillmere
{

// The app's one entry to network adverts. Every operation passes two gates: the facade's own switch (on only
// once the ad network started without error) and the adapter's switch for the advert's kind; a closed gate
// only logs. It waits for the configuration and the house-ads document before it starts the network, and
// until then behaves as with ads disabled. Serves playback's Adverts and the account's RewardedVideo while it
// lives.
class AdsManager : public engine::Singleton<AdsManager>, public Adverts, public RewardedVideo
{
public:
    using Callback = std::function<void()>;

    // The build settings of the ad networks, handed over by the app before the facade starts.
    static void SetSettings(AdSettings settings);
    static const AdSettings& Settings();

    // True once start-up has ended, whether the network started or not.
    bool IsInitialised() const { return isInitialised_; }
    // True only when the network started without error.
    bool IsEnabled() const { return isEnabled_; }
    // The adapter, once start-up has begun; null before.
    IAdProvider* Provider() const { return provider_.get(); }

    bool IsRewardedAdLoaded() const override;

    void RequestBanner() override;
    void RemoveBanner() override;
    void RequestRewardBasedVideo();
    void RequestAppOpenInterstitial();
    void DestroyAppOpenInterstitial();
    void RequestContentInterstitial();

    // End when the interstitial has closed, or at once when none is shown.
    engine::Routine ShowAppOpenInterstitial();
    engine::Routine ShowContentInterstitial() override;

    // Shows a rewarded video and has the backend grant the reward of `rewardType` ("gems" or "keys"). Exactly
    // one callback runs (either may be empty): the rewarded one once the video counts, else the other, at
    // once when no video can be shown.
    engine::Routine ShowRewardBasedVideo(std::string rewardType, Callback rewardedCallback,
                                         Callback finishedWithoutRewardCallback);
    // The same, for a video the caller takes as payment: nothing is granted, the wallet is read again.
    // Offline it shows nothing.
    engine::Routine ShowRewardBasedVideoWithNoRewardRoutine(Callback rewardedCallback,
                                                            Callback finishedWithoutRewardCallback);
    // Starts the routines above on the facade.
    void ShowRewardBasedVideoWithNoReward(Callback rewarded, Callback notRewarded) override;
    void ShowRewardBasedVideo(const std::string& rewardKind) override;

    // Reports a watched rewarded video to the backend, which grants the reward; fire and forget.
    void RewardPlayer(const std::string& rewardType);
    void RewardPlayerAfterIronSourceAd(const std::string& rewardType) { RewardPlayer(rewardType); }
    void OnInterstitialClosed() { isInterstitialClosed_ = true; }

    void Start() override;
    void OnApplicationPause(bool paused) override;

protected:
    void OnAwake() override;
    void OnDestroyed() override;
    // The adapter the facade creates once: the live one.
    virtual std::unique_ptr<IAdProvider> CreateProvider();

private:
    struct RewardedCall;

    engine::Routine StartUp();
    engine::Routine ShowRewarded(bool withReward, std::string rewardType, Callback rewarded,
                                 Callback notRewarded);
    void OnRewardedVideoClosed(RewardedCall& call, bool isRewarded);
    engine::Routine ShowInterstitial(bool appOpen);
    // The gate: false (after its log line) when ads or the kind are off.
    bool Open(const char* operation, bool kindEnabled, const char* kindName) const;

    std::unique_ptr<IAdProvider> provider_;
    engine::Subscription interstitialClosed_;
    engine::Subscription loadState_;
    bool isInitialised_ = false;
    bool isEnabled_ = false;
    bool isInterstitialClosed_ = false;
};

} // namespace quillmere
