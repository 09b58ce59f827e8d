#pragma once

#include "ads/facade/ad_provider.h"

#include <functional>
#include <string>

namespace quillmere
{

// An adapter with every kind switched off. Nothing in the app creates it; its rewarded video was never
// written, and asking it to show one throws.
class AdmobAdProvider final : public IAdProvider
{
public:
    bool IsInitialised() const override { return false; }
    bool IsRewardedAdLoaded() const override { return false; }
    bool IsRewardedAdEnabled() const override { return false; }
    bool IsAppOpenInterstitialEnabled() const override { return false; }
    bool IsContentInterstitialEnabled() const override { return false; }
    bool IsBannerEnabled() const override { return false; }

    void Initialise(const Config&, const AdsInfo&) override {}
    void RequestBanner() override {}
    void RemoveBanner() override {}
    // Logs the rewarded ad-unit id of the build settings.
    void RequestRewardedVideo() override;
    // Throws std::logic_error: not written.
    bool ShowRewardedVideo() override;
    void ShowRewardedVideo(const std::string&, const std::function<void()>&, const std::function<void()>&) {}
    void RequestAppOpenInterstitial() override {}
    bool ShowAppOpenInterstitial() override { return false; }
    void RemoveAppOpenInterstitial() override {}
    void RequestContentInterstitial() override {}
    bool ShowContentInterstitial() override { return false; }
    // Throws std::logic_error: not written.
    void RemoveContentInterstitial() override;
};

} // namespace quillmere
