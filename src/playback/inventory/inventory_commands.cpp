/*
 * Implements the story commands that add, remove, test and choose inventory items. The simple ones
 * act on the inventory manager and continue at once. The two choosing commands subscribe to the
 * dialog's selection event, open the dialog and set the menu mark, then wait: the story moves on
 * only from their selection handlers. ShowInventoryCommand goes on to the next command after the
 * right item, while ItemChoiceCommand leaves its block for another one.
 */
#include "playback/inventory/inventory_commands.h"

#include "core/logging/smart_debug.h"
#include "engine/base/port.h"
#include "engine/reflect/registry.h"
#include "engine/scene/scene_manager.h"
#include "flowchart/runtime/block.h"
#include "flowchart/runtime/dialog/say_dialog.h"
#include "flowchart/runtime/flowchart.h"
#include "playback/characters/vesk_character.h"
#include "playback/commands/episode_commands.h"
#include "playback/commands/say_commands.h"
#include "playback/controller/gameplay_manager.h"
#include "playback/inventory/inventory_dialog.h"
#include "playback/inventory/inventory_item.h"
#include "playback/inventory/inventory_manager.h"
#include "playback/peers/tap_hint.h"
#include "text/engine/ui_strings.h"

#include <algorithm>
#include <fmt/format.h>

namespace quillmere
{
namespace
{
constexpr const char* WrongItemDefault =
    "I shouldn't use {{item}}{0}{{/item}}, instead I should use {{item}}{1}{{/item}}.";

std::vector<InventoryItem*> HeldItems()
{
    std::vector<InventoryItem*> held;
    for (InventoryItem* item : InventoryManager::Instance().Items())
        held.push_back(item);
    return held;
}
} // namespace

void PickUpItemCommand::OnEnter()
{
    // A missing item ends the playthrough instead of continuing, since later parts of the story
    // may count on it.
    if (!item)
    {
        CommandExtensions::LogError(*this, "Item is null.");
        if (auto* manager = GameplayManager::Instance())
            manager->AbortPlaying("Item null in PickUpItem command.");
        return;
    }
    // Without a flowchart nothing is added, yet the story still goes on.
    if (verdel::Flowchart* flowchart = GetFlowchart())
        InventoryManager::Instance().AddItem(item, *flowchart);
    Continue();
}

void PickUpItemCommand::Describe(engine::Type<PickUpItemCommand>& type)
{
    type.Base<verdel::Command>()
        .Info("Vesk/Inventory", "Pick up item")
        .Attribute("HelpText", "Add the item to the player's inventory")
        .Member("item", &PickUpItemCommand::item);
}

void DropItemCommand::OnEnter()
{
    if (verdel::Flowchart* flowchart = GetFlowchart())
        InventoryManager::Instance().RemoveItem(item, *flowchart);
    Continue();
}

void DropItemCommand::Describe(engine::Type<DropItemCommand>& type)
{
    type.Base<verdel::Command>()
        .Info("Vesk/Inventory", "Drop item")
        .Attribute("HelpText", "Remove the item from the player's inventory")
        .Member("item", &DropItemCommand::item);
}

bool HasItemCommand::EvaluateCondition()
{
    return InventoryManager::Instance().HasItem(item);
}

void HasItemCommand::Describe(engine::Type<HasItemCommand>& type)
{
    type.Base<verdel::Condition>()
        .Info("Vesk/Inventory", "If has item")
        .Attribute("HelpText",
                   "If the player has the item in their inventory, execute the following command block.")
        .Member("item", &HasItemCommand::item);
}

void ShowInventoryCommand::OnEnter()
{
    InventoryDialog* dialog = InventoryDialog::Instance();
    std::vector<InventoryItem*> held = HeldItems();
    // With nothing to choose from the reader could never go on.
    if (!dialog || held.empty())
    {
        CommandExtensions::LogError(*this, dialog ? "The inventory is empty: nothing to choose."
                                                  : "There is no inventory dialog.");
        Continue();
        return;
    }
    // The subscription outlives a wrong pick, so the reader can try again. It is dropped only when
    // the right item is chosen.
    selected_ = dialog->ItemSelected.Subscribe([this](InventoryItem* item) { OnItemSelected(item); });
    // True brings up only the button that opens the inventory; the panel waits for a tap on it.
    dialog->Show(std::move(held), true);
    SetInMenu(true);
}

// The right item closes everything and continues. Any other pick leaves the subscription and the
// menu mark in place, brings the open button back and has the reader's character speak, without
// continuing from here.
void ShowInventoryCommand::OnItemSelected(InventoryItem* selected)
{
    InventoryDialog* dialog = InventoryDialog::Instance();
    if (dialog)
        dialog->Hide();
    if (targetItem && targetItem->Equals(selected))
    {
        if (auto* say = verdel::SayDialog::ActiveSayDialog())
            say->SetFadeWhenDone(true);
        SetInMenu(false);
        selected_ = {};
        Continue();
        return;
    }
    character_ = FindReaderCharacter(InventoryManager::Instance().Gender());
    // Hide has just removed the panel and the open button; this call brings the button back for
    // another try.
    if (dialog)
        dialog->OnHideButtonClicked();
    const std::string line = WrongItemLine(selected ? selected->RawEntityTag : std::string(),
                                           targetItem ? targetItem->RawEntityTag : "");
    SayCommand::PerformSay(line, GetFlowchart(), this, character_, {}, false, false, false, false, false,
                           nullptr);
}

VeskCharacter* ShowInventoryCommand::FindReaderCharacter(const std::string& gender)
{
    // Any value but "male", an empty one included, looks for a character without the male tag.
    const bool male = gender == "male";
    VeskCharacter* found = nullptr;
    for (VeskCharacter* character : engine::SceneManager::FindObjectsOfType<VeskCharacter>())
    {
        if (character->NameText().find("player_name") == std::string::npos)
            continue;
        const bool maleTag = character->EntityTag().find("MalePlayername") != std::string::npos;
        // The search goes on after a match, so a later match replaces an earlier one.
        if (maleTag == male)
            found = character;
    }
    return found;
}

std::string ShowInventoryCommand::WrongItemLine(const std::string& chosen, const std::string& target)
{
    // A translation replaces the default only when the string table is connected and has the key.
    // The template is known only at run time, so its placeholders cannot be checked during
    // compilation.
    std::string format = WrongItemDefault;
    if (auto* strings = engine::Port<UiStrings>::Get())
        if (auto translated = strings->Get("__InventoryWrongItem"))
            format = *translated;
    try
    {
        return fmt::format(fmt::runtime(format), chosen, target);
    }
    catch (const fmt::format_error&)
    {
        // A translation with broken placeholders makes fmt throw. The built-in sentence is then
        // used, so the reader still gets a line.
        return fmt::format(fmt::runtime(WrongItemDefault), chosen, target);
    }
}

void ShowInventoryCommand::Describe(engine::Type<ShowInventoryCommand>& type)
{
    type.Base<verdel::Command>()
        .Info("Vesk/Inventory", "Show inventory")
        .Attribute("HelpText", "Show the inventory to the player so that they can choose an item")
        .Member("targetItem", &ShowInventoryCommand::targetItem);
}

void ItemChoiceCommand::OnEnter()
{
    InventoryDialog* dialog = InventoryDialog::Instance();
    // With no dialog or no items there would be no pick to wait for, so the command logs the error
    // and continues.
    if (!dialog || items.empty())
    {
        CommandExtensions::LogError(*this,
                                    dialog ? "No items to choose from." : "There is no inventory dialog.");
        Continue();
        return;
    }
    selected_ = dialog->ItemSelected.Subscribe(
        [this](InventoryItem* chosen)
        {
            // One pick settles the choice, so the subscription ends before anything else happens.
            selected_ = {};
            if (auto* shown = InventoryDialog::Instance())
                shown->Hide();
            // Null entries are skipped, and the first equal item wins if the list holds
            // duplicates.
            auto found = std::ranges::find_if(items, [chosen](const InventoryItem* item)
                                              { return item && item->Equals(chosen); });
            // Picking the second of three items gives 1. If none matches the index is 3, which
            // with three targets fails the bounds check below and starts no block.
            const auto index = std::size_t(found - items.begin());
            // The current block is stopped before the target starts, so the commands after this
            // one do not run alongside it.
            StopParentBlock();
            if (index < itemTargets.size() && itemTargets[index])
                if (verdel::Flowchart* flowchart = itemTargets[index]->GetFlowchart())
                    flowchart->ExecuteBlock(itemTargets[index], 0, {});
            SetInMenu(false);
        });
    // The dialog gets its own copy, because the handler still needs items to find the index. False
    // opens the panel directly, with no button to tap first.
    dialog->Show(items, false);
    SetInMenu(true);
}

void ItemChoiceCommand::Describe(engine::Type<ItemChoiceCommand>& type)
{
    type.Base<verdel::Command>()
        .Info("Vesk/Inventory", "Item choice")
        .Attribute("HelpText", "")
        .Member("items", &ItemChoiceCommand::items)
        .Member("itemTargets", &ItemChoiceCommand::itemTargets);
}

// Each registered name is written out by hand, so renaming or moving a class does not change it.
// The last one has a different prefix from the others.
void RegisterInventoryTypes(engine::Registry& types)
{
    types.Register<InventoryItem>("Quillmere.Mirel.Inventory.InventoryItem");
    types.Register<PickUpItemCommand>("Quillmere.Mirel.Inventory.PickUpItemCommand");
    types.Register<DropItemCommand>("Quillmere.Mirel.Inventory.DropItemCommand");
    types.Register<HasItemCommand>("Quillmere.Mirel.Inventory.HasItemCommand");
    types.Register<ShowInventoryCommand>("Quillmere.Mirel.Inventory.ShowInventoryCommand");
    types.Register<ItemChoiceCommand>("Quillmere.Player.Vesk.Commands.ItemChoiceCommand");
}

} // namespace quillmere
