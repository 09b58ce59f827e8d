#pragma once

#include "engine/reflect/type.h"
#include "flowchart/episode/deferred_asset.h"
#include "flowchart/episode/tagged_entity.h"

#include <memory>
#include <string>
#include <vector>

namespace engine
{
struct Sprite;
}

namespace quillmere
{

class GemCost;

// Where the switchers zoom while a set is being chosen.
enum class SwitcherFocusArea
{
    None = 0,
    Face = 1
};

// One picture layer a character can wear (a hairstyle, a dress, a face), an entity of the episode.
class OutfitItem : public TaggedEntity
{
public:
    std::string TypeTag() const override { return typeTag; }
    std::string EntityTag() const override { return entityTag; }
    std::string SafeTag() const override { return safeTag; }
    // The mood in its entity-tag form, "mood:" + the item's mood.
    std::string MoodTag() const { return "mood:" + moodTag; }
    // The loaded picture; none (logged) without one.
    std::shared_ptr<engine::Sprite> Sprite() const;

    std::string moodTag;
    std::string Label;
    std::string Description; // a story-localisation id
    std::string Tag;         // the value held by outfit variables and the wardrobe
    GemCost* Cost = nullptr; // none for a free item
    std::string typeTag;
    std::string entityTag;
    std::string safeTag;
    std::shared_ptr<DeferredAsset<engine::Sprite>> DeferredSprite;

    static void Describe(engine::Type<OutfitItem>& type);
};

// A group of interchangeable items (every hairstyle), in the author's order.
class OutfitItemSet : public TaggedEntity
{
public:
    std::string TypeTag() const override { return typeTag; }
    std::string EntityTag() const override { return entityTag; }
    std::string SafeTag() const override { return safeTag; }
    // The first item whose Tag is the text; none when no item has it.
    OutfitItem* FindByTag(const std::string& tag) const;

    std::vector<OutfitItem*> OutfitItems;
    bool FacesRight = false;
    std::string typeTag;
    std::string entityTag;
    std::string safeTag;
    SwitcherFocusArea FocusArea = SwitcherFocusArea::None;
    std::string Label; // UI-string key of the set's name in the wardrobe
    bool AllowInWardrobe = false;

    static void Describe(engine::Type<OutfitItemSet>& type);
};

// The second ":"-separated field of an entity tag ("outfititem:red_dress" -> "red_dress"); a tag with no ":"
// is its own name.
std::string EntityName(const std::string& entityTag);

} // namespace quillmere
