#pragma once

namespace engine
{
class Registry;
}

namespace verdel
{

// The flow commands (branches, loops, calls, jumps, waits, assignment). Add a command here with one line.
void RegisterFlowCommands(engine::Registry& types);

} // namespace verdel
