#pragma once

#include "engine/base/event.h"
#include "engine/base/object.h"
#include "engine/scene/singleton.h"
#include "flowchart/runtime/flowchart.h"
#include "playback/characters/vesk_character.h"
#include "playback/peers/wardrobe.h"

#include <string>
#include <utility>
#include <vector>

namespace quillmere
{

class OutfitItem;
class OutfitItemSet;

// The items of which sets the reader may dress the episode's main character in again, from the wardrobe.
// Every change is written at once, as JSON, to the story variable "wardrobe", so it is saved with the story:
// {"Items": {set SafeTag: [item Tag, ...]}, "MainCharacterTag": entity tag or null}. A scene component of
// the gameplay scene; it connects itself as engine::Port<Wardrobe> while it exists.
class WardrobeManager : public engine::Singleton<WardrobeManager>, public Wardrobe
{
public:
    using Entry = std::pair<OutfitItemSet*, std::vector<OutfitItem*>>;

    // Rebuilds the wardrobe from the variable, once saved variables are restored.
    void Init(verdel::Flowchart& flowchart) override;
    void Save();
    void SetCharacter(VeskCharacter* character);
    using engine::Component::Update; // the per-frame call, which the wardrobe does not take
    // The offer replaces the set's entry (one entry per SafeTag); a set not allowed in the wardrobe is
    // ignored.
    void Update(VeskCharacter* character, OutfitItemSet& outfitSet, std::vector<OutfitItem*> items);
    // Removes the entry of the set, or of a set with its SafeTag.
    void Clear(OutfitItemSet& outfitSet);
    // The sets with an entry, in the order they were first added.
    std::vector<OutfitItemSet*> GetOutfitSets() const;
    // The set's entry; empty when it has none.
    std::vector<OutfitItem*> GetItems(const OutfitItemSet& outfitSet) const;
    bool HasAvailableItems() const { return !availableItems_.empty(); }
    VeskCharacter* MainCharacter() const { return mainCharacter_.Get(); }
    engine::Event<>& Updated() { return updated_; }

protected:
    void OnAwake() override;
    void OnDestroyed() override;

private:
    Entry* FindEntry(const OutfitItemSet& outfitSet);
    std::string ReadVariable() const;
    void WriteVariable(const std::string& text);
    void Restore(const std::string& text);

    std::vector<Entry> availableItems_;
    engine::Handle<VeskCharacter> mainCharacter_;
    engine::Handle<verdel::Flowchart> flowchart_;
    engine::Event<> updated_;
};

} // namespace quillmere
