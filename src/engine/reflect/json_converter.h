#pragma once

#include "engine/reflect/json_value.h"
#include "engine/reflect/value_type.h"

namespace engine
{

class JsonReader;
class JsonWriter;
class Registry;

// Reads (and maybe writes) the values of the types it accepts in its own way. The reader asks the
// converters of a read in list order; the first that accepts a value's C++ type reads it.
class JsonConverter
{
public:
    virtual ~JsonConverter() = default;

    // The reader's type test. While a converter steps aside, its next test answers no.
    bool Accepts(const ValueType& type, const Registry& types)
    {
        if (steppingAside_)
        {
            steppingAside_ = false;
            return false;
        }
        return CanConvert(type, types);
    }

    // Fills `target`, a value of `type`. Nested values go back through `reader`, and so meet the same
    // converters. Throws ReadError.
    virtual void Read(JsonView json, const ValueType& type, void* target, JsonReader& reader) = 0;

    // Throws WriteError unless the converter has a written form.
    virtual JsonValue Write(const void* source, const ValueType& type, JsonWriter& writer);

protected:
    virtual bool CanConvert(const ValueType& type, const Registry& types) const = 0;

    // Lets a converter read a fresh value of a type it accepts through the same reader without meeting
    // itself: the next type test of this converter answers no. The step ends with the scope even when that
    // test never came.
    class StepAsideScope
    {
    public:
        explicit StepAsideScope(JsonConverter& converter) : converter_(converter)
        {
            converter_.steppingAside_ = true;
        }
        ~StepAsideScope() { converter_.steppingAside_ = false; }
        StepAsideScope(const StepAsideScope&) = delete;
        StepAsideScope& operator=(const StepAsideScope&) = delete;

    private:
        JsonConverter& converter_;
    };
    [[nodiscard]] StepAsideScope StepAside() { return StepAsideScope(*this); }

private:
    bool steppingAside_ = false;
};

} // namespace engine
