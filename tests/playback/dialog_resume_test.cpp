// A line or a menu that waits for the reader, saved and resumed from the record: the same line shows again
// in its conversation, the menu is rebuilt from its first option, and an answered menu is not offered again.
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "flowchart/runtime/dialog/menu_dialog.h"
#include "playback/commands/menu_command.h"
#include "playback/controller/return_point.h"
#include "playback/dialog/say_dialog.h"
#include "playback/dialog/story_writer.h"
#include "playback/entities/gem_cost.h"
#include "playback/input/story_dialog_input.h"
#include "playback/menu/menu_dialog.h"
#include "playback/menu/menu_dialog_item.h"
#include "playback/ports/gem_readout_view.h"
#include "playback/ports/modals.h"
#include "playback/ports/wallet.h"
#include "playback_fixture.h"
#include "support/log_watch.h"
#include "text/engine/progressive_i18n_text.h"

namespace playback_tests
{
namespace
{
// Each answer leads to a block that first writes its own word to path and then waits 100 s. The
// variable tells which option was taken, and the wait holds the story at command 21 or 31 long
// enough to save it there.
const char* Story = R"json({
  "Name": "Flowchart (intro)", "FirstBlockId": 1,
  "Variables": [{"Key": "path", "Type": "string", "Value": ""}],
  "Blocks": [
    {"Tag": "b:start", "Name": "Start", "ItemId": 1, "Commands": [
      {"Tag": "command:vesk:begin_conversation", "itemId": 10},
      {"Tag": "command:vesk:say", "itemId": 11, "storyText": "The lamps went out."},
      {"Tag": "command:vesk:say", "itemId": 12, "storyText": "Where were you?"},
      {"Tag": "command:vesk:menu", "itemId": 13, "text": "Tell the truth", "__TaggedProperties": {"targetBlock": "b:truth"}},
      {"Tag": "command:vesk:menu", "itemId": 14, "text": "Lie", "__TaggedProperties": {"targetBlock": "b:lie"}},
      {"Tag": "command:flow:stop", "itemId": 15}]},
    {"Tag": "b:truth", "Name": "Truth", "ItemId": 2, "Commands": [
      {"Tag": "set", "itemId": 20, "variable": "path", "setOperator": "Assign", "stringData": {"stringVal": "truth"}},
      {"Tag": "wait", "itemId": 21, "_duration": {"floatVal": 100}}]},
    {"Tag": "b:lie", "Name": "Lie", "ItemId": 3, "Commands": [
      {"Tag": "set", "itemId": 30, "variable": "path", "setOperator": "Assign", "stringData": {"stringVal": "lie"}},
      {"Tag": "wait", "itemId": 31, "_duration": {"floatVal": 100}}]}
  ]})json";

class Readout : public quillmere::GemReadoutView
{
public:
    void Show() override {}
    void Hide() override {}
};

class DialogResumeTest : public PlaybackTest
{
protected:
    void SetUp() override
    {
        PlaybackTest::SetUp();
        // The port is given the address of a fixture member, so TearDown has to disconnect it
        // before the fixture goes.
        engine::Port<quillmere::GemReadoutView>::Connect(&readout);
        BuildDialogs();
    }
    void TearDown() override
    {
        engine::Port<quillmere::GemReadoutView>::Disconnect(&readout);
        for (auto* object : {sayObject, menuObject})
            if (object)
                engine::GameObject::Destroy(*object);
        PlaybackTest::TearDown();
    }
    // The dialogs as the scene holds them, without their look (nor the sprite dialog, whose absence each
    // line reports).
    void BuildDialogs()
    {
        testing_support::ExpectErrorLine("Can't find SpriteDialog object.");
        sayObject = &engine::GameObject::CreateWith<engine::RectTransform>("SayDialog");
        sayObject->AddComponent<quillmere::StoryWriter>().writingSpeed = 600;
        sayObject->AddComponent<quillmere::StoryDialogInput>().clickMode = verdel::ClickMode::ClickAnywhere;
        quillmere::SayDialog::ComponentSet sides[2];
        for (auto& side : sides)
            side.dialogueText = &engine::GameObject::CreateWith<engine::RectTransform>("Line", sayObject)
                                     .AddComponent<quillmere::ProgressiveI18NText>();
        // Added after the writer, the input and both text lines, so that whatever it looks for on
        // its object is already there. The menu dialog below likewise comes after its buttons.
        say = &sayObject->AddComponent<quillmere::SayDialog>();
        say->leftComponents = sides[0];
        say->rightComponents = sides[1];
        verdel::SayDialog::SetActiveSayDialog(say);

        menuObject = &engine::GameObject::CreateWith<engine::RectTransform>("MenuDialog");
        // Three buttons for stories with two options: a count of 2 from Items therefore means
        // options in use, not buttons present.
        for (int i = 0; i < 3; ++i)
        {
            auto& button = engine::GameObject::CreateWith<engine::RectTransform>("Option", menuObject);
            auto& item = button.AddComponent<quillmere::MenuDialogItem>();
            item.button = &button.AddComponent<engine::Button>();
        }
        menu = &menuObject->AddComponent<quillmere::MenuDialog>();
        verdel::MenuDialog::SetActiveMenuDialog(menu);
    }
    bool LineWaits()
    {
        return RunUntilQuietly([&] { return say->GetWriter().IsWaitingForInput(); }, 600);
    }
    void TapLine()
    {
        say->GetWriter().OnNextLineEvent();
        RunFrames(3);
    }
    // Saves first, so the record describes this very moment. The reference points into the store's
    // document, which a later save can change, so the tests keep a copy with plain auto before
    // they go on.
    const quillmere::EpisodeProgress& Saved()
    {
        quillmere::GameplayManager::Instance()->Save();
        return *store.document.EpisodeProgress.Find("ep1");
    }
    // The run ends before its dialogs are destroyed, so no command is left using them. One frame
    // passes before new ones are built and made active. Say and menu point to new objects
    // afterwards, so a pointer taken from them earlier must not be used again.
    void Restart()
    {
        EndRun();
        for (auto* object : {sayObject, menuObject})
            engine::GameObject::Destroy(*object);
        RunFrames(1);
        BuildDialogs();
        Play(Story, store.Reload());
    }

    engine::GameObject* sayObject = nullptr;
    engine::GameObject* menuObject = nullptr;
    quillmere::SayDialog* say = nullptr;
    quillmere::MenuDialog* menu = nullptr;
    Readout readout;
};

TEST_F(DialogResumeTest, AWaitingLineAndAWaitingMenuResumeFromTheRecord)
{
    Play(Story);
    ASSERT_TRUE(LineWaits());
    TapLine();
    ASSERT_TRUE(LineWaits());
    const auto first = Saved();
    EXPECT_EQ(first.LastCommandId, 12);
    // The position is the line now waiting, 12, while the dialog status still names 11, the line
    // that was tapped away. The two ids differ by design of the record and must not be merged.
    EXPECT_EQ(first.SayDialogStatus.CommandId, 11);
    EXPECT_TRUE(first.SayDialogStatus.IsInConversation);

    // The waiting line shows again in its conversation, and saves made before and after it keep that.
    Restart();
    ASSERT_TRUE(LineWaits());
    EXPECT_TRUE(say->IsInConversation());
    const auto second = Saved();
    EXPECT_EQ(second.LastCommandId, 12);
    EXPECT_EQ(second.SayDialogStatus, first.SayDialogStatus);

    // The menu under the line registers its first option as the position.
    TapLine();
    ASSERT_TRUE(RunUntilQuietly([&] { return menu->IsShowing(); }, 120));
    // Option 14 has been added by now as well, yet the position stays at 13. Resuming from 14
    // would rebuild a menu with one option instead of the two checked below.
    EXPECT_EQ(Saved().LastCommandId, 13);
    Restart();
    ASSERT_TRUE(RunUntilQuietly([&] { return menu->IsShowing(); }, 300));
    EXPECT_EQ(menu->Items(), 2);

    menu->ChooseOption(1);
    auto* manager = quillmere::GameplayManager::Instance();
    ASSERT_TRUE(RunUntilQuietly([&] { return manager->GetVariable<std::string>("path", "") == "lie"; }, 120));
    RunFrames(2);
    const auto answered = Saved();
    EXPECT_EQ(answered.LastCommandId, 31) << "an answered menu is not the position any more";
}

class Purse : public quillmere::Wallet
{
public:
    int Gems() const override { return gems; }
    // The price is copied before the first suspension because cost is a reference, and the
    // caller's object need not outlive the wait. The balance changes a frame later and before done
    // is called, so the callback already sees the new amount. Affordability is not checked here;
    // the caller has to do that.
    engine::Routine ChargeGems(const quillmere::GemCost& cost, std::function<void(bool)> done) override
    {
        const int price = cost.Cost;
        co_await engine::NextFrame{};
        gems -= price;
        ++charges;
        done(true);
    }
    int ReferralGemsReward() const override { return 0; }
    int gems = 0;
    int charges = 0;
};

// A modal that a purchase inside closes after a few frames.
class GemShop : public quillmere::Modals
{
public:
    bool IsShowing() const override { return open > 0; }
    bool Open(const std::string& tag) override
    {
        opened.push_back(tag);
        open = 3;
        return true;
    }
    // Opening sets the count to 3, so the third tick closes the shop and only then credits the
    // gems. With bought at 0 this is a visit without a purchase. Ticks on a closed shop do
    // nothing, so one visit cannot pay out twice.
    void Tick(Purse& purse)
    {
        if (open == 0)
            return;
        --open;
        if (open == 0)
            purse.gems += bought;
    }
    std::vector<std::string> opened;
    int open = 0;
    int bought = 0;
};

TEST_F(DialogResumeTest, AChoiceBoughtAfterTheGemShopIsChargedAndReported)
{
    const char* story = R"json({
      "Name": "Flowchart (intro)", "FirstBlockId": 1, "Variables": [],
      "Blocks": [{"Tag": "b:start", "Name": "Start", "ItemId": 1, "Commands": [
        {"Tag": "command:vesk:menu", "itemId": 13, "text": "Kiss him"},
        {"Tag": "command:vesk:menu", "itemId": 14, "text": "Run"},
        {"Tag": "command:flow:stop", "itemId": 15}]}]})json";
    Purse purse;
    GemShop shop;
    engine::Port<quillmere::Wallet>::Connect(&purse);
    engine::Port<quillmere::Modals>::Connect(&shop);
    Play(story);
    ASSERT_TRUE(RunUntilQuietly([&] { return menu->IsShowing(); }, 60));
    // Priced after the menu is built, as a backend catalogue would; the button shows what it is given.
    quillmere::GemCost cost;
    cost.Cost = 20;
    quillmere::MenuCommand* premium = nullptr;
    // Both options share one price object, which the commands hold by address, so it must stay
    // alive while they run. After the loop premium is command 14; either would do to reach the
    // block they share.
    for (int id : {13, 14})
    {
        premium = dynamic_cast<quillmere::MenuCommand*>(quillmere::FlowchartExtensions::GetCommandById(
            *quillmere::GameplayManager::Instance()->CurrentFlowchart(), id));
        ASSERT_NE(premium, nullptr);
        premium->cost = &cost;
    }
    menu->Clear();
    menu->OnEnable();
    // The menu that Play built had no prices, so it is emptied and its block is run again.
    // Clearing the return point drops the position left by that first build, so the block starts
    // from its top.
    quillmere::ReturnPoint::Clear();
    premium->ParentBlock()->StartExecution();
    RunFrames(2);
    auto item = [&](int i)
    { return menu->CachedButtons()[i]->Owner().GetComponent<quillmere::MenuDialogItem>(); };
    EXPECT_TRUE(item(0)->IsRewardedAd) << "the first unaffordable choice offers the advert";
    ASSERT_FALSE(item(1)->IsRewardedAd) << "the second one shows its price";
    auto premiumEvents = [&]
    {
        return std::count_if(firebase->events.begin(), firebase->events.end(),
                             [](const auto& event) { return event.name == "premium_choice"; });
    };

    menu->ChooseOption(1);
    // The shop closes on the third round. The other three give a mistaken charge, which takes a
    // frame to land, time to show up.
    for (int i = 0; i < 6; ++i)
    {
        shop.Tick(purse);
        RunFrames(1);
    }
    EXPECT_EQ(shop.opened, std::vector<std::string>{"not-enough-gems"});
    EXPECT_TRUE(menu->IsShowing()) << "closed without a purchase";
    EXPECT_EQ(purse.charges, 0);

    shop.bought = 30;
    menu->ChooseOption(1);
    ASSERT_TRUE(RunUntilQuietly(
        [&]
        {
            // The shop moves on only when ticked, so the condition itself drives it at each poll;
            // without this the choice would wait for ever.
            shop.Tick(purse);
            return !menu->IsShowing();
        },
        60));
    EXPECT_EQ(purse.charges, 1);
    // 0 gems plus 30 bought minus the price of 20 leaves 10. The single premium_choice event shows
    // that the earlier attempt, abandoned in the shop, was not reported.
    EXPECT_EQ(purse.gems, 10);
    EXPECT_EQ(premiumEvents(), 1);
    engine::Port<quillmere::Wallet>::Disconnect(&purse);
    engine::Port<quillmere::Modals>::Disconnect(&shop);
}

} // namespace
} // namespace playback_tests
