// Resuming with saved picks, the wardrobe's saved form, paging and paying in the switchers, and the wardrobe
// dialog.
#include "flowchart/runtime/dialog/dialog_input.h"
#include "playback/wardrobe/outfit_commands.h"
#include "playback/wardrobe/wardrobe_dialog.h"
#include "playback/wardrobe/wardrobe_hud_button.h"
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

// The tags keep the order of the items, so the comparisons below check sequence as well as
// content.
std::vector<std::string> Tags(const std::vector<OutfitItem*>& items)
{
    std::vector<std::string> tags;
    tags.reserve(items.size());
    for (const OutfitItem* item : items)
        tags.push_back(item->Tag);
    return tags;
}

// The tagged "ask" at the end holds the story at a prompt, giving a test a fixed point to save at
// and resume to. The offer leaves out "b", so positions in it differ from positions in the set:
// "c" is candidate 1 here.
const char* PickThenDress =
    R"({"Tag": "pick", "itemId": 10, "__TaggedProperties": {"characterSwitcher": "character:hero"}},
    {"Tag": "outfit", "itemId": 11, "itemTags": ["a", "c", "d"],
     "__TaggedProperties": {"character": "character:ann", "itemSet": "outfitset:dress"}},
    {"Tag": "ask", "itemId": 12})";

// Two runs of the same commands: the first makes both picks by clicking and saves at the prompt,
// the second starts from the reloaded save and touches no switcher. Whatever it finds must
// therefore come from the save.
TEST_F(WardrobeTest, AResumeFindsTheSavedPickAndOutfit)
{
    auto* chooser = &MakeSwitcher<quillmere::CharacterSwitcherDialog>();
    auto* dialog = &MakeSwitcher<OutfitSwitcherDialog>();
    auto& manager = PlayCommands(PickThenDress);
    chooser->OnNextButtonClicked();
    SlideEnds(*chooser);
    chooser->OnSelectButtonClicked();
    RunFrames(2);
    // Stepping back from the first of "a", "c", "d" wraps to the last, which is why "d" is the
    // outfit expected after the resume.
    dialog->OnPreviousButtonClicked();
    SlideEnds(*dialog);
    dialog->OnSelectButtonClicked();
    RunFrames(2);
    ASSERT_EQ(Ask::Waiting().size(), 1u);
    manager.Save();
    RunFrames(2);
    EndEverything();

    PlayCommands(PickThenDress, store.Reload());
    ASSERT_EQ(Ask::Waiting().size(), 1u) << "resumed at the prompt";
    // Looked up afresh, since the objects of the first run were ended before this one began.
    auto* hero = Find<SwitchableVeskCharacter>("character:hero");
    EXPECT_EQ(hero->SelectedOption()->SafeTag(), "lee");
    EXPECT_EQ(Var("outfit_character:ann_dress"), "d");
    // The whole offer is in the wardrobe, not just the "d" that was picked.
    EXPECT_EQ(Tags(Wardrobe().GetItems(*Find<OutfitItemSet>("outfitset:dress"))),
              (std::vector<std::string>{"a", "c", "d"}));
    EXPECT_EQ(Wardrobe().MainCharacter(), Find<VeskCharacter>("character:ann"));
}

// Three kinds of saved text go through Init in turn: empty forms, which give an empty wardrobe;
// unreadable ones, which are reported and replaced; and a readable one with some entries that
// can't be used.
TEST_F(WardrobeTest, TheSavedWardrobeIsReadStrictly)
{
    auto& manager = PlayCommands(R"({"Tag": "ask", "itemId": 10})");
    auto& flowchart = *manager.CurrentFlowchart();
    // Counts the notifications over the whole test. It must still be 0 after the empty forms, and
    // the 1 expected at the end covers the three unreadable texts and the good one together, so
    // restoring two items notifies once.
    int updates = 0;
    auto subscription = Wardrobe().Updated().Subscribe([&] { ++updates; });
    for (const char* empty : {"{}", "   ", " {} "})
    {
        manager.SetVariable<std::string>("wardrobe", empty);
        Wardrobe().Init(flowchart);
        EXPECT_FALSE(Wardrobe().HasAvailableItems());
    }
    EXPECT_EQ(updates, 0);
    // Each fails at a different depth: no JSON at all, an array where "Items" must be an object,
    // and a number where an item tag must be a string.
    for (const char* bad : {"not json", R"({"Items": ["dress"]})", R"({"Items": {"dress": [1]}})"})
    {
        testing_support::ExpectErrorLine("There was an issue deserializing the wardrobe variable.");
        manager.SetVariable<std::string>("wardrobe", bad);
        Wardrobe().Init(flowchart);
        // The unreadable text doesn't stay in the variable: Init writes an empty wardrobe over it,
        // with a null main character.
        EXPECT_EQ(Var("wardrobe"), R"({"Items":{},"MainCharacterTag":null})") << bad;
    }
    // Unknown and disallowed sets are skipped; the rest is restored.
    testing_support::ExpectErrorLine("Can't find outfit set with tag 'gone', skipping.");
    testing_support::ExpectErrorLine(
        "Outfitset with tag 'kimhair' is not allowed in the wardrobe, skipping.");
    // The items are saved as "e", "a" on purpose. They are read back as "a", "e", so the order
    // comes from the outfit set and not from the saved text.
    manager.SetVariable<std::string>(
        "wardrobe",
        R"({"Items": {"gone": ["x"], "kimhair": ["k1"], "dress": ["e", "a"]}, "MainCharacterTag": "character:ann"})");
    Wardrobe().Init(flowchart);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(Wardrobe().GetOutfitSets().size(), 1u);
    EXPECT_EQ(Tags(Wardrobe().GetItems(*Find<OutfitItemSet>("outfitset:dress"))),
              (std::vector<std::string>{"a", "e"}));
}

TEST_F(WardrobeTest, SetsOfOneSafeTagShareAnEntry)
{
    // The prefixed tag is reported but not dropped: "IDENTIFIER:a" still puts "a" in the wardrobe
    // beside "b".
    testing_support::ExpectErrorLine("[BuildWardrobeCommand.OnEnter] Bad identifiers in itemTags.");
    PlayCommands(R"({"Tag": "build", "itemId": 10, "itemTags": ["IDENTIFIER:a", "b"],
                     "__TaggedProperties": {"character": "character:ann", "outfitSet": "outfitset:dress"}},
                    {"Tag": "ask", "itemId": 11})");
    auto* dress = Find<OutfitItemSet>("outfitset:dress");
    EXPECT_EQ(Tags(Wardrobe().GetItems(*dress)), (std::vector<std::string>{"a", "b"}));
    // The same set as another chunk builds it: one entry, holding the newer offer; emptying either clears it.
    OutfitItemSet twin = *dress;
    // The twin is a copy at another address, so meeting the same entry shows that sets aren't told
    // apart by object. Item 4 is "e"; it replaces "a" and "b" rather than joining them.
    Wardrobe().Update(Find<VeskCharacter>("character:ann"), twin, {dress->OutfitItems[4]});
    EXPECT_EQ(Wardrobe().GetOutfitSets().size(), 1u);
    EXPECT_EQ(Tags(Wardrobe().GetItems(*dress)), (std::vector<std::string>{"e"}));
    Wardrobe().Clear(twin);
    EXPECT_FALSE(Wardrobe().HasAvailableItems());
    // Clearing a set removes its items but keeps the main character, unlike the null written after
    // an unreadable save.
    EXPECT_EQ(Var("wardrobe"), R"({"Items":{},"MainCharacterTag":"character:ann"})");
}

TEST_F(WardrobeTest, AnAssignmentSkipsTagsItCannotFind)
{
    testing_support::ExpectErrorLine("Can't find an outfit item with tag 'zz'. Skipping.");
    // The null keys are filled from "__TaggedElements" by index, giving the pairs dress with "zz"
    // and dress with "c". The first is skipped without stopping the second.
    PlayCommands(
        R"({"Tag": "set-outfit", "itemId": 10, "outfitAssignments": {"keys": [null, null], "values": ["zz", "c"],
                       "__TaggedProperties": {"character": "character:ann"},
                       "__TaggedElements": {"keys": {"0": "outfitset:dress", "1": "outfitset:dress"}}}},
                    {"Tag": "ask", "itemId": 11})");
    EXPECT_EQ(Var("outfit_character:ann_dress"), "c");
}

struct PagingStep
{
    const char* action; // "next", "previous" or "wait"
    // The index straight after the action, before any slide it started has ended.
    int expectedIndex;
};

TEST_F(WardrobeTest, PagingWrapsAndWaitsForTheSlide)
{
    auto& dialog = MakeSwitcher<OutfitSwitcherDialog>();
    PlayCommands(R"({"Tag": "ask", "itemId": 10})");
    auto* dress = Find<OutfitItemSet>("outfitset:dress");
    dialog.SetItemSet(dress);
    dialog.Character = Find<VeskCharacter>("character:ann");
    // Four candidates from a set of at least five: stepping back from 0 must give 3, so paging
    // wraps at the number offered and not at the size of the set.
    dialog.Show(quillmere::GameplayManager::Instance()->CurrentFlowchart(),
                {dress->OutfitItems.begin(), dress->OutfitItems.begin() + 4}, 0);
    // Back from 0 wraps to 3; the "next" that follows comes during the slide and is ignored; after
    // the wait, "next" wraps from 3 to 0, and after another wait it reaches 1.
    for (const PagingStep step : {PagingStep{"previous", 3}, PagingStep{"next", 3}, PagingStep{"wait", 3},
                                  PagingStep{"next", 0}, PagingStep{"wait", 0}, PagingStep{"next", 1}})
    {
        // As a std::string the action is compared by its text; comparing the char pointers would
        // compare addresses.
        const std::string action = step.action;
        if (action == "next")
            dialog.OnNextButtonClicked();
        else if (action == "previous")
            dialog.OnPreviousButtonClicked();
        else
            SlideEnds(dialog);
        EXPECT_EQ(dialog.CurrentIndex(), step.expectedIndex) << action;
    }
    // The shown preview wears the candidate; the other has slid away.
    SlideEnds(dialog);
    // Three moves were accepted, to 3, 0 and 1, which leaves the candidate on the secondary
    // display. Index 1 is "b".
    ASSERT_EQ(dialog.SecondaryCharacterDisplay()->CurrentItems().size(), 1u);
    EXPECT_EQ(dialog.SecondaryCharacterDisplay()->CurrentItems().front()->Tag, "b");
    dialog.Hide();
    // Hide takes the index back from 1 to 0.
    EXPECT_EQ(dialog.CurrentIndex(), 0);

    // One candidate slides in again and stays the one.
    dialog.Show(dialog.Flowchart(), {dress->OutfitItems[0]}, 0);
    dialog.OnNextButtonClicked();
    EXPECT_EQ(dialog.CurrentIndex(), 0);
}

TEST_F(WardrobeTest, ThePricedItemIsTheOneGivenEvenWhenTheReaderPagesOn)
{
    auto& dialog = MakeSwitcher<OutfitSwitcherDialog>();
    PlayCommands(R"({"Tag": "outfit", "itemId": 10, "itemTags": ["a", "b", "c"],
                     "__TaggedProperties": {"character": "character:ann", "itemSet": "outfitset:dress"}},
                    {"Tag": "ask", "itemId": 11})");
    wallet.gems = 50;
    // The charge must still be running when the reader pages on, so it is made to last well beyond
    // the two frames run after the click.
    wallet.chargeSeconds = 2;
    dialog.OnNextButtonClicked(); // to "b", 30 gems
    SlideEnds(dialog);
    dialog.OnSelectButtonClicked();
    RunFrames(2);
    dialog.OnNextButtonClicked(); // to "c" while the charge runs
    // Proves that paging did move during the charge; without it the checks below could pass with
    // "b" still on show.
    EXPECT_EQ(dialog.CurrentItem()->Tag, "c");
    // The prompt comes after the outfit command, so its appearance means that the charge and the
    // pick are done.
    RunUntil([&] { return Ask::Waiting().size() == 1; }, 600);
    EXPECT_EQ(wallet.charged, (std::vector<int>{30}));
    EXPECT_EQ(Var("outfit_character:ann_dress"), "b");
    // 50 gems less the 30 for "b"; "c", though on show, was neither charged nor worn.
    EXPECT_EQ(wallet.gems, 20);
}

TEST_F(WardrobeTest, AShortBalanceOpensTheGemsModalFirst)
{
    auto& dialog = MakeSwitcher<OutfitSwitcherDialog>();
    auto* manager = &PlayCommands(R"({"Tag": "ask", "itemId": 10})");
    auto* dress = Find<OutfitItemSet>("outfitset:dress");
    auto selected = 0;
    auto subscription = dialog.Selected().Subscribe([&](OutfitItem*) { ++selected; });
    // The order of the rounds matters: the charges and the selected count aren't reset between
    // them, so the round that buys nothing has to come first to find both at 0.
    for (const bool boughtMeanwhile : {false, true})
    {
        SCOPED_TRACE(boughtMeanwhile ? "bought gems meanwhile" : "still short");
        // Item 1 is "b" at 30 gems, so 20 is too little and the 40 set later is enough.
        wallet.gems = 20;
        modals.opened.clear();
        dialog.SetItemSet(dress);
        dialog.Show(manager->CurrentFlowchart(), {dress->OutfitItems[1]}, 0);
        dialog.OnSelectButtonClicked();
        EXPECT_EQ(modals.opened, (std::vector<std::string>{"not-enough-gems"}));
        RunFrames(10);
        if (boughtMeanwhile)
            wallet.gems = 40;
        // Stands for the reader closing the modal. The balance counts as it is then: with 40 gems
        // the purchase goes through without a second click on select, with 20 it is dropped.
        modals.showing = false;
        RunFrames(10);
        EXPECT_EQ(wallet.charged.size(), boughtMeanwhile ? 1u : 0u);
        EXPECT_EQ(selected, boughtMeanwhile ? 1 : 0);
        EXPECT_TRUE(dialog.IsShowing()) << "the listener of Selected closes it";
        dialog.Hide();
    }
}

TEST_F(WardrobeTest, TheWardrobeDialogListsItsSetsAndHoldsStoryInput)
{
    auto& object = engine::GameObject::CreateWith<engine::RectTransform>("WardrobeDialog");
    // Kept inactive until the canvas group, switcher, button parent and prefab are set, so that
    // activation finds them in place.
    object.SetActive(false);
    auto& dialog = object.AddComponent<quillmere::WardrobeDialog>();
    dialog.canvasGroup = &object.AddComponent<engine::CanvasGroup>();
    dialog.outfitSwitcher = &MakeSwitcher<quillmere::WardrobeOutfitSwitcher>();
    dialog.buttonsTransform = &quillmere::widgets::RectOf(object);
    // Counts the buttons built, to tell one that is reused from one that is made again. The prefab
    // holds this by reference.
    int made = 0;
    dialog.buttonPrefab = [&made](engine::RectTransform& parent) -> quillmere::WardrobeDialogButton&
    {
        ++made;
        return quillmere::widgets::NewRect("Button", parent)
            .Owner()
            .AddComponent<quillmere::WardrobeDialogButton>();
    };
    object.SetActive(true);
    auto& buttonObject = engine::GameObject::Create("WardrobeButton");
    auto& button = buttonObject.AddComponent<quillmere::WardrobeHUDButton>();
    button.canvasGroup = &buttonObject.AddComponent<engine::CanvasGroup>();

    // The first prompt holds the story with "a" and "b" in the wardrobe; the "empty" command
    // behind it runs once that prompt is answered.
    auto& manager = PlayCommands(R"({"Tag": "build", "itemId": 10, "itemTags": ["a", "b"],
                     "__TaggedProperties": {"character": "character:ann", "outfitSet": "outfitset:dress"}},
                    {"Tag": "ask", "itemId": 11}, {"Tag": "empty", "itemId": 12,
                     "__TaggedProperties": {"outfitSet": "outfitset:dress"}}, {"Tag": "ask", "itemId": 13})");
    EXPECT_TRUE(button.IsVisible());
    button.OnClick();
    EXPECT_FALSE(button.IsVisible());
    EXPECT_TRUE(verdel::DialogInput::IgnoreAllInput());
    ASSERT_EQ(dialog.Buttons().size(), 1u);
    EXPECT_EQ(made, 1);

    // A set from the menu, its second item: the outfit variable is written and the menu comes back with the
    // same button.
    dialog.Buttons().front()->OnClick();
    ASSERT_TRUE(dialog.outfitSwitcher->IsShowing());
    EXPECT_EQ(Tags(dialog.outfitSwitcher->Items()), (std::vector<std::string>{"a", "b"}));
    dialog.outfitSwitcher->OnNextButtonClicked();
    SlideEnds(*dialog.outfitSwitcher);
    dialog.outfitSwitcher->OnSelectButtonClicked();
    RunFrames(2);
    EXPECT_EQ(Var("outfit_character:ann_dress"), "b");
    EXPECT_FALSE(dialog.outfitSwitcher->IsShowing());
    // Still 1 after the trip through the switcher: coming back to the menu built no second button.
    EXPECT_EQ(made, 1);
    // Opened again, the set shows what the reader now wears.
    dialog.Buttons().front()->OnClick();
    ASSERT_TRUE(dialog.outfitSwitcher->IsShowing());
    // It opens on "b", the second candidate, so the starting index follows the outfit variable and
    // not the first item.
    EXPECT_EQ(dialog.outfitSwitcher->CurrentItem()->Tag, "b");
    dialog.HideOutfitSet();

    // Leaving undoes both effects of opening: story input is heard again and the HUD button
    // returns.
    dialog.OnExitButtonClicked();
    EXPECT_FALSE(verdel::DialogInput::IgnoreAllInput());
    EXPECT_TRUE(button.IsVisible());

    // Emptying the wardrobe takes the button away.
    Ask::Waiting().front()->Answer();
    // The answer lets the story run on into the "empty" command, which clears the one set the
    // wardrobe holds.
    RunFrames(2);
    EXPECT_FALSE(button.IsVisible());
    (void)manager;
}

} // namespace
} // namespace playback_tests
