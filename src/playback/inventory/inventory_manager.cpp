/*
 * Keeps two things: a registry from raw entity tag to item, and the ordered list of items the
 * reader holds. Look-ups first pull in items read since the last one, so callers need not register
 * them by hand. AddItem and RemoveItem write the list back to the flowchart variable after a
 * change, and LoadState rebuilds it from there by looking up each saved tag. The held list and the
 * registry use plain pointers; only items made by NewItem are owned here.
 */
#include "playback/inventory/inventory_manager.h"

#include "core/logging/smart_debug.h"
#include "engine/base/log.h"
#include "engine/base/port.h"
#include "engine/reflect/json_value.h"
#include "engine/reflect/reflect_error.h"
#include "engine/reflect/registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "flowchart/episode/tag_reference_manager.h"
#include "flowchart/runtime/flowchart.h"
#include "flowchart/runtime/text_rules.h"
#include "flowchart/runtime/variable.h"
#include "playback/controller/gameplay_manager.h"
#include "playback/controller/return_point.h"
#include "playback/inventory/inventory_item.h"

#include <algorithm>
#include <stdexcept>

namespace quillmere
{
namespace
{
engine::Handle<InventoryManager>& Current()
{
    static engine::Handle<InventoryManager> current;
    return current;
}

// Prefers the running playthrough's type registry and falls back to the default one when there is
// no gameplay manager or it has no registry yet.
const engine::Registry& Types()
{
    if (auto* manager = GameplayManager::Instance(); manager && manager->Types())
        return *manager->Types();
    return engine::Registry::Default();
}
} // namespace

// A manager that exists but is disabled is passed over and a new one is made. The new component
// becomes the current one through its OnEnable.
InventoryManager& InventoryManager::Instance()
{
    if (auto* manager = Current().Get(); manager && manager->IsActiveAndEnabled())
        return *manager;
    auto& object = engine::GameObject::Create("Inventory Manager");
    return object.AddComponent<InventoryManager>();
}

void InventoryManager::OnEnable()
{
    Current() = this;
    engine::Port<Inventory>::Connect(this);
    engine::Port<InventoryItems>::Connect(this);
}

void InventoryManager::OnDisable()
{
    // Another manager may have been enabled since and taken the place, so the handle is cleared
    // only when it still points here.
    if (Current().Get() == this)
        Current() = nullptr;
    engine::Port<Inventory>::Disconnect(this);
    engine::Port<InventoryItems>::Disconnect(this);
}

void InventoryManager::Init(verdel::Flowchart& flowchart)
{
    LoadState(flowchart);
}

// Replaces the held list even when the variable is missing, so nothing carries over from an
// earlier state. Gender, in contrast, keeps its value when its variable is missing. Each part has
// its own try block, so a broken inventory does not stop gender from loading.
void InventoryManager::LoadState(verdel::Flowchart& flowchart)
{
    inventory_.clear();
    if (auto* variable = flowchart.GetVariable<verdel::StringVariable>(InventoryVariableName))
    {
        try
        {
            const engine::JsonValue json = engine::JsonValue::Parse(variable->Value());
            if (!json.View().IsArray())
                throw engine::ReadError("The inventory is not an array of tags.");
            // Tags are gathered before any look-up, so a wrongly typed entry rejects the whole
            // array before an item is added. Null and blank entries are skipped: ["lamp", null, "
            // ", "key"] yields lamp and key.
            std::vector<std::string> tags;
            for (std::size_t i = 0; i < json.View().Size(); ++i)
            {
                const engine::JsonView entry = json.View()[i];
                if (entry.IsNull())
                    continue;
                if (!entry.IsString())
                    throw engine::ReadError("The inventory is not an array of tags.");
                if (!verdel::IsBlank(entry.AsString()))
                    tags.emplace_back(entry.AsString());
            }
            // An undefined tag still takes a place, as a null entry. With ghost undefined,
            // ["lamp", "ghost"] loads as lamp and null, is saved as ["lamp", null], and next loads
            // as lamp alone.
            for (const std::string& tag : tags)
                inventory_.push_back(GetItemByTag(tag));
        }
        catch (const std::exception& error)
        {
            inventory_.clear();
            SmartDebug::LogException(error);
        }
    }
    if (auto* variable = flowchart.GetVariable(GenderVariableName))
    {
        try
        {
            gender_ = variable->ToText();
        }
        catch (const std::exception& error)
        {
            gender_ = GenderFemale;
            SmartDebug::LogException(error);
        }
    }
}

void InventoryManager::SaveState(verdel::Flowchart& flowchart)
{
    engine::JsonValue tags = engine::JsonValue::Array();
    for (const InventoryItem* item : inventory_)
        tags.Push(item ? engine::JsonValue(item->RawEntityTag) : engine::JsonValue());
    FlowchartExtensions::VariableSetter(flowchart, InventoryVariableName, tags.Dump());
}

// Remembers each item by address in known_ so that RegisterReadItems does not offer it again. When
// two different items share a tag, the clash is logged and the later one takes over the tag.
void InventoryManager::RegisterItems(const std::vector<InventoryItem*>& items)
{
    for (InventoryItem* item : items)
    {
        if (!item)
        {
            engine::Log::Error("[InventoryManager.RegisterItems] Item is null.");
            continue;
        }
        if (std::ranges::find(known_, item) == known_.end())
            known_.push_back(item);
        if (auto found = itemsByTag_.find(item->RawEntityTag);
            found != itemsByTag_.end() && found->second != item)
            engine::Log::Error("[InventoryManager.RegisterItems] Registering item with existing tag: '" +
                               item->RawEntityTag + "'");
        itemsByTag_[item->RawEntityTag] = item;
    }
}

// Compares addresses with known_ to find items not yet registered, both those made by NewItem and
// the entities of the playthrough's chunks.
void InventoryManager::RegisterReadItems()
{
    std::vector<InventoryItem*> fresh;
    // NewItem hands items out before their fields are filled in. One without a tag is left for a
    // later look-up, since registering it now would file it under the empty tag for good.
    for (const auto& owned : owned_)
        if (std::ranges::find(known_, owned.get()) == known_.end() && !owned->RawEntityTag.empty())
            fresh.push_back(owned.get());
    if (auto* manager = GameplayManager::Instance())
        if (TagReferenceManager* tags = manager->TagManager())
            for (InventoryItem* item : tags->GetOfType<InventoryItem>())
                if (std::ranges::find(known_, item) == known_.end())
                    fresh.push_back(item);
    if (!fresh.empty())
        RegisterItems(fresh);
}

InventoryItem* InventoryManager::TryGetItem(const std::string& tag)
{
    RegisterReadItems();
    auto found = itemsByTag_.find(tag);
    return found == itemsByTag_.end() ? nullptr : found->second;
}

InventoryItem* InventoryManager::GetItemByTag(const std::string& tag)
{
    if (InventoryItem* item = TryGetItem(tag))
        return item;
    engine::Log::Error("[InventoryManager.GetItemByTag] Can't find item with tag '" + tag + "'");
    return nullptr;
}

// Refuses an item already held, where a different object with the same raw entity tag counts as
// held. Refusals are logged and leave both the list and the saved variable untouched.
void InventoryManager::AddItem(InventoryItem* item, verdel::Flowchart& flowchart)
{
    if (!item)
    {
        engine::Log::Error("[InventoryManager.AddItem] Item is null.");
        return;
    }
    if (HasItem(item))
    {
        engine::Log::Error("[InventoryManager.AddItem] Player already has item '" + item->Label +
                           "' in inventory.");
        return;
    }
    inventory_.push_back(item);
    SaveState(flowchart);
}

void InventoryManager::RemoveItem(InventoryItem* item, verdel::Flowchart& flowchart)
{
    if (!item)
    {
        engine::Log::Error("[InventoryManager.RemoveItem] Item is null.");
        return;
    }
    // Equals is called on item and not on entry because entries may be null; a null argument
    // simply compares unequal. HasItem relies on the same order.
    auto held =
        std::ranges::find_if(inventory_, [item](const InventoryItem* entry) { return item->Equals(entry); });
    if (held == inventory_.end())
    {
        engine::Log::Error("[InventoryManager.RemoveItem] Player doesn't have item '" + item->Label +
                           "' in inventory.");
        return;
    }
    inventory_.erase(held);
    SaveState(flowchart);
}

bool InventoryManager::HasItem(InventoryItem* item)
{
    if (!item)
    {
        engine::Log::Error("[InventoryManager.HasItem] Item is null.");
        return false;
    }
    return std::ranges::any_of(inventory_,
                               [item](const InventoryItem* entry) { return item->Equals(entry); });
}

void InventoryManager::LocalizeItem(const std::string& id, const std::string& text)
{
    const auto dot = id.find('.');
    const std::string tag = dot == std::string::npos ? id : id.substr(dot + 1);
    if (InventoryItem* item = GetItemByTag(tag))
        item->SetStandardText(text);
    else
        SmartDebug::LogError("[InventoryManager.LocalizeItem] Can't find item with tag '" + id +
                             "' to localize.");
}

const engine::TypeInfo* InventoryManager::ItemType() const
{
    return Types().Find<InventoryItem>();
}

engine::ObjectRef InventoryManager::TryGetItemByTag(std::string_view rawEntityTag)
{
    InventoryItem* item = TryGetItem(std::string(rawEntityTag));
    if (!item)
        return {};
    // The reference carries the registered InventoryItem type, even for an item that was created
    // as a derived type.
    return {ItemType(), item};
}

// Makes an item of the given type, which must be InventoryItem or derive from it; otherwise, or
// when creation fails, the reference is empty. The manager keeps ownership, so the returned
// pointer must not outlive it.
engine::ObjectRef InventoryManager::NewItem(const engine::TypeInfo& type)
{
    const engine::TypeInfo* itemType = ItemType();
    if (!itemType || !type.Is(*itemType))
        return {};
    std::string reason;
    std::unique_ptr<InventoryItem> item = Types().Create<InventoryItem>(type.FullName(), &reason);
    if (!item)
        return {};
    // Taken before the move, which leaves the unique_ptr empty.
    InventoryItem* made = item.get();
    owned_.push_back(std::move(item));
    return {&type, made};
}

} // namespace quillmere
