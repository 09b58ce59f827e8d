#include "ads/adapters/facebook_ad_provider.h"
#include "ads/facade/ads_manager.h"
#include "ads/house/ads_info.h"
#include "core/config/data_manager.h"
#include "core/connectivity/internet_connection.h"
#include "core/settings/settings.h"
#include "engine/base/port.h"
#include "engine/scene/game_object.h"
#include "platform/local/local_ad_mediation.h"
#include "platform/local/local_ad_network.h"
#include "platform/local/scripted_sheets.h"
#include "platform/platform.h"
#include "platform/ports/stand_in_sheets.h"
#include "support/engine_fixture.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

namespace ads_tests
{
namespace
{
using namespace quillmere;

// The facade over the second network's adapter, which the app itself never creates.
class SecondNetworkAds : public AdsManager
{
protected:
    std::unique_ptr<IAdProvider> CreateProvider() override { return std::make_unique<FacebookAdProvider>(); }
};

// The adapters over the local stand-ins of the ad services, on which a scripted reader answers.
class AdaptersTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        InternetConnection::Reset();
        Platform::Install({.adMediation = mediation, .adNetwork = network});
        engine::Port<StandInSheets>::Connect(&sheets);
        auto& core = engine::GameObject::Create("Core");
        core.AddComponent<Settings>();
        auto& data = core.AddComponent<DataManager>();
        data.Config = std::make_shared<Config>();
        data.SetHeld(std::make_shared<AdsInfo>(ads));
    }
    void TearDown() override
    {
        engine::Port<StandInSheets>::Disconnect(&sheets);
        EngineTest::TearDown();
        Platform::Clear();
    }

    template <class Facade>
    Facade& Start(FacebookAdsInfo placements = {})
    {
        DataManager::Instance()->Held<AdsInfo>()->Facebook = std::move(placements);
        auto& facade = engine::GameObject::Create("Ads").AddComponent<Facade>();
        RunUntil([&] { return facade.IsInitialised(); });
        RunFrames(2);
        return facade;
    }

    // Waits until the service has loaded its next video.
    void WaitForVideo()
    {
        RunUntil([&] { return mediation->IsRewardedVideoAvailable(); }, 120);
    }

    // Runs a rewarded show to its end; answers "rewarded", "not rewarded" or "" when it never ended.
    std::string Watch(AdsManager& facade)
    {
        std::string outcome;
        facade.ShowRewardBasedVideoWithNoReward([&] { outcome = "rewarded"; },
                                                [&] { outcome = "not rewarded"; });
        RunUntil([&] { return !outcome.empty(); }, 30);
        return outcome;
    }

    AdsInfo ads;
    ScriptedSheets sheets;
    std::shared_ptr<LocalAdMediation> mediation = std::make_shared<LocalAdMediation>();
    std::shared_ptr<LocalAdNetwork> network = std::make_shared<LocalAdNetwork>();
};

TEST_F(AdaptersTest, TheLiveAdapterCountsEveryShownVideoAsRewarded)
{
    auto& facade = Start<AdsManager>();
    std::vector<bool> states;
    auto watch = facade.RewardedAdLoadStateChanged.Subscribe([&](bool loaded) { states.push_back(loaded); });
    // Closed before the end, and still counted.
    WaitForVideo();
    sheets.QueueAnswer(false);
    EXPECT_EQ(Watch(facade), "rewarded");
    // The service loads the next video after the close.
    EXPECT_EQ(Watch(facade), "not rewarded");
    WaitForVideo();
    sheets.QueueAnswer(true);
    EXPECT_EQ(Watch(facade), "rewarded");
    EXPECT_EQ(states, (std::vector<bool>{false, true, true, false, true, true}));
    EXPECT_TRUE(testing_support::Logged("I got RewardedVideoAdClosedEvent"));
}

TEST_F(AdaptersTest, TheSecondNetworkSwitchesAKindOnByItsPlacementId)
{
    struct Case
    {
        FacebookAdsInfo placements;
        bool rewarded, appOpen, content, banner;
    };
    const Case cases[] = {
        {{}, false, false, false, false},
        {{"rv", " ", "\t", ""}, true, false, false, false},
        {{"", "ao", "ci", "bn"}, false, true, true, true},
    };
    for (const auto& each : cases)
    {
        AdsInfo info;
        info.Facebook = each.placements;
        FacebookAdProvider provider;
        provider.Initialise(Config(), info);
        EXPECT_EQ(provider.IsRewardedAdEnabled(), each.rewarded) << each.placements.RewardedVideoPlacementId;
        EXPECT_EQ(provider.IsAppOpenInterstitialEnabled(), each.appOpen);
        EXPECT_EQ(provider.IsContentInterstitialEnabled(), each.content);
        EXPECT_EQ(provider.IsBannerEnabled(), each.banner);
    }
}

TEST_F(AdaptersTest, TheSecondNetworkShowsBannersInterstitialsAndRewardsByImpression)
{
    auto& facade = Start<SecondNetworkAds>({"rv", "ao", "ci", "bn"});
    EXPECT_TRUE(facade.IsRewardedAdLoaded());

    facade.RequestBanner();
    RunFrames(2);
    EXPECT_EQ(network->ShownBanners(), std::vector<std::string>{"bn"});
    // A new request replaces the banner.
    facade.RequestBanner();
    RunFrames(2);
    EXPECT_EQ(network->ShownBanners(), std::vector<std::string>{"bn"});
    facade.RemoveBanner();
    EXPECT_TRUE(network->ShownBanners().empty());

    // Shown, the network logs the impression: the reward counts however the video ends.
    sheets.QueueAnswer(false);
    EXPECT_EQ(Watch(facade), "rewarded");
    // The next video is asked for and loads a frame later.
    EXPECT_FALSE(facade.IsRewardedAdLoaded());
    RunFrames(2);
    EXPECT_TRUE(facade.IsRewardedAdLoaded());

    facade.RequestAppOpenInterstitial();
    RunFrames(2);
    sheets.QueueAnswer(true);
    auto shown = facade.StartRoutine(facade.ShowAppOpenInterstitial());
    EXPECT_TRUE(shown.IsRunning());
    RunUntil([&] { return !shown.IsRunning(); }, 10);
    EXPECT_EQ(sheets.Asked().size(), 2u);

    // Nothing requested: the content interstitial is not ready and the caller goes on.
    testing_support::ExpectErrorLine("[FacebookAdProvider.ShowContentInterstitial] Ad not ready to show.");
    auto content = facade.StartRoutine(facade.ShowContentInterstitial());
    EXPECT_FALSE(content.IsRunning());
}

} // namespace
} // namespace ads_tests
