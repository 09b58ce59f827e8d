/*
 * Ties the members of the house-ads records to the names they are read under, and gives callers
 * plain lists of banners and popups. The lists come back by reference, so an absent record is
 * answered with one shared empty list.
 */
#include "ads/house/ads_info.h"

#include "content/atlas/raw_sprite.h"
#include "engine/reflect/type.h"

namespace quillmere
{

void Ad::Describe(engine::Type<Ad>& type)
{
    // ImageSprite and videoClipUrl are left out on purpose: the loader fills them at run time.
    type.Member("Id", &Ad::Id)
        .Member("Type", &Ad::Type)
        .Member("StoryId", &Ad::StoryId)
        .Member("Uri", &Ad::Uri)
        .Member("Image", &Ad::Image)
        .Member("ImageHash", &Ad::ImageHash)
        .Member("video", &Ad::video)
        .Member("VideoHash", &Ad::VideoHash)
        .Member("VideoUri", &Ad::VideoUri)
        .Member("Title", &Ad::Title)
        .Member("Text", &Ad::Text);
}

void HomepageBannerInfo::Describe(engine::Type<HomepageBannerInfo>& type)
{
    type.Member("Ads", &HomepageBannerInfo::Ads);
}

void HomepagePopupInfo::Describe(engine::Type<HomepagePopupInfo>& type)
{
    type.Member("Ads", &HomepagePopupInfo::Ads);
}

void FacebookAdsInfo::Describe(engine::Type<FacebookAdsInfo>& type)
{
    type.Member("RewardedVideoPlacementId", &FacebookAdsInfo::RewardedVideoPlacementId)
        .Member("AppOpenInterstitialPlacementId", &FacebookAdsInfo::AppOpenInterstitialPlacementId)
        .Member("ContentInterstitialPlacementId", &FacebookAdsInfo::ContentInterstitialPlacementId)
        .Member("BannerPlacementId", &FacebookAdsInfo::BannerPlacementId);
}

void AdsInfo::Describe(engine::Type<AdsInfo>& type)
{
    type.Member("RootUri", &AdsInfo::RootUri)
        .Member("HomepageBanner", &AdsInfo::HomepageBanner)
        .Member("HomepagePopup", &AdsInfo::HomepagePopup)
        .Member("Facebook", &AdsInfo::Facebook)
        .Member("FacebookIOS", &AdsInfo::FacebookIOS);
}

namespace
{
const std::vector<Ad>& None()
{
    // A static outlives the call, so the reference handed out stays valid.
    static const std::vector<Ad> none;
    return none;
}
} // namespace

const std::vector<Ad>& AdsInfo::BannerAds() const
{
    // Both arms are const lvalues of one type, so nothing is copied. The reference into a present
    // record lasts no longer than this AdsInfo and its record.
    return HomepageBanner ? HomepageBanner->Ads : None();
}

const std::vector<Ad>& AdsInfo::PopupAds() const
{
    return HomepagePopup ? HomepagePopup->Ads : None();
}

} // namespace quillmere
