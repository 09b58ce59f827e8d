#pragma once

#include "engine/reflect/type.h"
#include "engine/scene/component.h"
#include "flowchart/runtime/operators.h"

#include <cstdint>
#include <string>

namespace verdel
{

// A keyed, typed value on a flowchart's object. A global variable keeps its value in a public twin of the
// same kind and key held by the runtime manager's global-variable table.
class Variable : public engine::Component
{
public:
    VariableScope Scope() const { return scope_; }
    void SetScope(VariableScope scope) { scope_ = scope; }
    const std::string& Key() const { return key_; }
    void SetKey(std::string key) { key_ = std::move(key); }

    // The value returns to the one captured when the variable started.
    virtual void OnReset() = 0;
    // The value as story text shows it ("True" and "False" for booleans).
    virtual std::string ToText() const = 0;

    static void Describe(engine::Type<Variable>& type);

protected:
    VariableScope scope_ = VariableScope::Private;
    std::string key_;
};

void LogInvalid(CompareOperator op);
void LogInvalid(SetOperator op);

template <class T, class Self>
class VariableBase : public Variable
{
public:
    using ValueType = T;

    T Value() const
    {
        if (scope_ == VariableScope::Global)
            if (Self* twin = GlobalTwin())
                return twin->Value();
        return value_;
    }
    void SetValue(T value)
    {
        if (scope_ == VariableScope::Global)
            if (Self* twin = GlobalTwin())
            {
                twin->SetValue(std::move(value));
                return;
            }
        value_ = std::move(value);
    }
    const T& StartValue() const { return startValue_; }

    void Start() override { startValue_ = Value(); }
    void OnReset() override { SetValue(startValue_); }

    // For Describe of the kinds.
    T value_{};

protected:
    Self* GlobalTwin() const;

    T startValue_{};

private:
    // Only the kind itself derives from its base.
    VariableBase() = default;
    friend Self;
};

class BooleanVariable : public VariableBase<bool, BooleanVariable>
{
public:
    bool Evaluate(CompareOperator op, bool operand) const;
    void Apply(SetOperator op, bool operand);
    std::string ToText() const override { return Value() ? "True" : "False"; }
    static void Describe(engine::Type<BooleanVariable>& type);
};

// Arithmetic wraps at 32 bits; division truncates toward zero and a divisor of 0 gives 0.
class IntegerVariable : public VariableBase<std::int32_t, IntegerVariable>
{
public:
    bool Evaluate(CompareOperator op, std::int32_t operand) const;
    void Apply(SetOperator op, std::int32_t operand);
    std::string ToText() const override { return std::to_string(Value()); }
    static void Describe(engine::Type<IntegerVariable>& type);
};

class FloatVariable : public VariableBase<float, FloatVariable>
{
public:
    bool Evaluate(CompareOperator op, float operand) const;
    void Apply(SetOperator op, float operand);
    // The shortest text that reads back as the same float, with a point whatever the locale.
    std::string ToText() const override;
    static void Describe(engine::Type<FloatVariable>& type);
};

// Compared exactly, capitals included.
class StringVariable : public VariableBase<std::string, StringVariable>
{
public:
    bool Evaluate(CompareOperator op, const std::string& operand) const;
    void Apply(SetOperator op, const std::string& operand);
    std::string ToText() const override { return Value(); }
    static void Describe(engine::Type<StringVariable>& type);
};

} // namespace verdel

#include "flowchart/runtime/global_variables.h"

namespace verdel
{
template <class T, class Self>
Self* VariableBase<T, Self>::GlobalTwin() const
{
    return GlobalVariables::TwinOf<Self>(key_, value_);
}
} // namespace verdel
