/*
 * Runs the command that hands control to a target block. Entering it first settles the cases where
 * no second block starts, then works out the start index, then launches the target. The launch
 * goes through this command's own routine for a block of the same flowchart, or through the other
 * flowchart's ExecuteBlock.
 */
#include "flowchart/runtime/commands/call.h"

#include "engine/base/log.h"
#include "flowchart/runtime/block.h"
#include "flowchart/runtime/flowchart.h"

namespace verdel
{

void Call::OnEnter()
{
    Block* caller = ParentBlock();
    if (targetBlock)
    {
        if (targetBlock == caller)
        {
            // A block that calls itself restarts from its first command; the mode, label and start
            // index play no part here.
            Continue(0);
            return;
        }
        if (targetBlock->IsExecuting())
        {
            engine::Log::Warning(targetBlock->BlockName() +
                                 " cannot be called/executed, it is already running.");
            Continue();
            return;
        }
        // A label that is found beats the index: with startIndex 2, a label at 5 starts at 5,
        // while an unknown label (-1) leaves 2.
        int index = startIndex;
        if (const std::string label = startLabel.Value(); !label.empty())
            if (const int found = targetBlock->GetLabelIndex(label); found >= 0)
                index = found;
        Block::Action onComplete;
        if (callMode == CallMode::WaitUntilFinished)
        {
            // The target may finish after this command is gone, so the callback holds a handle and
            // tests it.
            engine::Handle<Call> self(this);
            onComplete = [self]
            {
                if (self)
                    self->Continue();
            };
        }
        if (!targetFlowchart || targetFlowchart == GetFlowchart())
        {
            if (callMode == CallMode::StopThenCall)
                StopParentBlock();
            StartRoutine(targetBlock->Execute(index, std::move(onComplete)));
        }
        else
        {
            if (callMode == CallMode::StopThenCall)
                StopParentBlock();
            targetFlowchart->ExecuteBlock(targetBlock, index, std::move(onComplete));
        }
    }
    if (callMode == CallMode::Stop)
        StopParentBlock();
    else if (callMode == CallMode::Continue)
        Continue();
}

void Call::Describe(engine::Type<Call>& type)
{
    type.Base<Command>()
        .Info("Flow", "Call")
        .Member("targetFlowchart", &Call::targetFlowchart)
        .Member("targetBlock", &Call::targetBlock)
        .Member("startLabel", &Call::startLabel)
        .Member("startIndex", &Call::startIndex)
        .Member("callMode", &Call::callMode);
}

} // namespace verdel
