#pragma once

#include "ads/facade/ad_provider.h"
#include "engine/base/object.h"
#include "engine/scene/game_object.h"

#include <vector>

namespace quillmere
{

// The live adapter, over the platform's ad-mediation service: rewarded video only, the other kinds switched
// off. It reports a video as ready from the first request on and asks the service only when showing; every
// video it showed counts as rewarded when it closes. A show the service reports as failed closes without
// reward.
class IronSourceAdProvider final : public IAdProvider
{
public:
    ~IronSourceAdProvider() override;

    bool IsInitialised() const override { return false; }
    bool IsRewardedAdLoaded() const override { return isRewardedAdLoaded_; }
    bool IsRewardedAdEnabled() const override { return true; }
    bool IsAppOpenInterstitialEnabled() const override { return false; }
    bool IsContentInterstitialEnabled() const override { return false; }
    bool IsBannerEnabled() const override { return false; }

    void Initialise(const Config& config, const AdsInfo& adsInfo) override;

    void RequestBanner() override;
    void RemoveBanner() override;
    void RequestRewardedVideo() override;
    bool ShowRewardedVideo() override;
    void RequestAppOpenInterstitial() override;
    bool ShowAppOpenInterstitial() override;
    void RemoveAppOpenInterstitial() override;
    void RequestContentInterstitial() override;
    bool ShowContentInterstitial() override;
    void RemoveContentInterstitial() override;

    // The ads object, kept across scene loads.
    void CreateGameObject();

private:
    void SetRewardedAdLoaded(bool loaded);
    void OnRewardedVideoClosed();
    void OnShowFailed(int code, const std::string& description);

    engine::Handle<engine::GameObject> adsObject_;
    bool rewardedVideoLoggedImpression_ = false;
    bool isRewardedVideoClosed_ = false;
    bool isRewardedAdLoaded_ = false;
    // A video handed to the service that has not closed yet.
    bool isShowing_ = false;
    std::vector<engine::Subscription> events_;
};

} // namespace quillmere
