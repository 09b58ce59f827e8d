#pragma once

#include "flowchart/runtime/variable.h"

#include <cstdint>
#include <string>

namespace verdel
{

// A command's value: a literal, or a reference to a variable that reads and writes through.
template <class V, class T>
struct DataField
{
    V* ref = nullptr;
    T val{};

    T Value() const { return ref ? ref->Value() : val; }
    void SetValue(T value)
    {
        if (ref)
            ref->SetValue(std::move(value));
        else
            val = std::move(value);
    }
    operator T() const { return Value(); }
};

struct BooleanData : DataField<BooleanVariable, bool>
{
    static void Describe(engine::Type<BooleanData>& type);
};
struct IntegerData : DataField<IntegerVariable, std::int32_t>
{
    static void Describe(engine::Type<IntegerData>& type);
};
struct FloatData : DataField<FloatVariable, float>
{
    FloatData() = default;
    explicit FloatData(float literal) { val = literal; }
    static void Describe(engine::Type<FloatData>& type);
};
struct StringData : DataField<StringVariable, std::string>
{
    static void Describe(engine::Type<StringData>& type);
};
// The same, for texts that span lines.
struct StringDataMulti : DataField<StringVariable, std::string>
{
    static void Describe(engine::Type<StringDataMulti>& type);
};

} // namespace verdel
