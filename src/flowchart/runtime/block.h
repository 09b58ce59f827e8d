#pragma once

#include "engine/reflect/type.h"
#include "engine/scene/component.h"

#include <functional>
#include <string>
#include <vector>

namespace verdel
{

class Command;
class Flowchart;

enum class ExecutionState
{
    Idle = 0,
    Executing = 1
};

struct NodeRect
{
    float x = 0, y = 0, width = 0, height = 0;
};

// A named list of commands on its flowchart's object, run one after the other by Execute's routine.
// Starting it runs it at once up to its first waiting command; commands that continue inside OnEnter run
// back to back in the same frame. Each return to idle (the end of the list, or Stop) raises the block-end
// signal and runs the completion action once.
class Block : public engine::Component
{
public:
    using Action = std::function<void()>;

    void Awake() override { SetExecutionInfo(); }

    int ItemId() const { return itemId_; }
    void SetItemId(int id) { itemId_ = id; }
    const std::string& BlockName() const { return blockName_; }
    void SetBlockName(std::string name) { blockName_ = std::move(name); }
    const std::string& Description() const { return description_; }
    ExecutionState State() const { return executionState_; }
    bool IsExecuting() const { return executionState_ == ExecutionState::Executing; }
    int GetExecutionCount() const { return executionCount_; }
    Command* ActiveCommand() const { return activeCommand_; }
    std::vector<Command*>& CommandList() { return commandList_; }
    const std::vector<Command*>& CommandList() const { return commandList_; }
    // The running command is done; the block moves on to `index` in the next frame.
    void SetJumpToCommandIndex(int index);
    NodeRect& Rect() { return nodeRect_; }
    Flowchart* GetFlowchart() const;

    // The execution routine: starts at `commandIndex`, with `onComplete` run at the return to idle.
    engine::Routine Execute(int commandIndex, Action onComplete);
    void StartExecution();
    // Returns to idle at once, so that other code sees the block idle in this frame; the routine ends when
    // it next looks.
    void Stop();
    // Replaces the completion action; an execution that starts afterwards brings its own.
    void SetOnCompleteAction(Action action) { lastOnCompleteAction_ = std::move(action); }

    // Numbers the commands, points them at this block and sets their indent levels.
    void SetExecutionInfo();
    void UpdateIndentLevels();
    // The list index of the first label whose key equals `key` ignoring case; -1 for none or an empty key.
    int GetLabelIndex(const std::string& key) const;
    // The command that was active before the current one, and its indent level (none and -1).
    Command* GetPreviousActiveCommand() const;
    int GetPreviousActiveCommandIndent() const;

    static void Describe(engine::Type<Block>& type);

private:
    void ReturnToIdle();

    int itemId_ = -1;
    std::string blockName_ = "New Block";
    std::string description_;
    std::vector<Command*> commandList_;
    ExecutionState executionState_ = ExecutionState::Idle;
    Command* activeCommand_ = nullptr;
    Action lastOnCompleteAction_;
    int previousActiveCommandIndex_ = -1;
    int jumpToCommandIndex_ = -1;
    int executionCount_ = 0;
    bool executionInfoSet_ = false;
    NodeRect nodeRect_;
};

} // namespace verdel
