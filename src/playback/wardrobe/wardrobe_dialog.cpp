/*
 * Drives the wardrobe screen: a menu of outfit sets, and the free switcher for the set picked from
 * it. Show silences dialogue input, builds the menu and draws the preview. The switcher's Selected
 * event leads to OnItemSelected, which records the choice in the story flowchart and redraws
 * preview and menu. Hide and CloseForExit both close the screen and give the input back. Menu
 * buttons are pooled and reused across rebuilds.
 */
#include "playback/wardrobe/wardrobe_dialog.h"

#include "core/util/canvas_group_extensions.h"
#include "engine/base/port.h"
#include "flowchart/runtime/dialog/dialog_input.h"
#include "playback/controller/episode_loading_bar.h"
#include "playback/controller/gameplay_manager.h"
#include "playback/dialog/say_dialog.h"
#include "playback/wardrobe/outfit_commands.h"
#include "playback/wardrobe/wardrobe_hud_button.h"
#include "playback/wardrobe/wardrobe_manager.h"
#include "text/engine/ui_format.h"

#include <algorithm>
#include <fmt/format.h>

namespace quillmere
{
namespace
{
void ShowGroup(const engine::Handle<engine::CanvasGroup>& group, bool show)
{
    if (group)
        CanvasGroupExtensions::Show(*group, show, false);
}
} // namespace

void WardrobeDialogButton::Show(OutfitItemSet* outfitSet, const std::string& label)
{
    outfitSet_ = outfitSet;
    if (textComponent)
        textComponent->SetText(label);
    Enable();
}

void WardrobeDialog::Start()
{
    if (outfitSwitcher)
        selected_ = outfitSwitcher->Selected().Subscribe([this](OutfitItem* item) { OnItemSelected(item); });
    ShowGroup(canvasGroup, false);
}

// Asked again at each use, as the story may move on between calls. The order matters: the working
// flowchart of a new flow comes first, then the intro until it is finished, then the main one.
verdel::Flowchart* WardrobeDialog::StoryFlowchart() const
{
    GameplayManager* manager = GameplayManager::Instance();
    if (!manager)
        return nullptr;
    if (manager->isNewFlow && manager->CurrentWorkingFlowchart())
        return manager->CurrentWorkingFlowchart();
    verdel::Flowchart* intro = manager->IntroFlowchart();
    return intro && !intro->IsFinished ? intro : manager->MainFlowchart();
}

void WardrobeDialog::ShowPreview()
{
    auto* wardrobe = WardrobeManager::Instance();
    if (characterDisplay)
        characterDisplay->Show(StoryFlowchart(), wardrobe ? wardrobe->MainCharacter() : nullptr, true, true);
}

void WardrobeDialog::ShowMenu(bool show)
{
    ShowGroup(menuCanvasGroup, show);
    if (showButton)
        showButton->SetActive(!show);
    if (hideButton)
        hideButton->SetActive(show);
}

void WardrobeDialog::SetBackButton(bool shown)
{
    if (backButton)
        backButton->SetActive(shown);
}

void WardrobeDialog::Show()
{
    verdel::DialogInput::SetIgnoreAllInput(true);
    open_ = true;
    RebuildMenu();
    SetBackButton(false);
    ShowMenu(true);
    ShowGroup(canvasGroup, true);
    ShowPreview();
}

void WardrobeDialog::RebuildMenu()
{
    for (auto& button : buttons_)
        if (button)
        {
            button->Disable();
            inactiveButtons_.push_back(button);
        }
    buttons_.clear();
    auto* wardrobe = WardrobeManager::Instance();
    // Filled before the loop, because InitButton looks its set up by index in this list.
    outfitSets_ = wardrobe ? wardrobe->GetOutfitSets() : std::vector<OutfitItemSet*>{};
    const std::string format = UiString("__WardrobeOutfitSetButton", "Change {0}");
    for (int i = 0; i < int(outfitSets_.size()); ++i)
    {
        std::string label;
        try
        {
            // "Change {0}" with a set named Hair gives "Change Hair". A pattern that asks for
            // more, such as {1}, throws, and the raw pattern then serves as the label.
            label = fmt::format(fmt::runtime(format), UiString(outfitSets_[i]->Label, outfitSets_[i]->Label));
        }
        catch (const fmt::format_error&)
        {
            label = format;
        }
        InitButton(label, i);
    }
}

void WardrobeDialog::InitButton(const std::string& text, int index)
{
    WardrobeDialogButton* button = nullptr;
    // Handles whose button was destroyed while pooled are dropped until a live one turns up.
    while (!button && !inactiveButtons_.empty())
    {
        button = inactiveButtons_.back().Get();
        inactiveButtons_.pop_back();
    }
    if (!button && buttonPrefab && buttonsTransform)
        button = &buttonPrefab(*buttonsTransform);
    if (!button)
        return;
    // Grows but never shrinks: with three slots kept, index 0 leaves the size at 3, where a plain
    // resize to 1 would throw away the other two subscriptions.
    buttonClicks_.resize(std::max<std::size_t>(buttonClicks_.size(), std::size_t(index) + 1));
    buttonClicks_[std::size_t(index)] =
        button->Clicked().Subscribe([this](OutfitItemSet* set) { OnMenuButtonClicked(set); });
    button->Show(outfitSets_[std::size_t(index)], text);
    buttons_.emplace_back(*button);
    // The pool hands buttons back last first, so after A, B, C the first set gets C; the sibling
    // index puts the row in the order of the sets again.
    button->Owner().SetSiblingIndex(index);
}

void WardrobeDialog::ShowOutfitSet(OutfitItemSet* set)
{
    auto* wardrobe = WardrobeManager::Instance();
    if (!outfitSwitcher || !set || !wardrobe)
        return;
    // Both are set ahead of the switcher's Show, whose BeforeShow reads them.
    outfitSwitcher->ItemSet = set;
    outfitSwitcher->Character = wardrobe->MainCharacter();
    ShowGroup(menuCanvasGroup, false);
    ShowGroup(infoCanvasGroup, true);
    SetBackButton(true);
    // The set covers the menu and its toggles alike.
    for (auto* toggle : {showButton.Get(), hideButton.Get()})
        if (toggle)
            toggle->SetActive(false);
    // The switcher opens on what the reader wears from the set, or on its first item.
    std::vector<OutfitItem*> items = wardrobe->GetItems(*set);
    // Stays 0 when the worn item is not in the list, and becomes 2 when the third one is worn. It
    // is worked out before the list is moved into Show.
    int start = 0;
    if (const VeskCharacter* character = wardrobe->MainCharacter())
        if (auto worn = std::ranges::find(items, character->WornItem(StoryFlowchart(), *set));
            worn != items.end())
            start = static_cast<int>(worn - items.begin());
    outfitSwitcher->Show(StoryFlowchart(), std::move(items), start);
}

void WardrobeDialog::OnItemSelected(OutfitItem* item)
{
    auto* wardrobe = WardrobeManager::Instance();
    verdel::Flowchart* flowchart = StoryFlowchart();
    // Recorded before Hide, whose AfterHide clears ItemSet, and before ShowPreview, so that the
    // preview can draw the new choice. If something needed is missing, nothing is recorded, yet
    // the switcher still closes and the menu returns.
    if (outfitSwitcher && wardrobe && flowchart && item && wardrobe->MainCharacter() &&
        outfitSwitcher->ItemSet)
        OutfitChoiceCommand::SetOutfitChoiceVariable(*flowchart, *wardrobe->MainCharacter(),
                                                     *outfitSwitcher->ItemSet, *item);
    if (outfitSwitcher)
        outfitSwitcher->Hide();
    SetBackButton(false);
    ShowPreview();
    RebuildMenu();
    ShowMenu(true);
}

// Going back without a choice records nothing, so the preview and the menu's buttons are left as
// they were.
void WardrobeDialog::HideOutfitSet()
{
    if (outfitSwitcher)
        outfitSwitcher->Hide();
    SetBackButton(false);
    ShowMenu(true);
}

void WardrobeDialog::ToggleMenu()
{
    ShowMenu(!menuCanvasGroup || menuCanvasGroup->Alpha() == 0);
}

void WardrobeDialog::OnExitButtonClicked()
{
    if (auto* manager = GameplayManager::Instance())
        manager->ExitWardrobesModal();
    if (auto* bar = EpisodeLoadingBar::Instance())
        bar->ShowEpisodeLoadingBar();
    Hide();
}

void WardrobeDialog::Hide()
{
    // Closed from an open set: the set must not be left standing over the menu the next opening shows.
    if (outfitSwitcher && outfitSwitcher->IsShowing())
        outfitSwitcher->Hide();
    SetBackButton(false);
    ShowGroup(canvasGroup, false);
    // Cleared before the event, so a listener that calls CloseForExit finds the dialog already
    // closed and does nothing.
    open_ = false;
    hiding_.Raise();
    if (auto* button = WardrobeHUDButton::Instance())
        button->Show();
    // The line on screen shows its speaker in what was just chosen (a scene without a say dialog has none).
    if (auto* say = dynamic_cast<SayDialog*>(engine::Port<StorySayDialog>::Get()))
        say->RedrawCharacters();
    verdel::DialogInput::SetIgnoreAllInput(false);
}

// A shorter close than Hide: no hiding event, no wardrobe button and no redrawn speaker. The open_
// check keeps a call on a closed wardrobe from giving back input that it had not silenced.
void WardrobeDialog::CloseForExit()
{
    if (!open_)
        return;
    if (outfitSwitcher)
        outfitSwitcher->Hide();
    ShowGroup(canvasGroup, false);
    open_ = false;
    verdel::DialogInput::SetIgnoreAllInput(false);
}

} // namespace quillmere
