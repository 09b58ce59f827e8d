// Characters, outfit choices, the wardrobe and the switchers, played through the controller.
#include "flowchart/runtime/dialog/dialog_input.h"
#include "playback/wardrobe/wardrobe_dialog.h"
#include "wardrobe_fixture.h"

namespace playback_tests
{
namespace
{
using quillmere::OutfitItem;
using quillmere::OutfitItemSet;
using quillmere::OutfitSwitcherDialog;
using quillmere::SwitchableVeskCharacter;
using quillmere::VeskCharacter;

// Keeps the order of the items, so comparing the result with a list checks the order in which they
// are offered as well as which ones they are.
std::vector<std::string> Tags(const std::vector<OutfitItem*>& items)
{
    std::vector<std::string> tags;
    tags.reserve(items.size());
    for (const OutfitItem* item : items)
        tags.push_back(item->Tag);
    return tags;
}

// A fragment without outer braces, meant to be the last member of a command object. The text
// before it must end in a comma, and the text after it must close the object.
const char* AnnDress =
    R"("__TaggedProperties": {"character": "character:ann", "itemSet": "outfitset:dress"})";

TEST_F(WardrobeTest, BehaviourScoresStartFromTheDefaultAndStayWithinBounds)
{
    PlayCommands(R"({"Tag": "ask", "itemId": 10})");
    auto* ann = Find<VeskCharacter>("character:ann");
    auto& flowchart = *quillmere::GameplayManager::Instance()->CurrentFlowchart();
    const quillmere::BehaviourRange trust{"trust", 50, 0, 100};
    EXPECT_EQ(ann->GetBehaviourValue(flowchart, trust), 50);
    struct Step
    {
        int amount, expected;
    };
    // Each step starts from the score the last one left: 50 + 10 gives 60, 60 - 80 would be -20
    // and is held at 0, and 0 + 200 is held at 100. The variable's name is built from the
    // character's safe tag and the key of the range.
    for (const Step step : {Step{10, 60}, Step{-80, 0}, Step{200, 100}})
    {
        ann->AdjustBehaviourValue(flowchart, trust, step.amount);
        EXPECT_EQ(flowchart.GetIntegerVariable("behaviour_ann_trust"), step.expected) << step.amount;
    }
    // A key held by a variable of another class reads as missing.
    quillmere::StoryVariables::Set<std::string>(flowchart, "behaviour_ann_calm", "x");
    EXPECT_EQ(ann->GetBehaviourValue(flowchart, {"calm", 7, 0, 10}), 7);
}

TEST_F(WardrobeTest, ASlotForwardsToItsPickAndKeepsItsOwnTags)
{
    // The switcher has to exist before the story plays, because the very first command opens it.
    auto& chooser = MakeSwitcher<quillmere::CharacterSwitcherDialog>();
    PlayCommands(
        R"({"Tag": "pick", "itemId": 10, "__TaggedProperties": {"characterSwitcher": "character:hero"}},
                    {"Tag": "pick", "itemId": 11, "__TaggedProperties": {"characterSwitcher": "character:hero"}},
                    {"Tag": "ask", "itemId": 12})");
    auto* hero = Find<SwitchableVeskCharacter>("character:hero");
    ASSERT_TRUE(chooser.IsShowing());
    EXPECT_TRUE(hint.inMenu) << "paging through characters is a choice, not a stuck reader";
    // The choice opens on the first option, "kim", so one step forward reaches "lee". The 60
    // frames after the selection leave room for the slide to end, the pick to be stored and the
    // second pick command to open the switcher again.
    chooser.OnNextButtonClicked();
    chooser.OnSelectButtonClicked();
    RunFrames(60);
    EXPECT_EQ(hero->SelectedOption()->SafeTag(), "lee");
    EXPECT_EQ(hero->NameText(), "lee");
    EXPECT_EQ(hero->EntityTag(), "character:hero");
    EXPECT_EQ(Var("switch_character_name:hero"), "lee");

    // The second pick moves the slot's variable; the name variable keeps the first.
    ASSERT_TRUE(chooser.IsShowing());
    // Selecting without paging takes "kim", a different answer from the first pick. That
    // difference is what shows which of the two variables follows the latest pick and which keeps
    // the first.
    chooser.OnSelectButtonClicked();
    RunFrames(2);
    EXPECT_FALSE(hint.inMenu);
    EXPECT_EQ(Var("_switchablecharacter_hero"), "kim");
    EXPECT_EQ(Var("switch_character_name:hero"), "lee");
    // The name is built from the slot's own entity tag and not from the picked character's, so it
    // stays the same whoever fills the slot.
    EXPECT_EQ(hero->GetOutfitVariableName(*Find<OutfitItemSet>("outfitset:kimhair")),
              "outfit_character:hero_kimhair");
}

TEST_F(WardrobeTest, ASlotWithoutOptionsHasNoPick)
{
    PlayCommands(R"({"Tag": "ask", "itemId": 10})");
    // Built directly and not from the entity list, so it has no options at all. The missing pick
    // has to be reported as a null option and an empty name, with an error line but without a
    // crash.
    SwitchableVeskCharacter empty;
    testing_support::ExpectErrorLine("No available characters assigned.");
    EXPECT_EQ(empty.SelectedOption(), nullptr);
    EXPECT_EQ(empty.NameText(), "");
}

TEST_F(WardrobeTest, AnOutfitChoiceOffersTheNamedItemsAndRecordsThePick)
{
    auto& dialog = MakeSwitcher<OutfitSwitcherDialog>();
    PlayCommands(std::string(R"({"Tag": "outfit", "itemId": 10, "itemTags": ["e", "b"], )") + AnnDress +
                 R"(}, {"Tag": "ask", "itemId": 11})");
    ASSERT_TRUE(dialog.IsShowing());
    // The command names "e" before "b", yet they are offered in the order of the dress set. The
    // command's tags therefore choose the items, while the set decides their order.
    EXPECT_EQ(Tags(dialog.Items()), (std::vector<std::string>{"b", "e"}));
    EXPECT_TRUE(hint.inMenu);
    auto* dress = Find<OutfitItemSet>("outfitset:dress");
    EXPECT_EQ(Tags(Wardrobe().GetItems(*dress)), (std::vector<std::string>{"b", "e"}));
    // The wardrobe keeps its state as JSON text in a story variable, so a search for one fragment
    // is enough to see that the character was recorded.
    EXPECT_NE(Var("wardrobe").find(R"("MainCharacterTag":"character:ann")"), std::string::npos)
        << Var("wardrobe");

    // One step forward moves from "b" to "e". Item "b" costs 30 gems and the fake wallet starts at
    // 0, so picking "e" keeps payment out of this test.
    dialog.OnNextButtonClicked();
    SlideEnds(dialog);
    dialog.OnSelectButtonClicked();
    RunFrames(2);
    EXPECT_FALSE(dialog.IsShowing());
    EXPECT_FALSE(hint.inMenu);
    EXPECT_EQ(Var("outfit_character:ann_dress"), "e");
    EXPECT_EQ(Ask::Waiting().size(), 1u);
}

// Each of the three commands fails for a reason of its own: the first has no item set, the second
// names a tag that no item of the dress has, and the third brings one item set for a slot with two
// options. The error lines are announced before the story plays, since the commands run inside
// PlayCommands.
TEST_F(WardrobeTest, ChoicesThatCannotBeMadeLogAndGoOn)
{
    MakeSwitcher<OutfitSwitcherDialog>();
    testing_support::ExpectErrorLine("The itemset value is null on this outfit choice command.");
    testing_support::ExpectErrorLine("No outfit items to offer");
    testing_support::ExpectErrorLine("Size mismatch between characters and item sets.");
    PlayCommands(std::string(R"({"Tag": "outfit", "itemId": 10},
                    {"Tag": "outfit", "itemId": 11, "itemTags": ["nothing"], )") +
                 AnnDress + R"(},
                    {"Tag": "slot-outfit", "itemId": 12, "itemSets": [null],
                     "__TaggedProperties": {"characterSwitcher": "character:hero"},
                     "__TaggedElements": {"itemSets": {"0": "outfitset:kimhair"}}},
                    {"Tag": "ask", "itemId": 13})");
    // One waiting "ask" shows that the story went past all three failures. The hint must not be
    // left in its menu state, and the wardrobe must not have gained items from choices that were
    // not made.
    EXPECT_EQ(Ask::Waiting().size(), 1u);
    EXPECT_FALSE(hint.inMenu);
    EXPECT_FALSE(Wardrobe().HasAvailableItems());
}

TEST_F(WardrobeTest, ASlotsOutfitIsChosenFromThePickedCharactersSet)
{
    auto& chooser = MakeSwitcher<quillmere::CharacterSwitcherDialog>();
    auto& dialog = MakeSwitcher<OutfitSwitcherDialog>();
    // The item sets are matched to the slot's options by position: "kimhair" belongs to option 0,
    // "kim", and "leehair" to option 1, "lee". Picking "lee" must therefore offer "l1" and "l2".
    PlayCommands(
        R"({"Tag": "pick", "itemId": 10, "__TaggedProperties": {"characterSwitcher": "character:hero"}},
                    {"Tag": "slot-outfit", "itemId": 11, "itemSets": [null, null], "VariableName": "hairname",
                     "__TaggedProperties": {"characterSwitcher": "character:hero"},
                     "__TaggedElements": {"itemSets": {"0": "outfitset:kimhair", "1": "outfitset:leehair"}}},
                    {"Tag": "ask", "itemId": 12})");
    chooser.OnNextButtonClicked();
    SlideEnds(chooser);
    chooser.OnSelectButtonClicked();
    RunFrames(2);
    ASSERT_TRUE(dialog.IsShowing());
    EXPECT_EQ(Tags(dialog.Items()), (std::vector<std::string>{"l1", "l2"}));
    EXPECT_TRUE(hint.inMenu) << "paging through outfits is a choice, not a stuck reader";
    // Going back from the first item wraps round to the last one, so "l1" is followed by "l2".
    dialog.OnPreviousButtonClicked();
    SlideEnds(dialog);
    dialog.OnSelectButtonClicked();
    RunFrames(2);
    EXPECT_FALSE(hint.inMenu);
    // One choice is stored three times: under the slot, under the character who fills it, and
    // under the command's own VariableName. Later commands can thus ask for the outfit by
    // whichever name they know.
    EXPECT_EQ(Var("outfit_character:hero_leehair"), "l2");
    EXPECT_EQ(Var("outfit_character:lee_leehair"), "l2");
    EXPECT_EQ(Var("hairname"), "l2");
    EXPECT_FALSE(Wardrobe().HasAvailableItems());
}

} // namespace
} // namespace playback_tests
