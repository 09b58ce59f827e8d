#include "playback/characters/vesk_character.h"

#include "engine/base/log.h"
#include "flowchart/runtime/flowchart.h"
#include "flowchart/runtime/variable.h"
#include "playback/controller/story_variables.h"
#include "playback/moods/mood.h"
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

OutfitItem* VeskCharacter::WornItem(const verdel::Flowchart* flowchart, const OutfitItemSet& outfitSet) const
{
    OutfitItem* worn = nullptr;
    if (flowchart)
        worn = outfitSet.FindByTag(
            StoryVariables::Get<std::string>(*flowchart, GetOutfitVariableName(outfitSet)));
    if (!worn && !outfitSet.OutfitItems.empty())
        worn = outfitSet.OutfitItems.front();
    return worn;
}

std::vector<std::shared_ptr<const engine::Sprite>>
VeskCharacter::OutfitLayers(const verdel::Flowchart* flowchart) const
{
    std::vector<std::shared_ptr<const engine::Sprite>> layers;
    for (const OutfitItemSet* set : OutfitSets())
    {
        OutfitItem* worn = set ? WornItem(flowchart, *set) : nullptr;
        layers.push_back(worn && worn->DeferredSprite ? worn->Sprite() : nullptr);
    }
    return layers;
}

std::optional<VeskCharacter::Expression> VeskCharacter::ExpressionFor(const verdel::Flowchart* flowchart,
                                                                      const Mood& mood) const
{
    const std::vector<ExpressionSet>& expressions = ExpressionSets();
    if (expressions.empty())
        return std::nullopt;
    const std::vector<OutfitItemSet*>& sets = OutfitSets();
    const OutfitItemSet* expression = nullptr;
    const std::string dependsOn = ExpressionDependsOn();
    if (dependsOn.empty())
        expression = expressions.front().Set;
    else
    {
        const auto dependency = std::find_if(sets.begin(), sets.end(), [&](const OutfitItemSet* set)
                                             { return set && set->EntityTag() == "outfitset:" + dependsOn; });
        if (dependency == sets.end())
            return std::nullopt;
        std::string key;
        const std::string variable = GetOutfitVariableName(**dependency);
        if (flowchart && flowchart->HasVariable(variable))
            key = StoryVariables::Get<std::string>(*flowchart, variable);
        else if (!(*dependency)->OutfitItems.empty() && (*dependency)->OutfitItems.front())
            key = (*dependency)->OutfitItems.front()->EntityTag();
        key.erase(0, key.find_first_not_of(" \t\r\n"));
        key.erase(key.find_last_not_of(" \t\r\n") + 1);
        // An expression set names the worn item by its entity name, with or without its type prefix.
        for (const ExpressionSet& candidate : expressions)
            if (candidate.Set && (candidate.DependsOn == key || candidate.DependsOn == EntityName(key)))
            {
                expression = candidate.Set;
                break;
            }
        if (expression)
            engine::Log::Info("Showing expression from set '" + expression->EntityTag() + "'");
    }
    if (!expression)
        return std::nullopt;
    // The layer is the character's first outfit set that is one of its expression sets.
    std::optional<std::size_t> layer;
    for (std::size_t i = 0; i < sets.size() && !layer; ++i)
        for (const ExpressionSet& candidate : expressions)
            if (sets[i] && candidate.Set && sets[i]->EntityTag() == candidate.Set->EntityTag())
            {
                layer = i;
                break;
            }
    if (!layer)
        return std::nullopt;
    for (OutfitItem* item : expression->OutfitItems)
        if (item && item->MoodTag() == mood.EntityTag())
            return Expression{*layer, item};
    return std::nullopt;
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
