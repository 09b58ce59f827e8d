/*
 * Works out which outfit items a character wears, which item shows a mood's expression, and how
 * the story's relationship scores change. Choices and scores live in flowchart variables, not in
 * the character, so the methods take a flowchart and build each key from the character's tags. An
 * expression is found in steps: the outfit set it depends on, the tag of what that set wears, the
 * expression set matching that tag, the layer that shows expressions, and last the item for the
 * mood.
 */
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
    // With entityTag "mira" and a set whose safe tag is "hair", the key is "outfit_mira_hair". The
    // field is read directly, so overriding EntityTag() does not alter the key. Changing the
    // format would cut the character off from values stored under the old keys.
    return "outfit_" + entityTag + "_" + outfitSet.SafeTag();
}

OutfitItem* VeskCharacter::WornItem(const verdel::Flowchart* flowchart, const OutfitItemSet& outfitSet) const
{
    OutfitItem* worn = nullptr;
    // A missing flowchart and a tag that matches no item both leave worn null, which leads to the
    // first-item fallback below.
    if (flowchart)
        worn = outfitSet.FindByTag(
            StoryVariables::Get<std::string>(*flowchart, GetOutfitVariableName(outfitSet)));
    if (!worn && !outfitSet.OutfitItems.empty())
        worn = outfitSet.OutfitItems.front();
    return worn;
}

const OutfitItemSet* VeskCharacter::DependencySet() const
{
    const std::string dependsOn = ExpressionDependsOn();
    // A blank name counts as no dependency. The test does not trim: a name with a leading space is
    // compared with that space kept.
    if (dependsOn.find_first_not_of(" \t\r\n") == std::string::npos)
        return nullptr;
    for (const OutfitItemSet* set : OutfitSets())
        if (set && set->EntityTag() == "outfitset:" + dependsOn)
            return set;
    return nullptr;
}

std::string VeskCharacter::DependencyTag(const verdel::Flowchart* flowchart,
                                         const OutfitItemSet& dependency) const
{
    std::string key;
    const std::string variable = GetOutfitVariableName(dependency);
    // An existing variable wins even when its value is blank. The result is then an empty key, not
    // the first item's tag, and ExpressionFor reports it.
    if (flowchart && flowchart->HasVariable(variable))
        key = StoryVariables::Get<std::string>(*flowchart, variable);
    else if (!dependency.OutfitItems.empty() && dependency.OutfitItems.front())
        key = dependency.OutfitItems.front()->EntityTag();
    // For "  coat " the first erase leaves "coat " and the second "coat". For an all-blank value
    // find_first_not_of gives npos, so the first erase empties the string; npos + 1 then wraps to
    // 0 and the second erase has nothing to remove.
    key.erase(0, key.find_first_not_of(" \t\r\n"));
    key.erase(key.find_last_not_of(" \t\r\n") + 1);
    return key;
}

const ExpressionSet* VeskCharacter::ExpressionSetFor(const std::string& itemTag) const
{
    // Entries without a Set are passed over, so a later entry for the same item can still match.
    // Callers may therefore use the result's Set without a null check.
    for (const ExpressionSet& candidate : ExpressionSets())
        if (candidate.Set && (candidate.DependsOn == itemTag || candidate.DependsOn == EntityName(itemTag)))
            return &candidate;
    return nullptr;
}

bool VeskCharacter::IsExpressionSet(const OutfitItemSet& set) const
{
    // The two ExpressionSets() calls must refer to the same vector, or the iterators would not
    // belong together. An override has to return a stable reference.
    return std::any_of(ExpressionSets().begin(), ExpressionSets().end(), [&](const ExpressionSet& candidate)
                       { return candidate.Set && candidate.Set->EntityTag() == set.EntityTag(); });
}

std::optional<std::size_t> VeskCharacter::ExpressionLayer() const
{
    const std::vector<OutfitItemSet*>& sets = OutfitSets();
    // Null entries still take up an index: with {null, body, face} and face as an expression set,
    // the layer is 2.
    for (std::size_t i = 0; i < sets.size(); ++i)
        if (sets[i] && IsExpressionSet(*sets[i]))
            return i;
    return std::nullopt;
}

std::optional<VeskCharacter::Expression> VeskCharacter::ExpressionFor(const verdel::Flowchart* flowchart,
                                                                      const Mood& mood) const
{
    const std::vector<ExpressionSet>& expressions = ExpressionSets();
    // Having no expression sets is a normal case, so it ends quietly, without an error.
    if (expressions.empty())
        return std::nullopt;
    // A story whose expressions cannot be found shows the line without one; the error names the character.
    auto fail = [this](const std::string& why)
    {
        engine::Log::Error(why + " (character '" + EntityTag() + "')");
        return std::nullopt;
    };
    const OutfitItemSet* expression = nullptr;
    // Expressions that depend on nothing come from the first entry; later entries are not looked
    // at.
    if (ExpressionDependsOn().empty())
        expression = expressions.front().Set;
    else
    {
        const OutfitItemSet* dependency = DependencySet();
        if (!dependency)
            return fail("Couldn't find outfit set with entity tag '" + ExpressionDependsOn() +
                        "' for expression set. Click to highlight character.");
        const std::string key = DependencyTag(flowchart, *dependency);
        // The key is empty for two reasons, told apart below: the variable exists but is blank, or
        // there is no variable and the first item gave no tag.
        if (key.empty())
        {
            const std::string variable = GetOutfitVariableName(*dependency);
            if (flowchart && flowchart->HasVariable(variable))
                return fail("Variable ('" + variable +
                            "') for expression set is null or blank. Click to highlight character.");
            return fail("No variable found, and first available outfit item has empty entity tag. Click to "
                        "highlight character.");
        }
        const ExpressionSet* found = ExpressionSetFor(key);
        if (!found)
            return fail("Can't find expression set matching value '" + key +
                        "'. Click to highlight character.");
        expression = found->Set;
        engine::Log::Info("Showing expression from set '" + expression->EntityTag() + "'");
    }
    // Null is possible only on the path without a dependency, because ExpressionSetFor skips
    // entries that have no Set.
    if (!expression)
        return std::nullopt;
    // The layer comes from the outfit sets and the item from the chosen expression set. These may
    // be different sets, so one listed expression set is enough to mark the layer for all the
    // variants.
    const std::optional<std::size_t> layer = ExpressionLayer();
    if (!layer)
        return fail("Character has no expression set in 'Outfit Sets' list. Click to highlight character.");
    // The first item with the mood's tag wins. A mood without an item is not an error and gives no
    // expression.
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
    // A score not yet stored reads as the default, and reading does not create it. A stored value
    // is returned as it is, without applying the bounds.
    return variable ? variable->Value() : behaviour.defaultValue;
}

void VeskCharacter::AdjustBehaviourValue(verdel::Flowchart& flowchart, const BehaviourRange& behaviour,
                                         std::int32_t amount) const
{
    // Checked before the variable is created: a new one holds 0, which could not be told from a
    // real score of 0 afterwards.
    const bool existed = flowchart.HasVariable(GetBehaviourVariableKey(behaviour));
    verdel::IntegerVariable* variable = CreateBehaviourVariable(flowchart, behaviour);
    if (!variable)
        return;
    if (!existed)
        variable->SetValue(behaviour.defaultValue);
    // Summed in 64 bits so that a large amount cannot overflow before the bounds apply. With a
    // default of 50, bounds 0 to 100 and an amount of 70, a new score goes from 50 to 120 and is
    // stored as 100.
    std::int64_t score = std::int64_t(variable->Value()) + amount;
    if (score < behaviour.minimum)
        score = behaviour.minimum;
    else if (score > behaviour.maximum)
        score = behaviour.maximum;
    variable->SetValue(std::int32_t(score));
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
