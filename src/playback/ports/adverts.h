#pragma once

#include "engine/routine/routine.h"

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
};

} // namespace quillmere
