#pragma once

#include "flowchart/runtime/color.h"
#include "flowchart/runtime/data_fields.h"
#include "flowchart/runtime/variable.h"

#include <string>

namespace verdel
{

class ColorVariable : public VariableBase<Color, ColorVariable>
{
public:
    // "RGBA(1.000, 0.500, 0.000, 1.000)".
    std::string ToText() const override;
    static void Describe(engine::Type<ColorVariable>& type);
};

// A command's colour: a literal, or a colour variable that reads and writes through.
struct ColorData : DataField<ColorVariable, Color>
{
    static void Describe(engine::Type<ColorData>& type);
};

} // namespace verdel
