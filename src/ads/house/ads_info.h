#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine
{
template <class T>
class Type;
}

namespace quillmere
{

class RawSprite;

// One house ad: a banner of the homepage carousel or a popup the homepage opens once.
struct Ad
{
    std::string Id;
    // "content", "story", "uri", "link", "noninteractive" or "text-notice".
    std::string Type;
    std::string StoryId;
    std::string Uri;
    bool Image = false;
    std::string ImageHash;
    bool video = false;
    std::string VideoHash;
    std::string VideoUri;
    std::string Title;
    std::string Text;

    // Filled while the start-up loads the banners' media; not in the document.
    std::shared_ptr<RawSprite> ImageSprite;
    std::string videoClipUrl;

    static void Describe(engine::Type<Ad>& type);
};

struct HomepageBannerInfo
{
    std::vector<Ad> Ads;
    static void Describe(engine::Type<HomepageBannerInfo>& type);
};

struct HomepagePopupInfo
{
    std::vector<Ad> Ads;
    static void Describe(engine::Type<HomepagePopupInfo>& type);
};

// The second ad network's placement ids; a blank id switches its kind off.
struct FacebookAdsInfo
{
    std::string RewardedVideoPlacementId;
    std::string AppOpenInterstitialPlacementId;
    std::string ContentInterstitialPlacementId;
    std::string BannerPlacementId;
    static void Describe(engine::Type<FacebookAdsInfo>& type);
};

// The house-ads document "data/ads.json". A record the document lacks stays absent, which means no banners
// or no popups.
struct AdsInfo
{
    std::string RootUri;
    std::optional<HomepageBannerInfo> HomepageBanner;
    std::optional<HomepagePopupInfo> HomepagePopup;
    FacebookAdsInfo Facebook;
    FacebookAdsInfo FacebookIOS;

    // The banner ads, or none when the document has no banner record.
    const std::vector<Ad>& BannerAds() const;
    const std::vector<Ad>& PopupAds() const;

    static void Describe(engine::Type<AdsInfo>& type);
};

} // namespace quillmere
