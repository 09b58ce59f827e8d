/*
 * Shows story lines through the active say dialog and steers the conversation state of the story's
 * own dialog. SayCommand::OnEnter settles the return point, picks the dialog and speaker, prepares
 * the text and hands the dialog a callback that continues the flowchart when the line is done.
 * PerformSay takes the same text path for other callers, with their own completion callback. The
 * four conversation commands make one call on the story dialog and continue at once.
 */
#include "playback/commands/say_commands.h"

#include "core/logging/smart_debug.h"
#include "engine/base/log.h"
#include "engine/base/port.h"
#include "engine/scene/game_object.h"
#include "flowchart/runtime/flowchart.h"
#include "flowchart/runtime/text/custom_tag.h"
#include "playback/characters/switchable_vesk_character.h"
#include "playback/controller/gameplay_manager.h"
#include "playback/controller/return_point.h"
#include "playback/moods/mood.h"
#include "playback/peers/tap_hint.h"

namespace quillmere
{

void SayCommand::OnEnter()
{
    // Runs before the showCount check, so even a line that is then skipped clears the return point
    // or registers itself.
    if (waitForClick && fadeWhenDone)
        GameplayManager::UnregisterReturnCommand();
    else
        ReturnPoint::Register(*this);
    // With showCount 1 the first entry shows, as 0 >= 1 is false, and the second goes straight on.
    // Skipped entries do not raise the count, and showAlways lifts the limit.
    if (!showAlways && executionCount_ >= showCount)
    {
        Continue();
        return;
    }
    ++executionCount_;
    // The character's dialog is activated first and the command's own setSayDialog second, so the
    // command's choice wins when both are given.
    if (character && character->SetSayDialog())
        verdel::SayDialog::SetActiveSayDialog(character->SetSayDialog());
    if (setSayDialog)
        verdel::SayDialog::SetActiveSayDialog(setSayDialog);
    verdel::SayDialog* dialog = verdel::SayDialog::GetSayDialog();
    if (!dialog)
    {
        Continue();
        return;
    }
    if (auto* story = dynamic_cast<SayDialog*>(dialog))
    {
        story->SetMood(mood);
        // A slot speaks as the character the reader picked; the line keeps that pick for its later runs.
        if (auto* slot = dynamic_cast<SwitchableVeskCharacter*>(character))
            if (VeskCharacter* picked = slot->SelectedOption())
                character = picked;
        // Null both for a line without a character and for a character of another type; only the
        // second is logged, and the line is shown in either case.
        auto* speaker = dynamic_cast<VeskCharacter*>(character);
        if (character && !speaker)
            SmartDebug::LogError("Assigned character is not an instance of VeskCharacter");
        story->SetCharacter(GetFlowchart(), this, speaker, mode, conversationSide, IsFullyBody);
        // Comes after SetCharacter, so the status is saved with this line's speaker already in
        // place.
        story->SaveStatus(*this);
    }
    else
    {
        SmartDebug::LogError("Active say dialog is not an instance of SayDialog");
        dialog->SetCharacter(character);
    }
    dialog->SetActive(true);
    // Custom tags are replaced before variables, so a tag's replacement may itself hold a
    // variable, while a custom tag inside a variable's value is not replaced here.
    std::string text = verdel::CustomTag::ApplyAll(storyText);
    if (verdel::Flowchart* flowchart = GetFlowchart())
        text = flowchart->SubstituteVariables(text);
    if (auto* hint = engine::Port<TapHint>::Get())
        hint->StartTimer();
    // The line may finish after this command has been destroyed. The handle then yields null and
    // the callback does nothing, where a captured this would dangle.
    engine::Handle<SayCommand> self(this);
    dialog->Say(std::move(text), !extendPrevious, waitForClick, fadeWhenDone, stopVoiceover, waitForVO,
                voiceOverClip,
                [self]
                {
                    if (SayCommand* live = self.Get())
                        live->Continue();
                });
}

void SayCommand::OnExit()
{
    // Counterpart of StartTimer in OnEnter, so the hint's timer does not run on into the next
    // command.
    if (auto* hint = engine::Port<TapHint>::Get())
        hint->StopTimer();
}

void SayCommand::PerformSay(std::string text, verdel::Flowchart* flowchart, verdel::Command* command,
                            verdel::Character* character, std::function<void()> onComplete, bool extend,
                            bool waitForClick, bool fadeWhenDone, bool stopVoiceover, bool waitForVO,
                            std::shared_ptr<engine::AudioClip> voiceOverClip)
{
    // Uses whichever dialog is active and never switches it. Without one the call returns at once
    // and onComplete is not called.
    verdel::SayDialog* dialog = verdel::SayDialog::GetSayDialog();
    if (!dialog)
        return;
    // Without a character the dialog's SetCharacter is not called, so this call changes nothing
    // about who is speaking.
    if (character)
    {
        // A trace of an ordinary line, written at information level: as errors, every wrong item a reader
        // tries would read as a failure in the log and the crash log.
        engine::Log::Info("PerformSay : " + character->NameText() + "  " + character->Owner().Name());
        if (auto* story = dynamic_cast<SayDialog*>(dialog))
            story->SetCharacter(flowchart, command, dynamic_cast<VeskCharacter*>(character), SayMode::Normal,
                                verdel::FacingDirection::None, true);
    }
    dialog->SetActive(true);
    text = verdel::CustomTag::ApplyAll(text);
    // The flowchart is optional: with null, variables stay in the text as written, though custom
    // tags have already been replaced.
    if (flowchart)
    {
        const std::string before = text;
        text = flowchart->SubstituteVariables(text);
        engine::Log::Info("SubstituteVariables: " + before + " " + text);
    }
    dialog->Say(std::move(text), !extend, waitForClick, fadeWhenDone, stopVoiceover, waitForVO,
                std::move(voiceOverClip), std::move(onComplete));
}

void SayCommand::Describe(engine::Type<SayCommand>& type)
{
    type.Base<verdel::Say>()
        .Info("Vesk", "Say")
        .Attribute("HelpText", "Writes text in a dialog box.")
        .Member("conversationSide", &SayCommand::conversationSide)
        .Member("mode", &SayCommand::mode)
        .Member("IsFullyBody", &SayCommand::IsFullyBody)
        .Member("Mood", &SayCommand::mood);
}

namespace
{
// Returns the story's say dialog, or null after logging the message passed in. The conversation
// commands then skip their step but still continue, so a missing dialog does not hold up the
// flowchart.
SayDialog* StoryDialog(const char* missing)
{
    SayDialog* dialog = SayDialog::GetStorySayDialog();
    if (!dialog)
        SmartDebug::LogError(missing);
    return dialog;
}
constexpr const char* NoConversationDialog =
    "No active say dialog, or active say dialog is not an instance of SayDialog.";
} // namespace

void BeginConversationCommand::OnEnter()
{
    if (SayDialog* dialog = StoryDialog(NoConversationDialog))
        dialog->BeginConversation();
    Continue();
}

void EndConversationCommand::OnEnter()
{
    if (SayDialog* dialog = StoryDialog(NoConversationDialog))
        dialog->EndConversation();
    Continue();
}

void PauseConversationCommand::OnEnter()
{
    if (SayDialog* dialog = StoryDialog("Can't find say dialog."))
        dialog->PauseConversation();
    Continue();
}

void ContinueConversationCommand::OnEnter()
{
    if (SayDialog* dialog = StoryDialog("Can't find say dialog."))
        dialog->ContinueConversation();
    Continue();
}

void BeginConversationCommand::Describe(engine::Type<BeginConversationCommand>& type)
{
    type.Base<verdel::Command>().Info("Vesk", "Begin Conversation");
}

void EndConversationCommand::Describe(engine::Type<EndConversationCommand>& type)
{
    type.Base<verdel::Command>().Info("Vesk", "End Conversation");
}

void PauseConversationCommand::Describe(engine::Type<PauseConversationCommand>& type)
{
    type.Base<verdel::Command>().Info("Vesk", "Pause Conversation");
}

void ContinueConversationCommand::Describe(engine::Type<ContinueConversationCommand>& type)
{
    type.Base<verdel::Command>().Info("Vesk", "Continue Conversation");
}

} // namespace quillmere
