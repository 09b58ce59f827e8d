/*
 * Steers a block through If, ElseIf, Else, While, End and Break by jumping between indexes of its
 * flat command list. Nesting is not stored as a tree: an opener and its End share an indent level,
 * and the commands between them lie deeper. Each command finds its partner by scanning the list
 * for that level when it runs. The indent levels must therefore match the intended structure, or
 * jumps land elsewhere.
 */
#include "flowchart/runtime/commands/condition.h"

#include "flowchart/runtime/block.h"

namespace verdel
{

namespace flow
{
// Out-of-range indexes give null, so the -1 of a failed FindEnd can be passed in directly.
Command* At(const Block& block, int index)
{
    const auto& list = block.CommandList();
    return index >= 0 && index < int(list.size()) ? list[index] : nullptr;
}

// Ends of nested levels carry a deeper indent and are passed over. With If at 1 and its End at 5,
// both on level 1, an inner End at 3 on level 2 is ignored.
int FindEnd(const Block& block, int from, int indent)
{
    const auto& list = block.CommandList();
    for (int i = from + 1; i < int(list.size()); ++i)
        if (auto* end = dynamic_cast<End*>(list[i]); end && end->IndentLevel() == indent)
            return i;
    return -1;
}
} // namespace flow

namespace
{
// Goes on just after the End of this command's level; stops the block when there is none, or when this
// command is the last.
void ContinueAfterEnd(Command& command)
{
    Block& block = *command.ParentBlock();
    const int last = int(block.CommandList().size()) - 1;
    const int end = command.CommandIndex() >= last
                        ? -1
                        : flow::FindEnd(block, command.CommandIndex(), command.IndentLevel());
    if (end < 0)
        command.StopParentBlock();
    else
        command.Continue(end + 1);
}
} // namespace

void Condition::OnEnter()
{
    Block* block = ParentBlock();
    if (!block)
        return;
    if (!HasNeededProperties())
    {
        Continue();
        return;
    }
    if (!IsElseIf())
    {
        EvaluateAndContinue();
        return;
    }
    // An ElseIf is tested only when the previous active command is a condition of the same level,
    // meaning that condition failed and jumped here. Arriving from the end of a branch that ran
    // leads past the End instead, so that at most one branch runs.
    Command* previous = block->GetPreviousActiveCommand();
    if (previous && previous->IndentLevel() == IndentLevel() && dynamic_cast<Condition*>(previous))
        EvaluateAndContinue();
    else
        ContinueAfterEnd(*this);
}

void Condition::EvaluateAndContinue()
{
    if (EvaluateCondition())
        OnTrue();
    else
        OnFalse();
}

void Condition::OnTrue()
{
    Continue();
}

// Looks for the next branch of the same level. In the list If 0, Say 1, ElseIf 2, Say 3, Else 4,
// Say 5, End 6, a failed If goes to 2, and a failed ElseIf goes to 5.
void Condition::OnFalse()
{
    Block& block = *ParentBlock();
    const auto& list = block.CommandList();
    if (CommandIndex() >= int(list.size()))
    {
        StopParentBlock();
        return;
    }
    for (int i = CommandIndex() + 1; i < int(list.size()); ++i)
    {
        Command* next = list[i];
        // Deeper commands belong to a branch body, and disabled or passed-over ones cannot take
        // control, so the search skips them.
        if (!next || !next->Enabled() || next->IsPassedOver() || next->IndentLevel() != IndentLevel())
            continue;
        // Goes on behind the Else rather than at it, because entering an Else skips its body. When
        // nothing follows, the block stops.
        if (dynamic_cast<Else*>(next) || dynamic_cast<End*>(next))
        {
            if (i == int(list.size()) - 1)
                StopParentBlock();
            else
                Continue(next->CommandIndex() + 1);
            return;
        }
        if (auto* condition = dynamic_cast<Condition*>(next); condition && condition->IsElseIf())
        {
            // The ElseIf itself is entered, so that it runs its own test.
            Continue(condition->CommandIndex());
            return;
        }
    }
    StopParentBlock();
}

// The variable's kind selects the data field it is compared with. No variable, or one of another
// kind, counts as false.
bool VariableCondition::EvaluateCondition()
{
    if (!variable)
        return false;
    if (auto* b = dynamic_cast<BooleanVariable*>(variable))
        return b->Evaluate(compareOperator, booleanData.Value());
    if (auto* i = dynamic_cast<IntegerVariable*>(variable))
        return i->Evaluate(compareOperator, integerData.Value());
    if (auto* f = dynamic_cast<FloatVariable*>(variable))
        return f->Evaluate(compareOperator, floatData.Value());
    if (auto* s = dynamic_cast<StringVariable*>(variable))
        return s->Evaluate(compareOperator, stringData.Value());
    return false;
}

// A failed condition jumps past the Else, so running into it means the branch above has finished
// and the Else body must be skipped.
void Else::OnEnter()
{
    if (ParentBlock())
        ContinueAfterEnd(*this);
}

// Replaces the base logic: a failed test goes straight behind the End, with no search for an
// ElseIf or Else.
void While::OnEnter()
{
    Block* block = ParentBlock();
    if (!block)
        return;
    const bool holds = variable ? EvaluateCondition() : true;
    const int end = flow::FindEnd(*block, CommandIndex(), IndentLevel());
    if (holds)
    {
        if (auto* closing = dynamic_cast<End*>(flow::At(*block, end)))
            closing->Loop = true;
        Continue();
    }
    else if (end >= 0)
        Continue(end + 1);
    else
        StopParentBlock();
}

void End::OnEnter()
{
    Block* block = ParentBlock();
    if (!block)
        return;
    // The command that opened this level decides: an End loops back to its While, whether or not Loop was
    // restored with a saved position.
    for (int i = CommandIndex() - 1; i >= 0; --i)
    {
        Command* opener = flow::At(*block, i);
        if (!opener || opener->IndentLevel() != IndentLevel())
            continue;
        if (dynamic_cast<While*>(opener))
        {
            Continue(opener->CommandIndex());
            return;
        }
        break;
    }
    Continue();
}

// Scans backwards for a While whose End lies behind this command; a loop already closed is
// ignored. With While 0 to End 9, an inner While 2 to End 4, and Break at 6, the inner loop is
// rejected and execution goes on at 10. Outside a loop it does nothing.
void Break::OnEnter()
{
    Block* block = ParentBlock();
    if (!block)
        return;
    for (int i = CommandIndex() - 1; i >= 0; --i)
    {
        auto* loop = dynamic_cast<While*>(flow::At(*block, i));
        if (!loop)
            continue;
        const int end = flow::FindEnd(*block, i, loop->IndentLevel());
        if (end > CommandIndex())
        {
            Continue(end + 1);
            return;
        }
    }
    Continue();
}

void Condition::Describe(engine::Type<Condition>& type)
{
    type.Base<Command>();
}

void VariableCondition::Describe(engine::Type<VariableCondition>& type)
{
    type.Base<Condition>()
        .Member("compareOperator", &VariableCondition::compareOperator)
        .Member("variable", &VariableCondition::variable)
        .Member("booleanData", &VariableCondition::booleanData)
        .Member("integerData", &VariableCondition::integerData)
        .Member("floatData", &VariableCondition::floatData)
        .Member("stringData", &VariableCondition::stringData);
}

void If::Describe(engine::Type<If>& type)
{
    type.Base<VariableCondition>().Info("Flow", "If");
}
void ElseIf::Describe(engine::Type<ElseIf>& type)
{
    type.Base<VariableCondition>().Info("Flow", "Else If");
}
void Else::Describe(engine::Type<Else>& type)
{
    type.Base<Command>().Info("Flow", "Else");
}
void While::Describe(engine::Type<While>& type)
{
    // The test's fields are registered once, on VariableCondition, and reach While through the
    // chain of bases.
    type.Base<If>().Info("Flow", "While");
}
void End::Describe(engine::Type<End>& type)
{
    type.Base<Command>().Info("Flow", "End").Member("Loop", &End::Loop);
}
void Break::Describe(engine::Type<Break>& type)
{
    type.Base<Command>().Info("Flow", "Break");
}

} // namespace verdel
