#pragma once

#include "engine/reflect/type.h"
#include "engine/scene/component.h"

#include <string>

namespace verdel
{

class Block;
class Flowchart;

// Base of every story command. A command does its work in OnEnter and hands control back to its block with
// Continue (at the next command or a chosen one) or StopParentBlock; until then its block waits.
class Command : public engine::Component
{
public:
    int ItemId() const { return itemId_; }
    void SetItemId(int id) { itemId_ = id; }
    const std::string& ErrorMessage() const { return errorMessage_; }
    int IndentLevel() const { return indentLevel_; }
    void SetIndentLevel(int level) { indentLevel_ = level; }
    int CommandIndex() const { return commandIndex_; }
    void SetCommandIndex(int index) { commandIndex_ = index; }
    bool IsExecuting() const { return isExecuting_; }
    void SetExecuting(bool executing) { isExecuting_ = executing; }
    Block* ParentBlock() const { return parentBlock_; }
    void SetParentBlock(Block* block) { parentBlock_ = block; }

    // The flowchart of this object, else of its parent object.
    Flowchart* GetFlowchart() const;

    void Execute() { OnEnter(); }
    // Moves the episode progress bar and goes on at the next command; nothing in fatal connectivity mode or
    // while the command is not executing.
    virtual void Continue();
    // Runs OnExit, then has the block go on at `nextCommandIndex`.
    virtual void Continue(int nextCommandIndex);
    virtual void StopParentBlock();

    virtual void OnEnter() {}
    virtual void OnExit() {}
    virtual void OnStopExecuting() {}
    virtual void OnReset() {}
    virtual void OnCommandAdded(Block&) {}
    virtual void OnCommandRemoved(Block&) {}
    // Whether the command opens or closes a nesting level (the flow commands).
    virtual bool OpenBlock() const { return false; }
    virtual bool CloseBlock() const { return false; }
    // Commands that a block passes over without running them (labels, comments).
    virtual bool IsPassedOver() const { return false; }
    virtual std::string GetFlowchartLocalizationId() const;

    static void Describe(engine::Type<Command>& type);

protected:
    int itemId_ = -1;
    int indentLevel_ = 0;
    std::string errorMessage_;

private:
    int commandIndex_ = 0;
    bool isExecuting_ = false;
    Block* parentBlock_ = nullptr;
};

} // namespace verdel
