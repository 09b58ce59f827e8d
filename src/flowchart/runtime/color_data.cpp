/*
 * Gives a colour variable its text form and registers the reflected fields of the variable and of
 * a command's colour.
 */
#include "flowchart/runtime/color_data.h"

#include <fmt/format.h>

namespace verdel
{

std::string ColorVariable::ToText() const
{
    const glm::vec4 c = Value().rgba;
    // Three decimals per channel, so 0.12345 prints as 0.123.
    return fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", c.r, c.g, c.b, c.a);
}
void ColorVariable::Describe(engine::Type<ColorVariable>& type)
{
    type.Base<Variable>().Member("value", &ColorVariable::value_);
}

void ColorData::Describe(engine::Type<ColorData>& type)
{
    type.Member("colorRef", &ColorData::ref).Member("colorVal", &ColorData::val);
}

} // namespace verdel
