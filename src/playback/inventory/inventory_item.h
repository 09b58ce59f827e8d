#pragma once

#include "engine/reflect/type.h"
#include "flowchart/episode/tagged_entity.h"
#include "flowchart/runtime/text/localizable.h"

#include <cstddef>
#include <memory>
#include <string>

namespace engine
{
struct Sprite;
}

namespace quillmere
{

// A thing the reader can carry, defined by the episode's entity files and found by its raw entity tag.
// Two items are equal when they are the same object or share their raw entity tag.
class InventoryItem : public TaggedEntity, public verdel::ILocalizable
{
public:
    std::string Label;
    std::shared_ptr<engine::Sprite> Sprite;
    std::string RawEntityTag;
    std::string entityTag;
    std::string safeTag;

    std::string TypeTag() const override { return "inventoryitem"; }
    std::string EntityTag() const override { return entityTag; }
    std::string SafeTag() const override { return safeTag; }
    std::string GetStandardText() const override { return Label; }
    void SetStandardText(const std::string& text) override { Label = text; }
    std::string GetDescription() const override
    {
        return "A '" + Label + "' item in the player's inventory.";
    }
    std::string GetStringId() const override { return "INVENTORY_ITEM." + RawEntityTag; }

    bool Equals(const InventoryItem* other) const
    {
        return other && (other == this || other->RawEntityTag == RawEntityTag);
    }
    std::size_t Hash() const { return RawEntityTag.empty() ? 0 : std::hash<std::string>()(RawEntityTag); }

    static void Describe(engine::Type<InventoryItem>& type);
};

} // namespace quillmere
