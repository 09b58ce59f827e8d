#pragma once

#include "engine/base/event.h"

namespace engine
{
class Component;
}

namespace verdel
{

class Block;
class Command;

// Lets other code observe blocks without holding them. Raised on the main thread, inside the code that
// raises them: a block-end handler runs before the block's completion action.
struct BlockSignals
{
    static engine::Event<Block&>& OnBlockStart();
    static engine::Event<Block&>& OnBlockEnd();
    // Block, command, the command's index, the number of commands in the block.
    static engine::Event<Block&, Command&, int, int>& OnCommandExecute();

    static void DoBlockStart(Block& block) { OnBlockStart().Raise(block); }
    static void DoBlockEnd(Block& block) { OnBlockEnd().Raise(block); }
    static void DoCommandExecute(Block& block, Command& command, int index, int count)
    {
        OnCommandExecute().Raise(block, command, index, count);
    }
};

// A menu dialog started (its first option was added) or ended (cleared after options were added).
struct MenuSignals
{
    static engine::Event<engine::Component&>& OnMenuStart();
    static engine::Event<engine::Component&>& OnMenuEnd();
    static void DoMenuStart(engine::Component& menuDialog) { OnMenuStart().Raise(menuDialog); }
    static void DoMenuEnd(engine::Component& menuDialog) { OnMenuEnd().Raise(menuDialog); }
};

} // namespace verdel
