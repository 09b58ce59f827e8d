#pragma once

#include "engine/routine/routine.h"
#include "engine/scene/singleton.h"

namespace quillmere
{

class Config;

// Brings the house-ads document and its banners' pictures and videos into the data manager at start-up and
// on the offline panel's reload. Its fetches run side by side on its own object.
class HouseAdsLoader : public engine::Singleton<HouseAdsLoader>
{
public:
    // Fetches "data/ads.json" through the cache, drops "content" banners that name no story, fetches the
    // banners' media, holds the document, then (once the ad facade has started) asks for the app-open
    // interstitial. A failed fetch keeps the document already held and asks for nothing.
    engine::Routine GetAds(Config config);
    // Gives "story" banners without a picture of their own their story's horizontal poster, when it is
    // loaded. Without a document or a banner record it does nothing.
    static void ConnectAdContent();
};

} // namespace quillmere
