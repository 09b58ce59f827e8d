#pragma once

#include "engine/reflect/value_type.h"

#include <glm/vec4.hpp>

namespace verdel
{

// A colour member of a story class: straight RGBA, 0 to 1. Files write it as an HTML colour.
struct Color
{
    glm::vec4 rgba{1.0f, 1.0f, 1.0f, 1.0f};
    bool operator==(const Color&) const = default;
};

} // namespace verdel

template <>
struct engine::ValueTraits<verdel::Color>
{
    static ValueType Describe() { return ValueType::Opaque<verdel::Color>("colour"); }
};
