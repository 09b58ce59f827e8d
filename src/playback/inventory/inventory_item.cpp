/*
 * Binds an item's fields to reflected member names; EntityTag and SafeTag map to the lower-case
 * fields because methods already have those names.
 */
#include "playback/inventory/inventory_item.h"

#include "engine/render/sprite.h"

namespace quillmere
{

void InventoryItem::Describe(engine::Type<InventoryItem>& type)
{
    type.Base<TaggedEntity>()
        .Member("Label", &InventoryItem::Label)
        .Member("Sprite", &InventoryItem::Sprite)
        .Member("RawEntityTag", &InventoryItem::RawEntityTag)
        .Member("EntityTag", &InventoryItem::entityTag)
        .Member("SafeTag", &InventoryItem::safeTag);
}

} // namespace quillmere
