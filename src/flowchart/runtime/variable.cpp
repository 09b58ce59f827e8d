/*
 * Implements comparing, changing, printing and reflecting the basic variable kinds. Evaluate and
 * Apply go through Value and SetValue, so for a global variable they work on its twin rather than
 * on the local field. Operators a kind does not support are logged; the comparison then answers
 * false and the value stays as it was.
 */
#include "flowchart/runtime/variable.h"

#include "engine/base/log.h"

#include <charconv>

namespace verdel
{
namespace
{
// Serves the number kinds. There is no default case, so only a value outside the enumerators falls
// through to the log. With a NaN on either side, NotEquals alone is true.
template <class T>
bool Ordered(CompareOperator op, const T& left, const T& right)
{
    switch (op)
    {
    case CompareOperator::Equals:
        return left == right;
    case CompareOperator::NotEquals:
        return left != right;
    case CompareOperator::LessThan:
        return left < right;
    case CompareOperator::GreaterThan:
        return left > right;
    case CompareOperator::LessThanOrEquals:
        return left <= right;
    case CompareOperator::GreaterThanOrEquals:
        return left >= right;
    }
    LogInvalid(op);
    return false;
}

// Serves the kinds without a meaningful order here, booleans and strings: LessThan, for one, is
// logged and answers false.
template <class T>
bool EqualityOnly(CompareOperator op, const T& left, const T& right)
{
    if (op == CompareOperator::Equals)
        return left == right;
    if (op == CompareOperator::NotEquals)
        return left != right;
    LogInvalid(op);
    return false;
}

// Two's-complement wrapping, with no undefined behaviour on overflow.
std::int32_t Wrap(std::uint32_t bits)
{
    return static_cast<std::int32_t>(bits);
}
} // namespace

std::string_view NameOf(CompareOperator op)
{
    switch (op)
    {
    case CompareOperator::Equals:
        return "Equals";
    case CompareOperator::NotEquals:
        return "NotEquals";
    case CompareOperator::LessThan:
        return "LessThan";
    case CompareOperator::GreaterThan:
        return "GreaterThan";
    case CompareOperator::LessThanOrEquals:
        return "LessThanOrEquals";
    case CompareOperator::GreaterThanOrEquals:
        return "GreaterThanOrEquals";
    }
    // Reached only by a value outside the enumerators, so LogInvalid still has a name to print.
    return "Unknown";
}

std::string_view NameOf(SetOperator op)
{
    switch (op)
    {
    case SetOperator::Assign:
        return "Assign";
    case SetOperator::Negate:
        return "Negate";
    case SetOperator::Add:
        return "Add";
    case SetOperator::Subtract:
        return "Subtract";
    case SetOperator::Multiply:
        return "Multiply";
    case SetOperator::Divide:
        return "Divide";
    }
    return "Unknown";
}

void LogInvalid(CompareOperator op)
{
    engine::Log::Error("The " + std::string(NameOf(op)) + " comparison operator is not valid.");
}

void LogInvalid(SetOperator op)
{
    engine::Log::Error("The " + std::string(NameOf(op)) + " set operator is not valid.");
}

bool BooleanVariable::Evaluate(CompareOperator op, bool operand) const
{
    return EqualityOnly(op, Value(), operand);
}

void BooleanVariable::Apply(SetOperator op, bool operand)
{
    if (op == SetOperator::Assign)
        SetValue(operand);
    else if (op == SetOperator::Negate)
        SetValue(!operand);
    else
        LogInvalid(op);
}

bool IntegerVariable::Evaluate(CompareOperator op, std::int32_t operand) const
{
    return Ordered(op, Value(), operand);
}

void IntegerVariable::Apply(SetOperator op, std::int32_t operand)
{
    // Signed overflow is undefined in C++, so sums, differences and products are formed on
    // unsigned copies and turned back by Wrap: 2147483647 + 1 becomes -2147483648.
    const auto left = static_cast<std::uint32_t>(Value());
    const auto right = static_cast<std::uint32_t>(operand);
    switch (op)
    {
    case SetOperator::Assign:
        SetValue(operand);
        return;
    case SetOperator::Add:
        SetValue(Wrap(left + right));
        return;
    case SetOperator::Subtract:
        SetValue(Wrap(left - right));
        return;
    case SetOperator::Multiply:
        SetValue(Wrap(left * right));
        return;
    case SetOperator::Divide:
        // Both special divisors must be caught before the signed division: 0 is undefined for
        // every value, and -1 overflows for the most negative one. For -1 the unsigned negation
        // turns 5 into -5. Other divisors divide directly, so 7 / -2 gives -3.
        if (operand == 0)
            SetValue(0);
        else if (operand == -1)
            SetValue(Wrap(0u - left)); // the most negative value divided by -1 wraps to itself
        else
            SetValue(Value() / operand);
        return;
    // Breaks out to the shared log call, while the supported operators return before it; a new
    // case that forgets to return would be logged as invalid.
    case SetOperator::Negate:
        break;
    }
    LogInvalid(op);
}

bool FloatVariable::Evaluate(CompareOperator op, float operand) const
{
    return Ordered(op, Value(), operand);
}

void FloatVariable::Apply(SetOperator op, float operand)
{
    switch (op)
    {
    case SetOperator::Assign:
        SetValue(operand);
        return;
    case SetOperator::Add:
        SetValue(Value() + operand);
        return;
    case SetOperator::Subtract:
        SetValue(Value() - operand);
        return;
    case SetOperator::Multiply:
        SetValue(Value() * operand);
        return;
    case SetOperator::Divide:
        // A zero divisor follows IEEE float rules, so 3 / 0 gives infinity and 0 / 0 gives NaN,
        // where the integer kind gives 0.
        SetValue(Value() / operand);
        return;
    case SetOperator::Negate:
        break;
    }
    LogInvalid(op);
}

std::string FloatVariable::ToText() const
{
    // The shortest form of a float fits well within 32 characters. to_chars writes no terminating
    // zero, so the string is built from the range up to end; 0.1f gives "0.1".
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, Value());
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

bool StringVariable::Evaluate(CompareOperator op, const std::string& operand) const
{
    return EqualityOnly(op, Value(), operand);
}

void StringVariable::Apply(SetOperator op, const std::string& operand)
{
    // Assigning is the one change a string takes; Add does not append but is logged.
    if (op == SetOperator::Assign)
        SetValue(operand);
    else
        LogInvalid(op);
}

void Variable::Describe(engine::Type<Variable>& type)
{
    // NoFactory fits an abstract class, which cannot be created by itself. The kinds take scope
    // and key from here through Base<Variable>, so a member added here reaches them too.
    type.NoFactory().Member("scope", &Variable::scope_).Member("key", &Variable::key_);
}

void BooleanVariable::Describe(engine::Type<BooleanVariable>& type)
{
    // Registers the local field itself, so reflection does not go through Value and sees this
    // variable's own value even when the scope is global. The other kinds do the same.
    type.Base<Variable>().Member("value", &BooleanVariable::value_);
}
void IntegerVariable::Describe(engine::Type<IntegerVariable>& type)
{
    type.Base<Variable>().Member("value", &IntegerVariable::value_);
}
void FloatVariable::Describe(engine::Type<FloatVariable>& type)
{
    type.Base<Variable>().Member("value", &FloatVariable::value_);
}
void StringVariable::Describe(engine::Type<StringVariable>& type)
{
    type.Base<Variable>().Member("value", &StringVariable::value_);
}

} // namespace verdel
