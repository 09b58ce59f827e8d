#include "playback/characters/vesk_character.h"

#include "flowchart/runtime/flowchart.h"
#include "flowchart/runtime/variable.h"
#include "playback/controller/story_variables.h"
#include "playback/wardrobe/outfit_item.h"

#include <algorithm>

namespace quillmere
{

void ExpressionSet::Describe(engine::Type<ExpressionSet>& type)
{
    type.Member("DependsOn", &ExpressionSet::DependsOn).Member("Set", &ExpressionSet::Set);
}

std::string VeskCharacter::GetOutfitVariableName(const OutfitItemSet& outfitSet) const
{
    return "outfit_" + entityTag + "_" + outfitSet.SafeTag();
}

std::string VeskCharacter::GetBehaviourVariableKey(const BehaviourRange& behaviour) const
{
    return "behaviour_" + SafeTag() + "_" + behaviour.safeTag;
}

verdel::IntegerVariable* VeskCharacter::GetBehaviourVariable(const verdel::Flowchart& flowchart,
                                                             const BehaviourRange& behaviour) const
{
    return dynamic_cast<verdel::IntegerVariable*>(flowchart.GetVariable(GetBehaviourVariableKey(behaviour)));
}

verdel::IntegerVariable* VeskCharacter::CreateBehaviourVariable(verdel::Flowchart& flowchart,
                                                                const BehaviourRange& behaviour) const
{
    return StoryVariables::Create<std::int32_t>(flowchart, GetBehaviourVariableKey(behaviour));
}

std::int32_t VeskCharacter::GetBehaviourValue(const verdel::Flowchart& flowchart,
                                              const BehaviourRange& behaviour) const
{
    const verdel::IntegerVariable* variable = GetBehaviourVariable(flowchart, behaviour);
    return variable ? variable->Value() : behaviour.defaultValue;
}

void VeskCharacter::AdjustBehaviourValue(verdel::Flowchart& flowchart, const BehaviourRange& behaviour,
                                         std::int32_t amount) const
{
    const bool existed = flowchart.HasVariable(GetBehaviourVariableKey(behaviour));
    verdel::IntegerVariable* variable = CreateBehaviourVariable(flowchart, behaviour);
    if (!variable)
        return;
    if (!existed)
        variable->SetValue(behaviour.defaultValue);
    std::int32_t score = variable->Value() + amount;
    if (score < behaviour.minimum)
        score = behaviour.minimum;
    else if (score > behaviour.maximum)
        score = behaviour.maximum;
    variable->SetValue(score);
}

void VeskCharacter::Describe(engine::Type<VeskCharacter>& type)
{
    using T = VeskCharacter;
    type.Base<verdel::Character>()
        .Member("OutfitSets", &T::outfitSets)
        .Member("TypeTag", &T::typeTag)
        .Member("EntityTag", &T::entityTag)
        .Member("SafeTag", &T::safeTag)
        .Member("ExpressionDependsOn", &T::expressionDependsOn)
        .Member("ExpressionSets", &T::expressionSets)
        .Member("ForceConversationSide", &T::forceConversationSide)
        .Member("Behaviours", &T::behaviours)
        .Member("NameText", &T::nameText)
        .Member("NameColor", &T::nameColor);
}

} // namespace quillmere
