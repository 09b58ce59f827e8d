/*
 * Story commands that let the reader choose an outfit, set one directly, or fill and empty the
 * wardrobe. The two choice commands open the shared switcher dialog, subscribe to its selection
 * and hold the story until an item arrives; then they stop waiting, hide the dialog, write the
 * story variables and continue. The other commands finish within OnEnter. Outfit variables are
 * written through SetOutfitChoiceVariable, so a chosen and an assigned outfit are stored alike. A
 * command that cannot do its work still calls Continue, as the story would otherwise stop there.
 */
#include "playback/wardrobe/outfit_commands.h"

#include "core/logging/smart_debug.h"
#include "flowchart/runtime/flowchart.h"
#include "playback/characters/switchable_vesk_character.h"
#include "playback/controller/episode_loading_bar.h"
#include "playback/controller/story_variables.h"
#include "playback/peers/tap_hint.h"
#include "playback/wardrobe/outfit_item.h"
#include "playback/wardrobe/outfit_switcher_dialog.h"
#include "playback/wardrobe/wardrobe_manager.h"

#include <algorithm>

namespace quillmere
{
namespace
{
const char* const NoDialog = "Can't find an Outfit Switcher dialog in this scene, is it inactive or missing?";

// Does nothing when there is no loading bar instance.
void ShowProgressBar(bool show)
{
    if (auto* bar = EpisodeLoadingBar::Instance())
        show ? bar->ShowEpisodeLoadingBar() : bar->HideEpisodeLoadingBar();
}

bool Contains(const std::vector<std::string>& tags, const std::string& tag)
{
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}
} // namespace

// For a switchable slot the choice is stored twice: under the slot's own variable and under that
// of the character picked for it. A picked character tagged "mia" and a set tagged "hair" give
// "outfit_mia_hair".
void OutfitChoiceCommand::SetOutfitChoiceVariable(verdel::Flowchart& flowchart, VeskCharacter& character,
                                                  const OutfitItemSet& itemSet, const OutfitItem& item)
{
    StoryVariables::Set<std::string>(flowchart, character.GetOutfitVariableName(itemSet), item.Tag);
    if (auto* slot = dynamic_cast<SwitchableVeskCharacter*>(&character))
        if (VeskCharacter* picked = slot->SelectedOption())
            StoryVariables::Set<std::string>(
                flowchart, "outfit_" + picked->EntityTag() + "_" + itemSet.SafeTag(), item.Tag);
}

// Empty itemTags means no filter, so the whole set is offered. The result keeps the set's order,
// not that of the tags, and a tag that matches nothing is passed over silently.
std::vector<OutfitItem*> OutfitChoiceCommand::OfferedItems() const
{
    std::vector<OutfitItem*> offered;
    if (!itemSet)
        return offered;
    for (OutfitItem* item : itemSet->OutfitItems)
        if (item && (itemTags.empty() || Contains(itemTags, item->Tag)))
            offered.push_back(item);
    return offered;
}

void OutfitChoiceCommand::OnEnter()
{
    if (!itemSet)
    {
        SmartDebug::LogError("The itemset value is null on this outfit choice command.");
        Continue();
        return;
    }
    OutfitSwitcherDialog* dialog = OutfitSwitcherDialog::GetOutfitSwitcherDialog();
    if (!dialog)
    {
        SmartDebug::LogError(NoDialog);
        Continue();
        return;
    }
    std::vector<OutfitItem*> offered = OfferedItems();
    // A dialog with nothing in it could be neither paged nor closed.
    if (offered.empty())
    {
        SmartDebug::LogError("[OutfitChoiceCommand.OnEnter] No outfit items to offer in '" +
                             itemSet->EntityTag() + "'.");
        Continue();
        return;
    }
    dialog->SetItemSet(itemSet);
    dialog->Character = character;
    // The waiting state and the subscription are in place before Show, so a selection raised as
    // soon as the dialog opens is still handled.
    waiting_ = true;
    selected_ = dialog->Selected().Subscribe([this](OutfitItem* item) { OnSelected(item); });
    SetInMenu(true);
    ShowProgressBar(false);
    // The wardrobe gets the list before it is moved into the dialog; the other way round it would
    // be handed a moved-from vector.
    if (auto* wardrobe = WardrobeManager::Instance())
        wardrobe->Update(character, *itemSet, offered);
    dialog->Show(GetFlowchart(), std::move(offered), 0);
}

void OutfitChoiceCommand::OnSelected(OutfitItem* item)
{
    OutfitItemSet* set = itemSet;
    // Ending the wait first drops the subscription, so hiding the dialog cannot bring another
    // selection back here.
    EndWaiting();
    if (auto* dialog = OutfitSwitcherDialog::GetOutfitSwitcherDialog())
        dialog->Hide();
    // The variable is written before Continue, so the commands that follow read the new outfit. A
    // null item writes nothing, and the story still moves on.
    if (verdel::Flowchart* flowchart = GetFlowchart(); flowchart && character && set && item)
        SetOutfitChoiceVariable(*flowchart, *character, *set, *item);
    Continue();
}

void OutfitChoiceCommand::EndWaiting()
{
    // Makes a second call harmless: a stop that follows a selection does not touch the menu flag
    // or the loading bar again.
    if (!waiting_)
        return;
    waiting_ = false;
    selected_ = {};
    SetInMenu(false);
    ShowProgressBar(true);
}

// Covers a stop while the reader is still choosing: the wait is undone and no variable is written.
void OutfitChoiceCommand::OnStopExecuting()
{
    EndWaiting();
}

void OutfitChoiceCommand::Describe(engine::Type<OutfitChoiceCommand>& type)
{
    using T = OutfitChoiceCommand;
    type.Base<verdel::Command>()
        .Info("Vesk", "Outfit choice")
        .Attribute("HelpText", "Presents a choice of several outfit items")
        .Member("character", &T::character)
        .Member("itemSet", &T::itemSet)
        .Member("itemTags", &T::itemTags);
}

// Options and item sets are parallel lists: the set at position 2 belongs to the character at
// position 2. The checks run in order and the first failure is reported; the null test has to come
// first because the size test reads the switcher.
void SwitchableCharacterOutfitChoiceCommand::OnEnter()
{
    const char* problem = nullptr;
    if (!characterSwitcher)
        problem = "[SwitchableCharacterOutfitChoiceCommand.OnSerializing] No character switcher set.";
    else if (characterSwitcher->CharacterOptions().size() != itemSets.size())
        problem =
            "[SwitchableCharacterOutfitChoiceCommand.OnSerializing] Size mismatch between characters and "
            "item sets.";
    else if (std::find(itemSets.begin(), itemSets.end(), nullptr) != itemSets.end())
        problem = "[SwitchableCharacterOutfitChoiceCommand.OnSerializing] Null item set.";
    if (problem)
    {
        SmartDebug::LogError(problem);
        Continue();
        return;
    }
    OutfitSwitcherDialog* dialog = OutfitSwitcherDialog::GetOutfitSwitcherDialog();
    if (!dialog)
    {
        SmartDebug::LogError(NoDialog);
        Continue();
        return;
    }
    const auto& options = characterSwitcher->CharacterOptions();
    // The position of the picked character among the options selects its item set.
    const auto at = std::find(options.begin(), options.end(), characterSwitcher->SelectedOption());
    if (at == options.end())
    {
        SmartDebug::LogError("Can't find index of character in character switcher.");
        Continue();
        return;
    }
    // The index is in range and the set is not null, because the checks at the top compared the
    // sizes and looked for null sets.
    chosenSet_ = itemSets[std::size_t(at - options.begin())];
    dialog->SetItemSet(chosenSet_);
    dialog->Character = characterSwitcher;
    waiting_ = true;
    selected_ = dialog->Selected().Subscribe([this](OutfitItem* item) { OnSelected(item); });
    // Paging through the items is a choice being made, not a reader who is stuck.
    SetInMenu(true);
    // The complete set is offered, without a tag filter and without updating the wardrobe.
    dialog->Show(GetFlowchart(), chosenSet_->OutfitItems, 0);
}

void SwitchableCharacterOutfitChoiceCommand::OnSelected(OutfitItem* item)
{
    EndWaiting();
    if (auto* dialog = OutfitSwitcherDialog::GetOutfitSwitcherDialog())
        dialog->Hide();
    if (verdel::Flowchart* flowchart = GetFlowchart(); flowchart && item && chosenSet_)
    {
        // Passing the switcher rather than the picked character lets the helper write both the
        // slot's variable and the character's.
        OutfitChoiceCommand::SetOutfitChoiceVariable(*flowchart, *characterSwitcher, *chosenSet_, *item);
        // VariableName receives the entity name of the item, while the outfit variables hold its
        // Tag.
        StoryVariables::Set<std::string>(*flowchart, VariableName, EntityName(item->EntityTag()));
    }
    Continue();
}

// Undoes just what OnEnter set up; this command leaves the loading bar alone, so there is nothing
// to bring back.
void SwitchableCharacterOutfitChoiceCommand::EndWaiting()
{
    if (!waiting_)
        return;
    waiting_ = false;
    selected_ = {};
    SetInMenu(false);
}

void SwitchableCharacterOutfitChoiceCommand::OnStopExecuting()
{
    EndWaiting();
}

void SwitchableCharacterOutfitChoiceCommand::Describe(
    engine::Type<SwitchableCharacterOutfitChoiceCommand>& type)
{
    using T = SwitchableCharacterOutfitChoiceCommand;
    type.Base<verdel::Command>()
        .Info("Vesk", "Outfit choice - Switchable Characters")
        .Attribute("HelpText",
                   "Presents a choice of several outfit items, with the character chosen by the player")
        .Member("characterSwitcher", &T::characterSwitcher)
        .Member("itemSets", &T::itemSets)
        .Member("VariableName", &T::VariableName);
}

// Pairs keys with values by position. A null key is skipped silently, and an item that is not
// found is logged and skipped, so one bad pair does not cost the others.
std::vector<std::pair<OutfitItemSet*, OutfitItem*>> OutfitAssignmentSet::Items() const
{
    std::vector<std::pair<OutfitItemSet*, OutfitItem*>> pairs;
    for (std::size_t i = 0; i < keys.size(); ++i)
    {
        OutfitItemSet* set = keys[i];
        if (!set)
            continue;
        // With three keys and two values, the third set is searched for an empty tag.
        const std::string tag = i < values.size() ? values[i] : std::string();
        if (OutfitItem* item = set->FindByTag(tag))
            pairs.emplace_back(set, item);
        else
            SmartDebug::LogError(
                "[SetOutfitCommand.OutfitAssignmentSet.Items] Can't find an outfit item with tag '" + tag +
                "'. Skipping.");
    }
    return pairs;
}

void OutfitAssignmentSet::Describe(engine::Type<OutfitAssignmentSet>& type)
{
    using T = OutfitAssignmentSet;
    type.Member("character", &T::character).Member("keys", &T::keys).Member("values", &T::values);
}

// Applies the assignments at once, without a dialog, and continues in the same call.
void SetOutfitCommand::OnEnter()
{
    verdel::Flowchart* flowchart = GetFlowchart();
    if (flowchart && outfitAssignments.character)
        for (const auto& [set, item] : outfitAssignments.Items())
            OutfitChoiceCommand::SetOutfitChoiceVariable(*flowchart, *outfitAssignments.character, *set,
                                                         *item);
    Continue();
}

void SetOutfitCommand::Describe(engine::Type<SetOutfitCommand>& type)
{
    type.Base<verdel::Command>()
        .Info("Vesk", "Set outfit")
        .Attribute("HelpText", "Set a characters outfit")
        .Member("outfitAssignments", &SetOutfitCommand::outfitAssignments);
}

void BuildWardrobeCommand::OnEnter()
{
    const std::string prefix = "IDENTIFIER:";
    bool stripped = false;
    // The tags are changed in the command itself, so a later run finds them already stripped and
    // logs nothing. "IDENTIFIER:red" becomes "red".
    for (std::string& tag : itemTags)
        if (tag.rfind(prefix, 0) == 0)
        {
            tag.erase(0, prefix.size());
            stripped = true;
        }
    if (stripped)
        SmartDebug::LogError("[BuildWardrobeCommand.OnEnter] Bad identifiers in itemTags.");
    if (outfitSet)
        if (auto* wardrobe = WardrobeManager::Instance())
        {
            std::vector<OutfitItem*> items;
            // Unlike in OfferedItems, empty itemTags match nothing here, so the wardrobe is
            // updated with an empty list.
            for (OutfitItem* item : outfitSet->OutfitItems)
                if (item && Contains(itemTags, item->Tag))
                    items.push_back(item);
            wardrobe->Update(character, *outfitSet, std::move(items));
        }
    Continue();
}

void BuildWardrobeCommand::Describe(engine::Type<BuildWardrobeCommand>& type)
{
    using T = BuildWardrobeCommand;
    type.Base<verdel::Command>()
        .Info("Vesk", "Build Wardrobe")
        .Member("character", &T::character)
        .Member("outfitSet", &T::outfitSet)
        .Member("itemTags", &T::itemTags);
}

// Clears the wardrobe for this one set. Without a set or a wardrobe there is nothing to clear, and
// the story continues all the same.
void EmptyWardrobeCommand::OnEnter()
{
    if (outfitSet)
        if (auto* wardrobe = WardrobeManager::Instance())
            wardrobe->Clear(*outfitSet);
    Continue();
}

void EmptyWardrobeCommand::Describe(engine::Type<EmptyWardrobeCommand>& type)
{
    type.Base<verdel::Command>()
        .Info("Vesk", "Empty Wardrobe")
        .Member("outfitSet", &EmptyWardrobeCommand::outfitSet);
}

} // namespace quillmere
