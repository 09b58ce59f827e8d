/*
 * Runs a block's commands in one routine, which starts a command and then waits frame by frame
 * until an index arrives through SetJumpToCommandIndex. While it waits the stored index is -1; an
 * index past the list ends the run. Stop stores such an index and returns the block to idle
 * itself, so the routine has to notice when its run was stopped or replaced. Numbers and indent
 * levels are set before the first command runs.
 */
#include "flowchart/runtime/block.h"

#include "engine/base/log.h"
#include "engine/base/port.h"
#include "engine/runtime/engine.h"
#include "flowchart/ports/background_blocks.h"
#include "flowchart/runtime/command.h"
#include "flowchart/runtime/flowchart.h"
#include "flowchart/runtime/signals.h"

#include <climits>

namespace verdel
{

Flowchart* Block::GetFlowchart() const
{
    return GetComponent<Flowchart>();
}

void Block::SetJumpToCommandIndex(int index)
{
    jumpToCommandIndex_ = index;
    // A command often finishes in a routine's timed wait, in a frame that is otherwise idle.
    if (auto* engine = engine::Engine::Instance())
        engine->RequestFrame();
}

void Block::StartExecution()
{
    StartRoutine(Execute(0, {}));
}

engine::Routine Block::Execute(int commandIndex, Action onComplete)
{
    if (executionState_ != ExecutionState::Idle)
    {
        engine::Log::Warning(blockName_ + " cannot be executed, it is already running.");
        co_return;
    }
    // Stored only after the check above, so a refused call leaves the running execution's action
    // in place; its own onComplete is dropped without being run.
    lastOnCompleteAction_ = std::move(onComplete);
    if (!executionInfoSet_)
        SetExecutionInfo();
    const int number = ++executionCount_;
    Flowchart* flowchart = GetFlowchart();
    executionState_ = ExecutionState::Executing;
    BlockSignals::DoBlockStart(*this);
    jumpToCommandIndex_ = commandIndex;
    int index = 0;
    // A routine whose execution was stopped and replaced by a newer one ends without touching the block.
    auto stale = [this, number] { return executionCount_ != number; };

    while (true)
    {
        if (jumpToCommandIndex_ >= 0)
        {
            index = jumpToCommandIndex_;
            jumpToCommandIndex_ = -1;
        }
        while (
            index >= 0 && index < int(commandList_.size()) &&
            (!commandList_[index] || !commandList_[index]->Enabled() || commandList_[index]->IsPassedOver()))
            index = commandList_[index] ? commandList_[index]->CommandIndex() + 1 : index + 1;
        if (index < 0 || index >= int(commandList_.size()))
        {
            // Stop has already gone through ReturnToIdle, so a run it ended finds the state Idle
            // here and must not raise the end signal a second time.
            if (executionState_ == ExecutionState::Executing && !stale())
                ReturnToIdle();
            co_return;
        }

        previousActiveCommandIndex_ = activeCommand_ ? activeCommand_->CommandIndex() : -1;
        Command& command = *commandList_[index];
        activeCommand_ = &command;
        command.SetExecuting(true);
        BlockSignals::DoCommandExecute(*this, command, index, int(commandList_.size()));
        command.Execute();
        // The command may itself have stopped this block and started it again; the newer routine
        // then owns the index and the active command.
        if (stale())
            co_return;
        auto* background = engine::Port<quillmere::BackgroundBlocks>::Get();
        if (flowchart && !(background && background->IsBackgroundBlock(*this)))
            flowchart->RegisterCommandRun(*this, command);

        while (jumpToCommandIndex_ == -1)
        {
            co_await engine::NextFrame{};
            if (stale())
                co_return;
        }
        command.SetExecuting(false);
    }
}

void Block::Stop()
{
    if (activeCommand_)
    {
        activeCommand_->SetExecuting(false);
        activeCommand_->OnStopExecuting();
    }
    // Past the end of the list, and set before ReturnToIdle: the completion action may start a new
    // run that stores its own index, which this value would otherwise overwrite and so end.
    jumpToCommandIndex_ = INT_MAX;
    ReturnToIdle();
}

void Block::ReturnToIdle()
{
    // Taken out first: the action may start a new run of this block, which brings its own.
    Action action = std::exchange(lastOnCompleteAction_, nullptr);
    // Reset before the signal and the action, since Execute refuses a block that is not Idle.
    executionState_ = ExecutionState::Idle;
    activeCommand_ = nullptr;
    BlockSignals::DoBlockEnd(*this);
    if (action)
        action();
}

// Execute calls this only when it has not run yet, so commands added later need another call.
void Block::SetExecutionInfo()
{
    int index = 0;
    for (Command* command : commandList_)
    {
        if (!command)
            continue;
        command->SetCommandIndex(index++);
        command->SetParentBlock(this);
    }
    UpdateIndentLevels();
    executionInfoSet_ = true;
}

// A closing command steps out before it takes its level, an opening one steps in after. Open,
// plain, close-and-open, plain, close gives 0, 1, 0, 1, 0; a surplus close stays at 0.
void Block::UpdateIndentLevels()
{
    int level = 0;
    for (Command* command : commandList_)
    {
        if (!command)
            continue;
        if (command->CloseBlock())
            level = level > 0 ? level - 1 : 0;
        command->SetIndentLevel(level);
        if (command->OpenBlock())
            ++level;
    }
}

Command* Block::GetPreviousActiveCommand() const
{
    if (previousActiveCommandIndex_ >= 0 && previousActiveCommandIndex_ < int(commandList_.size()))
        return commandList_[previousActiveCommandIndex_];
    return nullptr;
}

int Block::GetPreviousActiveCommandIndent() const
{
    Command* previous = GetPreviousActiveCommand();
    return previous ? previous->IndentLevel() : -1;
}

void Block::Describe(engine::Type<Block>& type)
{
    type.Member("itemId", &Block::itemId_)
        .Member("blockName", &Block::blockName_)
        .Member("description", &Block::description_)
        .Member("commandList", &Block::commandList_);
}

} // namespace verdel
