#pragma once

#include "engine/scene/component.h"
#include "flowchart/ports/inventory_items.h"
#include "playback/peers/inventory.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace verdel
{
class Flowchart;
}

namespace quillmere
{

class InventoryItem;

// The items the reader holds, in the order picked up, kept in the story variable "_inventory" (a JSON array
// of raw entity tags, null for an entry whose item no chunk defines) so that they travel with saved progress.
// It knows every item the episode's chunks define. Connects itself as engine::Port<Inventory> and
// engine::Port<InventoryItems> while enabled.
class InventoryManager : public engine::Component, public Inventory, public InventoryItems
{
public:
    static constexpr const char* InventoryVariableName = "_inventory";
    static constexpr const char* GenderVariableName = "gender";
    static constexpr const char* GenderFemale = "female";

    // The enabled manager; one is made in the open scene when there is none.
    static InventoryManager& Instance();

    void Init(verdel::Flowchart& flowchart) override;
    void LoadState(verdel::Flowchart& flowchart);
    void SaveState(verdel::Flowchart& flowchart);

    void RegisterItems(const std::vector<InventoryItem*>& items);
    InventoryItem* TryGetItem(const std::string& tag);
    // The registered item, else none with an error line.
    InventoryItem* GetItemByTag(const std::string& tag);
    void AddItem(InventoryItem* item, verdel::Flowchart& flowchart);
    void RemoveItem(InventoryItem* item, verdel::Flowchart& flowchart);
    bool HasItem(InventoryItem* item);
    void LocalizeItem(const std::string& id, const std::string& text) override;

    // Entries may be none: a saved tag that no chunk defines.
    const std::vector<InventoryItem*>& Items() const { return inventory_; }
    const std::string& Gender() const { return gender_; }
    void SetGender(const std::string& gender) override { gender_ = gender; }

    // InventoryItems: how the entity reader names items.
    const engine::TypeInfo* ItemType() const override;
    engine::ObjectRef TryGetItemByTag(std::string_view rawEntityTag) override;
    engine::ObjectRef NewItem(const engine::TypeInfo& type) override;

    void OnEnable() override;
    void OnDisable() override;

private:
    // Items that were read since the last look-up (made here for command members, or entities of the
    // playthrough's chunks) join the registry before any look-up.
    void RegisterReadItems();

    std::vector<InventoryItem*> inventory_;
    std::string gender_ = GenderFemale;
    std::map<std::string, InventoryItem*, std::less<>> itemsByTag_;
    std::vector<std::unique_ptr<InventoryItem>> owned_;
    std::vector<const InventoryItem*> known_;
};

} // namespace quillmere
