/*
 * Plays story blocks through the say dialog, the choice menu, the tap hint, the gameplay buttons,
 * and the name and gender prompts, and checks what the reader sees and what is kept for resuming.
 * The fixture connects fakes for the wallet, adverts, modals and gem readout through ports, then
 * builds the say dialog and a flowchart. Tests add commands to the flowchart's object, line them
 * up in a block and run it, mostly with a last command that waits so that the block stays open.
 * ReturnPoint is shared by the tests, so it is cleared before and after them.
 */
#include "core/config/config.h"
#include "core/config/data_manager.h"
#include "core/settings/settings.h"
#include "engine/base/port.h"
#include "engine/media/audio_clip.h"
#include "engine/media/audio_source.h"
#include "engine/routine/routine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"
#include "flowchart/runtime/block.h"
#include "flowchart/runtime/dialog/dialog_views.h"
#include "flowchart/runtime/flowchart.h"
#include "flowchart/runtime/verdel_manager.h"
#include "platform/platform.h"
#include "playback/characters/vesk_character.h"
#include "playback/commands/gender_choice_command.h"
#include "playback/commands/menu_command.h"
#include "playback/commands/player_input_command.h"
#include "playback/commands/say_commands.h"
#include "playback/controller/return_point.h"
#include "playback/controller/story_variables.h"
#include "playback/dialog/character_display.h"
#include "playback/dialog/say_dialog.h"
#include "playback/dialog/say_dialog_view.h"
#include "playback/dialog/story_writer.h"
#include "playback/entities/gem_cost.h"
#include "playback/gender/gender_choice_dialog.h"
#include "playback/gender/gender_choice_view.h"
#include "playback/hud/gameplay_hud_view.h"
#include "playback/hud/hud_buttons_manager.h"
#include "playback/hud/touch_notification.h"
#include "playback/menu/menu_dialog.h"
#include "playback/menu/menu_dialog_item.h"
#include "playback/moods/mood.h"
#include "playback/onboarding/onboarding_voice_manager.h"
#include "playback/peers/inventory.h"
#include "playback/peers/story_background.h"
#include "playback/player_input/player_input_dialog.h"
#include "playback/player_input/player_input_view.h"
#include "playback/ports/adverts.h"
#include "playback/ports/gem_readout_view.h"
#include "playback/ports/modals.h"
#include "playback/ports/wallet.h"
#include "playback/wardrobe/outfit_item.h"
#include "support/assert_value.h"
#include "support/display_fixture.h"
#include "support/fakes/fake_firebase.h"
#include "support/fakes/fake_product_analytics.h"
#include "support/fakes/fake_store.h"
#include "support/fakes/fake_system_services.h"
#include "support/log_watch.h"
#include "text/engine/i18n_text.h"
#include "text/engine/text_engine.h"
#include "text/language/language_fixture.h"
#include "text/widgets/part.h"
#include "text/widgets/sheet.h"
#include "text/widgets/theme.h"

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
    // Without a call to Continue the block stays on this command, which keeps it running while a
    // test looks at the result.
    void OnEnter() override {}
    void Release() { Continue(); }
};

class FakeWallet : public Wallet
{
public:
    int Gems() const override { return gems; }
    // Answers one frame later, so a test must step frames before it looks at the outcome. A failed
    // charge counts as a charge but takes no gems.
    engine::Routine ChargeGems(const GemCost& cost, std::function<void(bool)> done) override
    {
        // Copied before the wait, because `cost` is a reference and might no longer be valid when
        // the coroutine resumes.
        const int price = cost.Cost;
        ++charges;
        co_await engine::NextFrame{};
        if (succeed)
            gems -= price;
        done(succeed);
    }
    int ReferralGemsReward() const override { return 0; }
    int gems = 0;
    bool succeed = true;
    int charges = 0;
};

class FakeAdverts : public Adverts
{
public:
    engine::Routine ShowContentInterstitial() override { co_return; }
    void RequestBanner() override {}
    void RemoveBanner() override {}
    bool IsRewardedAdLoaded() const override { return loaded; }
    // Calls back before it returns, with no video in between: `reward` picks which of the two
    // callbacks runs.
    void ShowRewardBasedVideoWithNoReward(std::function<void()> rewarded, std::function<void()> no) override
    {
        ++shown;
        (reward ? rewarded : no)();
    }
    // Changing this tells nobody. A test that wants the dialogs to notice must raise
    // RewardedAdLoadStateChanged as well.
    bool loaded = true;
    bool reward = true;
    int shown = 0;
};

class FakeReadout : public GemReadoutView
{
public:
    void Show() override { showing = true; }
    void Hide() override { showing = false; }
    bool showing = false;
};

class FakeBackdrop : public StoryBackground
{
public:
    engine::RectTransform* BackgroundImage() override { return image; }
    // Permits the slide, so the tests of the background see it move.
    bool TweenBackground() const override { return true; }
    // Borrowed from the test's scene; null until a test sets it.
    engine::RectTransform* image = nullptr;
};

class FakeModals : public Modals
{
public:
    bool IsShowing() const override { return false; }
    // Reports success and keeps the tag, but IsShowing stays false, so an opened modal does not
    // count as being on screen.
    bool Open(const std::string& tag) override
    {
        opened.push_back(tag);
        return true;
    }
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
        // The screen, the text engine and the dialog prefabs are set up before BuildSayDialog,
        // which builds widgets with text on that screen.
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
        engine::Port<GemReadoutView>::Connect(&readout);
        // A position left by an earlier test would make the checks of IsSet() and CommandId()
        // meaningless.
        ReturnPoint::Clear();
        canvas = &widgets::MakeCanvas("Gameplay", 0);
        say = &BuildSayDialog(*canvas);
        // Only the tests of the background's slide give the dialog a sprite dialog; without one, each line
        // reports it missing.
        testing_support::ExpectErrorLine("Can't find SpriteDialog object.");
        object = &engine::GameObject::Create("Flowchart");
        flowchart = &object->AddComponent<verdel::Flowchart>();
        hint = &object->AddComponent<TouchNotification>();
    }
    void TearDown() override
    {
        // The ports point at members of this fixture, so they must be disconnected before it is
        // destroyed.
        engine::Port<Wallet>::Disconnect(&wallet);
        engine::Port<Adverts>::Disconnect(&adverts);
        engine::Port<Modals>::Disconnect(&modals);
        engine::Port<GemReadoutView>::Disconnect(&readout);
        // Done while the flowchart's object still exists, since the hint is one of its components.
        // A test that ends with an open prompt then leaves no in-menu state behind.
        hint->SetNotInMenuCommand();
        ReturnPoint::Clear();
        engine::TextLabel::SetFactory(nullptr);
        DisplayTest::TearDown();
    }
    // The entity tag is built from the name: "Asha" becomes "character:Asha".
    VeskCharacter& MakeCharacter(const std::string& name)
    {
        auto& character = engine::GameObject::Create(name).AddComponent<VeskCharacter>();
        character.nameText = name;
        character.entityTag = "character:" + name;
        return character;
    }
    verdel::Block& MakeBlock(std::string name, std::vector<verdel::Command*> commands)
    {
        verdel::Block& block = flowchart->CreateBlock({0, 0});
        block.SetBlockName(std::move(name));
        block.CommandList() = std::move(commands);
        // Ids run on across blocks, starting at 100. The return point and the saved dialog status
        // name a command by this id, so two commands must not share one.
        for (verdel::Command* command : block.CommandList())
            command->SetItemId(nextId++);
        block.SetExecutionInfo();
        return block;
    }
    // A line without a speaker is narration. The command belongs to the flowchart's object but
    // does nothing until it is put in a block.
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
        // The menu is added last, so that its buttons exist whenever it looks for them.
        return root.Owner().AddComponent<MenuDialog>();
    }
    // The cost is borrowed, not copied, so the caller's GemCost must live as long as the menu may
    // use it. Null means a free choice, and a null target means that the choice jumps to no block.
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
    // Counts over the whole test, from the events that the fake analytics has collected.
    int PremiumChoices() const
    {
        return int(std::count_if(firebase->events.begin(), firebase->events.end(),
                                 [](const auto& e) { return e.name == "premium_choice"; }));
    }
    FakeWallet wallet;
    FakeAdverts adverts;
    FakeModals modals;
    FakeReadout readout;
    int nextId = 100;
};

// A speaker goes to the right only if the conversation is running, the speaker differs from the
// last one and the last one was on the left. For Asha, Bilal, Bilal this gives left, right, left:
// the repeated speaker falls back to the left.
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
        // The dialog is shared by the cases, so this lifts the pause that the "paused" case leaves
        // behind.
        say->ContinueConversation();
        c.prepare();
        for (std::size_t i = 0; i < c.speakers.size(); ++i)
        {
            say->SetCharacter(flowchart, nullptr, c.speakers[i], SayMode::Normal, FacingDirection::None,
                              false);
            EXPECT_EQ(say->CurrentSide(), c.sides[i]) << c.name << " line " << i;
        }
    }
    // The first speaker of a new conversation would be on the left, so a result of Right can come
    // only from the side passed in.
    say->BeginConversation();
    say->SetCharacter(flowchart, nullptr, &a, SayMode::Normal, FacingDirection::Right, false);
    EXPECT_EQ(say->CurrentSide(), R) << "a forced side wins";
}

// A name may be tinted with the character's colour, but it must keep a contrast of at least 4.5 to
// 1 against its plate. The test also checks that colours which already reach this are left exactly
// as they are.
TEST_F(StoryDialogsTest, TheSpeakersNameReadsOnItsPlate)
{
    const auto& colours = widgets::CurrentTheme().colours;
    struct Case
    {
        const char* name;
        glm::vec4 colour;
        bool kept; // a colour that reads is shown as it is
    };
    const std::vector<Case> cases = {
        {"coral, the accent", colours.accent, true},       {"teal", {0.525f, 0.796f, 0.722f, 1}, true},
        {"pale paper", {0.992f, 0.945f, 0.863f, 1}, true}, {"the ground's own ink", colours.ground, false},
        {"a dark plum", {0.25f, 0.1f, 0.3f, 1}, false},
    };
    engine::GameObject* plate = say->leftComponents.characterNameText->Owner().Parent()->FindChild("Plate");
    ASSERT_NE(plate, nullptr);
    // Taken from the plate that is really drawn, so the test follows a change of theme.
    const glm::vec4 ground = plate->GetComponent<engine::UiImage>()->Colour();
    for (const Case& c : cases)
    {
        say->SetCharacterName("Asha", verdel::Color{c.colour});
        const glm::vec4 shown = say->leftComponents.characterNameText->TextColour();
        EXPECT_GE(widgets::ContrastRatio(shown, ground), 4.5f) << c.name;
        // An exact comparison: a colour that reads must not be nudged at all, and one that doesn't
        // must have changed.
        EXPECT_EQ(shown == c.colour, c.kept) << c.name;
    }
}

TEST_F(StoryDialogsTest, AResumedConversationSurvivesASecondResume)
{
    auto& a = MakeCharacter("Asha");
    auto& b = MakeCharacter("Bilal");
    auto& first = Line("Hello.", &a);
    auto& second = Line("Hi.", &b);
    // Gives both lines their ids, by which the status refers to them and finds them again.
    MakeBlock("Talk", {&first, &second});

    say->BeginConversation();
    say->SetCharacter(flowchart, &first, &a, SayMode::Normal, FacingDirection::None, false);
    say->SaveStatus(first);
    say->SetCharacter(flowchart, &second, &b, SayMode::Normal, FacingDirection::None, false);
    say->SaveStatus(second);
    // Saved while the second line shows: the status before it.
    const SayDialogStatus saved = say->Status();
    // Status() hands out the state before the line on show, not the latest one saved. Resuming
    // runs the second line again, and it needs Asha on the left as the previous speaker to place
    // Bilal on the right.
    EXPECT_EQ(saved.CommandId, first.ItemId());
    EXPECT_TRUE(saved.IsInConversation);
    EXPECT_EQ(saved.PreviousSide, int(FacingDirection::Left));

    // A new run restores it; a save before the resumed line shows must still carry the conversation.
    say->EndConversation();
    say->SetStatus(flowchart, saved);
    EXPECT_EQ(say->Status(), saved);
    EXPECT_TRUE(say->IsInConversation());
    // The status holds a command id and no character, so the speaker is found again through the
    // first line.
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
    // Ids in this test are 100 and 101, so 999 finds no command. The error is logged, yet the
    // conversation flag is still restored.
    say->SetStatus(flowchart, SayDialogStatus{.CommandId = 999, .IsInConversation = true});
    EXPECT_TRUE(say->IsInConversation());
}

// A line's mood colours the portrait panel and picks the speaker's face from the expression set; without
// a mood, or with a mood the set has no face for, the plain look stays.
TEST_F(StoryDialogsTest, ALineTakesItsMoodsColourAndTheSpeakersExpression)
{
    OutfitItem calm, sad;
    calm.moodTag = "calm";
    sad.moodTag = "sad";
    OutfitItemSet body, face;
    body.entityTag = "outfitset:body";
    face.entityTag = "outfitset:face";
    face.OutfitItems = {&calm, &sad};
    auto& asha = engine::GameObject::Create("Asha").AddComponent<VeskCharacter>();
    // "mood:sad" picks the item whose moodTag is "sad": the part before the colon does not take
    // part in the match.
    asha.entityTag = "character:asha";
    asha.outfitSets = {&body, &face};
    // The key is empty because these faces do not depend on an outfit.
    asha.expressionSets = {{"", &face}};
    Mood gloomy, happy;
    gloomy.entityTag = "mood:sad";
    gloomy.Color.rgba = {0.5f, 0.6f, 0.8f, 1};
    happy.entityTag = "mood:happy";

    const auto expression = asha.ExpressionFor(flowchart, gloomy);
    ASSERT_HAS_VALUE(expression);
    // The layer is the place of the expression set in outfitSets: body is 0 and face is 1.
    EXPECT_EQ(expression->layer, 1u);
    EXPECT_EQ(expression->item, &sad);
    EXPECT_FALSE(asha.ExpressionFor(flowchart, happy));

    auto panelColour = [&] { return say->leftComponents.portraitBackground->Colour(); };
    // The mood is set before the character, since the portrait panel is checked right after
    // SetCharacter.
    say->SetMood(&gloomy);
    say->SetCharacter(flowchart, nullptr, &asha, SayMode::Normal, FacingDirection::Left, false);
    EXPECT_EQ(panelColour(), gloomy.Color.rgba);
    say->SetMood(nullptr);
    say->SetCharacter(flowchart, nullptr, &asha, SayMode::Normal, FacingDirection::Left, false);
    EXPECT_EQ(panelColour(), say->portraitColour);
}

// Faces that depend on an outfit follow what that set wears; each way of not finding them shows the line
// with no face change and names the fault and the character.
TEST_F(StoryDialogsTest, AnExpressionThatDependsOnAnOutfitFollowsWhatItWearsOrNamesWhyNot)
{
    OutfitItem longHair, bare, smile, tearful;
    // An item's worth is its tag without the prefix, so this one counts as "long", which is also
    // the key of the expression set below.
    longHair.entityTag = "outfititem:long";
    // Both faces suit the same mood, so the item that comes back tells which set it was taken
    // from.
    smile.moodTag = tearful.moodTag = "sad";
    OutfitItemSet hair, face, stray;
    hair.entityTag = "outfitset:hair";
    hair.safeTag = "hair";
    hair.OutfitItems = {&longHair};
    face.entityTag = "outfitset:face";
    face.OutfitItems = {&smile};
    stray.entityTag = "outfitset:stray";
    stray.OutfitItems = {&tearful};
    Mood gloomy;
    gloomy.entityTag = "mood:sad";
    // The name is put together from the character's entity tag and the safe tag of the outfit set,
    // here "character:asha" and "hair".
    const std::string variable = "outfit_character:asha_hair";

    struct Case
    {
        const char* name;
        std::string dependsOn;
        std::optional<std::string> worn; // the outfit variable's value; none: no variable
        OutfitItem* first;               // the hair set's first item
        OutfitItemSet* expressionSet;
        std::string fault; // empty: the face is found
    };
    const Case cases[] = {
        {"worn by the variable", "hair", "long", &longHair, &face, ""},
        {"first item without a variable", "hair", std::nullopt, &longHair, &face, ""},
        {"no such outfit set", "hat", "long", &longHair, &face,
         "Couldn't find outfit set with entity tag 'hat' for expression set. Click to highlight character."},
        {"blank variable", "hair", "  ", &longHair, &face,
         "Variable ('" + variable + "') for expression set is null or blank. Click to highlight character."},
        {"no variable, blank first item", "hair", std::nullopt, &bare, &face,
         "No variable found, and first available outfit item has empty entity tag. Click to highlight "
         "character."},
        {"nothing matches the item", "hair", "short", &longHair, &face,
         "Can't find expression set matching value 'short'. Click to highlight character."},
        {"the face is no outfit layer", "hair", "long", &longHair, &stray,
         "Character has no expression set in 'Outfit Sets' list. Click to highlight character."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new flowchart for each case, because the outfit variable lives in it and would
        // otherwise still be set in the cases that need it missing.
        auto& holder = engine::GameObject::Create("Story");
        auto& story = holder.AddComponent<verdel::Flowchart>();
        if (c.worn)
            StoryVariables::Set<std::string>(story, variable, *c.worn);
        hair.OutfitItems = {c.first};
        auto& asha = holder.AddComponent<VeskCharacter>();
        asha.entityTag = "character:asha";
        // `stray` is left out of this list. A face taken from it has no layer to be drawn on,
        // which is the last fault in the table.
        asha.outfitSets = {&hair, &face};
        asha.expressionDependsOn = c.dependsOn;
        asha.expressionSets = {{"long", c.expressionSet}};
        // The expectation is set before the call, because the error is logged while the expression
        // is looked up.
        if (!c.fault.empty())
            testing_support::ExpectErrorLine(c.fault + " (character 'character:asha')");
        const auto expression = asha.ExpressionFor(&story, gloomy);
        EXPECT_EQ(expression.has_value(), c.fault.empty());
        if (expression)
        {
            EXPECT_EQ(expression->layer, 1u);
            EXPECT_EQ(expression->item, &smile);
        }
        else
            EXPECT_TRUE(testing_support::Logged(c.fault));
        engine::GameObject::Destroy(holder);
    }
}

TEST_F(StoryDialogsTest, ALineIsTypedOutWaitsForATapAndSetsTheReturnPointOnlyWhenItStays)
{
    auto& a = MakeCharacter("Asha");
    auto& waiting = Line("Where were you last night?", &a);
    auto& staying = Line("Choose.", &a);
    // This line stays on screen when it is done, which makes it a place to resume from. The first
    // line keeps its default and must not set the return point.
    staying.fadeWhenDone = false;
    auto& hold = object->AddComponent<Hold>();
    verdel::Block& block = MakeBlock("Start", {&waiting, &staying, &hold});
    flowchart->ExecuteBlock(&block);
    EXPECT_FALSE(ReturnPoint::IsSet());
    // GetWriter returns a more general type; the cast gives access to what the story's own writer
    // adds.
    auto& writer = static_cast<StoryWriter&>(say->GetWriter());
    ASSERT_TRUE(RunUntil([&] { return writer.IsWaitingForInput(); }, 600));
    // The writer waits for input only when the text is fully shown: a progress of 1 is the whole
    // line.
    EXPECT_EQ(writer.TextComponent()->Progress(), 1);
    Tap({270, 480});
    ASSERT_TRUE(RunUntil([&] { return ReturnPoint::IsSet(); }, 120));
    EXPECT_EQ(ReturnPoint::CommandId(), staying.ItemId());
}

TEST_F(StoryDialogsTest, ALineCutOffByTheDialogClosingHoldsUpNoLaterLine)
{
    verdel::Block& first =
        MakeBlock("First", {&Line("A long line, still being typed when the dialog closes")});
    flowchart->ExecuteBlock(&first);
    auto& writer = static_cast<StoryWriter&>(say->GetWriter());
    ASSERT_TRUE(RunUntil([&] { return writer.IsWriting(); }, 60));
    // A few more frames, so that the dialog closes in the middle of the typing and not at its
    // start.
    RunFrames(3);
    // As the inventory's panel closes it when it opens.
    say->SetActive(false);
    RunFrames(1);
    // Had the writer still counted as writing here, the next line could be left waiting for it.
    EXPECT_FALSE(writer.IsWriting());
    verdel::Block& next = MakeBlock("Next", {&Line("Next")});
    flowchart->ExecuteBlock(&next);
    // The test does not open the dialog again itself, so running the next line has to bring it
    // back.
    ASSERT_TRUE(RunUntil([&] { return writer.IsWaitingForInput(); }, 600));
    EXPECT_EQ(writer.TextComponent()->Text(), "Next");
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
    // Fifty gems cover the price of 20, so the button offers a purchase and no advert. The charge
    // then fails for a reason other than the balance.
    wallet.gems = 50;
    wallet.succeed = false;
    flowchart->ExecuteBlock(&block);
    RunFrames(2);
    // A menu registers its first option as the place to resume, so that all its choices are
    // offered again.
    EXPECT_EQ(ReturnPoint::CommandId(), premium.ItemId());
    auto* item = menu.CachedButtons()[0]->Owner().GetComponent<MenuDialogItem>();
    EXPECT_FALSE(item->IsRewardedAd);

    menu.ChooseOption(0);
    // The wallet answers after one frame; three leave time for the menu to act on the answer.
    RunFrames(3);
    EXPECT_EQ(wallet.charges, 1);
    EXPECT_TRUE(menu.IsShowing()) << "a failed charge leaves the menu open";
    EXPECT_TRUE(ReturnPoint::IsSet());
    EXPECT_EQ(PremiumChoices(), 0) << "no choice was bought";

    // An ordinary answer completes the menu and clears the position it registered.
    menu.ChooseOption(1);
    ASSERT_TRUE(RunUntil([&] { return !menu.IsShowing(); }, 60));
    EXPECT_FALSE(ReturnPoint::IsSet()) << "an answered menu must not be offered again on resume";
    EXPECT_FALSE(readout.showing);
}

// Five gems do not cover 20, so both choices are out of reach, but only the first offers a video.
// The button is then used again for a free choice and must have dropped the advert and the old
// command id.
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
    // Looks the item up by index at each use, so the same call reads the reused button in the
    // second menu.
    auto item = [&](int i) { return menu.CachedButtons()[i]->Owner().GetComponent<MenuDialogItem>(); };
    EXPECT_TRUE(item(0)->IsRewardedAd);
    EXPECT_FALSE(item(0)->IsEnabled()) << "no video loaded yet";
    EXPECT_FALSE(item(1)->IsRewardedAd);
    adverts.loaded = true;
    // The fake does not announce the change itself. Raising the event is what enables a button
    // that is already on screen.
    adverts.RewardedAdLoadStateChanged.Raise(true);
    EXPECT_TRUE(item(0)->IsEnabled());

    // The rewarded advert takes the choice without a charge.
    menu.ChooseOption(0);
    ASSERT_TRUE(RunUntil([&] { return !menu.IsShowing(); }, 60));
    EXPECT_EQ(adverts.shown, 1);
    EXPECT_EQ(wallet.charges, 0);

    // The answered menu has hidden itself, so it is made active again before the second block
    // fills it.
    menu.Owner().SetActive(true);
    auto& plain = Option("Plain", nullptr);
    auto& hold2 = object->AddComponent<Hold>();
    flowchart->ExecuteBlock(&MakeBlock("Second", {&plain, &hold2}));
    RunFrames(1);
    EXPECT_FALSE(item(0)->IsRewardedAd);
    EXPECT_EQ(item(0)->CommandId, plain.ItemId());
}

} // namespace

namespace
{

TEST_F(StoryDialogsTest, AnAdvertWithoutARewardLeavesTheMenuOpen)
{
    auto& menu = MakeMenu(2);
    GemCost cost;
    cost.Cost = 20;
    auto& first = Option("A", nullptr, &cost);
    auto& hold = object->AddComponent<Hold>();
    wallet.gems = 5;
    // The video is shown but the reader gets no reward. The choice must then stay open and unpaid,
    // as the menu and the charge count below confirm.
    adverts.reward = false;
    flowchart->ExecuteBlock(&MakeBlock("Menu", {&first, &hold}));
    RunFrames(1);
    menu.ChooseOption(0);
    RunFrames(3);
    EXPECT_EQ(adverts.shown, 1);
    EXPECT_TRUE(menu.IsShowing());
    EXPECT_EQ(wallet.charges, 0);
}

TEST_F(StoryDialogsTest, TheTapHintWaitsForItsTimeoutAndGoesWithTheLine)
{
    hint->timeout = 2;
    int shown = 0, hidden = 0;
    // Declared after the counters that they write to, so these subscriptions are destroyed before
    // them.
    auto showing = TouchNotification::Showing().Subscribe([&] { ++shown; });
    auto hiding = TouchNotification::Hiding().Subscribe([&] { ++hidden; });
    auto& line = Line("Wait for it.");
    auto& hold = object->AddComponent<Hold>();
    flowchart->ExecuteBlock(&MakeBlock("Start", {&line, &hold}));
    // At about sixty frames a second this is one second, half the timeout. The next 70 frames
    // bring the total to 130 and so just past two seconds.
    RunFrames(60);
    EXPECT_EQ(shown, 0);
    RunFrames(70);
    EXPECT_EQ(shown, 1);
    Tap({270, 480});
    ASSERT_TRUE(RunUntil([&] { return hidden > 0; }, 60));
    // The tap must stop the timer as well as hide the hint, or the hint could come back after the
    // line has gone.
    EXPECT_FALSE(hint->IsTimerActive());
}

TEST_F(StoryDialogsTest, TheGameplayButtonsHideAfterTheirTimeoutAndStayWhileTouched)
{
    auto& hud = BuildHudButtons(*canvas);
    // A short timeout and animation, so that 70 frames, a little over a second, are enough for the
    // buttons to go.
    hud.touchTimeout = 1;
    hud.animationDuration = 0.1f;
    RunFrames(2);
    EXPECT_TRUE(hud.ShouldIgnorePoint(270, 20)) << "the button area along the top";
    EXPECT_FALSE(hud.ShouldIgnorePoint(270, 480));
    RunFrames(70);
    EXPECT_FALSE(hud.IsShowing());
    hint->Show();
    EXPECT_TRUE(hud.IsShowing()) << "the tap hint brings them back";
    // No touch came before this, so the hint that brought the buttons up also takes them away,
    // without waiting for the timeout.
    hint->Hide();
    EXPECT_FALSE(hud.IsShowing());
    // A touch starts the buttons' own timeout. From here the hint's Hide no longer removes them,
    // and they go only when that time is up.
    hud.OnTouchButtonArea();
    hint->Show();
    hint->Hide();
    EXPECT_TRUE(hud.IsShowing()) << "a touch keeps them for their own timeout";
    RunFrames(70);
    EXPECT_FALSE(hud.IsShowing());
}

TEST_F(StoryDialogsTest, AShownOnceLineStillMovesTheReturnPoint)
{
    auto& line = Line("Only once.");
    // With showAlways off and a count of 0 the line may not be shown at all, so the block passes
    // straight over it.
    line.showAlways = false;
    line.showCount = 0;
    line.fadeWhenDone = false;
    auto& hold = object->AddComponent<Hold>();
    flowchart->ExecuteBlock(&MakeBlock("Start", {&line, &hold}));
    // The return point moves even though the line is skipped, because fadeWhenDone is off and that
    // makes it a place to resume from.
    EXPECT_EQ(ReturnPoint::CommandId(), line.ItemId());
    EXPECT_EQ(line.ExecutionCount(), 0) << "skipped";
}

// The player-input sheet over the reader's preferences.
class PlayerInputTest : public StoryDialogsTest
{
protected:
    void SetUp() override
    {
        StoryDialogsTest::SetUp();
        // Connected before the dialog is built, so the preferences are there for it from the
        // start.
        engine::Port<PlayerPreferencesHolder>::Connect(&player);
        dialog = &BuildPlayerInputDialog(*canvas);
    }
    void TearDown() override
    {
        engine::Port<PlayerPreferencesHolder>::Disconnect(&player);
        StoryDialogsTest::TearDown();
    }
    // Runs a prompt in a block of its own and steps one frame, so the dialog is ready when this
    // returns. The block then rests on the added Hold once the prompt is answered.
    PlayerInputCommand& Ask(std::string variable, std::string defaultName, VeskCharacter* target = nullptr)
    {
        auto& command = object->AddComponent<PlayerInputCommand>();
        command.variableName = std::move(variable);
        command.DefaultName = std::move(defaultName);
        command.characterNameTarget = target;
        auto& after = object->AddComponent<Hold>();
        // The running id makes the block's name different at each call.
        flowchart->ExecuteBlock(&MakeBlock("Ask" + std::to_string(nextId), {&command, &after}));
        RunFrames(1);
        return command;
    }
    std::string Preference(const std::string& name)
    {
        // The fallback can't be mistaken for a stored value, so a missing preference shows up
        // clearly in a failed check.
        return player.preferences.GetPref<std::string>(name, "<none>");
    }

    text_testing::FakePlayerState player;
    PlayerInputDialog* dialog = nullptr;
};

TEST_F(PlayerInputTest, TheValueGoesToTheVariableTheCharacterAndThePreference)
{
    auto& hero = MakeCharacter("Hero");
    Ask("heroName", "Sam", &hero);
    EXPECT_TRUE(dialog->IsShowing());
    EXPECT_TRUE(TouchNotification::GetInMenuCommand());
    // The field starts with the default, so the reader can accept it as it is.
    EXPECT_EQ(dialog->inputField->Text(), "Sam");
    dialog->inputField->SetText("   ");
    // The reader's tap on the dialog's own button.
    dialog->button->OnClick.Raise();
    EXPECT_FALSE(dialog->IsShowing());
    EXPECT_FALSE(TouchNotification::GetInMenuCommand());
    EXPECT_EQ(flowchart->GetStringVariable("heroName"), "Sam") << "a blank entry takes the default";
    EXPECT_EQ(hero.nameText, "Sam");
    // The preference is the variable's name with "input_" in front.
    EXPECT_EQ(Preference("input_heroName"), "Sam");

    // Without a default the remembered value is offered; a default always wins over it.
    player.preferences.SetPref("input_heroName", "Ravi");
    // The variable still holds "Sam" from the first prompt, so "Ravi" can come only from the
    // preference.
    Ask("heroName", "");
    EXPECT_EQ(dialog->inputField->Text(), "Ravi");
    dialog->Input("Mira");
    // The last entry was "Mira", yet "Sam" is offered: the default is not replaced by what the
    // reader typed before.
    Ask("heroName", "Sam");
    EXPECT_EQ(dialog->inputField->Text(), "Sam");
    dialog->Input("Ana");
    EXPECT_EQ(flowchart->GetStringVariable("heroName"), "Ana");
}

// A story resumed after the name prompt has the typed name only in its variable: the reader's own character
// still carries the story's "{$...}" name, which its plate must read through the variable.
TEST_F(PlayerInputTest, ANameMadeOfAVariableReadsAsItsValueOnThePlate)
{
    auto& reader = MakeCharacter("{$heroName}");
    Ask("heroName", "Sam");
    dialog->Input("Ishaan");
    // The answer went to the variable alone, as no target character was given, so the name still
    // holds the placeholder. SetCharacter must fill it in for the plate.
    ASSERT_EQ(reader.nameText, "{$heroName}");
    say->SetCharacter(flowchart, nullptr, &reader, SayMode::Normal, FacingDirection::Left, false);
    EXPECT_EQ(say->leftComponents.characterNameText->Text(), "Ishaan");
}

TEST_F(PlayerInputTest, OneCharacterCannotBeConfirmedWithTheButtonButInputTakesIt)
{
    // With neither a name nor a default the field has nothing to offer, so the limit on length can
    // be tested on its own.
    Ask("", "");
    dialog->inputField->SetText("J");
    // The button needs at least two characters. Input does not go through the button, so the
    // single "J" below is accepted.
    EXPECT_FALSE(dialog->button->Interactable());
    dialog->inputField->SetText("Jo");
    EXPECT_TRUE(dialog->button->Interactable());
    dialog->Input("J");
    EXPECT_EQ(Preference("input_"), "J") << "a blank variable name still stores the preference";
    EXPECT_FALSE(dialog->IsShowing());
}

TEST_F(StoryDialogsTest, OnboardingPromptsPlayOnlyWhenEnabled)
{
    auto& data = engine::GameObject::Create("Data").AddComponent<DataManager>();
    data.Config = std::make_shared<Config>();
    // Hides the fixture's member of the same name for the rest of this test; the voice has an
    // object of its own.
    auto& object = engine::GameObject::Create("Voice");
    auto& voice = object.AddComponent<OnboardingVoiceManager>();
    auto& source = object.AddComponent<engine::AudioSource>();
    voice.audioSource = &source;
    // 8000 samples at 8000 a second on one channel make one second of silence. The clips differ in
    // name and identity, which is enough for the checks.
    auto intro = engine::AudioClip::FromSamples("intro", 8000, 1, std::vector<std::int16_t>(8000));
    auto next = engine::AudioClip::FromSamples("continue", 8000, 1, std::vector<std::int16_t>(8000));
    voice.clips = {{"intro", intro}, {"continue", next}};
    EXPECT_EQ(OnboardingVoiceManager::Instance(), &voice);

    // Whether prompts are enabled is decided before the clip is looked up, so an unknown name logs
    // nothing while they are off.
    voice.Play("nothing-by-this-name");
    voice.Play("intro");
    EXPECT_EQ(source.Clip(), nullptr) << "disabled: nothing plays and nothing is logged";

    data.Config->OnboardingAudioEnabled = true;
    voice.Play("intro");
    EXPECT_EQ(source.Clip(), intro);
    voice.Play("continue");
    EXPECT_EQ(source.Clip(), next);
    testing_support::ExpectErrorLine("Can't find clip with tag 'outro'");
    voice.Play("outro");
    // A missing clip leaves the source as it was, still holding the one before.
    EXPECT_EQ(source.Clip(), next);
}

} // namespace

namespace
{

TEST_F(StoryDialogsTest, TheBackgroundSlidesTowardsTheSpeaker)
{
    // The distance of the slide is read from the settings, so they must exist before it is used.
    engine::GameObject::Create("Settings").AddComponent<Settings>();
    FakeBackdrop backdrop;
    backdrop.image = &widgets::NewRect("Background", *canvas);
    engine::Port<StoryBackground>::Connect(&backdrop);
    // Wide enough to move the whole distance either way and still cover the screen; placed from the
    // screen's middle, as the story's pictures are.
    RunFrames(1); // the canvas takes the screen's size in its first layout
    const float screen = canvas->Rect().size.x;
    backdrop.image->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // The picture reaches past the screen by the distance plus 20 on each side, so the slide is
    // not cut short either way.
    backdrop.image->SetSizeDelta({screen + 2 * Settings::TweenDistance() + 40, 1920});
    auto& a = MakeCharacter("Asha");
    auto& b = MakeCharacter("Bilal");
    auto& begin = object->AddComponent<BeginConversationCommand>();
    auto& left = Line("One.", &a);
    auto& right = Line("Two.", &b);
    auto& narration = Line("The river.");
    auto& hold = object->AddComponent<Hold>();
    flowchart->ExecuteBlock(&MakeBlock("Start", {&begin, &left, &right, &narration, &hold}));
    // A speaker on the left moves the picture right by the distance, one on the right moves it
    // left, and narration brings it back to the middle.
    for (float expected : {Settings::TweenDistance(), -Settings::TweenDistance(), 0.0f})
    {
        ASSERT_TRUE(RunUntil([&] { return say->GetWriter().IsWaitingForInput(); }, 600));
        EXPECT_FLOAT_EQ(backdrop.image->AnchoredPosition().x, expected);
        // Goes on without a tap. The two frames let the writer leave this line; otherwise the next
        // wait could end at once on the same one.
        say->GetWriter().OnNextLineEvent();
        RunFrames(2);
    }
    // The backdrop is a local, so the port must let go of it before the test returns.
    engine::Port<StoryBackground>::Disconnect(&backdrop);
}

TEST_F(StoryDialogsTest, TheBackgroundSlidesNoFurtherThanItReachesPastTheScreen)
{
    engine::GameObject::Create("Settings").AddComponent<Settings>();
    FakeBackdrop backdrop;
    backdrop.image = &widgets::NewRect("Background", *canvas);
    engine::Port<StoryBackground>::Connect(&backdrop);
    RunFrames(1); // the canvas takes the screen's size in its first layout
    const float screen = canvas->Rect().size.x;
    backdrop.image->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    auto& a = MakeCharacter("Asha");
    auto& b = MakeCharacter("Bilal");
    auto& begin = object->AddComponent<BeginConversationCommand>();
    auto& first = Line("One.", &a);
    auto& second = Line("Two.", &b);
    auto& third = Line("Three.", &a);
    auto& hold = object->AddComponent<Hold>();
    // (picture width for the line, where the line leaves it): 30 units to spare on each side, then none.
    const std::vector<std::pair<float, float>> cases{{screen + 60, 30}, {screen + 60, -30}, {screen, 0}};
    // The width for the first line is set before the block runs, since the slide is worked out
    // from the size the picture has when a line starts.
    backdrop.image->SetSizeDelta({cases[0].first, 1920});
    flowchart->ExecuteBlock(&MakeBlock("Start", {&begin, &first, &second, &third, &hold}));
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        ASSERT_TRUE(RunUntil([&] { return say->GetWriter().IsWaitingForInput(); }, 600));
        // The reach on each side is half of what the picture has over the screen: (screen + 60 -
        // screen) / 2 = 30, and 0 when they are equally wide.
        EXPECT_FLOAT_EQ(backdrop.image->AnchoredPosition().x, cases[i].second) << "line " << i;
        // Changed while the current line is still waiting, so the new width is in place before the
        // next line works out its slide.
        if (i + 1 < cases.size())
            backdrop.image->SetSizeDelta({cases[i + 1].first, 1920});
        say->GetWriter().OnNextLineEvent();
        RunFrames(2);
    }
    engine::Port<StoryBackground>::Disconnect(&backdrop);
}

} // namespace

namespace
{

TEST_F(StoryDialogsTest, ANewCharacterEntersAndTheSameOneIsRedrawnAtOnce)
{
    CharacterDisplay* display = say->leftComponents.smallCharacterDisplay.Get();
    ASSERT_NE(display, nullptr);
    OutfitItem item;
    OutfitItemSet set;
    // One item is enough: the display shows an item per outfit set, so listing the same set three
    // times gives three.
    set.OutfitItems = {&item};
    auto& a = engine::GameObject::Create("A").AddComponent<VeskCharacter>();
    auto& b = engine::GameObject::Create("B").AddComponent<VeskCharacter>();
    a.outfitSets = {&set, &set, &set};
    b.outfitSets = {&set};
    auto& group = *display->canvasGroup;

    // The first flag is the same in all these calls; the last one allows the entrance. The
    // character is new to the display, so it starts clear and at 0.95 of its size and reaches full
    // alpha and size within the 30 frames.
    display->Show(flowchart, &a, true, true);
    EXPECT_EQ(display->CurrentItems().size(), 3u);
    EXPECT_FLOAT_EQ(group.Alpha(), 0) << "fades in";
    EXPECT_FLOAT_EQ(display->GetTransform().LocalScale().x, 0.95f);
    RunFrames(30);
    EXPECT_FLOAT_EQ(group.Alpha(), 1);
    EXPECT_FLOAT_EQ(display->GetTransform().LocalScale().x, 1);

    display->Show(flowchart, &a, true, true);
    EXPECT_FLOAT_EQ(group.Alpha(), 1) << "the same character: no entrance";
    display->Show(flowchart, &b, true, false);
    EXPECT_FLOAT_EQ(group.Alpha(), 1) << "the caller may forbid the entrance";
    // The items are replaced, not added to: the three of the first character give way to the
    // single one of the second.
    EXPECT_EQ(display->CurrentItems().size(), 1u);

    display->Hide();
    // IsShowing turns false at once, while the alpha still needs the following frames to fall to
    // 0.
    EXPECT_FALSE(display->IsShowing());
    RunFrames(30);
    EXPECT_FLOAT_EQ(group.Alpha(), 0) << "faded out";
    // Makes the display visible behind its back, which Hide must correct at once because no fade
    // is due when it is not showing.
    group.SetAlpha(1);
    display->Hide();
    EXPECT_FLOAT_EQ(group.Alpha(), 0) << "not showing but visible: hidden at once";
}

} // namespace

namespace
{

// Counts how often the block reached it, and waits.
class Reached : public verdel::Command
{
public:
    // Does not go on, so the block rests here and the count rises once for each time the block
    // arrives.
    void OnEnter() override { ++times; }
    int times = 0;
};

class FakeInventory : public Inventory
{
public:
    void Init(verdel::Flowchart&) override {}
    void LocalizeItem(const std::string&, const std::string&) override {}
    // Kept so that the test can see that the choice reached the inventory as well as the
    // flowchart's variable.
    void SetGender(const std::string& value) override { gender = value; }
    std::string gender;
};

// One dialog serves both commands. If it still held on to the first command when the second one
// asks, the second answer would set the first block moving again.
TEST_F(StoryDialogsTest, EachGenderChoiceGoesOnWithItsOwnCommand)
{
    FakeInventory inventory;
    engine::Port<Inventory>::Connect(&inventory);
    auto& dialog = BuildGenderChoiceDialog(*canvas);
    auto& first = object->AddComponent<GenderChoiceCommand>();
    auto& second = object->AddComponent<GenderChoiceCommand>();
    auto& a = object->AddComponent<Reached>();
    auto& b = object->AddComponent<Reached>();
    flowchart->ExecuteBlock(&MakeBlock("First", {&first, &a}));
    EXPECT_TRUE(dialog.IsShowing());
    EXPECT_TRUE(TouchNotification::GetInMenuCommand());
    // One click has four effects, checked below: the block goes on, the variable and the inventory
    // get the value, and the in-menu state ends.
    dialog.OnButtonClicked("female");
    RunFrames(1);
    EXPECT_EQ(a.times, 1);
    EXPECT_EQ(flowchart->GetStringVariable("gender"), "female");
    EXPECT_EQ(inventory.gender, "female");
    EXPECT_FALSE(TouchNotification::GetInMenuCommand());

    verdel::Block& later = MakeBlock("Second", {&second, &b});
    // The first block is still resting on `a`, so a stray continuation of the first command would
    // raise its count to 2.
    flowchart->ExecuteBlock(&later);
    dialog.OnButtonClicked("male");
    RunFrames(1);
    EXPECT_EQ(flowchart->GetStringVariable("gender"), "male");
    EXPECT_FALSE(dialog.IsShowing());
    EXPECT_EQ(b.times, 1);
    EXPECT_EQ(a.times, 1) << "the first command went on only once";
    // The inventory is a local of this test and must be out of the port before it is destroyed.
    engine::Port<Inventory>::Disconnect(&inventory);
}

} // namespace
