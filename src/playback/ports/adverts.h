#pragma once

#include "engine/base/event.h"
#include "engine/routine/routine.h"

#include <functional>

namespace quillmere
{

// The adverts an episode asks for, which the ads folder serves.
class Adverts
{
public:
    virtual ~Adverts() = default;
    // Ends when the content interstitial has closed, or at once when none is shown.
    virtual engine::Routine ShowContentInterstitial() = 0;
    virtual void RequestBanner() = 0;

    // Rewarded video in place of a payment (a premium choice): exactly one of the actions runs, in a later
    // frame; the no-reward one also when no video can be shown. Nothing is granted by the backend.
    virtual bool IsRewardedAdLoaded() const = 0;
    virtual void ShowRewardBasedVideoWithNoReward(std::function<void()> rewarded,
                                                  std::function<void()> notRewarded) = 0;
    // Raised with whether a rewarded video is now loaded.
    engine::Event<bool> RewardedAdLoadStateChanged;
    engine::Event<> RewardedAdClosed;
    virtual void RemoveBanner() = 0;
};

} // namespace quillmere
