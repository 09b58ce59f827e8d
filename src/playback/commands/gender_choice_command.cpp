/*
 * Holds the story until the reader's gender choice has been written to the flowchart variable and
 * the inventory. OnEnter subscribes, opens the dialog and returns without calling Continue;
 * OnChoiceConfirmed stores the choice and lets the story go on. The tap hint is in its menu state
 * between those two calls.
 */
#include "playback/commands/gender_choice_command.h"

#include "engine/base/port.h"
#include "flowchart/runtime/flowchart.h"
#include "playback/controller/return_point.h"
#include "playback/gender/gender_choice_dialog.h"
#include "playback/peers/inventory.h"
#include "playback/peers/tap_hint.h"

namespace quillmere
{

void GenderChoiceCommand::OnEnter()
{
    if (auto* hint = engine::Port<TapHint>::Get())
        hint->SetInMenuCommand();
    GenderChoiceDialog* dialog = GenderChoiceDialog::GetCurrent();
    // Without a dialog no confirmation could come, so the menu state set above is undone and the
    // story goes on with no gender written.
    if (!dialog)
    {
        if (auto* hint = engine::Port<TapHint>::Get())
            hint->SetNotInMenuCommand();
        Continue();
        return;
    }
    // Subscribed before Show, so a choice confirmed while the dialog opens is not missed.
    confirmed_ =
        dialog->ChoiceConfirmed.Subscribe([this](const std::string& choice) { OnChoiceConfirmed(choice); });
    dialog->Show();
    dialog->ShowCharacter(outfitAssignments);
}

void GenderChoiceCommand::OnChoiceConfirmed(const std::string& choice)
{
    // Only this command's request: a later one subscribes afresh.
    confirmed_ = {};
    if (verdel::Flowchart* flowchart = GetFlowchart())
        FlowchartExtensions::VariableSetter(*flowchart, "gender", choice);
    if (auto* inventory = engine::Port<Inventory>::Get())
        inventory->SetGender(choice);
    if (auto* hint = engine::Port<TapHint>::Get())
        hint->SetNotInMenuCommand();
    Continue();
}

void GenderChoiceCommand::Describe(engine::Type<GenderChoiceCommand>& type)
{
    type.Base<verdel::Command>()
        .Info("Vesk", "Gender choice")
        .Attribute("HelpText",
                   "Presents the player with a choice of genders, which sets the pronouns from hereon out.")
        .Member("outfitAssignments", &GenderChoiceCommand::outfitAssignments);
}

} // namespace quillmere
