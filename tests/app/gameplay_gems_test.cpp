// The reader's gem balance in the gameplay scene, served by the real account against the local services.
#include "account/account_fixture.h"
#include "account/economy/story_wallet.h"
#include "account/wallet/gem_readout.h"
#include "app/scenes/gameplay_scene.h"
#include "core/config/item_catalogue.h"
#include "engine/base/port.h"
#include "engine/ui/rect_transform.h"
#include "flowchart/runtime/block.h"
#include "flowchart/runtime/flowchart.h"
#include "gameplay_fixture.h"
#include "playback/commands/menu_command.h"
#include "playback/commands/say_commands.h"
#include "playback/entities/gem_cost.h"
#include "playback/hud/touch_notification.h"
#include "playback/menu/menu_dialog.h"
#include "playback/ports/gem_readout_view.h"
#include "shell/homepage/homepage_header.h"
#include "text/engine/i18n_text.h"
#include "text/widgets/label.h"
#include "text/widgets/sheet.h"

namespace account_tests
{
namespace
{

// Joins the account's display fixture to the gameplay world, so that the scene's readout, the
// shell's header and the backend can be compared on one balance. The price and the stub adverts
// are members because a menu command and a port are given their addresses.
class GameplayGemsTest : public app_tests::GameplayOn<AccountDisplayTest>
{
protected:
    void SetUp() override
    {
        // The base comes first, as StartGameplayWorld needs its screen and runs frames until the
        // language has changed.
        AccountDisplayTest::SetUp();
        testing_support::ExpectErrorLine("OnLoginStatusChanged");
        StartGameplayWorld("en");
        auto& data = *DataManager::Instance();
        // The id "choice" and the price of 10 match safeTag and Cost in OfferAPremiumChoice.
        // Change them together, since the test expects exactly 10 to go.
        data.Catalogue = std::make_shared<Catalogue>();
        data.Catalogue->Items.resize(1);
        data.Catalogue->Items[0].ItemId = "choice";
        data.Catalogue->Items[0].Price.Set("GM", 10);
        StartAccount();
        WaitInitialised();
        account_->AddComponent<StoryWallet>();
        PlayerInfo::Instance()->EpisodeStarted();
        engine::Port<Adverts>::Connect(&adverts);
    }
    void TearDown() override
    {
        engine::Port<Adverts>::Disconnect(&adverts);
        // The hint is checked because scene is still default-built when a test stops before
        // BuildGameplayScene.
        if (scene.tapHint)
            scene.tapHint->SetNotInMenuCommand();
        StopGameplayWorld();
        AccountDisplayTest::TearDown();
    }

    // A line, then a choice of a priced and a free option.
    void OfferAPremiumChoice()
    {
        object = &engine::GameObject::Create("Flowchart");
        auto* flowchart = &object->AddComponent<verdel::Flowchart>();
        auto& line = object->AddComponent<SayCommand>();
        line.storyText = "Then take one of mine. The paper ones are free. The silk one is... special.";
        // With no tap to wait for and no fade, the line runs straight on into the two menu
        // commands.
        line.waitForClick = false;
        line.fadeWhenDone = false;
        price.safeTag = "choice";
        price.Cost = 10;
        auto& silk = object->AddComponent<MenuCommand>();
        silk.text = "Take the silk lantern";
        silk.cost = &price;
        auto& paper = object->AddComponent<MenuCommand>();
        paper.text = "Take a paper lantern";
        verdel::Block& block = flowchart->CreateBlock({0, 0});
        block.CommandList() = {&line, &silk, &paper};
        // The line, the silk and the paper option get ids 100, 101 and 102, and the block is
        // started only once they are set.
        int id = 100;
        for (verdel::Command* command : block.CommandList())
            command->SetItemId(id++);
        block.SetExecutionInfo();
        flowchart->ExecuteBlock(&block);
    }

    app_tests::StubAdverts adverts{false};
    GemCost price;
    GameplayScene scene;
    engine::GameObject* object = nullptr;
};

// The balance shows over a premium choice, drops by the price as the charge goes through, and hides with the
// menu; the shell's header, fed by the same wallet, reads the same number throughout.
TEST_F(GameplayGemsTest, APremiumChoiceShowsTheBalanceAndWhatItSpends)
{
    scene = BuildGameplayScene();
    // The shell's balance bar, kept out of the picture: it follows the balance while disabled too.
    auto& bar = widgets::MakeCanvas("ShellHeader", -1);
    // The header is added while its owner is inactive, so gemText is in place before the one
    // active frame it is given.
    bar.Owner().SetActive(false);
    auto& header = bar.Owner().AddComponent<HomepageHeader>();
    header.gemText = engine::Handle<I18NText>(widgets::MakeLabel(bar, "", {}));
    bar.Owner().SetActive(true);
    RunFrames(1);
    bar.Owner().SetActive(false);
    RunFrames(1);
    ASSERT_EQ(engine::Port<GemReadoutView>::Get(), scene.gemReadout);
    EXPECT_FALSE(scene.gemReadout->canvasGroup->IsShown());

    // The balance is read, not assumed. Below 10 the charge could not be met; with 50, both
    // readouts must go from "50" to "40".
    const int before = PlayerInfo::Instance()->Gems();
    ASSERT_GE(before, 10);
    OfferAPremiumChoice();
    RunFrames(200);
    ASSERT_TRUE(scene.menu->IsShowing());
    EXPECT_TRUE(scene.gemReadout->canvasGroup->IsShown());
    EXPECT_EQ(scene.gemReadout->readoutText->Text(), std::to_string(before));
    EXPECT_EQ(header.gemText->Text(), std::to_string(before));
    Shot("gameplay-premium-choice-en");

    // Option 0 is the silk lantern, the priced one, as options follow the order of the menu
    // commands.
    scene.menu->ChooseOption(0);
    RunFrames(3);
    EXPECT_TRUE(scene.gemReadout->canvasGroup->IsShown()) << "the spend shows before the readout goes";
    EXPECT_EQ(scene.gemReadout->readoutText->Text(), std::to_string(before - 10));
    EXPECT_EQ(header.gemText->Text(), std::to_string(before - 10));
    Shot("gameplay-premium-choice-spent-en");

    RunSeconds(1);
    EXPECT_FALSE(scene.menu->IsShowing());
    EXPECT_FALSE(scene.gemReadout->canvasGroup->IsShown());
    // The screen shows the spend before the purchase has been synced. The backend is asked once no
    // purchase is pending, or it could still give the old balance.
    RunUntil([] { return AsynchronousSyncmanager::Instance()->Pending().purchaseItem.empty(); });
    EXPECT_EQ(BackendGems(), before - 10);
}

} // namespace
} // namespace account_tests
