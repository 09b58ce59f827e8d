/*
 * Enters the flowchart runtime's enums and classes in the reflection registry, each under a text
 * name that starts with "Verdel.". A single call covers the operators, the variables and their
 * data fields, the engine's world types, then commands, blocks and flowcharts, and ends with the
 * two groups of commands.
 */
#include "flowchart/runtime/register_runtime_types.h"

#include "engine/reflect/registry.h"
#include "engine/world/register_world_types.h"
#include "flowchart/runtime/block.h"
#include "flowchart/runtime/command.h"
#include "flowchart/runtime/commands/register_flow_commands.h"
#include "flowchart/runtime/commands/register_stock_commands.h"
#include "flowchart/runtime/data_fields.h"
#include "flowchart/runtime/flowchart.h"

namespace verdel
{

void RegisterRuntimeTypes(engine::Registry& types)
{
    // The table pairs all six values with their names. A value added to the enum needs a pair here
    // as well, or the registry will not know it.
    types.Enum<CompareOperator>("Verdel.CompareOperator",
                                {{"Equals", CompareOperator::Equals},
                                 {"NotEquals", CompareOperator::NotEquals},
                                 {"LessThan", CompareOperator::LessThan},
                                 {"GreaterThan", CompareOperator::GreaterThan},
                                 {"LessThanOrEquals", CompareOperator::LessThanOrEquals},
                                 {"GreaterThanOrEquals", CompareOperator::GreaterThanOrEquals}});
    // The names are plain strings, so renaming an enumerator in C++ does not change the registered
    // name.
    types.Enum<SetOperator>("Verdel.SetOperator", {{"Assign", SetOperator::Assign},
                                                   {"Negate", SetOperator::Negate},
                                                   {"Add", SetOperator::Add},
                                                   {"Subtract", SetOperator::Subtract},
                                                   {"Multiply", SetOperator::Multiply},
                                                   {"Divide", SetOperator::Divide}});
    types.Enum<VariableScope>("Verdel.VariableScope", {{"Private", VariableScope::Private},
                                                       {"Public", VariableScope::Public},
                                                       {"Global", VariableScope::Global}});
    types.Register<Variable>("Verdel.Variable");
    types.Register<BooleanVariable>("Verdel.BooleanVariable");
    types.Register<IntegerVariable>("Verdel.IntegerVariable");
    types.Register<FloatVariable>("Verdel.FloatVariable");
    types.Register<StringVariable>("Verdel.StringVariable");
    types.Register<BooleanData>("Verdel.BooleanData");
    types.Register<IntegerData>("Verdel.IntegerData");
    types.Register<FloatData>("Verdel.FloatData");
    types.Register<StringData>("Verdel.StringData");
    types.Register<StringDataMulti>("Verdel.StringDataMulti");
    // The world types are registered from here, so a caller of this function gets them as well.
    engine::RegisterWorldTypes(types);
    types.Register<Command>("Verdel.Command");
    types.Register<Block>("Verdel.Block");
    types.Register<Flowchart>("Verdel.Flowchart");
    // Both groups come after Command itself, which is already registered by this point.
    RegisterFlowCommands(types);
    RegisterStockCommands(types);
}

} // namespace verdel
