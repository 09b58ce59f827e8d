#pragma once

#include "engine/reflect/type.h"
#include "flowchart/episode/tagged_entity.h"
#include "flowchart/runtime/dialog/character.h"

#include <cstdint>
#include <string>
#include <vector>

namespace verdel
{
class Flowchart;
class IntegerVariable;
} // namespace verdel

namespace quillmere
{

class OutfitItemSet;

// The mood variants that apply while the character's ExpressionDependsOn set wears the item named DependsOn.
struct ExpressionSet
{
    std::string DependsOn; // an item's entity name, "outfititem:" stripped
    OutfitItemSet* Set = nullptr;

    static void Describe(engine::Type<ExpressionSet>& type);
};

// What scoring a relationship trait needs: its tag, its start value and its bounds.
struct BehaviourRange
{
    std::string safeTag;
    std::int32_t defaultValue = 0;
    std::int32_t minimum = 0;
    std::int32_t maximum = 100;
};

// A speaking character of an episode: the runtime's character with the episode's tags, the outfit sets it is
// drawn from (in layer order), its mood sets, the traits the story scores and a forced conversation side.
// It names the story variables its outfit choices and scores live in.
class VeskCharacter : public verdel::Character, public TaggedEntity
{
public:
    std::string TypeTag() const override { return typeTag; }
    std::string EntityTag() const override { return entityTag; }
    std::string SafeTag() const override { return safeTag; }
    virtual const std::vector<OutfitItemSet*>& OutfitSets() const { return outfitSets; }
    virtual std::string ExpressionDependsOn() const { return expressionDependsOn; }
    virtual const std::vector<ExpressionSet>& ExpressionSets() const { return expressionSets; }
    virtual verdel::FacingDirection ForceConversationSide() const { return forceConversationSide; }
    // The behaviour entities, which the behaviour registry reads.
    virtual const std::vector<TaggedEntity*>& Behaviours() const { return behaviours; }
    std::string NameText() const override { return nameText; }
    virtual void SetNameText(const std::string& text) { nameText = text; }
    verdel::Color NameColor() const override { return nameColor; }
    virtual void SetNameColor(const verdel::Color& colour) { nameColor = colour; }
    // "outfit_" + EntityTag + "_" + the set's SafeTag.
    virtual std::string GetOutfitVariableName(const OutfitItemSet& outfitSet) const;

    std::string GetBehaviourVariableKey(const BehaviourRange& behaviour) const;
    // The integer variable of the score; none when missing or of another class.
    verdel::IntegerVariable* GetBehaviourVariable(const verdel::Flowchart& flowchart,
                                                  const BehaviourRange& behaviour) const;
    // The existing variable (none when it is not an integer one), else a new one holding 0.
    verdel::IntegerVariable* CreateBehaviourVariable(verdel::Flowchart& flowchart,
                                                     const BehaviourRange& behaviour) const;
    std::int32_t GetBehaviourValue(const verdel::Flowchart& flowchart, const BehaviourRange& behaviour) const;
    // Adds the amount to the score (a new score starts from the default), kept within the bounds.
    void AdjustBehaviourValue(verdel::Flowchart& flowchart, const BehaviourRange& behaviour,
                              std::int32_t amount) const;

    std::vector<OutfitItemSet*> outfitSets;
    std::string typeTag;
    std::string entityTag;
    std::string safeTag;
    std::string expressionDependsOn;
    std::vector<ExpressionSet> expressionSets;
    verdel::FacingDirection forceConversationSide = verdel::FacingDirection::None;
    std::vector<TaggedEntity*> behaviours;

    static void Describe(engine::Type<VeskCharacter>& type);
};

} // namespace quillmere
