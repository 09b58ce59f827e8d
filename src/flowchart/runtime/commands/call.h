#pragma once

#include "flowchart/runtime/command.h"
#include "flowchart/runtime/data_fields.h"

namespace verdel
{

class Block;
class Flowchart;

enum class CallMode
{
    Stop = 0,
    Continue = 1,
    WaitUntilFinished = 2,
    StopThenCall = 3
};

// Starts another block (of this or another flowchart), at a start index or label; the mode says what the
// calling block does meanwhile.
class Call : public Command
{
public:
    void OnEnter() override;

    Flowchart* targetFlowchart = nullptr;
    Block* targetBlock = nullptr;
    StringData startLabel;
    int startIndex = 0;
    CallMode callMode = CallMode::Stop;

    static void Describe(engine::Type<Call>& type);
};

} // namespace verdel
