#pragma once

#include "engine/routine/routine.h"

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quillmere
{

class RawSprite;

// One house advert of the held document, as the homepage shows it.
struct HouseAd
{
    std::string Id;
    // "content" (promotes the story StoryId), "noninteractive", "link", ...
    std::string Type;
    std::string StoryId;
    std::string Title;
    bool video = false;
    // The advert's own picture once loaded; null until then or after a failure.
    std::shared_ptr<RawSprite> ImageSprite;
    // The local path of the cached video.
    std::string videoClipUrl;
    // The ads folder's own record of the advert, handed as the only argument to the modal "popupad".
    std::any modalArgument;
};

using HouseAdList = std::vector<std::shared_ptr<const HouseAd>>;

// The held house-ads document and the ad facade as the homepage asks them; the ads folder serves it as
// engine::Port<HomepageAds>.
class HomepageAds
{
public:
    virtual ~HomepageAds() = default;
    // The document's homepage banners in document order; none when no document or no banner record is held.
    virtual std::optional<HouseAdList> HomepageBanners() const = 0;
    // The document's popup adverts; none when no document or no popup record is held.
    virtual std::optional<HouseAdList> HomepagePopups() const = 0;
    virtual void RemoveBanner() = 0;
    virtual void DestroyAppOpenInterstitial() = 0;
    // Ends at once when the interstitial is switched off or nothing shows, else once it has closed.
    virtual engine::Routine ShowAppOpenInterstitial() = 0;
    // Plays an advert's cached video in the video modal.
    virtual void PlayVideo(const std::string& localPath) = 0;
};

} // namespace quillmere
