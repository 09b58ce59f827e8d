#pragma once

#include "engine/base/event.h"
#include "flowchart/runtime/command.h"

#include <string>
#include <utility>
#include <vector>

namespace verdel
{
class Flowchart;
}

namespace quillmere
{

class OutfitItem;
class OutfitItemSet;
class SwitchableVeskCharacter;
class VeskCharacter;

// "Outfit choice": the reader picks one of a set's items for a character; the offer goes into the wardrobe.
class OutfitChoiceCommand : public verdel::Command
{
public:
    void OnEnter() override;
    void OnStopExecuting() override;

    // Records a chosen item in the character's outfit variable (and, for a slot, the picked character's too).
    static void SetOutfitChoiceVariable(verdel::Flowchart& flowchart, VeskCharacter& character,
                                        const OutfitItemSet& itemSet, const OutfitItem& item);
    // The set's items named by itemTags, in the set's order; all of them when itemTags is empty.
    std::vector<OutfitItem*> OfferedItems() const;

    VeskCharacter* character = nullptr;
    OutfitItemSet* itemSet = nullptr;
    std::vector<std::string> itemTags;

    static void Describe(engine::Type<OutfitChoiceCommand>& type);

private:
    void OnSelected(OutfitItem* item);
    void EndWaiting();

    engine::Subscription selected_;
    bool waiting_ = false;
};

// "Outfit choice - Switchable Characters": the same choice for a slot, from the set of the picked character.
class SwitchableCharacterOutfitChoiceCommand : public verdel::Command
{
public:
    void OnEnter() override;
    void OnStopExecuting() override;

    SwitchableVeskCharacter* characterSwitcher = nullptr;
    std::vector<OutfitItemSet*> itemSets; // one per option of the slot, in its order
    std::string VariableName;

    static void Describe(engine::Type<SwitchableCharacterOutfitChoiceCommand>& type);

private:
    void OnSelected(OutfitItem* item);
    void EndWaiting();

    OutfitItemSet* chosenSet_ = nullptr;
    engine::Subscription selected_;
    bool waiting_ = false;
};

// Which item each set of a character wears, as parallel lists.
struct OutfitAssignmentSet
{
    VeskCharacter* character = nullptr;
    std::vector<OutfitItemSet*> keys;
    std::vector<std::string> values;

    // The (set, item) pairs: missing sets skipped, unknown tags skipped with an error; keys past the end of
    // values have no tag and are skipped the same way.
    std::vector<std::pair<OutfitItemSet*, OutfitItem*>> Items() const;

    static void Describe(engine::Type<OutfitAssignmentSet>& type);
};

// "Set outfit": dresses a character at once.
class SetOutfitCommand : public verdel::Command
{
public:
    void OnEnter() override;
    OutfitAssignmentSet outfitAssignments;
    static void Describe(engine::Type<SetOutfitCommand>& type);
};

// "Build Wardrobe": offers a set's named items in the wardrobe.
class BuildWardrobeCommand : public verdel::Command
{
public:
    void OnEnter() override;
    VeskCharacter* character = nullptr;
    OutfitItemSet* outfitSet = nullptr;
    std::vector<std::string> itemTags;
    static void Describe(engine::Type<BuildWardrobeCommand>& type);
};

// "Empty Wardrobe": takes a set out of the wardrobe.
class EmptyWardrobeCommand : public verdel::Command
{
public:
    void OnEnter() override;
    OutfitItemSet* outfitSet = nullptr;
    static void Describe(engine::Type<EmptyWardrobeCommand>& type);
};

} // namespace quillmere
