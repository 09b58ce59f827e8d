/*
 * Hands options to a fixed set of buttons and starts a block when one is clicked or a timer runs
 * out. AddOption takes the buttons in order through nextOptionIndex_; Clear takes them back, drops
 * the click subscriptions and stops the timer routine. Awake collects the buttons, so until it has
 * run AddOption finds none and returns false. A click bound to a block, like a timeout, also tells
 * the say dialog to fade out. One shared handle holds the active dialog, and GetMenuDialog fills
 * it when it is empty.
 */
#include "flowchart/runtime/dialog/menu_dialog.h"

#include "engine/base/time.h"
#include "engine/runtime/engine.h"
#include "engine/scene/prefabs.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/slider.h"
#include "flowchart/runtime/block.h"
#include "flowchart/runtime/dialog/say_dialog.h"
#include "flowchart/runtime/dialog/ui_event_system.h"
#include "flowchart/runtime/flowchart.h"
#include "flowchart/runtime/signals.h"
#include "flowchart/runtime/text/text_variation_handler.h"
#include "flowchart/runtime/writer/text_adapter.h"

namespace verdel
{

namespace
{
engine::Handle<MenuDialog>& Active()
{
    static engine::Handle<MenuDialog> active;
    return active;
}
} // namespace

MenuDialog* MenuDialog::ActiveMenuDialog()
{
    return Active().Get();
}

void MenuDialog::SetActiveMenuDialog(MenuDialog* dialog)
{
    Active() = dialog;
}

MenuDialog* MenuDialog::GetMenuDialog()
{
    if (!Active())
    {
        if (MenuDialog* found = engine::SceneManager::FindObjectOfType<MenuDialog>(true))
            Active() = found;
        else if (engine::GameObject* made = engine::Prefabs::Instantiate("Prefabs/MenuDialog"))
        {
            // Hidden until someone fills it. The component search below therefore has to include
            // inactive objects, which is what its true argument is for.
            made->SetActive(false);
            made->SetName("MenuDialog");
            Active() = made->GetComponentInChildren<MenuDialog>(true);
        }
    }
    return Active().Get();
}

void MenuDialog::Awake()
{
    cachedButtons_ = Owner().GetComponentsInChildren<engine::Button>(true);
    cachedSlider_ = Owner().GetComponentInChildren<engine::Slider>(true);
    // Runs after the buttons and slider are collected, because it walks both to hide them.
    Clear();
    CheckEventSystem();
}

void MenuDialog::CheckEventSystem()
{
    UiEventSystem::CheckEventSystem();
}

void MenuDialog::OnEnable()
{
    // Layout runs every frame before drawing here, so nothing needs forcing.
}

void MenuDialog::SetActive(bool active)
{
    Owner().SetActive(active);
}

bool MenuDialog::IsActive() const
{
    return Owner().ActiveInHierarchy();
}

int MenuDialog::DisplayedOptionsCount() const
{
    int count = 0;
    for (engine::Button* button : cachedButtons_)
        if (button->Owner().ActiveSelf())
            ++count;
    return count;
}

void MenuDialog::Clear()
{
    StopAllRoutines();
    // The index also counts hidden options, so a menu made only of hidden ones still gets its end
    // signal. Clearing an unused menu sends none.
    if (nextOptionIndex_ > 0)
        MenuSignals::DoMenuEnd(*this);
    nextOptionIndex_ = 0;
    clickListeners_.clear();
    for (std::size_t i = 0; i < cachedButtons_.size(); ++i)
    {
        // Puts the buttons back in cached order, which undoes an earlier Shuffle.
        cachedButtons_[i]->Owner().SetSiblingIndex(static_cast<int>(i));
        cachedButtons_[i]->Owner().SetActive(false);
    }
    if (cachedSlider_)
        cachedSlider_->Owner().SetActive(false);
}

void MenuDialog::HideSayDialog()
{
    // Sets a flag only; the dialog fades in its own updates, once its writer is idle.
    if (SayDialog* sayDialog = SayDialog::GetSayDialog())
        sayDialog->SetFadeWhenDone(true);
}

bool MenuDialog::AddOption(const std::string& text, bool interactable, bool hideOption, Action action)
{
    if (nextOptionIndex_ >= static_cast<int>(cachedButtons_.size()))
        return false;
    if (nextOptionIndex_ == 0)
        MenuSignals::DoMenuStart(*this);
    // The slot is used up before the hidden check. With three buttons and a hidden second option,
    // the third option still lands on button 2, counting from 0.
    engine::Button* button = cachedButtons_[nextOptionIndex_++];
    if (hideOption)
        return true;
    button->Owner().SetActive(true);
    button->SetInteractable(interactable);
    if (interactable && autoSelectFirstButton)
    {
        // Selects this button only if none of the menu's own buttons holds the selection, so the
        // first interactable option keeps it as later ones are added.
        bool ownsSelection = false;
        for (engine::Button* own : cachedButtons_)
            ownsSelection |= engine::EventSystem::Selected() == &own->Owner();
        if (!ownsSelection)
            engine::EventSystem::SetSelected(&button->Owner());
    }
    TextAdapter adapter;
    adapter.InitFromGameObject(&button->Owner(), true);
    if (adapter.HasTextObject())
        adapter.SetText(TextVariationHandler::SelectVariations(text));
    // The subscription lives until Clear, so a reused button does not run the action of an earlier
    // menu.
    clickListeners_.push_back(button->OnClick.Subscribe(std::move(action)));
    return true;
}

bool MenuDialog::AddOption(const std::string& text, bool interactable, bool hideOption, Block* targetBlock)
{
    // The click may come much later, so both are held by handle and checked again then. Without a
    // live block the options are cleared but the dialog object stays active.
    engine::Handle<Block> block(targetBlock);
    engine::Handle<MenuDialog> self(this);
    return AddOption(text, interactable, hideOption,
                     [self, block]
                     {
                         MenuDialog* dialog = self.Get();
                         if (!dialog)
                             return;
                         engine::EventSystem::SetSelected(nullptr);
                         dialog->StopAllRoutines();
                         dialog->Clear();
                         dialog->HideSayDialog();
                         if (Block* target = block.Get())
                         {
                             dialog->Owner().SetActive(false);
                             // The routine belongs to the flowchart, because this dialog has just
                             // been deactivated and stops its own routines on every Clear.
                             if (Flowchart* flowchart = target->GetFlowchart())
                                 flowchart->StartRoutine(CallBlock(target));
                         }
                     });
}

engine::Routine MenuDialog::CallBlock(Block* block)
{
    // Taken before the wait, so that a block destroyed during the frame reads as null instead of
    // being started.
    engine::Handle<Block> target(block);
    co_await engine::EndOfFrame{};
    if (Block* live = target.Get())
        live->StartExecution();
}

void MenuDialog::ShowTimer(float duration, Block* targetBlock)
{
    if (!cachedSlider_)
        return;
    cachedSlider_->Owner().SetActive(true);
    Owner().SetActive(true);
    // Ends a countdown already under way; two at once would both move the slider and both start
    // their block.
    StopAllRoutines();
    StartRoutine(WaitForTimeout(duration, targetBlock));
}

engine::Routine MenuDialog::WaitForTimeout(float timeoutDuration, Block* targetBlock)
{
    engine::Handle<Block> target(targetBlock);
    float elapsed = 0;
    // A duration of zero or less skips the loop, and with it the division, and times out directly.
    // With a duration of 4 and 1 second elapsed the slider shows 0.75.
    while (elapsed < timeoutDuration)
    {
        if (cachedSlider_)
            cachedSlider_->SetValue(1 - elapsed / timeoutDuration);
        elapsed += engine::Time::DeltaTime();
        // The time left is added to the current game time: with 1 of 4 seconds elapsed, the frame
        // is due 3 seconds from now.
        engine::Engine::FrameDueAt(engine::Timeline::Game,
                                   engine::Time::GameTime() + (timeoutDuration - elapsed));
        co_await engine::NextFrame{};
    }
    Clear();
    Owner().SetActive(false);
    HideSayDialog();
    if (Block* block = target.Get())
        block->StartExecution();
}

void MenuDialog::Shuffle(std::mt19937& random)
{
    // An empty list would give the distribution an upper bound of -1, below its lower bound.
    if (cachedButtons_.empty())
        return;
    std::uniform_int_distribution<int> position(0, static_cast<int>(cachedButtons_.size()) - 1);
    // Only the sibling order changes. cachedButtons_ keeps its order, so AddOption still fills the
    // same buttons in the same sequence.
    for (engine::Button* button : cachedButtons_)
        button->Owner().SetSiblingIndex(position(random));
}

void MenuDialog::Describe(engine::Type<MenuDialog>& type)
{
    type.Member("autoSelectFirstButton", &MenuDialog::autoSelectFirstButton);
}

} // namespace verdel
