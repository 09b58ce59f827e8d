#pragma once

#include "flowchart/runtime/command.h"
#include "flowchart/runtime/data_fields.h"

namespace verdel
{

// Base of the branching commands: opens a nesting level; when its test fails, execution goes on at the next
// ElseIf, Else or End of its level. Subclasses supply only the test.
class Condition : public Command
{
public:
    void OnEnter() override;
    bool OpenBlock() const override { return true; }

    virtual void EvaluateAndContinue();
    virtual void OnTrue();
    virtual void OnFalse();
    virtual bool EvaluateCondition() = 0;
    virtual bool HasNeededProperties() const = 0;
    virtual bool IsElseIf() const { return false; }

    static void Describe(engine::Type<Condition>& type);
};

// Tests a variable against a data field of its kind.
class VariableCondition : public Condition
{
public:
    bool EvaluateCondition() override;
    bool HasNeededProperties() const override { return variable != nullptr; }

    CompareOperator compareOperator = CompareOperator::Equals;
    Variable* variable = nullptr;
    BooleanData booleanData;
    IntegerData integerData;
    FloatData floatData;
    StringDataMulti stringData;

    static void Describe(engine::Type<VariableCondition>& type);
};

class If : public VariableCondition
{
public:
    static void Describe(engine::Type<If>& type);
};

class ElseIf : public VariableCondition
{
public:
    bool OpenBlock() const override { return true; }
    bool CloseBlock() const override { return true; }
    bool IsElseIf() const override { return true; }
    static void Describe(engine::Type<ElseIf>& type);
};

class Else : public Command
{
public:
    void OnEnter() override;
    bool OpenBlock() const override { return true; }
    bool CloseBlock() const override { return true; }
    static void Describe(engine::Type<Else>& type);
};

// Repeats its level while the test holds (a While with no variable loops for ever).
class While : public If
{
public:
    void OnEnter() override;
    static void Describe(engine::Type<While>& type);
};

// Closes a level; loops back when a While opened it.
class End : public Command
{
public:
    void OnEnter() override;
    bool CloseBlock() const override { return true; }

    // Set by the matching While; kept for stored files, the loop itself follows the While.
    bool Loop = false;

    static void Describe(engine::Type<End>& type);
};

// Leaves the nearest While that encloses it.
class Break : public Command
{
public:
    void OnEnter() override;
    static void Describe(engine::Type<Break>& type);
};

// Index helpers of the flow commands, over a block's command list.
namespace flow
{
// The first End after `from` with this indent level, or -1.
int FindEnd(const Block& block, int from, int indent);
// The command at a list index, or none.
Command* At(const Block& block, int index);
} // namespace flow

} // namespace verdel
