/*
 * Checks the inventory from its saved text to its panel: reading and writing the held list, the
 * commands that pick up, drop, show and choose items, the markup that names an item, and the slot
 * layouts with their pages. The fixture registers six items with the shared manager, and the tests
 * read results from the saved variable, the filled slots, the log or the trace of markers a block
 * reached. A test that begins with a saved list must set the variable first and call Init
 * afterwards, because Init is what reads it.
 */
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "flowchart/runtime/dialog/character.h"
#include "flowchart/runtime/dialog/say_dialog.h"
#include "flowchart/runtime/variable.h"
#include "playback/characters/vesk_character.h"
#include "playback/controller/return_point.h"
#include "playback/dialog/say_dialog.h"
#include "playback/inventory/inventory_commands.h"
#include "playback/inventory/inventory_dialog.h"
#include "playback/inventory/inventory_dialog_view.h"
#include "playback/inventory/inventory_item.h"
#include "playback/inventory/inventory_manager.h"
#include "playback/inventory/inventory_setup.h"
#include "playback/sprites/sprite_fixture.h"
#include "support/assert_value.h"
#include "support/log_watch.h"
#include "text/engine/rich_text_parser.h"
#include "text/engine/text_engine.h"

using namespace quillmere;

namespace playback_tests
{
namespace
{

// Takes the lines it is asked to say, and who says them in which layout.
class LineCatcher : public SayDialog
{
public:
    // The action passed last is not run, so nothing that depends on a line having ended will
    // happen while this dialog is the active one.
    void Say(std::string text, bool, bool waitForInput, bool fadeWhenDone, bool, bool,
             std::shared_ptr<engine::AudioClip>, Action) override
    {
        lines.push_back(text);
        waited = waitForInput;
        faded = fadeWhenDone;
    }
    void SetCharacter(verdel::Flowchart*, verdel::Command*, verdel::Character* character, SayMode mode,
                      verdel::FacingDirection side, bool isFullBody) override
    {
        speaker = character;
        normal = mode == SayMode::Normal;
        forcedSide = side;
        fullBody = isFullBody;
    }
    void SetActive(bool active) override { activeCalls.push_back(active); }
    std::vector<std::string> lines;
    std::vector<bool> activeCalls;
    verdel::Character* speaker = nullptr;
    // These five starting values are the opposite of what the wrong-item test expects, so its
    // checks can pass only if SetCharacter and Say were really called with the right arguments.
    bool normal = false;
    verdel::FacingDirection forcedSide = verdel::FacingDirection::Left;
    bool fullBody = false;
    bool waited = true;
    bool faded = true;
};

class InventoryTest : public StoryScreenTest
{
protected:
    void SetUp() override
    {
        StoryScreenTest::SetUp();
        RegisterTextEngine();
        Picture("key.png", 120, 120, {250, 210, 120, 255}, {200, 140, 60, 255});
        Picture("lamp.png", 120, 160, {250, 240, 200, 255}, {230, 150, 70, 255});
        Picture("letter.png", 160, 110, {240, 240, 230, 255}, {190, 180, 160, 255});
        for (const char* tag : {"key", "lamp", "letter", "phone", "map", "coin"})
        {
            auto& item = items_.emplace_back(std::make_unique<InventoryItem>());
            item->RawEntityTag = tag;
            // The first letter is raised and the rest appended by stepping the pointer past it:
            // "key" gives "K" and then "ey", so "Key". The expected log lines and labels in the
            // tests rely on this form.
            item->Label = std::string(1, char(std::toupper(tag[0]))) + (tag + 1);
            item->entityTag = std::string("inventoryitem:") + tag;
            // The tag is a plain char pointer, so one side is made a string to compare the text
            // and not the addresses. Phone, map and coin have no picture of their own and share
            // the key's.
            const std::string picture = tag == std::string("lamp")     ? "lamp.png"
                                        : tag == std::string("letter") ? "letter.png"
                                                                       : "key.png";
            item->Sprite = Bundle()->LoadAsset<engine::Sprite>(picture);
        }
        manager = &InventoryManager::Instance();
        std::vector<InventoryItem*> all;
        all.reserve(items_.size());
        for (auto& item : items_)
            all.push_back(item.get());
        // Saved tags are resolved against the registered items, so this has to come before any
        // Init that loads a list.
        manager->RegisterItems(all);
    }
    InventoryItem* Item(const std::string& tag) { return manager->TryGetItem(tag); }
    std::string Saved() const
    {
        auto* variable =
            flowchart->GetVariable<verdel::StringVariable>(InventoryManager::InventoryVariableName);
        return variable ? variable->Value() : "<none>";
    }
    // Changes only the flowchart's variable; the manager goes on holding its old list until Init
    // is called.
    void SetSaved(const std::string& text)
    {
        FlowchartExtensions::VariableSetter(*flowchart, InventoryManager::InventoryVariableName, text);
    }
    InventoryDialog& MakeDialog()
    {
        auto& root = engine::GameObject::CreateWith<engine::RectTransform>("Gameplay");
        root.AddComponent<engine::Canvas>();
        root.AddComponent<engine::CanvasScaler>();
        return CreateInventoryDialog(root);
    }
    LineCatcher& MakeSay()
    {
        auto& say = engine::GameObject::Create("Say").AddComponent<LineCatcher>();
        // The reply to a wrong item goes to whichever say dialog is active, so the catcher has to
        // be made the active one to receive it.
        verdel::SayDialog::SetActiveSayDialog(&say);
        return say;
    }
    // Lists the filled slots as "index:tag", for example "3:key". Slots without an item are
    // skipped, so the index also shows which layout was used.
    static std::vector<std::string> Filled(const InventoryDialog& dialog)
    {
        std::vector<std::string> shown;
        for (std::size_t i = 0; i < dialog.buttons.size(); ++i)
            if (InventoryItem* item = dialog.buttons[i]->Item())
                shown.push_back(std::to_string(i) + ":" + item->RawEntityTag);
        return shown;
    }
    // Gives the index of the group at full alpha, or -1 when there is none. Group k holds k + 1
    // slots, so a page of three entries shows group 2.
    static int ShownGroup(const InventoryDialog& dialog)
    {
        int shown = -1;
        for (std::size_t k = 0; k < dialog.slot.size(); ++k)
            if (dialog.slot[k]->Alpha() == 1)
                shown = int(k);
        return shown;
    }

    InventoryManager* manager = nullptr;
    // Held by pointer so that the items stay at the same address while the vector grows; the
    // manager and the commands are given raw pointers to them.
    std::vector<std::unique_ptr<InventoryItem>> items_;
};

TEST_F(InventoryTest, TheSavedListLoadsAndSavesBack)
{
    struct Case
    {
        const char* saved;
        std::vector<std::string> loaded; // "-" for an entry whose item is unknown
        const char* written;
        bool unknownTag;
        const char* reported = nullptr; // the one exception the failed read reports
    };
    // Empty and null entries are dropped silently, while an unknown tag keeps its place as a null
    // item and is written back as null, so the name "ghost" is lost on saving. Text that cannot be
    // read, or that is not an array, is reported and leaves an empty list, written as "[]".
    for (const Case& c :
         {Case{R"(["key","",null,"lamp"])", {"key", "lamp"}, R"(["key","lamp"])", false},
          Case{R"(["key","ghost"])", {"key", "-"}, R"(["key",null])", true},
          Case{"", {}, "[]", false, "Damaged JSON"}, Case{"not json", {}, "[]", false, "Damaged JSON"},
          Case{R"({"key":1})", {}, "[]", false, "not an array"}})
    {
        SCOPED_TRACE(c.saved);
        if (c.unknownTag)
            testing_support::ExpectErrorLine("Can't find item with tag 'ghost'");
        if (c.reported)
            testing_support::ExpectErrorLine(c.reported);
        // The same manager serves every case, so each Init must replace the list before it: the
        // second case follows one that held the key and the lamp, and expects no lamp.
        SetSaved(c.saved);
        manager->Init(*flowchart);
        std::vector<std::string> loaded;
        for (InventoryItem* item : manager->Items())
            loaded.push_back(item ? item->RawEntityTag : "-");
        EXPECT_EQ(loaded, c.loaded);
        manager->SaveState(*flowchart);
        EXPECT_EQ(Saved(), c.written);
    }
}

TEST_F(InventoryTest, PickingUpAndDroppingKeepTheVariableCurrent)
{
    auto& pick = Add<PickUpItemCommand>();
    pick.item = Item("key");
    auto& again = Add<PickUpItemCommand>();
    again.item = Item("key");
    auto& lamp = Add<PickUpItemCommand>();
    lamp.item = Item("lamp");
    auto& drop = Add<DropItemCommand>();
    drop.item = Item("letter");
    auto& dropKey = Add<DropItemCommand>();
    dropKey.item = Item("key");
    testing_support::ExpectErrorLine("Player already has item 'Key' in inventory.");
    testing_support::ExpectErrorLine("Player doesn't have item 'Letter' in inventory.");
    // Picking up a held item or dropping one not held logs an error, changes nothing and lets the
    // block go on. The list runs key, then key and lamp, then lamp alone once the key is dropped.
    Run(MakeBlock("Start", {&pick, &again, &lamp, &drop, &M("held"), &dropKey, &M("end")}));
    RunFrames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"held", "end"}));
    // SaveState is not called in this test; the commands write the variable themselves, so a save
    // taken at any later moment finds the list up to date.
    EXPECT_EQ(Saved(), R"(["lamp"])");
    EXPECT_TRUE(manager->HasItem(Item("lamp")));
    EXPECT_FALSE(manager->HasItem(Item("key")));
    // A copy with the same tag is the same item.
    InventoryItem copy;
    copy.RawEntityTag = "lamp";
    EXPECT_TRUE(manager->HasItem(&copy));
}

TEST_F(InventoryTest, TheItemTagWritesTheLabel)
{
    // The processors are shared by the whole process. They are cleared here so that only the
    // inventory's own are at work, and again at the end so that later tests do not inherit them.
    RichTextParser::ClearProcessors();
    InventorySetup::Run();
    // The manager's own line as well as the tag's.
    testing_support::ExpectErrorLine("Can't find item with tag 'ghost'");
    struct Case
    {
        const char* markup;
        const char* text;
        bool red;
    };
    // The nohighlight argument drops the colour but still writes the label. An unknown item falls
    // back to the tag as typed and keeps the colour.
    for (const Case& c :
         {Case{"{item}lamp{/item}", "Lamp", true}, Case{"{item=nohighlight}lamp{/item}", "Lamp", false},
          Case{"{item}ghost{/item}", "ghost", true}})
    {
        const auto segments = RichTextParser::Parse(c.markup, true);
        ASSERT_EQ(segments.size(), 1u) << c.markup;
        EXPECT_EQ(segments[0].text, c.text);
        const FormattingTag* colour = segments[0].GetTag("color");
        EXPECT_EQ(colour != nullptr, c.red) << c.markup;
        if (colour)
        {
            ASSERT_HAS_VALUE(colour->args) << c.markup;
            EXPECT_EQ(colour->args->at("default"), "#ff0000");
        }
    }
    EXPECT_TRUE(testing_support::Logged("[InventoryManager.GetItemByTag] Can't find item with tag 'ghost'"));
    EXPECT_TRUE(testing_support::Logged("[InventorySetup.Run] Can't find item with tag 'ghost'"));
    RichTextParser::ClearProcessors();
}

TEST_F(InventoryTest, LayoutsAndPagesReachEveryItem)
{
    InventoryDialog& dialog = MakeDialog();
    RunFrames(1);
    std::vector<InventoryItem*> three = {Item("key"), Item("lamp"), Item("letter")};
    dialog.Show(three, false);
    // The slots of all layouts lie in one array, one group after another: one entry uses slot 0,
    // two use 1 and 2, three use 3 to 5, and four use 6 to 9. The group is chosen by how many
    // entries the page has.
    EXPECT_EQ(Filled(dialog), (std::vector<std::string>{"3:key", "4:lamp", "5:letter"}));
    EXPECT_EQ(ShownGroup(dialog), 2);
    EXPECT_EQ(dialog.PageCount(), 1u);

    std::vector<InventoryItem*> six = {Item("key"),   Item("lamp"), Item("letter"),
                                       Item("phone"), Item("map"),  Item("coin")};
    dialog.Show(six, false);
    // A page holds at most four entries, so six make two pages: four in slots 6 to 9, then the
    // last two in slots 1 and 2, with the layout chosen anew for each page.
    EXPECT_EQ(Filled(dialog), (std::vector<std::string>{"6:key", "7:lamp", "8:letter", "9:phone"}));
    EXPECT_EQ(ShownGroup(dialog), 3);
    EXPECT_EQ(dialog.pagerCanvasGroup->Alpha(), 1);
    dialog.ShowPage(1);
    EXPECT_EQ(Filled(dialog), (std::vector<std::string>{"1:map", "2:coin"}));
    EXPECT_EQ(ShownGroup(dialog), 1);
    dialog.ShowPage(5); // past the end: the last page
    EXPECT_EQ(dialog.Page(), 1u);

    // An unknown saved tag takes an empty, dimmed slot.
    dialog.Show({Item("key"), nullptr}, false);
    // The null entry still counts towards the layout: two entries choose the two-slot group, which
    // puts the key in slot 1 and leaves slot 2 without a picture.
    EXPECT_EQ(Filled(dialog), std::vector<std::string>{"1:key"});
    EXPECT_FLOAT_EQ(dialog.buttons[2]->slotImageComponent->Colour().a, 0.4f);
    EXPECT_FALSE(dialog.buttons[2]->imageComponent->Enabled());
}

TEST_F(InventoryTest, AWrongItemIsSaidByTheReaderAndTheRightOneGoesOn)
{
    InventoryDialog& dialog = MakeDialog();
    LineCatcher& say = MakeSay();
    auto& other = engine::GameObject::Create("Other").AddComponent<VeskCharacter>();
    other.nameText = "Mara";
    auto& male = engine::GameObject::Create("Him").AddComponent<VeskCharacter>();
    male.nameText = "player_name";
    male.entityTag = "character:MalePlayername";
    auto& female = engine::GameObject::Create("Her").AddComponent<VeskCharacter>();
    female.nameText = "player_name";
    // Both readers carry the same nameText, so only the entityTag can tell them apart. No gender
    // has been set when the first line is said, and the female one speaks it.
    female.entityTag = "character:FemalePlayer";
    SetSaved(R"(["key","lamp"])");
    manager->Init(*flowchart);
    auto& show = Add<ShowInventoryCommand>();
    show.targetItem = Item("lamp");
    Run(MakeBlock("Start", {&show, &M("next")}));
    RunFrames(1);
    // With a target item the command first shows only the button that opens the panel. The hint
    // counts as in a menu from this point, before the panel is opened.
    EXPECT_TRUE(dialog.IsShowButtonShown());
    EXPECT_FALSE(dialog.IsPanelShown());
    EXPECT_TRUE(hint.inMenu);
    dialog.OnShowButtonClicked();
    EXPECT_TRUE(dialog.IsPanelShown());

    // The line goes the way of any line said outside a say command, with the story dialog's layout.
    dialog.buttons[1]->OnClick(); // the key
    ASSERT_EQ(say.lines.size(), 1u);
    EXPECT_EQ(say.lines[0], "I shouldn't use {item}key{/item}, instead I should use {item}lamp{/item}.");
    EXPECT_FALSE(say.waited);
    EXPECT_FALSE(say.faded);
    EXPECT_EQ(say.speaker, &female);
    EXPECT_TRUE(say.normal);
    EXPECT_EQ(say.forcedSide, verdel::FacingDirection::None);
    EXPECT_TRUE(say.fullBody);
    EXPECT_FALSE(dialog.IsPanelShown());
    EXPECT_TRUE(dialog.IsShowButtonShown());
    // The marker has not been reached: a wrong item leaves the command waiting, with its button
    // back on screen for another try.
    EXPECT_TRUE(trace.empty());

    // A male reader's line is his; with no reader's character at all the layout stays as it was.
    manager->SetGender("male");
    dialog.buttons[1]->OnClick();
    EXPECT_EQ(say.speaker, &male);
    engine::GameObject::Destroy(male.Owner());
    RunFrames(1);
    // Cleared so that the speaker of the line before cannot pass for this one. The female reader
    // still exists here but is not used in place of the destroyed male one, and the line is said
    // all the same.
    say.speaker = nullptr;
    dialog.buttons[1]->OnClick();
    EXPECT_EQ(say.speaker, nullptr);
    EXPECT_EQ(say.lines.size(), 3u);

    dialog.OnShowButtonClicked();
    dialog.buttons[2]->OnClick(); // the lamp
    RunFrames(1);
    EXPECT_EQ(trace, std::vector<std::string>{"next"});
    EXPECT_FALSE(dialog.IsPanelShown());
    EXPECT_FALSE(dialog.IsShowButtonShown());
    EXPECT_FALSE(hint.inMenu);
    // The command has let go of the dialog's event. A handler left behind would let a later choice
    // reach a command that has already finished.
    EXPECT_EQ(dialog.ItemSelected.HandlerCount(), 0u);
}

TEST_F(InventoryTest, WithNothingHeldTheInventoryIsLoggedAndTheStoryGoesOn)
{
    MakeDialog();
    manager->Init(*flowchart);
    auto& show = Add<ShowInventoryCommand>();
    show.targetItem = Item("lamp");
    testing_support::ExpectErrorLine("The inventory is empty");
    Run(MakeBlock("Start", {&show, &M("next")}));
    // The command names its class as written, not as the compiler spells it.
    EXPECT_TRUE(testing_support::Logged("[ShowInventoryCommand -- ID: "));
    RunFrames(1);
    // With no item to click, waiting could not end, so the command logs the problem and continues
    // at once.
    EXPECT_EQ(trace, std::vector<std::string>{"next"});
    EXPECT_FALSE(hint.inMenu);
}

TEST_F(InventoryTest, AChoiceOfItemsRunsTheBlockOfTheChosenOne)
{
    InventoryDialog& dialog = MakeDialog();
    auto& choice = Add<ItemChoiceCommand>();
    choice.items = {Item("key"), Item("map")};
    auto& key = MakeBlock("Key", {&M("key")});
    auto& map = MakeBlock("Map", {&M("map")});
    // Targets are matched to items by index: the map is item 1, so choosing it runs the second
    // block.
    choice.itemTargets = {&key, &map};
    Run(MakeBlock("Start", {&choice, &M("next")}));
    RunFrames(1);
    EXPECT_TRUE(dialog.IsPanelShown());
    EXPECT_FALSE(dialog.IsShowButtonShown());
    dialog.buttons[2]->OnClick();
    RunFrames(2);
    // Only the chosen block ran: "next" is missing because the choice hands over to its target and
    // does not continue its own block. The items offered were not added to the held list either.
    EXPECT_EQ(trace, std::vector<std::string>{"map"});
    EXPECT_TRUE(manager->Items().empty());
    EXPECT_FALSE(hint.inMenu);
}

// A save taken while the story waits in the inventory holds the variable; a new run that loads it and
// enters the waiting command again offers the same items.
TEST_F(InventoryTest, AStoryWaitingInTheInventoryOffersTheSameItemsOnResume)
{
    InventoryDialog& dialog = MakeDialog();
    MakeSay();
    auto& pick = Add<PickUpItemCommand>();
    pick.item = Item("letter");
    auto& show = Add<ShowInventoryCommand>();
    show.targetItem = Item("letter");
    auto& block = MakeBlock("Start", {&pick, &show, &M("next")});
    manager->Init(*flowchart);
    Run(block);
    RunFrames(1);
    const std::string saved = Saved();
    const int command = flowchart->LastCommandId;
    EXPECT_EQ(command, show.ItemId());
    flowchart->StopAllBlocks();
    dialog.Hide();
    // Destroying the manager drops the list in memory, so that the saved text is all the second
    // run has to go by.
    engine::GameObject::Destroy(manager->Owner());
    RunFrames(1);

    manager = &InventoryManager::Instance();
    std::vector<InventoryItem*> all;
    all.reserve(items_.size());
    for (auto& item : items_)
        all.push_back(item.get());
    // The new manager knows no items yet. If Init ran first, the saved "letter" would not be
    // found.
    manager->RegisterItems(all);
    SetSaved(saved);
    manager->Init(*flowchart);
    // Starts at index 1, the show command, and so skips the pick-up at index 0. The letter offered
    // below can then only have come from the saved variable.
    flowchart->ExecuteBlock(&block, 1, {});
    RunFrames(1);
    dialog.OnShowButtonClicked();
    EXPECT_EQ(Filled(dialog), std::vector<std::string>{"0:letter"});
    dialog.buttons[0]->OnClick();
    RunFrames(1);
    EXPECT_EQ(trace, std::vector<std::string>{"next"});
}

TEST_F(InventoryTest, PicturesOfThePanel)
{
    InventoryDialog& dialog = MakeDialog();
    dialog.Show({Item("key"), Item("lamp"), Item("letter")}, false);
    RunFrames(2);
    Shot("inventory_three");
    dialog.Hide();
    // Passing true shows the open button first and keeps the panel back until it is clicked. Five
    // items need a second page, so the pager is visible once the panel opens.
    dialog.Show({Item("key"), Item("lamp"), Item("letter"), Item("phone"), Item("map")}, true);
    RunFrames(2);
    Shot("inventory_button");
    dialog.OnShowButtonClicked();
    RunFrames(2);
    const engine::Image paged = Shot("inventory_paged");
    EXPECT_EQ(dialog.pagerCanvasGroup->Alpha(), 1);
    (void)paged;
}

} // namespace
} // namespace playback_tests
