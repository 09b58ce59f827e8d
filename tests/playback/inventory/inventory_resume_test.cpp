// A story saved while it waits in the inventory resumes from the record with the same items offered, and
// the right one goes on.
#include "engine/ui/canvas_group.h"
#include "playback/inventory/inventory_dialog.h"
#include "playback/inventory/inventory_item.h"
#include "playback/inventory/inventory_manager.h"
#include "playback/playback_fixture.h"

namespace playback_tests
{
namespace
{
// The commands pick up a key and a lamp, wait in the inventory for the lamp, and then ask. Each
// command's "Tag" is looked up in the mapping that PlayInventory passes, so a command added here
// needs an entry there too.
const char* Story = R"json({
  "Name": "Flowchart (intro)", "FirstBlockId": 1, "Variables": [],
  "Blocks": [{"Tag": "b:start", "Name": "Start", "ItemId": 1, "Commands": [
    {"Tag": "pick", "itemId": 10, "item": {"RawEntityTag": "key", "Label": "Key", "EntityTag": "inventoryitem:key", "SafeTag": "key"}},
    {"Tag": "pick", "itemId": 11, "item": {"RawEntityTag": "lamp", "Label": "Lamp", "EntityTag": "inventoryitem:lamp", "SafeTag": "lamp"}},
    {"Tag": "show", "itemId": 12, "targetItem": {"RawEntityTag": "lamp"}},
    {"Tag": "ask", "itemId": 13}]}]})json";

class InventoryResumeTest : public PlaybackTest
{
protected:
    // The gameplay scene's inventory parts, made anew for each run as the scene is.
    void MakeScene()
    {
        if (scene_)
            engine::GameObject::Destroy(*scene_);
        // The manager outlives a scene, so it is destroyed as well. Otherwise the second run could
        // offer items left in memory by the first, and the test would pass without reading the
        // record.
        if (auto* manager = &quillmere::InventoryManager::Instance())
            engine::GameObject::Destroy(manager->Owner());
        RunFrames(1);
        quillmere::InventoryManager::Instance();
        // The panel's parts without their look: this run has no screen.
        auto& root = engine::GameObject::Create("Gameplay");
        // The root stays inactive while the dialog's groups and buttons are filled in, so the
        // dialog does not go live with null parts.
        root.SetActive(false);
        auto& dialog = root.AddComponent<quillmere::InventoryDialog>();
        dialog.canvasGroup = &engine::GameObject::Create("Panel", &root).AddComponent<engine::CanvasGroup>();
        dialog.showButtonCanvasGroup =
            &engine::GameObject::Create("Open", &root).AddComponent<engine::CanvasGroup>();
        // The loop variable is a reference to the pointer, so each new button lands in the
        // dialog's own array and not in a copy.
        for (auto*& button : dialog.buttons)
            button =
                &engine::GameObject::Create("Slot", &root).AddComponent<quillmere::InventoryDialogButton>();
        root.SetActive(true);
        scene_ = &root;
        dialog_ = &dialog;
    }
    // Without progress the story starts afresh; with a reloaded record it resumes where that was
    // saved.
    quillmere::GameplayManager&
    PlayInventory(const std::shared_ptr<quillmere::StoryProgress>& progress = nullptr)
    {
        MakeScene();
        static const char* mapping = R"({"Version": "1", "Mapping": {"ask": "Tests.Ask",
            "pick": "Quillmere.Mirel.Inventory.PickUpItemCommand",
            "show": "Quillmere.Mirel.Inventory.ShowInventoryCommand"}})";
        auto assets = std::make_shared<quillmere::EpisodeAssets>(Story, mapping, "[]", "",
                                                                 quillmere::ChunkInfo{"intro", "", {3}}, "");
        assets->AssetBundle = Bundle();
        auto& manager = NewManager();
        manager.StartRoutine(manager.InitialiseIntroContent(
            &story, &story.Episodes[0], progress ? progress : std::make_shared<quillmere::StoryProgress>(),
            assets, {}, true, {}));
        // A run that does not start in time only prints the log here; the failure itself shows in
        // the caller's expectations.
        if (!RunUntil([&] { return manager.IsPlaying(); }, 600))
            for (const auto& line : testing_support::LoggedLines())
                std::cerr << line << "\n";
        RunFrames(2);
        return manager;
    }
    std::vector<std::string> Offered() const
    {
        std::vector<std::string> tags;
        for (auto* button : dialog_->buttons)
            if (button->Item())
                tags.push_back(button->Item()->RawEntityTag);
        return tags;
    }
    void TearDown() override
    {
        if (scene_)
            engine::GameObject::Destroy(*scene_);
        PlaybackTest::TearDown();
    }

    engine::GameObject* scene_ = nullptr;
    quillmere::InventoryDialog* dialog_ = nullptr;
};

TEST_F(InventoryResumeTest, AStoryWaitingInTheInventoryResumesFromItsRecord)
{
    PlayInventory().Save();
    EXPECT_TRUE(dialog_->IsShowButtonShown());
    // The held list is JSON text kept as a string inside the JSON record, which is why its quotes
    // are escaped in the stored text.
    EXPECT_NE(store.text.find(R"(\"key\",\"lamp\")"), std::string::npos) << store.text;
    EndRun();

    PlayInventory(store.Reload());
    ASSERT_TRUE(dialog_->IsShowButtonShown());
    // No ask is waiting yet, so the resumed story stopped at the inventory and did not run past
    // it.
    EXPECT_TRUE(Ask::Waiting().empty());
    // Opening the panel puts the say dialog away, made here for the purpose: this run has no text engine.
    testing_support::ExpectErrorLine("no text engine has registered one");
    dialog_->OnShowButtonClicked();
    EXPECT_EQ(Offered(), (std::vector<std::string>{"key", "lamp"}));
    // Two items fill slots 1 and 2, which puts the lamp in slot 2.
    dialog_->buttons[2]->OnClick();
    EXPECT_TRUE(RunUntilQuietly([] { return !Ask::Waiting().empty(); }, 60));
    // Still two items: resuming did not pick them up twice, and choosing the lamp did not use it
    // up.
    EXPECT_EQ(quillmere::InventoryManager::Instance().Items().size(), 2u);
}

} // namespace
} // namespace playback_tests
