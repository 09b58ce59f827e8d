/*
 * Loads the house-ads document, starts the fetches of its banners' media side by side, and hands
 * the result to the data manager once they have ended. After that it waits for the ad facade and
 * requests the app-open interstitial. ConnectAdContent is a separate later step: it reads the held
 * document and needs the story index and posters to be there.
 */
#include "ads/house/house_ads_loader.h"

#include "ads/facade/ads_manager.h"
#include "ads/house/ads_info.h"
#include "content/atlas/loading.h"
#include "content/cache/cache.h"
#include "content/posters/poster_loader.h"
#include "core/config/data_manager.h"
#include "core/logging/smart_debug.h"
#include "core/util/engine_extensions.h"
#include "engine/base/port.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace quillmere
{

engine::Routine HouseAdsLoader::GetAds(Config config)
{
    SmartDebug::Log("[SplashLoader.GetAds]");
    // A deployment without a house-ads document shows no banners and no popups: asking for the root
    // address instead only fails, and its retries would hold the start-up back.
    if (config.Ads.Uri.empty())
    {
        SmartDebug::Log("[SplashLoader.GetAds] No house ads are set.");
        co_return;
    }
    // Shared with the callback, which writes the document into it; it stays empty when there is no
    // cache or the fetch fails.
    auto document = std::make_shared<std::optional<AdsInfo>>();
    if (auto* cache = Cache::Instance())
    {
        auto section = TaskTracker::StartTaskSection("get-data");
        co_await cache->GetAndDeserialize<AdsInfo>(
            "data/ads.json", config.Ads.Hash, config.GetAbsoluteUri(config.Ads),
            [document](AdsInfo ads) { *document = std::move(ads); }, [](const std::string& error)
            { SmartDebug::LogWarning("[SplashLoader.GetAds] " + error); }, config.Ads.Compression);
    }
    std::optional<AdsInfo>& read = *document;
    if (!read)
        co_return;
    auto ads = std::make_shared<AdsInfo>(std::move(*read));
    std::vector<engine::RoutineHandle> fetches;
    if (auto& banner = ads->HomepageBanner)
    {
        auto section = TaskTracker::StartTaskSection("get-sprites");
        auto& banners = banner->Ads;
        // Erasing moves records, so it has to come before pointers to them are taken below. A
        // "content" banner without a story stays if it has a picture.
        std::erase_if(banners,
                      [](const Ad& ad) { return !ad.Image && ad.Type == "content" && ad.StoryId.empty(); });
        // The records stay where they are from here on: the setters write into them.
        for (auto& ad : banners)
        {
            // The callbacks capture `ads` beside this pointer, which keeps the vector it points
            // into alive until they are gone.
            Ad* target = &ad;
            if (ad.Image)
                fetches.push_back(StartRoutine(Loading::GetCachedRawSprite(
                    ads->RootUri + ad.Id + ".png", [ads, target](std::shared_ptr<RawSprite> sprite)
                    { target->ImageSprite = std::move(sprite); }, {}, "ads/" + ad.Id + ".png", ad.ImageHash,
                    true)));
            if (ad.video)
                fetches.push_back(StartRoutine(Loading::GetCachedRawVideo(
                    ads->RootUri + ad.Id + ".mp4", [ads, target](const std::filesystem::path& path)
                    { target->videoClipUrl = path.string(); }, {}, "ads/" + ad.Id + ".mp4", ad.VideoHash,
                    true)));
        }
    }
    // The fetches are already running, so awaiting them in turn takes about as long as the
    // slowest, not the sum.
    for (auto& fetch : fetches)
        co_await fetch;
    if (auto* data = DataManager::Instance())
        data->SetHeld(ads);
    SmartDebug::Log("[SplashLoader.GetAds] Finished.");
    {
        auto section = TaskTracker::StartTaskSection("wait-for-ad-manager");
        co_await engine::WaitUntil{[]
                                   {
                                       auto* facade = AdsManager::Instance();
                                       // A missing facade ends the wait too; otherwise start-up
                                       // would hang here.
                                       return !facade || facade->IsInitialised();
                                   }};
    }
    if (auto* facade = AdsManager::Instance())
        facade->RequestAppOpenInterstitial();
}

void HouseAdsLoader::ConnectAdContent()
{
    auto* data = DataManager::Instance();
    auto ads = data ? data->Held<AdsInfo>() : nullptr;
    if (!ads)
        return;
    auto& banner = ads->HomepageBanner;
    if (!banner)
        return;
    for (auto& ad : banner->Ads)
    {
        // A banner that already has a picture is passed over, so calling this again fills just the
        // gaps.
        if (ad.ImageSprite || ad.Type != "story" || ad.StoryId.empty() || !data->Index)
            continue;
        for (auto& story : data->Index->Stories)
            if (story.Id == ad.StoryId)
            {
                if (StoryPosters* posters = PosterLoader::PostersFor(story))
                    ad.ImageSprite = posters->HorizontalSprite;
                break;
            }
    }
}

} // namespace quillmere
