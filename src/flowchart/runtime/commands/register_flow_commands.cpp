/*
 * Enters the flow commands, their conditions and the CallMode enum in the reflection registry
 * under names that start with "Verdel.". The names are strings apart from the C++ types: renaming
 * a class leaves its registered name unchanged, while editing a string changes the name under
 * which the type is known.
 */
#include "flowchart/runtime/commands/register_flow_commands.h"

#include "engine/reflect/registry.h"
#include "flowchart/runtime/commands/call.h"
#include "flowchart/runtime/commands/condition.h"
#include "flowchart/runtime/commands/simple_commands.h"

namespace verdel
{

void RegisterFlowCommands(engine::Registry& types)
{
    types.Enum<CallMode>("Verdel.CallMode", {{"Stop", CallMode::Stop},
                                             {"Continue", CallMode::Continue},
                                             {"WaitUntilFinished", CallMode::WaitUntilFinished},
                                             {"StopThenCall", CallMode::StopThenCall}});
    // Conditions get names of their own besides the commands, so they are known to the registry as
    // separate types.
    types.Register<Condition>("Verdel.Condition");
    types.Register<VariableCondition>("Verdel.VariableCondition");
    types.Register<If>("Verdel.If");
    types.Register<ElseIf>("Verdel.ElseIf");
    types.Register<Else>("Verdel.Else");
    types.Register<While>("Verdel.While");
    types.Register<End>("Verdel.End");
    types.Register<Break>("Verdel.Break");
    types.Register<Call>("Verdel.Call");
    types.Register<Jump>("Verdel.Jump");
    types.Register<Label>("Verdel.Label");
    types.Register<Wait>("Verdel.Wait");
    types.Register<Stop>("Verdel.Stop");
    types.Register<SetVariable>("Verdel.SetVariable");
}

} // namespace verdel
