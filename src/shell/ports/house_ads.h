#pragma once

#include "engine/routine/routine.h"

namespace quillmere
{

class Config;

// The house adverts and the ad facade as the start-up asks them; the ads folder serves it as
// engine::Port<HouseAds>.
class HouseAds
{
public:
    virtual ~HouseAds() = default;
    // Fetches the house-ads document "data/ads.json" and its banners' pictures and videos, holds it for the
    // homepage, then (once the ad facade is initialised) requests the app-open interstitial. Without a
    // document, nothing more happens.
    virtual engine::Routine GetAds(const Config& config) = 0;
    // Gives story banner ads without a picture of their own their story's horizontal poster.
    virtual void ConnectAdContent() = 0;
};

} // namespace quillmere
