#include "playback/moods/character_behaviour.h"

#include "engine/render/sprite.h"
#include "flowchart/runtime/flowchart.h"
#include "flowchart/runtime/variable.h"
#include "playback/controller/story_variables.h"

#include <algorithm>

namespace quillmere
{

std::string CharacterBehaviour::VariableKey(const std::string& characterSafeTag) const
{
    return "behaviour_" + characterSafeTag + "_" + safeTag;
}

std::int32_t CharacterBehaviour::GetValue(const verdel::Flowchart& flowchart,
                                          const std::string& characterSafeTag) const
{
    auto* variable = flowchart.GetVariable<verdel::IntegerVariable>(VariableKey(characterSafeTag));
    return variable ? variable->Value() : DefaultValue;
}

void CharacterBehaviour::AdjustValue(verdel::Flowchart& flowchart, const std::string& characterSafeTag,
                                     std::int32_t amount) const
{
    const std::int64_t changed = std::int64_t(GetValue(flowchart, characterSafeTag)) + amount;
    std::int64_t value = changed;
    if (value < Minimum)
        value = Minimum;
    else if (value > Maximum)
        value = Maximum;
    StoryVariables::Set<std::int32_t>(flowchart, VariableKey(characterSafeTag), std::int32_t(value));
}

void CharacterBehaviour::Describe(engine::Type<CharacterBehaviour>& type)
{
    type.Base<TaggedEntity>()
        .Member("entityTag", &CharacterBehaviour::entityTag)
        .Member("EntityTag", &CharacterBehaviour::EntityTagText)
        .Member("SafeTag", &CharacterBehaviour::safeTag)
        .Member("Label", &CharacterBehaviour::Label)
        .Member("PositiveSprite", &CharacterBehaviour::PositiveSprite)
        .Member("NegativeSprite", &CharacterBehaviour::NegativeSprite)
        .Member("Minimum", &CharacterBehaviour::Minimum)
        .Member("Maximum", &CharacterBehaviour::Maximum)
        .Member("DefaultValue", &CharacterBehaviour::DefaultValue);
}

} // namespace quillmere
