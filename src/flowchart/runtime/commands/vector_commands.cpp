/*
 * Runs the vector commands of a flowchart. Each OnEnter reads its input fields, computes a result,
 * writes it through an output field and then calls Continue. The Describe functions at the end
 * list the same fields by name for the type system, so a field added to a class needs an entry
 * there too.
 */
#include "flowchart/runtime/commands/vector_commands.h"

#include <glm/geometric.hpp>

namespace verdel
{

void Vector3Arithmetic::OnEnter()
{
    // Both operands are copied before anything is written, so output may refer to the same
    // variable as lhs or rhs.
    const glm::vec3 a = lhs.Value();
    const glm::vec3 b = rhs.Value();
    // A value outside the four cases writes nothing, yet the command still continues.
    switch (operation)
    {
    case VectorOperation::Add:
        output.SetValue(a + b);
        break;
    case VectorOperation::Sub:
        output.SetValue(a - b);
        break;
    // Not a dot or cross product: (1, 2, 3) and (4, 5, 6) give (4, 10, 18).
    case VectorOperation::Mul:
        output.SetValue(a * b);
        break;
    case VectorOperation::Div:
        output.SetValue(a / b);
        break;
    }
    Continue();
}

void Vector3Fields::OnEnter()
{
    if (getOrSet == GetSet::Get)
    {
        const glm::vec3 v = vec3.Value();
        x.SetValue(v.x);
        y.SetValue(v.y);
        z.SetValue(v.z);
    }
    else
        vec3.SetValue({x.Value(), y.Value(), z.Value()});
    Continue();
}

void Vector3Normalise::OnEnter()
{
    const glm::vec3 v = vec3In.Value();
    const float length = glm::length(v);
    // The test keeps a zero vector from being divided by its zero length, which would give NaN.
    // For example (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8).
    vec3Out.SetValue(length > 0 ? v / length : glm::vec3(0));
    Continue();
}

void Vector3ToVector2::OnEnter()
{
    const glm::vec3 v = vec3.Value();
    vec2.SetValue({v.x, v.y});
    Continue();
}

void Vector3Arithmetic::Describe(engine::Type<Vector3Arithmetic>& type)
{
    type.Base<Command>()
        .Info("Vector3", "Arithmetic")
        .Member("lhs", &Vector3Arithmetic::lhs)
        .Member("rhs", &Vector3Arithmetic::rhs)
        .Member("output", &Vector3Arithmetic::output)
        .Member("operation", &Vector3Arithmetic::operation);
}
void Vector3Fields::Describe(engine::Type<Vector3Fields>& type)
{
    type.Base<Command>()
        .Info("Vector3", "Fields")
        .Member("getOrSet", &Vector3Fields::getOrSet)
        .Member("vec3", &Vector3Fields::vec3)
        .Member("x", &Vector3Fields::x)
        .Member("y", &Vector3Fields::y)
        .Member("z", &Vector3Fields::z);
}
void Vector3Normalise::Describe(engine::Type<Vector3Normalise>& type)
{
    type.Base<Command>()
        .Info("Vector3", "Normalise")
        .Member("vec3In", &Vector3Normalise::vec3In)
        .Member("vec3Out", &Vector3Normalise::vec3Out);
}
void Vector3ToVector2::Describe(engine::Type<Vector3ToVector2>& type)
{
    type.Base<Command>()
        .Info("Vector3", "ToVector2")
        .Member("vec3", &Vector3ToVector2::vec3)
        .Member("vec2", &Vector3ToVector2::vec2);
}

} // namespace verdel
