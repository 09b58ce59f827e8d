/*
 * Supplies the lookups that outfit items and their sets offer: a picture through its deferred
 * asset, an item by its tag, and the name part of an entity tag. The two Describe functions bind
 * reflected member names to fields. Nothing here changes an item or a set.
 */
#include "playback/wardrobe/outfit_item.h"

#include "core/logging/smart_debug.h"
#include "engine/render/sprite.h"
#include "playback/entities/gem_cost.h"

namespace quillmere
{

std::shared_ptr<engine::Sprite> OutfitItem::Sprite() const
{
    if (!DeferredSprite)
    {
        SmartDebug::LogError("[OutfitItem.Sprite] Deferred sprite null for outfit item with tag '" +
                             entityTag + "'");
        return nullptr;
    }
    return DeferredSprite->AssetObject();
}

void OutfitItem::Describe(engine::Type<OutfitItem>& type)
{
    using T = OutfitItem;
    type.Base<TaggedEntity>()
        .Member("MoodTag", &T::moodTag)
        .Member("Label", &T::Label)
        .Member("Description", &T::Description)
        .Member("Tag", &T::Tag)
        .Member("Cost", &T::Cost)
        .Member("TypeTag", &T::typeTag)
        .Member("EntityTag", &T::entityTag)
        .Member("SafeTag", &T::safeTag)
        .Member("sprite", &T::DeferredSprite);
}

OutfitItem* OutfitItemSet::FindByTag(const std::string& tag) const
{
    // Null entries are passed over. The comparison is exact and uses Tag, not entityTag; when two
    // items share a tag, the later one cannot be reached this way.
    for (OutfitItem* item : OutfitItems)
        if (item && item->Tag == tag)
            return item;
    return nullptr;
}

void OutfitItemSet::Describe(engine::Type<OutfitItemSet>& type)
{
    using T = OutfitItemSet;
    type.Base<TaggedEntity>()
        .Member("OutfitItems", &T::OutfitItems)
        .Member("FacesRight", &T::FacesRight)
        .Member("TypeTag", &T::typeTag)
        .Member("EntityTag", &T::entityTag)
        .Member("SafeTag", &T::safeTag)
        .Member("FocusArea", &T::FocusArea)
        .Member("Label", &T::Label)
        .Member("AllowInWardrobe", &T::AllowInWardrobe);
}

std::string EntityName(const std::string& entityTag)
{
    // For "hair:long:v2" the separators are at 4 and 9, so substr(5, 4) gives "long". A tag that
    // ends in its first ":" gives an empty name.
    const auto first = entityTag.find(':');
    if (first == std::string::npos)
        return entityTag;
    const auto second = entityTag.find(':', first + 1);
    return entityTag.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

} // namespace quillmere
