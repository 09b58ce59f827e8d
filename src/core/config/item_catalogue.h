#pragma once

#include "engine/reflect/ordered_map.h"
#include "engine/reflect/type.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quillmere
{

// The item catalogue "data/catalogue.json": the backend's items with what they grant and cost, by
// currency code ("GM" gems, "KY" keys).
struct CatalogueBundle
{
    engine::OrderedMap<std::int32_t> Currencies;

    static void Describe(engine::Type<CatalogueBundle>& type);
};

struct CatalogueItem
{
    std::string ItemId;
    CatalogueBundle Bundle;
    engine::OrderedMap<std::int32_t> Price;

    static void Describe(engine::Type<CatalogueItem>& type);
};

struct Catalogue
{
    std::vector<CatalogueItem> Items;

    const CatalogueItem* Find(const std::string& itemId) const;

    static void Describe(engine::Type<Catalogue>& type);
};

} // namespace quillmere
