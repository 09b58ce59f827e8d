#pragma once

namespace engine
{
class Registry;
}

namespace verdel
{

// The runtime's classes that files reach: commands' base, blocks, flowcharts, variables, data fields and
// operators, and the flow commands.
void RegisterRuntimeTypes(engine::Registry& types);

} // namespace verdel
