#pragma once

namespace engine
{
class Registry;
}

namespace verdel
{

// The stock library beyond the flow commands: narrative, audio, variable, math, flow and priority-signal
// commands, the comment, and the text services' components. After RegisterFlowCommands.
void RegisterStockCommands(engine::Registry& types);

} // namespace verdel
