/*
 * Joins the ad code to the ports through which the shell asks for ads and the ads ask for the
 * shell's screens. The three plain adapters live as long as the program; where a call needs an ad
 * object they look it up at that moment, so ConnectAds can register them before those objects
 * exist, and until then such a call does nothing or answers empty. AdScreensPort is a component on
 * the kept object instead, since it has to follow the modal manager from frame to frame.
 */
#include "app/ads_wiring.h"

#include "ads/facade/ads_manager.h"
#include "ads/house/ads_info.h"
#include "ads/house/house_ads_loader.h"
#include "ads/ports/ad_screens.h"
#include "ads/video/video_ads_manager.h"
#include "core/catalogue/story.h"
#include "core/config/config.h"
#include "core/config/data_manager.h"
#include "engine/base/port.h"
#include "engine/reflect/registry.h"
#include "engine/scene/game_object.h"
#include "shell/homepage/story_navigation.h"
#include "shell/navigation/modal_manager.h"
#include "shell/ports/homepage_ads.h"
#include "shell/ports/house_ads.h"
#include "shell/ports/story_video.h"

namespace quillmere
{
namespace
{
// Ends at once, so that a caller gets a routine to run even when there is no ad object to ask. The
// co_return is what makes this a coroutine.
engine::Routine Nothing()
{
    co_return;
}

class HouseAdsPort final : public HouseAds
{
public:
    engine::Routine GetAds(const Config& config) override
    {
        if (auto* loader = HouseAdsLoader::Instance())
            return loader->GetAds(config);
        return Nothing();
    }
    void ConnectAdContent() override { HouseAdsLoader::ConnectAdContent(); }
};

class StoryVideoPort final : public StoryVideo
{
public:
    void StopVideo() override
    {
        if (auto* player = VideoAdsManager::Instance())
            player->StopVideo();
    }
};

// Passes on the closes of whichever modal manager the main scene holds now.
class AdScreensPort final : public engine::Component, public AdScreens
{
public:
    void OnEnable() override { engine::Port<AdScreens>::Connect(this); }
    void OnDisable() override { engine::Port<AdScreens>::Disconnect(this); }
    void Update() override
    {
        // The manager can change with the scene, so each frame compares it with the last one
        // heard. A change replaces the subscription, and with no manager it is left empty. A close
        // that a new manager raises before this component's next Update is not passed on.
        auto* modals = ModalManager::Instance();
        if (modals == heard_.Get())
            return;
        heard_ = engine::Handle<ModalManager>(modals);
        closed_ = modals ? modals->OnModalClosed.Subscribe([this] { ModalClosed.Raise(); })
                         : engine::Subscription();
    }
    // The qualified name reaches the free function; unqualified, the lookup would stop at this
    // method.
    void OpenStoryPage(const Story& story) override { quillmere::OpenStoryPage(story, true); }

private:
    engine::Handle<ModalManager> heard_;
    engine::Subscription closed_;
};

// The held house-ads document's adverts as the homepage sees them, and the ad facade's banner and
// app-open interstitial.
class HomepageAdsPort final : public HomepageAds
{
public:
    std::optional<HouseAdList> HomepageBanners() const override
    {
        auto ads = Held();
        if (!ads)
            return std::nullopt;
        // The reference points into the document, which `ads` keeps alive while the list is made.
        // No document or no banner section answers nullopt; a section without adverts answers an
        // empty list.
        const auto& banner = ads->HomepageBanner;
        if (!banner)
            return std::nullopt;
        return List(banner->Ads);
    }
    std::optional<HouseAdList> HomepagePopups() const override
    {
        auto ads = Held();
        if (!ads)
            return std::nullopt;
        const auto& popup = ads->HomepagePopup;
        if (!popup)
            return std::nullopt;
        return List(popup->Ads);
    }
    void RemoveBanner() override
    {
        if (auto* facade = AdsManager::Instance())
            facade->RemoveBanner();
    }
    void DestroyAppOpenInterstitial() override
    {
        if (auto* facade = AdsManager::Instance())
            facade->DestroyAppOpenInterstitial();
    }
    engine::Routine ShowAppOpenInterstitial() override
    {
        if (auto* facade = AdsManager::Instance())
            return facade->ShowAppOpenInterstitial();
        return Nothing();
    }
    void PlayVideo(const std::string& localPath) override
    {
        // Only the path is passed, so the story id stays empty and the player takes it as a video
        // of no story.
        if (auto* player = VideoAdsManager::Instance())
            player->PlayVideo(localPath);
    }

private:
    static std::shared_ptr<AdsInfo> Held()
    {
        auto* data = DataManager::Instance();
        return data ? data->Held<AdsInfo>() : nullptr;
    }
    // Makes one new record per advert, in the document's order and without filtering: three
    // adverts give three records, even if two are equal.
    static HouseAdList List(const std::vector<Ad>& ads)
    {
        HouseAdList list;
        for (const Ad& ad : ads)
        {
            auto record = std::make_shared<HouseAd>();
            record->Id = ad.Id;
            record->Type = ad.Type;
            record->StoryId = ad.StoryId;
            record->Title = ad.Title;
            record->video = ad.video;
            record->ImageSprite = ad.ImageSprite;
            record->videoClipUrl = ad.videoClipUrl;
            record->modalArgument = ad;
            list.push_back(std::move(record));
        }
        return list;
    }
};

// The ports are given the addresses of these objects, so they must outlive ConnectAds.
HouseAdsPort houseAds;
StoryVideoPort storyVideo;
HomepageAdsPort homepageAds;
} // namespace

void ConnectAds(const AdSettings& settings)
{
    AdsManager::SetSettings(settings);
    engine::Port<HouseAds>::Connect(&houseAds);
    engine::Port<StoryVideo>::Connect(&storyVideo);
    engine::Port<HomepageAds>::Connect(&homepageAds);
}

void AddAdServices(engine::GameObject& keeper)
{
    keeper.AddComponent<AdsManager>();
    keeper.AddComponent<HouseAdsLoader>();
    keeper.AddComponent<AdScreensPort>();
}

} // namespace quillmere
