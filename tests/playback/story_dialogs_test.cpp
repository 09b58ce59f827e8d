#include "engine/base/port.h"
#include "engine/routine/routine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "flowchart/runtime/block.h"
#include "flowchart/runtime/dialog/dialog_views.h"
#include "flowchart/runtime/flowchart.h"
#include "flowchart/runtime/verdel_manager.h"
#include "platform/platform.h"
#include "playback/commands/menu_command.h"
#include "playback/commands/say_commands.h"
#include "playback/controller/return_point.h"
#include "playback/dialog/say_dialog.h"
#include "playback/dialog/say_dialog_view.h"
#include "playback/dialog/story_writer.h"
#include "playback/entities/gem_cost.h"
#include "playback/hud/touch_notification.h"
#include "playback/menu/menu_dialog.h"
#include "playback/menu/menu_dialog_item.h"
#include "playback/ports/adverts.h"
#include "playback/ports/modals.h"
#include "playback/ports/wallet.h"
#include "support/display_fixture.h"
#include "support/fakes/fake_firebase.h"
#include "support/fakes/fake_product_analytics.h"
#include "support/fakes/fake_store.h"
#include "support/fakes/fake_system_services.h"
#include "support/log_watch.h"
#include "text/engine/i18n_text.h"
#include "text/engine/text_engine.h"
#include "text/widgets/part.h"
#include "text/widgets/sheet.h"

#include <algorithm>
#include <functional>

using namespace quillmere;
using verdel::FacingDirection;

namespace
{

// Waits until released.
class Hold : public verdel::Command
{
public:
    void OnEnter() override {}
    void Release() { Continue(); }
};

class FakeWallet : public Wallet
{
public:
    int Gems() const override { return gems; }
    engine::Routine ChargeGems(int cost, std::function<void(bool)> done) override
    {
        ++charges;
        co_await engine::NextFrame{};
        if (succeed)
            gems -= cost;
        done(succeed);
    }
    int gems = 0;
    bool succeed = true;
    int charges = 0;
};

class FakeAdverts : public Adverts
{
public:
    engine::Routine ShowContentInterstitial() override { co_return; }
    void RequestBanner() override {}
    bool IsRewardedAdLoaded() const override { return loaded; }
    void ShowRewardBasedVideoWithNoReward(std::function<void()> rewarded, std::function<void()> no) override
    {
        ++shown;
        (reward ? rewarded : no)();
    }
    bool loaded = true;
    bool reward = true;
    int shown = 0;
};

class FakeModals : public Modals
{
public:
    bool IsShowing() const override { return false; }
    void Open(const std::string& tag) override { opened.push_back(tag); }
    std::vector<std::string> opened;
};

// The gameplay screen's say and menu dialogs on a real window, with a flowchart whose blocks the tests build.
class StoryDialogsTest : public testing_support::DisplayTest
{
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        verdel::VerdelManager::ForgetQuitting();
        engine::UiSystem::Connect(Screen());
        RegisterTextEngine();
        verdel::RegisterDialogPrefabs();
        quillmere::Platform::Install(
            {.firebase = firebase,
             .productAnalytics = std::make_shared<testing_support::FakeProductAnalytics>(),
             .store = std::make_shared<testing_support::FakeStore>(),
             .system = std::make_shared<testing_support::FakeSystemServices>(),
             .backend = nullptr});
        engine::Port<Wallet>::Connect(&wallet);
        engine::Port<Adverts>::Connect(&adverts);
        engine::Port<Modals>::Connect(&modals);
        ReturnPoint::Clear();
        canvas = &widgets::MakeCanvas("Gameplay", 0);
        say = &BuildSayDialog(*canvas);
        object = &engine::GameObject::Create("Flowchart");
        flowchart = &object->AddComponent<verdel::Flowchart>();
        hint = &object->AddComponent<TouchNotification>();
    }
    void TearDown() override
    {
        engine::Port<Wallet>::Disconnect(&wallet);
        engine::Port<Adverts>::Disconnect(&adverts);
        engine::Port<Modals>::Disconnect(&modals);
        hint->SetNotInMenuCommand();
        ReturnPoint::Clear();
        engine::TextLabel::SetFactory(nullptr);
        DisplayTest::TearDown();
    }
    verdel::Character& MakeCharacter(const std::string& name)
    {
        auto& character = engine::GameObject::Create(name).AddComponent<verdel::Character>();
        character.nameText = name;
        return character;
    }
    verdel::Block& MakeBlock(std::string name, std::vector<verdel::Command*> commands)
    {
        verdel::Block& block = flowchart->CreateBlock({0, 0});
        block.SetBlockName(std::move(name));
        block.CommandList() = std::move(commands);
        for (verdel::Command* command : block.CommandList())
            command->SetItemId(nextId++);
        block.SetExecutionInfo();
        return block;
    }
    SayCommand& Line(std::string text, verdel::Character* speaker = nullptr)
    {
        auto& line = object->AddComponent<SayCommand>();
        line.storyText = std::move(text);
        line.character = speaker;
        return line;
    }
    // A menu of `count` buttons, each with its item.
    MenuDialog& MakeMenu(int count)
    {
        auto& root = widgets::NewRect("Menu", *canvas);
        for (int i = 0; i < count; ++i)
        {
            auto& rect = widgets::NewRect("Option" + std::to_string(i), root);
            auto& button = rect.Owner().AddComponent<engine::Button>();
            auto& item = rect.Owner().AddComponent<MenuDialogItem>();
            item.button = &button;
            item.itemText = &widgets::NewRect("Text", rect).Owner().AddComponent<I18NText>();
            item.costGameObject = &widgets::NewRect("Cost", rect).Owner();
            item.adsGameObject = &widgets::NewRect("Ad", rect).Owner();
        }
        return root.Owner().AddComponent<MenuDialog>();
    }
    MenuCommand& Option(std::string text, verdel::Block* target, GemCost* cost = nullptr)
    {
        auto& option = object->AddComponent<MenuCommand>();
        option.text = std::move(text);
        option.targetBlock = target;
        option.cost = cost;
        return option;
    }

    engine::RectTransform* canvas = nullptr;
    SayDialog* say = nullptr;
    engine::GameObject* object = nullptr;
    verdel::Flowchart* flowchart = nullptr;
    TouchNotification* hint = nullptr;
    std::shared_ptr<testing_support::FakeFirebase> firebase =
        std::make_shared<testing_support::FakeFirebase>();
    int PremiumChoices() const
    {
        return int(std::count_if(firebase->events.begin(), firebase->events.end(),
                                 [](const auto& e) { return e.name == "premium_choice"; }));
    }
    FakeWallet wallet;
    FakeAdverts adverts;
    FakeModals modals;
    int nextId = 100;
};

TEST_F(StoryDialogsTest, SpeakersAlternateSidesOnlyInARunningConversation)
{
    auto& a = MakeCharacter("Asha");
    auto& b = MakeCharacter("Bilal");
    struct Case
    {
        const char* name;
        std::function<void()> prepare;
        std::vector<verdel::Character*> speakers;
        std::vector<FacingDirection> sides;
    };
    const auto L = FacingDirection::Left, R = FacingDirection::Right;
    const std::vector<Case> cases = {
        {"conversation", [&] { say->BeginConversation(); }, {&a, &b, &a}, {L, R, L}},
        {"same speaker stays left", [&] { say->BeginConversation(); }, {&a, &b, &b}, {L, R, L}},
        {"no conversation", [&] { say->EndConversation(); }, {&a, &b, &a}, {L, L, L}},
        {"paused",
         [&]
         {
             say->BeginConversation();
             say->PauseConversation();
         },
         {&a, &b},
         {L, L}},
        // Narration keeps the last speaker, so the next one still alternates.
        {"narration between", [&] { say->BeginConversation(); }, {&a, nullptr, &b}, {L, L, R}},
    };
    for (const auto& c : cases)
    {
        say->ContinueConversation();
        c.prepare();
        for (std::size_t i = 0; i < c.speakers.size(); ++i)
        {
            say->SetCharacter(flowchart, nullptr, c.speakers[i], SayMode::Normal, FacingDirection::None,
                              false);
            EXPECT_EQ(say->CurrentSide(), c.sides[i]) << c.name << " line " << i;
        }
    }
    say->BeginConversation();
    say->SetCharacter(flowchart, nullptr, &a, SayMode::Normal, FacingDirection::Right, false);
    EXPECT_EQ(say->CurrentSide(), R) << "a forced side wins";
}

TEST_F(StoryDialogsTest, AResumedConversationSurvivesASecondResume)
{
    auto& a = MakeCharacter("Asha");
    auto& b = MakeCharacter("Bilal");
    auto& first = Line("Hello.", &a);
    auto& second = Line("Hi.", &b);
    MakeBlock("Talk", {&first, &second});

    say->BeginConversation();
    say->SetCharacter(flowchart, &first, &a, SayMode::Normal, FacingDirection::None, false);
    say->SaveStatus(first);
    say->SetCharacter(flowchart, &second, &b, SayMode::Normal, FacingDirection::None, false);
    say->SaveStatus(second);
    // Saved while the second line shows: the status before it.
    const SayDialogStatus saved = say->Status();
    EXPECT_EQ(saved.CommandId, first.ItemId());
    EXPECT_TRUE(saved.IsInConversation);
    EXPECT_EQ(saved.PreviousSide, int(FacingDirection::Left));

    // A new run restores it; a save before the resumed line shows must still carry the conversation.
    say->EndConversation();
    say->SetStatus(flowchart, saved);
    EXPECT_EQ(say->Status(), saved);
    EXPECT_TRUE(say->IsInConversation());
    EXPECT_EQ(say->PreviousCharacter(), &a);
    // The resumed line runs again: Bilal answers on the right, and the status to save is still the one
    // before.
    say->SetCharacter(flowchart, &second, &b, SayMode::Normal, FacingDirection::None, false);
    say->SaveStatus(second);
    EXPECT_EQ(say->CurrentSide(), FacingDirection::Right);
    EXPECT_EQ(say->Status(), saved);

    // A record of defaults counts as no status.
    say->EndConversation();
    say->SetStatus(flowchart, SayDialogStatus{});
    EXPECT_FALSE(say->IsInConversation());
    testing_support::ExpectErrorLine("Can't find command with ID: '999'");
    say->SetStatus(flowchart, SayDialogStatus{.CommandId = 999, .IsInConversation = true});
    EXPECT_TRUE(say->IsInConversation());
}

TEST_F(StoryDialogsTest, ALineIsTypedOutWaitsForATapAndSetsTheReturnPointOnlyWhenItStays)
{
    auto& a = MakeCharacter("Asha");
    auto& waiting = Line("Where were you last night?", &a);
    auto& staying = Line("Choose.", &a);
    staying.fadeWhenDone = false;
    auto& hold = object->AddComponent<Hold>();
    verdel::Block& block = MakeBlock("Start", {&waiting, &staying, &hold});
    flowchart->ExecuteBlock(&block);
    EXPECT_FALSE(ReturnPoint::IsSet());
    auto& writer = static_cast<StoryWriter&>(say->GetWriter());
    ASSERT_TRUE(RunUntil([&] { return writer.IsWaitingForInput(); }, 600));
    EXPECT_EQ(writer.TextComponent()->Progress(), 1);
    Tap({270, 480});
    ASSERT_TRUE(RunUntil([&] { return ReturnPoint::IsSet(); }, 120));
    EXPECT_EQ(ReturnPoint::CommandId(), staying.ItemId());
}

TEST_F(StoryDialogsTest, AFailedChargeIsNoPremiumChoiceAndAnAnsweredMenuClearsItsPosition)
{
    auto& menu = MakeMenu(2);
    auto& target = MakeBlock("Paid", {});
    GemCost cost;
    cost.Cost = 20;
    auto& premium = Option("Kiss him", &target, &cost);
    auto& free = Option("Walk away", nullptr);
    auto& hold = object->AddComponent<Hold>();
    verdel::Block& block = MakeBlock("Menu", {&premium, &free, &hold});
    wallet.gems = 50;
    wallet.succeed = false;
    flowchart->ExecuteBlock(&block);
    RunFrames(2);
    EXPECT_EQ(ReturnPoint::CommandId(), premium.ItemId());
    auto* item = menu.CachedButtons()[0]->Owner().GetComponent<MenuDialogItem>();
    EXPECT_FALSE(item->IsRewardedAd);

    menu.ChooseOption(0);
    RunFrames(3);
    EXPECT_EQ(wallet.charges, 1);
    EXPECT_TRUE(menu.IsShowing()) << "a failed charge leaves the menu open";
    EXPECT_TRUE(ReturnPoint::IsSet());
    EXPECT_EQ(PremiumChoices(), 0) << "no choice was bought";

    // An ordinary answer completes the menu and clears the position it registered.
    menu.ChooseOption(1);
    ASSERT_TRUE(RunUntil([&] { return !menu.IsShowing(); }, 60));
    EXPECT_FALSE(ReturnPoint::IsSet()) << "an answered menu must not be offered again on resume";
}

TEST_F(StoryDialogsTest, AReusedButtonForgetsItsAdvertAndOnlyTheFirstUnaffordableChoiceOffersOne)
{
    auto& menu = MakeMenu(3);
    GemCost cost;
    cost.Cost = 20;
    auto& a = Option("A", nullptr, &cost);
    auto& b = Option("B", nullptr, &cost);
    auto& hold = object->AddComponent<Hold>();
    wallet.gems = 5;
    adverts.loaded = false;
    flowchart->ExecuteBlock(&MakeBlock("First", {&a, &b, &hold}));
    RunFrames(1);
    auto item = [&](int i) { return menu.CachedButtons()[i]->Owner().GetComponent<MenuDialogItem>(); };
    EXPECT_TRUE(item(0)->IsRewardedAd);
    EXPECT_FALSE(item(0)->IsEnabled()) << "no video loaded yet";
    EXPECT_FALSE(item(1)->IsRewardedAd);
    adverts.loaded = true;
    adverts.RewardedAdLoadStateChanged.Raise(true);
    EXPECT_TRUE(item(0)->IsEnabled());

    // The rewarded advert takes the choice without a charge.
    menu.ChooseOption(0);
    ASSERT_TRUE(RunUntil([&] { return !menu.IsShowing(); }, 60));
    EXPECT_EQ(adverts.shown, 1);
    EXPECT_EQ(wallet.charges, 0);

    menu.Owner().SetActive(true);
    auto& plain = Option("Plain", nullptr);
    auto& hold2 = object->AddComponent<Hold>();
    flowchart->ExecuteBlock(&MakeBlock("Second", {&plain, &hold2}));
    RunFrames(1);
    EXPECT_FALSE(item(0)->IsRewardedAd);
    EXPECT_EQ(item(0)->CommandId, plain.ItemId());
}

} // namespace
