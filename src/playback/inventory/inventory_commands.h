#pragma once

#include "engine/base/event.h"
#include "flowchart/runtime/command.h"
#include "flowchart/runtime/commands/condition.h"

#include <string>
#include <vector>

namespace engine
{
class Registry;
}

namespace verdel
{
class Block;
}

namespace quillmere
{

class InventoryItem;
class VeskCharacter;

class PickUpItemCommand : public verdel::Command
{
public:
    void OnEnter() override;
    static void Describe(engine::Type<PickUpItemCommand>& type);
    InventoryItem* item = nullptr;
};

class DropItemCommand : public verdel::Command
{
public:
    void OnEnter() override;
    static void Describe(engine::Type<DropItemCommand>& type);
    InventoryItem* item = nullptr;
};

class HasItemCommand : public verdel::Condition
{
public:
    bool EvaluateCondition() override;
    bool HasNeededProperties() const override { return item != nullptr; }
    static void Describe(engine::Type<HasItemCommand>& type);
    InventoryItem* item = nullptr;
};

// Waits until the reader uses the target item from the inventory; any other item makes the reader's own
// character say that it is the wrong one, and the reader may open the inventory again.
class ShowInventoryCommand : public verdel::Command
{
public:
    void OnEnter() override;
    static void Describe(engine::Type<ShowInventoryCommand>& type);
    // The reader's own character: the last whose name text holds "player_name" and whose entity tag holds
    // "MalePlayername" exactly when the reader chose "male"; none when the scene has no such character.
    static VeskCharacter* FindReaderCharacter(const std::string& gender);
    // The line for a wrong item, with the two items' tags in item markup.
    static std::string WrongItemLine(const std::string& chosen, const std::string& target);

    InventoryItem* targetItem = nullptr;

private:
    void OnItemSelected(InventoryItem* selected);

    VeskCharacter* character_ = nullptr;
    engine::Subscription selected_;
};

// Lets the reader choose one of the given items (held or not) and runs the block of the same index.
class ItemChoiceCommand : public verdel::Command
{
public:
    void OnEnter() override;
    static void Describe(engine::Type<ItemChoiceCommand>& type);

    std::vector<InventoryItem*> items;
    std::vector<verdel::Block*> itemTargets;

private:
    engine::Subscription selected_;
};

void RegisterInventoryTypes(engine::Registry& types);

} // namespace quillmere
