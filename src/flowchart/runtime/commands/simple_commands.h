#pragma once

#include "flowchart/runtime/command.h"
#include "flowchart/runtime/data_fields.h"

namespace verdel
{

// Goes on just after the first label of its block whose key equals the target exactly.
class Jump : public Command
{
public:
    void OnEnter() override;
    StringData _targetLabel;
    static void Describe(engine::Type<Jump>& type);
};

// A place to jump to; the block passes over it.
class Label : public Command
{
public:
    void OnEnter() override { Continue(); }
    bool IsPassedOver() const override { return true; }
    std::string key;
    static void Describe(engine::Type<Label>& type);
};

// Waits seconds of game time, then goes on. Stopping its block ends the wait, so that a block started
// again is held for the whole time once more.
class Wait : public Command
{
public:
    void OnEnter() override;
    void OnStopExecuting() override;
    FloatData _duration{1.0f};
    static void Describe(engine::Type<Wait>& type);

private:
    engine::Routine ContinueAfter(double seconds);
    engine::RoutineHandle timer_;
};

class Stop : public Command
{
public:
    void OnEnter() override { StopParentBlock(); }
    static void Describe(engine::Type<Stop>& type);
};

class SetVariable : public Command
{
public:
    void OnEnter() override;

    Variable* variable = nullptr;
    SetOperator setOperator = SetOperator::Assign;
    BooleanData booleanData;
    IntegerData integerData;
    FloatData floatData;
    StringDataMulti stringData;

    static void Describe(engine::Type<SetVariable>& type);
};

} // namespace verdel
