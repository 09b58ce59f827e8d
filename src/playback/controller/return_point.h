#pragma once

#include <string>

namespace verdel
{
class Block;
class Command;
class Flowchart;
} // namespace verdel

namespace quillmere
{

// The position a waiting say or menu registers while the reader reads or chooses; saves take it in place of
// the flowchart's last command. One per app: a playthrough clears it when it starts, a menu when it is
// answered, and the chunk switch when the next chunk starts.
class ReturnPoint
{
public:
    static int BlockId() { return blockId_; }
    static int CommandId() { return commandId_; }
    static bool IsSet() { return commandId_ != -1; }
    // The command must be running: its block is the first executing block of its flowchart that holds it.
    static void Register(const verdel::Command& command);
    static void Clear();

private:
    static inline int blockId_ = -1;
    static inline int commandId_ = -1;
};

// Flowchart lookups the story commands share.
struct FlowchartExtensions
{
    // The first command on the flowchart's object with the item id; none for none.
    static verdel::Command* GetCommandById(const verdel::Flowchart& flowchart, int itemId);
    // Adds a string variable of the key when the flowchart lacks one, then sets it.
    static void VariableSetter(verdel::Flowchart& flowchart, const std::string& key,
                               const std::string& value);
    static verdel::Block* GetBlockExecutingCommand(const verdel::Flowchart& flowchart,
                                                   const verdel::Command& command);
};

} // namespace quillmere
