#pragma once

#include "engine/reflect/type.h"
#include "flowchart/episode/tagged_entity.h"
#include "flowchart/runtime/dialog/character.h"
#include "playback/dialog/speaker.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace verdel
{
class Flowchart;
class IntegerVariable;
} // namespace verdel

namespace quillmere
{

class Mood;
class OutfitItem;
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
class VeskCharacter : public verdel::Character, public TaggedEntity, public Speaker
{
public:
    // Where a line's mood changes the character's looks: the outfit layer that shows the expression, and
    // the item of the expression set that the mood calls for.
    struct Expression
    {
        std::size_t layer = 0;
        OutfitItem* item = nullptr;
    };

    std::string TypeTag() const override { return typeTag; }
    std::string EntityTag() const override { return entityTag; }
    std::string SafeTag() const override { return safeTag; }
    virtual const std::vector<OutfitItemSet*>& OutfitSets() const { return outfitSets; }
    virtual std::string ExpressionDependsOn() const { return expressionDependsOn; }
    virtual const std::vector<ExpressionSet>& ExpressionSets() const { return expressionSets; }
    verdel::FacingDirection ForceConversationSide() const override { return forceConversationSide; }
    // The behaviour entities, which the behaviour registry reads.
    virtual const std::vector<TaggedEntity*>& Behaviours() const { return behaviours; }
    std::string NameText() const override { return nameText; }
    virtual void SetNameText(const std::string& text) { nameText = text; }
    verdel::Color NameColor() const override { return nameColor; }
    virtual void SetNameColor(const verdel::Color& colour) { nameColor = colour; }
    // "outfit_" + EntityTag + "_" + the set's SafeTag.
    virtual std::string GetOutfitVariableName(const OutfitItemSet& outfitSet) const;
    // The item the set's outfit variable names, else the set's first item; none for an empty set.
    OutfitItem* WornItem(const verdel::Flowchart* flowchart, const OutfitItemSet& outfitSet) const;
    // The expression the mood selects; none when the character has no expression for it.
    std::optional<Expression> ExpressionFor(const verdel::Flowchart* flowchart, const Mood& mood) const;
    // The outfit set the expressions depend on ("outfitset:" + ExpressionDependsOn); none when they depend
    // on nothing or the character has no such set.
    const OutfitItemSet* DependencySet() const;
    // What that set wears: its outfit variable when the flowchart has it, else its first item's entity tag.
    std::string DependencyTag(const verdel::Flowchart* flowchart, const OutfitItemSet& dependency) const;
    // The first expression set for an item, named by its tag or entity tag (DependsOn is the item's entity
    // name, with or without its type prefix).
    const ExpressionSet* ExpressionSetFor(const std::string& itemTag) const;
    // Whether the set is the Set of one of the expression sets (same entity tag).
    bool IsExpressionSet(const OutfitItemSet& set) const;
    // The layer that shows expressions: the first outfit set that is an expression set.
    std::optional<std::size_t> ExpressionLayer() const;
    // Speaker
    std::string SpeakerTag() const override { return EntityTag(); }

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
