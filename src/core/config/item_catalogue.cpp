/*
 * Looks up catalogue items by id and registers the catalogue's records for reading from JSON.
 */
#include "core/config/item_catalogue.h"

#include "engine/reflect/type.h"

namespace quillmere
{

// Compares ids exactly and returns the first match, so a later item with the same id is not
// reached. The pointer leads into Items and holds only while that vector is unchanged.
const CatalogueItem* Catalogue::Find(const std::string& itemId) const
{
    for (const auto& item : Items)
        if (item.ItemId == itemId)
            return &item;
    return nullptr;
}

void CatalogueBundle::Describe(engine::Type<CatalogueBundle>& type)
{
    type.Member("Currencies", &CatalogueBundle::Currencies);
}

void CatalogueItem::Describe(engine::Type<CatalogueItem>& type)
{
    type.Member("ItemId", &CatalogueItem::ItemId)
        .Member("Bundle", &CatalogueItem::Bundle)
        .Member("Price", &CatalogueItem::Price);
}

void Catalogue::Describe(engine::Type<Catalogue>& type)
{
    type.Member("Items", &Catalogue::Items);
}

} // namespace quillmere
