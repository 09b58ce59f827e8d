/*
 * Gathers pointer presses, keys, dialog clicks and button clicks into one next-line flag, which is
 * delivered to the listeners at most once per handled frame. The setters only record a request;
 * HandleInput, run from Update, decides whether it counts. The ignore switch, the ignore areas and
 * the click event are static and so shared by all dialogs.
 */
#include "flowchart/runtime/dialog/dialog_input.h"

#include "engine/base/time.h"
#include "engine/input/input.h"
#include "flowchart/runtime/dialog/dialog_input_listener.h"
#include "flowchart/runtime/dialog/menu_dialog.h"
#include "flowchart/runtime/dialog/ui_event_system.h"
#include "flowchart/runtime/writer/writer.h"

#include <algorithm>

namespace verdel
{

namespace
{
bool& IgnoreAll()
{
    static bool ignore = false;
    return ignore;
}
} // namespace

std::vector<IInputIgnoreArea*>& DialogInput::IgnoreTouchAreas()
{
    static std::vector<IInputIgnoreArea*> areas;
    return areas;
}

bool DialogInput::IgnoreAllInput()
{
    return IgnoreAll();
}

void DialogInput::SetIgnoreAllInput(bool ignore)
{
    IgnoreAll() = ignore;
}

engine::Event<>& DialogInput::ClickedOnDialog()
{
    static engine::Event<> event;
    return event;
}

void DialogInput::Awake()
{
    writer_ = Owner().GetComponent<Writer>();
    CheckEventSystem();
}

void DialogInput::CheckEventSystem()
{
    UiEventSystem::CheckEventSystem();
}

void DialogInput::SetDialogClickedFlag()
{
    // The delay restarts only on an accepted click, so clicks made while it runs do not prolong
    // it. It starts in any click mode, though only ClickOnDialog records the click.
    if (ignoreClickTimer_ > 0)
        return;
    ignoreClickTimer_ = nextClickDelay;
    if (clickMode == ClickMode::ClickOnDialog)
        dialogClickedFlag_ = true;
}

void DialogInput::SetButtonClickedFlag()
{
    // Goes straight to the next-line flag, without the click delay.
    if (clickMode != ClickMode::Disabled)
        SetNextLineFlag();
}

void DialogInput::Update()
{
    HandleInput();
}

void DialogInput::HandleInput()
{
    // Returning here leaves the pending flags and the delay timer as they are.
    if (IgnoreAll() || !UiEventSystem::Current())
        return;
    // Looks again in case no writer was there when Awake ran.
    if (!writer_)
        writer_ = Owner().GetComponent<Writer>();
    const bool pressed =
        std::any_of(engine::Input::PointerEvents().begin(), engine::Input::PointerEvents().end(),
                    [](const engine::PointerEvent& e) { return e.action == engine::PointerAction::Down; });
    // Keys count only while the writer is writing, and in every click mode, Disabled included.
    if (writer_ && writer_->IsWriting())
        if (isClickForced_ || engine::Input::KeyPressed(engine::Key::Enter) ||
            engine::Input::KeyPressed(engine::Key::Space) ||
            (cancelEnabled && engine::Input::KeyHeld(engine::Key::Escape)))
            SetNextLineFlag();
    switch (clickMode)
    {
    case ClickMode::ClickAnywhere:
        if (pressed || isClickForced_)
        {
            const glm::vec2 at = engine::Input::PointerPosition();
            bool ignored = false;
            // One area that claims the point is enough to reject the press.
            for (IInputIgnoreArea* area : IgnoreTouchAreas())
                if (area->ShouldIgnorePoint(at.x, at.y))
                {
                    ignored = true;
                    break;
                }
            if (!ignored)
                SetNextLineFlag();
        }
        break;
    case ClickMode::ClickOnDialog:
        if (dialogClickedFlag_ || isClickForced_)
        {
            SetNextLineFlag();
            dialogClickedFlag_ = false;
        }
        break;
    case ClickMode::Disabled:
    case ClickMode::ClickOnButton:
        break;
    }
    // With a delay of 0.5 and frames of 0.2 the timer goes 0.3, 0.1, 0; the max keeps it from
    // falling below zero.
    if (!isClickForced_)
        ignoreClickTimer_ = std::max(0.0f, ignoreClickTimer_ - engine::Time::DeltaTime());
    // Must come after the switch and before delivery, so that it also drops a request raised in
    // this same frame while menu options are showing.
    if (ignoreMenuClicks && !isClickForced_)
        if (MenuDialog* menu = MenuDialog::ActiveMenuDialog();
            menu && menu->IsActive() && menu->DisplayedOptionsCount() > 0)
        {
            dialogClickedFlag_ = false;
            nextLineInputFlag_ = false;
        }
    if (nextLineInputFlag_)
    {
        for (IDialogInputListener* listener : Owner().GetComponentsInChildren<IDialogInputListener>(true))
            listener->OnNextLineEvent();
        // Cleared after the loop, so a request made by a listener during it is dropped too, and
        // before the event, so one made by an event handler is kept for the next frame.
        nextLineInputFlag_ = false;
        ClickedOnDialog().Raise();
    }
    // A forced click lasts for one handled frame.
    isClickForced_ = false;
}

void DialogInput::Describe(engine::Type<DialogInput>& type)
{
    type.Member("clickMode", &DialogInput::clickMode)
        .Member("nextClickDelay", &DialogInput::nextClickDelay)
        .Member("cancelEnabled", &DialogInput::cancelEnabled)
        .Member("ignoreMenuClicks", &DialogInput::ignoreMenuClicks);
}

} // namespace verdel
