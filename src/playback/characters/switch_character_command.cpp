/*
 * Runs a character choice as a story command. OnEnter subscribes to the shared dialog and shows
 * it; OnSelected stores the pick and lets the story continue. OnStopExecuting drops the
 * subscription if the command is stopped while still waiting.
 */
#include "playback/characters/switch_character_command.h"

#include "engine/base/port.h"
#include "flowchart/runtime/flowchart.h"
#include "playback/characters/character_switcher_dialog.h"
#include "playback/characters/switchable_vesk_character.h"
#include "playback/commands/episode_commands.h"
#include "playback/controller/story_variables.h"
#include "playback/peers/tap_hint.h"
#include "playback/wardrobe/outfit_item.h"

namespace quillmere
{

void SwitchCharacterCommand::OnEnter()
{
    CharacterSwitcherDialog* dialog = CharacterSwitcherDialog::Instance();
    // A missing slot or dialog is logged and skipped, so the story goes on instead of waiting for
    // a pick that cannot come.
    if (!characterSwitcher || !dialog)
    {
        CommandExtensions::LogError(*this, characterSwitcher ? "No character switcher dialog in this scene."
                                                             : "No character switcher set.");
        Continue();
        return;
    }
    // Paging through the candidates is a choice being made, not a reader who is stuck.
    if (auto* hint = engine::Port<TapHint>::Get())
        hint->SetInMenuCommand();
    waiting_ = true;
    // Subscribed before Show, so that a pick made as soon as the dialog opens is not missed.
    selected_ = dialog->Selected().Subscribe([this](VeskCharacter* character) { OnSelected(character); });
    dialog->Show(GetFlowchart(), characterSwitcher->CharacterOptions(), 0);
}

void SwitchCharacterCommand::OnSelected(VeskCharacter* character)
{
    if (auto* dialog = CharacterSwitcherDialog::Instance())
        dialog->Hide();
    // The dialog is shared, so a later choice's pick must not reach this command.
    selected_ = {};
    waiting_ = false;
    if (auto* hint = engine::Port<TapHint>::Get())
        hint->SetNotInMenuCommand();
    verdel::Flowchart* flowchart = GetFlowchart();
    if (character && flowchart)
    {
        characterSwitcher->SelectOption(*character, *flowchart);
        const std::string nameKey = "switch_character_name:" + EntityName(characterSwitcher->EntityTag());
        // The name is written only when the variable does not exist yet; a repeated choice changes
        // the pick but keeps the name stored first.
        if (!flowchart->HasVariable(nameKey))
            StoryVariables::Set<std::string>(*flowchart, nameKey, EntityName(character->EntityTag()));
    }
    Continue();
}

void SwitchCharacterCommand::OnStopExecuting()
{
    // After OnSelected the flag is already false, so a late stop leaves alone a tap hint that
    // another command may have set since.
    if (!waiting_)
        return;
    selected_ = {};
    waiting_ = false;
    if (auto* hint = engine::Port<TapHint>::Get())
        hint->SetNotInMenuCommand();
}

void SwitchCharacterCommand::Describe(engine::Type<SwitchCharacterCommand>& type)
{
    type.Base<verdel::Command>()
        .Info("Vesk", "Character choice")
        .Attribute("HelpText", "Presents a choice of several characters")
        .Member("characterSwitcher", &SwitchCharacterCommand::characterSwitcher);
}

} // namespace quillmere
