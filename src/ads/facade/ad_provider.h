#pragma once

#include "engine/base/event.h"

namespace quillmere
{

class Config;
struct AdsInfo;

// One ad network behind the ad facade: rewarded video, banner and the two interstitials, each behind a
// switch of its own. A show that answers true promises its closed event later; false means nothing was shown
// and no closed event will come.
class IAdProvider
{
public:
    virtual ~IAdProvider() = default;

    virtual bool IsInitialised() const = 0;
    // A rewarded video is ready to show, as far as the adapter knows.
    virtual bool IsRewardedAdLoaded() const = 0;
    virtual bool IsRewardedAdEnabled() const = 0;
    virtual bool IsAppOpenInterstitialEnabled() const = 0;
    virtual bool IsContentInterstitialEnabled() const = 0;
    virtual bool IsBannerEnabled() const = 0;

    // Raised each time the adapter sets its ready flag, with the new value.
    engine::Event<bool> RewardedAdLoadStateChanged;
    // Raised once when a rewarded video that ShowRewardedVideo started has closed: whether the reward counts.
    engine::Event<bool> RewardedVideoClosed;
    // Raised once when a shown interstitial of either kind has closed.
    engine::Event<> InterstitialClosed;

    // Starts the ad network; throws when it cannot.
    virtual void Initialise(const Config& config, const AdsInfo& adsInfo) = 0;

    virtual void RequestBanner() = 0;
    virtual void RemoveBanner() = 0;

    virtual void RequestRewardedVideo() = 0;
    virtual bool ShowRewardedVideo() = 0;

    virtual void RequestAppOpenInterstitial() = 0;
    virtual bool ShowAppOpenInterstitial() = 0;
    virtual void RemoveAppOpenInterstitial() = 0;

    virtual void RequestContentInterstitial() = 0;
    virtual bool ShowContentInterstitial() = 0;
    virtual void RemoveContentInterstitial() = 0;
};

} // namespace quillmere
