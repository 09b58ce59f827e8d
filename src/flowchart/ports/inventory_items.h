#pragma once

#include "engine/reflect/type_info.h"

#include <string_view>

namespace quillmere
{

// The inventory's items, as entity files name them: the registered class of an item, the item already
// held under a raw entity tag, and a new item of a given class (owned by the inventory).
class InventoryItems
{
public:
    virtual ~InventoryItems() = default;
    virtual const engine::TypeInfo* ItemType() const = 0;
    virtual engine::ObjectRef TryGetItemByTag(std::string_view rawEntityTag) = 0;
    virtual engine::ObjectRef NewItem(const engine::TypeInfo& type) = 0;
};

} // namespace quillmere
