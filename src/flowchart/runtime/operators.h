/*
 * Defines the choices for comparing and setting variables and for their scope. Each value is
 * numbered explicitly, and RegisterRuntimeTypes gives each a text name.
 */
#pragma once

#include <string_view>

namespace verdel
{

enum class CompareOperator
{
    Equals = 0,
    NotEquals = 1,
    LessThan = 2,
    GreaterThan = 3,
    LessThanOrEquals = 4,
    GreaterThanOrEquals = 5
};

enum class SetOperator
{
    Assign = 0,
    Negate = 1,
    Add = 2,
    Subtract = 3,
    Multiply = 4,
    Divide = 5
};

enum class VariableScope
{
    Private = 0,
    Public = 1,
    Global = 2
};

std::string_view NameOf(CompareOperator op);
std::string_view NameOf(SetOperator op);

} // namespace verdel
