/*
 * Checks the ads facade over a fake mediation SDK whose events the tests raise by hand.
 * HoldDocuments supplies what the facade waits for, StartAds creates it and lets it start, and an
 * Outcome counts which callback each rewarded show ends with. The thread through the tests is that
 * a show ends in exactly one callback, whether it is closed, fails, cannot start or is refused
 * because ads are off or the network is down.
 */
#include "ads/facade/ads_manager.h"
#include "ads/house/ads_info.h"
#include "core/config/data_manager.h"
#include "core/connectivity/internet_connection.h"
#include "core/settings/settings.h"
#include "engine/base/port.h"
#include "engine/scene/game_object.h"
#include "platform/platform.h"
#include "support/engine_fixture.h"
#include "support/fakes/fake_ad_mediation.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

namespace ads_tests
{
namespace
{
using namespace quillmere;

// Counts how each rewarded show ended.
struct Outcome
{
    int rewarded = 0;
    int notRewarded = 0;
    // The callback captures this Outcome by address, so the object must stay where it is for as
    // long as a show might still call it.
    AdsManager::Callback Rewarded()
    {
        return [this] { ++rewarded; };
    }
    AdsManager::Callback NotRewarded()
    {
        return [this] { ++notRewarded; };
    }
};

class AdsFacadeTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        InternetConnection::Reset();
        // The fake is installed before any ads object exists, because the facade reaches its
        // network through the platform.
        Platform::Install({.adMediation = sdk});
        auto& core = engine::GameObject::Create("Core");
        core.AddComponent<Settings>();
        data = &core.AddComponent<DataManager>();
    }
    void TearDown() override
    {
        // The connection state is global, so a test that went offline would otherwise leave the
        // next one offline too.
        InternetConnection::Reset();
        // The engine goes down before the platform is cleared, so the fake network is still
        // installed while the scene is taken apart.
        EngineTest::TearDown();
        Platform::Clear();
    }

    // Left to each test instead of SetUp, because one of them needs the facade to start while the
    // house ads document is still missing.
    void HoldDocuments()
    {
        data->Config = std::make_shared<Config>();
        data->SetHeld(std::make_shared<AdsInfo>());
    }

    // Two frames are enough for the start to finish when the documents are already held. Without
    // them the facade comes back still waiting.
    AdsManager& StartAds()
    {
        auto& ads = engine::GameObject::Create("Ads").AddComponent<AdsManager>();
        RunFrames(2);
        return ads;
    }

    std::shared_ptr<testing_support::FakeAdMediation> sdk =
        std::make_shared<testing_support::FakeAdMediation>();
    // Belongs to the Core object in the scene; the fixture only points at it.
    DataManager* data = nullptr;
};

TEST_F(AdsFacadeTest, WithoutTheHouseAdsDocumentItWaitsAndEveryOperationActsAsDisabled)
{
    data->Config = std::make_shared<Config>();
    auto& ads = StartAds();
    EXPECT_FALSE(ads.IsInitialised());
    EXPECT_FALSE(ads.IsEnabled());
    // The facade is in both ports before it is initialised, so callers can reach it early and must
    // get an answer even then.
    EXPECT_EQ(engine::Port<Adverts>::Get(), &ads);
    EXPECT_EQ(engine::Port<RewardedVideo>::Get(), &ads);

    Outcome outcome;
    ads.ShowRewardBasedVideoWithNoReward(outcome.Rewarded(), outcome.NotRewarded());
    // In the same step, and without the network being asked.
    EXPECT_EQ(outcome.notRewarded, 1);
    EXPECT_EQ(sdk->shows, 0);
    EXPECT_TRUE(testing_support::Logged("[AdsManager.ShowRewardBasedVideo] Ads are disabled."));
    ads.RequestBanner();
    EXPECT_TRUE(testing_support::Logged("[AdsManager.RequestBanner] Ads are disabled."));

    // The document arrives late: the network starts then.
    data->SetHeld(std::make_shared<AdsInfo>());
    RunFrames(2);
    EXPECT_TRUE(ads.IsInitialised());
    EXPECT_TRUE(ads.IsEnabled());
    // The network was started once, by the late document, and not by the calls made while the
    // facade was waiting.
    EXPECT_EQ(sdk->initialisations, 1);
}

TEST_F(AdsFacadeTest, AFailedStartDisablesAdsForGood)
{
    sdk->throwsOnInitialise = true;
    testing_support::ExpectErrorLine("The ad network refused to start.");
    HoldDocuments();
    auto& ads = StartAds();
    // Initialised means that the start is over, not that it worked. Code that waits for it
    // therefore goes on after a failure, and IsEnabled tells the two cases apart.
    EXPECT_TRUE(ads.IsInitialised());
    EXPECT_FALSE(ads.IsEnabled());
    // The adapter thinks a video is ready, but ads are off.
    EXPECT_FALSE(ads.IsRewardedAdLoaded());
    Outcome outcome;
    ads.ShowRewardBasedVideo("gems");
    ads.ShowRewardBasedVideoWithNoReward(outcome.Rewarded(), outcome.NotRewarded());
    EXPECT_EQ(outcome.notRewarded, 1);
    EXPECT_EQ(sdk->shows, 0);
}

TEST_F(AdsFacadeTest, ARewardedVideoWithoutRewardCallsExactlyOneCallbackOnce)
{
    HoldDocuments();
    AdSettings settings;
    settings.adMediationAppKey = "123456789";
    // The settings are static and handed to the network when it starts, so they have to be set
    // before StartAds.
    AdsManager::SetSettings(settings);
    auto& ads = StartAds();
    EXPECT_EQ(sdk->appKey, "123456789");
    std::vector<bool> states;
    // The returned subscription is kept in a local, so the handler lives until the end of the
    // test.
    auto watch = ads.RewardedAdLoadStateChanged.Subscribe([&](bool loaded) { states.push_back(loaded); });
    int closes = 0;
    auto closed = ads.RewardedAdClosed.Subscribe([&] { ++closes; });
    ASSERT_TRUE(ads.IsRewardedAdLoaded());

    Outcome outcome;
    ads.ShowRewardBasedVideoWithNoReward(outcome.Rewarded(), outcome.NotRewarded());
    EXPECT_EQ(sdk->shows, 1);
    // Showing a video uses it up at once, before it has been closed.
    EXPECT_FALSE(ads.IsRewardedAdLoaded());
    RunFrames(3);
    // Closed early: a video the live adapter showed still counts.
    sdk->RewardedVideoClosed.Raise();
    RunFrames(2);
    EXPECT_EQ(outcome.rewarded, 1);
    EXPECT_EQ(outcome.notRewarded, 0);
    EXPECT_EQ(closes, 1);
    // Shown (false), closed (true), asked for again (true).
    EXPECT_EQ(states, (std::vector<bool>{false, true, true}));

    // A stray second close reaches no finished call.
    sdk->RewardedVideoClosed.Raise();
    RunFrames(1);
    EXPECT_EQ(outcome.rewarded, 1);
    EXPECT_EQ(outcome.notRewarded, 0);
}

TEST_F(AdsFacadeTest, AVideoThatCannotBeShownEndsWithoutRewardAndLeavesNoHandler)
{
    HoldDocuments();
    auto& ads = StartAds();
    // Ads stay enabled here and only the video is missing, so the refusal comes from the adapter
    // and not from the facade's own check.
    sdk->available = false;
    Outcome outcome;
    ads.ShowRewardBasedVideoWithNoReward(outcome.Rewarded(), outcome.NotRewarded());
    EXPECT_EQ(outcome.notRewarded, 1);
    EXPECT_TRUE(testing_support::Logged("[IronSourceAdProvider.ShowRewardedVideo] Ad not loaded yet."));

    // Another video shown and closed later does not call the first call's callbacks.
    sdk->available = true;
    Outcome second;
    ads.ShowRewardBasedVideoWithNoReward(second.Rewarded(), second.NotRewarded());
    // This single close belongs to the second show. Had the first one left its handler behind,
    // outcome.rewarded would become 1 as well.
    sdk->RewardedVideoClosed.Raise();
    RunFrames(1);
    EXPECT_EQ(outcome.rewarded, 0);
    EXPECT_EQ(outcome.notRewarded, 1);
    EXPECT_EQ(second.rewarded, 1);
}

TEST_F(AdsFacadeTest, AShowTheNetworkReportsAsFailedClosesWithoutReward)
{
    HoldDocuments();
    auto& ads = StartAds();
    Outcome outcome;
    ads.ShowRewardBasedVideoWithNoReward(outcome.Rewarded(), outcome.NotRewarded());
    RunFrames(1);
    // No close event is raised here: the failure report alone has to end the show, with the
    // callback for no reward.
    sdk->RewardedVideoShowFailed.Raise(509, "No fill");
    RunFrames(1);
    EXPECT_EQ(outcome.rewarded, 0);
    EXPECT_EQ(outcome.notRewarded, 1);
    EXPECT_TRUE(ads.IsRewardedAdLoaded());
    // A failure report with no show of ours under way changes nothing.
    sdk->RewardedVideoShowFailed.Raise(509, "No fill");
    RunFrames(1);
    EXPECT_EQ(outcome.notRewarded, 1);
}

TEST_F(AdsFacadeTest, OfflineTheVideoInPlaceOfAPaymentIsNotShown)
{
    HoldDocuments();
    auto& ads = StartAds();
    // Set after the start, so that ads are enabled and the connection is the only thing that can
    // stop the show.
    InternetConnection::SetOffline();
    Outcome outcome;
    ads.ShowRewardBasedVideoWithNoReward(outcome.Rewarded(), outcome.NotRewarded());
    EXPECT_EQ(outcome.notRewarded, 1);
    EXPECT_EQ(sdk->shows, 0);
    EXPECT_TRUE(testing_support::Logged("[AdsManager.ShowRewardBasedVideo] Internet is not working."));
}

TEST_F(AdsFacadeTest, TheKindsTheLiveAdapterDoesNotServeOnlyLog)
{
    HoldDocuments();
    auto& ads = StartAds();
    // Pairs an operation with the line it must log. The lines all differ, so one logged by an
    // earlier case cannot satisfy a later one.
    struct Case
    {
        std::function<void()> call;
        const char* line;
    };
    const Case cases[] = {
        {[&] { ads.RequestBanner(); }, "[AdsManager.RequestBanner] Banner ad is disabled."},
        {[&] { ads.RemoveBanner(); }, "[AdsManager.RemoveBanner] Banner ad is disabled."},
        {[&] { ads.RequestAppOpenInterstitial(); },
         "[AdsManager.RequestAppOpenInterstitial] App-open interstitial ad is disabled."},
        {[&] { ads.DestroyAppOpenInterstitial(); },
         "[AdsManager.DestroyAppOpenInterstitial] App-open interstitial ad is disabled."},
        {[&] { ads.RequestContentInterstitial(); },
         "[AdsManager.RequestContentInterstitial] Content interstitial ad is disabled."},
        {[&] { ads.StartRoutine(ads.ShowAppOpenInterstitial()); },
         "[AdsManager.ShowAppOpenInterstitial] App-open interstitial ad is disabled."},
        {[&] { ads.StartRoutine(ads.ShowContentInterstitial()); },
         "[AdsManager.ShowContentInterstitial] Content interstitial ad is disabled."},
    };
    for (const auto& each : cases)
    {
        each.call();
        EXPECT_TRUE(testing_support::Logged(each.line)) << each.line;
    }
    // A caller waiting for an interstitial goes on in the same frame.
    auto handle = ads.StartRoutine(ads.ShowContentInterstitial());
    // No frame runs between the start and this check, so the routine must have ended inside
    // StartRoutine itself.
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(AdsFacadeTest, PauseAndResumeReachTheNetwork)
{
    HoldDocuments();
    auto& ads = StartAds();
    ads.OnApplicationPause(true);
    EXPECT_TRUE(sdk->paused);
    ads.OnApplicationPause(false);
    EXPECT_FALSE(sdk->paused);
    EXPECT_TRUE(testing_support::Logged("OnApplicationPause = True"));
    EXPECT_TRUE(testing_support::Logged("OnApplicationPause = False"));
}

} // namespace
} // namespace ads_tests
