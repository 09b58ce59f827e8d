#pragma once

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
    virtual void RemoveBanner() = 0;
    // A rewarded advert that pays nothing itself: `rewarded` when watched to the end, else `noReward` (closed
    // early, none to show, adverts off, offline). One of them is called, in a later frame.
    virtual void ShowRewardBasedVideoWithNoReward(std::function<void()> rewarded,
                                                  std::function<void()> noReward) = 0;
};

} // namespace quillmere
