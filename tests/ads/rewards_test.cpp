#include "account_fixture.h"
#include "ads/adapters/iron_source_ads_manager.h"
#include "ads/facade/ads_manager.h"
#include "ads/facade/rewarded_ad_button.h"
#include "ads/house/ads_info.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "support/fakes/fake_ad_mediation.h"

namespace ads_tests
{
namespace
{
using namespace quillmere;
using account_tests::AccountTest;

// The ad facade over a stand-in ad network, granting its rewards through the local services.
class RewardsTest : public AccountTest
{
protected:
    void SetUp() override
    {
        AccountTest::SetUp();
        Platform::Install({.firebase = firebase,
                           .productAnalytics = productAnalytics,
                           .system = system,
                           .socialLogin = social,
                           .adMediation = sdk,
                           .backend = backend_});
        StartAccount();
        WaitInitialised();
        DataManager::Instance()->SetHeld(std::make_shared<AdsInfo>());
        ads = &engine::GameObject::Create("Ads").AddComponent<AdsManager>();
        RunUntil([this] { return ads->IsInitialised(); });
    }

    RewardedAdButton& MakeButton(const std::string& rewardType)
    {
        auto& object = engine::GameObject::Create("AdButton");
        object.SetActive(false);
        auto& adButton = object.AddComponent<RewardedAdButton>();
        adButton.RewardType = rewardType;
        adButton.button = engine::Handle<engine::Button>(object.AddComponent<engine::Button>());
        adButton.canvasGroup =
            engine::Handle<engine::CanvasGroup>(object.AddComponent<engine::CanvasGroup>());
        object.SetActive(true);
        return adButton;
    }

    // The network shows the video; the reader watches it and it closes.
    void Watch()
    {
        RunFrames(2);
        sdk->RewardedVideoRewarded.Raise(1, "Reward");
        sdk->RewardedVideoClosed.Raise();
    }

    int BackendKeys()
    {
        auto& observer = Observer();
        int keys = -1;
        bool done = false;
        observer.GetUserInventory(
            [&](const GetUserInventoryResult& result)
            {
                keys = result.virtualCurrency.Contains("KY") ? *result.virtualCurrency.Find("KY") : 0;
                done = true;
            },
            [&](const BackendError&) { done = true; });
        RunUntil([&] { return done; });
        return keys;
    }

    std::shared_ptr<testing_support::FakeAdMediation> sdk =
        std::make_shared<testing_support::FakeAdMediation>();
    AdsManager* ads = nullptr;
};

TEST_F(RewardsTest, TheButtonAsksForGemsOrElseKeysAndTheWalletFollowsTheGrant)
{
    // The new player starts with gems and no keys.
    const int gems = BackendGems();
    // The service's own event log sits beside the facade; it reports no reward for the facade's videos.
    ads->Owner().AddComponent<IronSourceAdsManager>();
    auto& forGems = MakeButton("gems");
    auto& forKeys = MakeButton("");
    EXPECT_TRUE(forGems.button->Interactable());
    EXPECT_FLOAT_EQ(forGems.canvasGroup->Alpha(), 1.0f);

    forGems.OnClick();
    // While the video shows, no other is ready.
    EXPECT_FALSE(forKeys.button->Interactable());
    EXPECT_FLOAT_EQ(forKeys.canvasGroup->Alpha(), 0.4f);
    Watch();
    ASSERT_TRUE(RunUntil([&] { return PlayerInfo::Instance()->Gems() == gems + 3; }));
    EXPECT_TRUE(forKeys.button->Interactable());

    forKeys.OnClick();
    Watch();
    ASSERT_TRUE(RunUntil([&] { return AnyLogHas("Rewarding player for watching ad."); }));
    RunFrames(30);
    // Each watched video was granted once.
    EXPECT_EQ(BackendGems(), gems + 3);
    EXPECT_EQ(BackendKeys(), 1);
}

TEST_F(RewardsTest, ARefusedReportIsLoggedAndNotRetried)
{
    const int gems = BackendGems();
    int rewarded = 0;
    ads->StartRoutine(ads->ShowRewardBasedVideo("sapphires", [&] { ++rewarded; }, {}));
    Watch();
    ASSERT_TRUE(RunUntil([&] { return AnyLogHas("Didn't receive reward."); }));
    // The caller heard of the watched video; the backend granted nothing for an unknown reward.
    EXPECT_EQ(rewarded, 1);

    testing_support::ExpectErrorLine("Error when reporting rewarded ad: ");
    Fail("reportRewardedAd", 1);
    ads->StartRoutine(ads->ShowRewardBasedVideo("gems", {}, {}));
    Watch();
    ASSERT_TRUE(RunUntil([&] { return AnyLogHas("Error when reporting rewarded ad: "); }));
    RunFrames(30);
    EXPECT_EQ(BackendGems(), gems);
}

} // namespace
} // namespace ads_tests
