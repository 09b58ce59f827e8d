/*
 * Runs the commands that steer a block from inside: jumping to a label, waiting for a time and
 * changing a variable. Each OnEnter hands control on through Continue, which Jump may give an
 * index and Wait calls only from its routine, once the time has passed. The block's own label
 * search sits here too, beside the jump that makes a search of its own.
 */
#include "flowchart/runtime/commands/simple_commands.h"

#include "engine/base/log.h"
#include "flowchart/runtime/block.h"
#include "flowchart/runtime/text_rules.h"

namespace verdel
{

void Jump::OnEnter()
{
    const std::string target = _targetLabel.Value();
    if (target.empty())
    {
        Continue();
        return;
    }
    if (Block* block = ParentBlock())
        for (Command* command : block->CommandList())
            if (auto* label = dynamic_cast<Label*>(command); label && label->key == target)
            {
                Continue(label->CommandIndex() + 1);
                return;
            }
    engine::Log::Warning("Label not found: " + target);
    Continue();
}

// Compares keys without regard to case, while Jump::OnEnter wants an exact match: "Start" is found
// here by "start", but not by a jump. The first match wins, and -1 means an empty key or no such
// label.
int Block::GetLabelIndex(const std::string& key) const
{
    if (key.empty())
        return -1;
    for (int i = 0; i < int(commandList_.size()); ++i)
        if (auto* label = dynamic_cast<Label*>(commandList_[i]); label && EqualsIgnoringCase(label->key, key))
            return i;
    return -1;
}

void Wait::OnEnter()
{
    // Ends a wait left from an earlier entry, so that it cannot call Continue as well.
    timer_.Stop();
    timer_ = StartRoutine(ContinueAfter(_duration.Value()));
}

void Wait::OnStopExecuting()
{
    timer_.Stop();
}

engine::Routine Wait::ContinueAfter(double seconds)
{
    co_await engine::WaitSeconds{seconds};
    Continue();
}

void SetVariable::OnEnter()
{
    // The variable's runtime type picks which data field is read. A null variable fits no branch,
    // and the command simply goes on.
    if (auto* b = dynamic_cast<BooleanVariable*>(variable))
        b->Apply(setOperator, booleanData.Value());
    else if (auto* i = dynamic_cast<IntegerVariable*>(variable))
        i->Apply(setOperator, integerData.Value());
    else if (auto* f = dynamic_cast<FloatVariable*>(variable))
        f->Apply(setOperator, floatData.Value());
    else if (auto* s = dynamic_cast<StringVariable*>(variable))
        s->Apply(setOperator, stringData.Value());
    Continue();
}

void Jump::Describe(engine::Type<Jump>& type)
{
    type.Base<Command>().Info("Flow", "Jump").Member("_targetLabel", &Jump::_targetLabel);
}
void Label::Describe(engine::Type<Label>& type)
{
    type.Base<Command>().Info("Flow", "Label").Member("key", &Label::key);
}
void Wait::Describe(engine::Type<Wait>& type)
{
    type.Base<Command>().Info("Flow", "Wait").Member("_duration", &Wait::_duration);
}
void Stop::Describe(engine::Type<Stop>& type)
{
    type.Base<Command>().Info("Flow", "Stop");
}
void SetVariable::Describe(engine::Type<SetVariable>& type)
{
    type.Base<Command>()
        .Info("Variable", "Set Variable")
        .Member("variable", &SetVariable::variable)
        .Member("setOperator", &SetVariable::setOperator)
        .Member("booleanData", &SetVariable::booleanData)
        .Member("integerData", &SetVariable::integerData)
        .Member("floatData", &SetVariable::floatData)
        .Member("stringData", &SetVariable::stringData);
}

} // namespace verdel
