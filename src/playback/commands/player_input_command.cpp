/*
 * Holds the story while the player-input dialog takes a value. OnEnter passes the dialog the
 * flowchart, variable name, target character and default name, so storing the value is left to the
 * dialog; OnValueConfirmed only drops the subscription, ends the hint's menu state and continues.
 */
#include "playback/commands/player_input_command.h"

#include "engine/base/port.h"
#include "engine/scene/game_object.h"
#include "flowchart/runtime/flowchart.h"
#include "playback/characters/vesk_character.h"
#include "playback/peers/tap_hint.h"
#include "playback/player_input/player_input_dialog.h"
#include "text/engine/reactive_i18n_text.h"

#include <cctype>

namespace quillmere
{

void PlayerInputCommand::OnEnter()
{
    PlayerInputDialog* dialog = PlayerInputDialog::GetCurrent();
    // This check comes before the hint is touched, so leaving here has no menu state to undo.
    if (!dialog)
    {
        Continue();
        return;
    }
    confirmed_ = dialog->ValueConfirmed.Subscribe([this] { OnValueConfirmed(); });
    dialog->Show(GetFlowchart(), variableName, characterNameTarget, DefaultName);
    std::string key = inputLabel;
    // Trailing whitespace would make a different key: "Your name? " is looked up as "Your name?".
    // The cast matters because isspace is undefined for negative char values.
    while (!key.empty() && std::isspace(static_cast<unsigned char>(key.back())))
        key.pop_back();
    if (auto* prompt = dialog->inputLabelInfo.Get())
    {
        // A key no table has shows as it is written.
        const std::string shown = inputLabel.empty() ? "What is your name?" : key;
        prompt->SetText(shown);
        prompt->SetStringsKey(shown);
    }
    if (auto* hint = engine::Port<TapHint>::Get())
        hint->SetInMenuCommand();
}

void PlayerInputCommand::OnValueConfirmed()
{
    // Only this command's request: a later one subscribes afresh.
    confirmed_ = {};
    if (auto* hint = engine::Port<TapHint>::Get())
        hint->SetNotInMenuCommand();
    Continue();
}

std::string PlayerInputCommand::GetStringId() const
{
    const verdel::Flowchart* flowchart = GetFlowchart();
    // With localisation id "Intro" and item id 12 this gives "PLAYERINPUT.Intro.12."; without a
    // flowchart the middle part is empty, "PLAYERINPUT..12.".
    return "PLAYERINPUT." + (flowchart ? flowchart->LocalizationId() : std::string()) + "." +
           std::to_string(ItemId()) + ".";
}

void PlayerInputCommand::Describe(engine::Type<PlayerInputCommand>& type)
{
    type.Base<verdel::Command>()
        .Info("Vesk", "Player Input")
        .Attribute("HelpText", "Takes text input from the player and assigns it to a variable.")
        .Member("variableName", &PlayerInputCommand::variableName)
        .Member("characterNameTarget", &PlayerInputCommand::characterNameTarget)
        .Member("inputLabel", &PlayerInputCommand::inputLabel)
        .Member("DefaultName", &PlayerInputCommand::DefaultName);
}

} // namespace quillmere
