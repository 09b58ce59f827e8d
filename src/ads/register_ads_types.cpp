/*
 * Registers the house-ads records under fixed full names, from the single ad up to the whole
 * document, so that the reflection registry knows them.
 */
#include "ads/register_ads_types.h"

#include "ads/house/ads_info.h"
#include "engine/reflect/registry.h"

namespace quillmere
{

void RegisterAdsTypes(engine::Registry& types)
{
    types.Register<Ad>("Quillmere.Ads.Ad");
    types.Register<HomepageBannerInfo>("Quillmere.Ads.HomepageBannerInfo");
    types.Register<HomepagePopupInfo>("Quillmere.Ads.HomepagePopupInfo");
    types.Register<FacebookAdsInfo>("Quillmere.Ads.FacebookAdsInfo");
    types.Register<AdsInfo>("Quillmere.Ads.AdsInfo");
}

} // namespace quillmere
