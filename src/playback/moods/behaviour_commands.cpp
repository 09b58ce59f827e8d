/*
 * Runs the story commands that change a character's behaviour score and branch on it.
 * ChangeBehaviourCommand applies its amount, shows the popup and continues on the tap; IfBehaviour
 * later reads the score back. Both reach the score through the character with the behaviour's
 * Range() as key, so they agree only when given the same pair. A story variable holds the item id
 * of the change whose popup is open, which lets a resumed story tell an applied change from a new
 * one.
 */
#include "playback/moods/behaviour_commands.h"

#include "engine/reflect/registry.h"
#include "flowchart/runtime/flowchart.h"
#include "flowchart/runtime/variable.h"
#include "playback/characters/vesk_character.h"
#include "playback/commands/episode_commands.h"
#include "playback/controller/story_variables.h"
#include "playback/moods/behaviour_dialog.h"
#include "playback/moods/character_behaviour.h"
#include "playback/moods/mood.h"

#include <stdexcept>

namespace quillmere
{

void ChangeBehaviourCommand::OnEnter()
{
    verdel::Flowchart* flowchart = GetFlowchart();
    BehaviourDialog* dialog = BehaviourDialog::Instance();
    if (!flowchart || !character || !behaviour || !dialog)
    {
        CommandExtensions::LogError(*this, !dialog ? "There is no behaviour dialog."
                                                   : "Character or behaviour missing.");
        // The story moves on without the change, as no popup will be there to be tapped.
        Continue();
        return;
    }
    // For item id 12, the first entry finds another value, applies the amount and stores 12; a
    // story resumed with 12 stored skips straight to the popup. The HasVariable test covers a
    // variable not yet created, whose read value might happen to equal the id.
    if (StoryVariables::Get<std::int32_t>(*flowchart, PendingVariableName) != ItemId() ||
        !flowchart->HasVariable(PendingVariableName))
    {
        // The amount is signed, so a negative one lowers the score. The marker is set straight
        // after, with no wait between, so a save cannot hold one without the other.
        character->AdjustBehaviourValue(*flowchart, behaviour->Range(), amount);
        StoryVariables::Set<std::int32_t>(*flowchart, PendingVariableName, ItemId());
    }
    clicked_ = dialog->Clicked.Subscribe(
        [this]
        {
            clicked_ = {};
            if (auto* shown = BehaviourDialog::Instance())
                shown->Hide();
            // Reset before continuing, so that the same command, entered again in a loop for
            // instance, applies its amount anew.
            if (verdel::Flowchart* owner = GetFlowchart())
                StoryVariables::Set<std::int32_t>(*owner, PendingVariableName, -1);
            Continue();
        });
    // Shown only after the subscription is in place, so that no tap is missed.
    dialog->Show(*behaviour, amount, flowchart->SubstituteVariables(behaviour->Label));
}

void ChangeBehaviourCommand::Describe(engine::Type<ChangeBehaviourCommand>& type)
{
    type.Base<verdel::Command>()
        .Info("Vesk", "Change behaviour")
        .Attribute("HelpText", "Increase or decrease the behaviour value for a character.")
        .Member("character", &ChangeBehaviourCommand::character)
        .Member("behaviour", &ChangeBehaviourCommand::behaviour)
        .Member("amount", &ChangeBehaviourCommand::amount);
}

bool IfBehaviour::EvaluateCondition()
{
    verdel::Flowchart* flowchart = GetFlowchart();
    // With the flowchart, behaviour or character missing the score is 0, so IsNeutral holds and
    // the other two comparisons fail.
    const std::int32_t score = flowchart && behaviour && character
                                   ? character->GetBehaviourValue(*flowchart, behaviour->Range())
                                   : 0;
    switch (comparison)
    {
    case BehaviourComparison::IsNeutral:
        return score == 0;
    case BehaviourComparison::IsPositive:
        return score > 0;
    case BehaviourComparison::IsNegative:
        return score < 0;
    }
    // Reached only when comparison holds a number outside the enum, such as 3.
    throw std::out_of_range("comparison");
}

void IfBehaviour::Describe(engine::Type<IfBehaviour>& type)
{
    type.Base<verdel::Condition>()
        .Info("Vesk", "If behaviour")
        .Member("behaviour", &IfBehaviour::behaviour)
        .Member("character", &IfBehaviour::character)
        .Member("comparison", &IfBehaviour::comparison);
}

void RegisterMoodTypes(engine::Registry& types)
{
    types.Register<Mood>("Quillmere.Player.Data.Mood");
    types.Register<MoodPalette>("Quillmere.Player.Data.MoodPalette");
    types.Register<CharacterBehaviour>("Quillmere.Player.Data.CharacterBehaviour");
    // A new comparison needs an entry here as well as a case in EvaluateCondition, which throws
    // for a value it does not handle.
    types.Enum<IfBehaviour::BehaviourComparison>(
        "Quillmere.Player.Commands.IfBehaviour.BehaviourComparison",
        {{"IsNeutral", IfBehaviour::BehaviourComparison::IsNeutral},
         {"IsPositive", IfBehaviour::BehaviourComparison::IsPositive},
         {"IsNegative", IfBehaviour::BehaviourComparison::IsNegative}});
    types.Register<ChangeBehaviourCommand>("Quillmere.Player.Commands.ChangeBehaviourCommand");
    types.Register<IfBehaviour>("Quillmere.Player.Commands.IfBehaviour");
}

} // namespace quillmere
