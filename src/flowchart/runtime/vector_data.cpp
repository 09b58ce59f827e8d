/*
 * Turns vector and transform variables into story text and registers the reflected members of
 * these variables and of the command fields that refer to them.
 */
#include "flowchart/runtime/vector_data.h"

#include "engine/scene/game_object.h"

#include <fmt/format.h>

namespace verdel
{

std::string Vector2Variable::ToText() const
{
    const glm::vec2 v = Value();
    // Rounds to two decimals with a point whatever the locale: x 1 and y -2.5 give "(1.00,
    // -2.50)".
    return fmt::format("({:.2f}, {:.2f})", v.x, v.y);
}
void Vector2Variable::Describe(engine::Type<Vector2Variable>& type)
{
    type.Base<Variable>().Member("value", &Vector2Variable::value_);
}

std::string Vector3Variable::ToText() const
{
    const glm::vec3 v = Value();
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z);
}
void Vector3Variable::Describe(engine::Type<Vector3Variable>& type)
{
    type.Base<Variable>().Member("value", &Vector3Variable::value_);
}

std::string TransformVariable::ToText() const
{
    // The handle is resolved once and tested, since its object may be gone; the text is then
    // "Null".
    engine::Transform* transform = Value().Get();
    return transform ? transform->Owner().Name() : std::string("Null");
}

void Vector2Data::Describe(engine::Type<Vector2Data>& type)
{
    // The registered names differ from the C++ ones: ref is known as "vector2Ref" and val as
    // "vector2Val".
    type.Member("vector2Ref", &Vector2Data::ref).Member("vector2Val", &Vector2Data::val);
}
void Vector3Data::Describe(engine::Type<Vector3Data>& type)
{
    type.Member("vector3Ref", &Vector3Data::ref).Member("vector3Val", &Vector3Data::val);
}
void TransformData::Describe(engine::Type<TransformData>& type)
{
    type.Member("transformRef", &TransformData::transformRef);
}

} // namespace verdel
