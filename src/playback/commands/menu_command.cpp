/*
 * Works out an option's text, visibility and price and hands them to the active menu dialog. The
 * app's own MenuDialog also receives the command and its cost; any other dialog gets the plain
 * option. Continue runs even when there is no dialog.
 */
#include "playback/commands/menu_command.h"

#include "engine/base/port.h"
#include "flowchart/runtime/block.h"
#include "flowchart/runtime/dialog/menu_dialog.h"
#include "flowchart/runtime/flowchart.h"
#include "playback/entities/gem_cost.h"
#include "playback/menu/menu_dialog.h"
#include "playback/peers/tap_hint.h"

namespace quillmere
{

bool MenuCommand::IsPremium() const
{
    return cost && cost->Cost > 0;
}

void MenuCommand::OnEnter()
{
    if (setMenuDialog)
        verdel::MenuDialog::SetActiveMenuDialog(setMenuDialog);
    // With hideIfVisited on, a target that has run even once hides the option, whatever
    // hideThisOption says; in all other cases hideThisOption decides.
    const bool hidden =
        hideIfVisited && targetBlock && targetBlock->GetExecutionCount() > 0 ? true : hideThisOption.Value();
    if (verdel::MenuDialog* dialog = verdel::MenuDialog::GetMenuDialog())
    {
        dialog->SetActive(true);
        // Variables are replaced in a copy, so the command's own text keeps its placeholders for
        // the next run.
        std::string shown = text;
        if (verdel::Flowchart* flowchart = GetFlowchart())
            shown = flowchart->SubstituteVariables(shown);
        if (auto* hint = engine::Port<TapHint>::Get())
            hint->SetInMenuCommand();
        if (auto* story = dynamic_cast<MenuDialog*>(dialog))
            story->AddOption(*this, shown, interactable.Value(), hidden, targetBlock, cost);
        else
            dialog->AddOption(shown, interactable.Value(), hidden, targetBlock);
    }
    Continue();
}

void MenuCommand::Describe(engine::Type<MenuCommand>& type)
{
    type.Base<verdel::Menu>()
        .Info("Vesk", "Menu")
        .Attribute("HelpText", "Displays a button in a multiple choice menu")
        .Member("cost", &MenuCommand::cost);
}

} // namespace quillmere
