#include "account/account_fixture.h"
#include "account/player/player_info.h"
#include "account/wallet/dormant.h"
#include "core/config/data_manager.h"
#include "engine/base/port.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "homepage_fixture.h"
#include "shell/homepage/homepage_manager.h"
#include "shell/navigation/modal_manager.h"
#include "shell/navigation/page_manager.h"
#include "text/widgets/part.h"

namespace shell_tests
{
namespace
{
using namespace quillmere;

// The homepage's daily reward over the real account and backend, whose first check-in of the day is rewarded
// and whose wallet answer waits for the reader.
class DailyRewardTest : public account_tests::AccountDisplayTest
{
protected:
    void SetUp() override
    {
        account_tests::AccountDisplayTest::SetUp();
        engine::Port<HomepageAds>::Connect(&ads);
        auto& canvas = widgets::MakeCanvas("Main", 0);
        PageManager::Create(canvas, {.initialPage = "homepage", .mainPageTag = "homepage"})
            .Declare("homepage", [](engine::RectTransform&, Page&) {});
        modals = &ModalManager::Create(canvas);
        modals->Declare("dailyreward", [](engine::RectTransform&, Modal&) {});
        StartAccount();
        WaitInitialised();
        RunFrames(1);
    }
    void TearDown() override
    {
        for (auto* home : engine::SceneManager::FindObjectsOfType<HomepageManager>(true))
            engine::GameObject::Destroy(home->Owner());
        RunFrames(1);
        engine::Port<HomepageAds>::Disconnect(&ads);
        account_tests::AccountDisplayTest::TearDown();
    }
    bool RewardShows() const
    {
        return modals->CurrentModal() && modals->CurrentModal()->Tag == "dailyreward";
    }

    FakeHomepageAds ads;
    ModalManager* modals = nullptr;
};

// However the modal goes, by its collect button or not (here by the back key), the held wallet answer
// reaches the balance then, and not before.
TEST_F(DailyRewardTest, TheHeldWalletAnswerIsAppliedHoweverTheModalCloses)
{
    auto* player = PlayerInfo::Instance();
    ASSERT_TRUE(player->HasDeferredInventoryResult());
    // The login told the balance before today's check-in: it shows at once, not a 0 until the collect.
    EXPECT_TRUE(player->BalancesKnown());
    EXPECT_EQ(player->Gems(), 25);
    const int before = player->Gems();
    DataManager::Instance()->DailyReward = "5";
    AddDormant<HomepageManager>(engine::GameObject::Create("Home")).SetEnabled(true);
    ASSERT_TRUE(RunUntil([this] { return RewardShows(); }));
    RunFrames(2);
    EXPECT_EQ(player->Gems(), before);

    engine::Input::FeedKey(engine::Key::Escape, true);
    RunFrames(1);
    engine::Input::FeedKey(engine::Key::Escape, false);
    ASSERT_TRUE(RunUntil([this] { return !modals->IsShowing(); }));
    ASSERT_TRUE(RunUntil([player, before] { return player->Gems() > before; }));
    EXPECT_FALSE(player->HasDeferredInventoryResult());
}

} // namespace
} // namespace shell_tests
