/*
 * Remembers which command of which block the reader is waiting at, as a pair of ids shared by the
 * whole app, and provides lookups on a flowchart. Register finds the block through
 * GetBlockExecutingCommand, so it has to be called while the command's block is executing.
 */
#include "playback/controller/return_point.h"

#include "core/logging/smart_debug.h"
#include "flowchart/runtime/block.h"
#include "flowchart/runtime/command.h"
#include "flowchart/runtime/flowchart.h"
#include "playback/controller/story_variables.h"

#include <algorithm>

namespace quillmere
{

void ReturnPoint::Register(const verdel::Command& command)
{
    const verdel::Flowchart* flowchart = command.GetFlowchart();
    const verdel::Block* block =
        flowchart ? FlowchartExtensions::GetBlockExecutingCommand(*flowchart, command) : nullptr;
    if (!block)
    {
        SmartDebug::LogError("[FlowchartExtensions.RegisterReturnCommand] The command is not running.");
        // Leaving here keeps the return point that was registered before, if there was one.
        return;
    }
    blockId_ = block->ItemId();
    SmartDebug::Log("Registering return command: " + std::to_string(blockId_) + ":" +
                    std::to_string(command.ItemId()));
    commandId_ = command.ItemId();
}

void ReturnPoint::Clear()
{
    // IsSet tests only the command id; the block id is reset with it so that the pair never mixes
    // two positions.
    blockId_ = -1;
    commandId_ = -1;
}

verdel::Command* FlowchartExtensions::GetCommandById(const verdel::Flowchart& flowchart, int itemId)
{
    // Looks at the commands attached to the flowchart's object, whether or not a block lists them.
    for (verdel::Command* command : flowchart.Owner().GetComponents<verdel::Command>())
        if (command->ItemId() == itemId)
            return command;
    return nullptr;
}

void FlowchartExtensions::VariableSetter(verdel::Flowchart& flowchart, const std::string& key,
                                         const std::string& value)
{
    StoryVariables::Set<std::string>(flowchart, key, value);
}

verdel::Block* FlowchartExtensions::GetBlockExecutingCommand(const verdel::Flowchart& flowchart,
                                                             const verdel::Command& command)
{
    for (verdel::Block* block : flowchart.GetExecutingBlocks())
    {
        // Compares addresses and not item ids, so a different command with an equal id does not
        // match.
        const auto& list = block->CommandList();
        if (std::find(list.begin(), list.end(), &command) != list.end())
            return block;
    }
    return nullptr;
}

} // namespace quillmere
