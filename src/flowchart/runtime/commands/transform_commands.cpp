/*
 * Copies one property of a transform into a flowchart variable, or the variable's value into the
 * transform. OnEnter picks Get or Set, and both go by the variable's runtime type: one that does
 * not suit the property leaves everything unchanged. World rotation is treated as a sum of Euler
 * angles, so reading adds what AncestorRotation gives and writing subtracts it again. Both
 * directions must keep to that same sum, or a value read and written back would turn the object.
 */
#include "flowchart/runtime/commands/transform_commands.h"

#include "engine/base/log.h"
#include "engine/scene/game_object.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace verdel
{
namespace
{
constexpr float ToDegrees = 180.f / glm::pi<float>();

// Adds the local angles of each ancestor, axis by axis, leaving out the transform itself. Parents
// turned 30 and 45 about z give 75, and a transform without a parent gives zero.
glm::vec3 AncestorRotation(const engine::Transform& transform)
{
    glm::vec3 sum{0};
    for (const engine::Transform* at = transform.Parent(); at; at = at->Parent())
        sum += at->LocalEulerAngles();
    return sum;
}

// The first three columns of the world matrix are the right, up and forward axes, with scale still
// in them. Dividing by the length removes it: (0, 3, 0) becomes (0, 1, 0). A column scaled to zero
// is returned as it is, which avoids a division by zero.
glm::vec3 Axis(const engine::Transform& transform, int column)
{
    const glm::vec3 axis(transform.WorldMatrix()[column]);
    const float length = glm::length(axis);
    return length > 0 ? axis / length : axis;
}

engine::Transform& Root(engine::Transform& transform)
{
    engine::Transform* at = &transform;
    while (engine::Transform* parent = at->Parent())
        at = parent;
    return *at;
}

// Counts the object itself, so one with two childless children gives 3.
int CountTransforms(const engine::GameObject& object)
{
    int count = 1;
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        count += CountTransforms(object.Child(i));
    return count;
}

// Turns the transform so that its axis (0 right, 1 up, 2 forward) points along the world direction.
void PointAxis(engine::Transform& transform, int axis, glm::vec3 direction)
{
    // A zero vector has no direction, so the rotation stays as it was.
    if (glm::length(direction) == 0)
        return;
    // Right and up are aimed by a turn about z alone, with the world x and y angles set to 0.
    // Right towards (0, 1, 0) gives 90 degrees, and so does up towards (-1, 0, 0).
    glm::vec3 world{0};
    if (axis == 0)
        world.z = std::atan2(direction.y, direction.x) * ToDegrees;
    else if (axis == 1)
        world.z = std::atan2(-direction.x, direction.y) * ToDegrees;
    else
    {
        // Forward takes its pitch from the height against the horizontal length, and its yaw from
        // x and z. The pitch is negated: (0, 1, 0) gives -90 about x, while (1, 0, 0) gives a yaw
        // of 90.
        const float flat = std::sqrt(direction.x * direction.x + direction.z * direction.z);
        world = {-std::atan2(direction.y, flat) * ToDegrees, std::atan2(direction.x, direction.z) * ToDegrees,
                 0};
    }
    // The angles so far are world ones, but the setter takes local ones, so the ancestors' share
    // comes off.
    transform.SetLocalEulerAngles(world - AncestorRotation(transform));
}
} // namespace

void TransformProperty::OnEnter()
{
    // With no transform or no variable there is nothing to copy, and the block goes on without a
    // warning.
    if (engine::Transform* transform = transformData.Value(); transform && inOutVar)
    {
        if (getOrSet == GetSet::Get)
            Get(*transform);
        else
            Set(*transform);
    }
    Continue();
}

void TransformProperty::Get(engine::Transform& transform)
{
    // A cast that does not fit gives null, and each case below writes only through the pointer its
    // property needs.
    auto* integer = dynamic_cast<IntegerVariable*>(inOutVar);
    auto* vector = dynamic_cast<Vector3Variable*>(inOutVar);
    auto* other = dynamic_cast<TransformVariable*>(inOutVar);
    auto* boolean = dynamic_cast<BooleanVariable*>(inOutVar);
    auto setVector = [&](glm::vec3 value)
    {
        if (vector)
            vector->SetValue(value);
    };
    switch (property)
    {
    case TransformPropertyKind::ChildCount:
        if (integer)
            integer->SetValue(static_cast<std::int32_t>(transform.Owner().ChildCount()));
        break;
    case TransformPropertyKind::EulerAngles:
        setVector(transform.LocalEulerAngles() + AncestorRotation(transform));
        break;
    case TransformPropertyKind::Forward:
        setVector(Axis(transform, 2));
        break;
    case TransformPropertyKind::HasChanged:
        if (boolean)
            boolean->SetValue(transform.HasChanged());
        break;
    // Both count the whole tree from its root, so every transform in one tree gets the same
    // number.
    case TransformPropertyKind::HierarchyCapacity:
    case TransformPropertyKind::HierarchyCount:
        if (integer)
            integer->SetValue(CountTransforms(Root(transform).Owner()));
        break;
    case TransformPropertyKind::LocalEulerAngles:
        setVector(transform.LocalEulerAngles());
        break;
    case TransformPropertyKind::LocalPosition:
        setVector(transform.LocalPosition());
        break;
    case TransformPropertyKind::LocalScale:
        setVector(transform.LocalScale());
        break;
    case TransformPropertyKind::LossyScale:
        setVector(transform.LossyScale());
        break;
    case TransformPropertyKind::Parent:
        if (other)
            other->SetValue(engine::Handle<engine::Transform>(transform.Parent()));
        break;
    case TransformPropertyKind::Position:
        setVector(transform.Position());
        break;
    case TransformPropertyKind::Right:
        setVector(Axis(transform, 0));
        break;
    case TransformPropertyKind::Root:
        if (other)
            other->SetValue(engine::Handle<engine::Transform>(&Root(transform)));
        break;
    case TransformPropertyKind::Up:
        setVector(Axis(transform, 1));
        break;
    }
}

void TransformProperty::Set(engine::Transform& transform)
{
    auto* vector = dynamic_cast<Vector3Variable*>(inOutVar);
    auto* other = dynamic_cast<TransformVariable*>(inOutVar);
    auto* boolean = dynamic_cast<BooleanVariable*>(inOutVar);
    // This first switch settles whatever is read-only or does not take a vector, and returns. What
    // falls through to the second switch needs a Vector3Variable.
    switch (property)
    {
    case TransformPropertyKind::ChildCount:
        engine::Log::Warning("Cannot Set childCount, it is read only");
        return;
    case TransformPropertyKind::LossyScale:
        engine::Log::Warning("Cannot Set LossyScale, it is read only");
        return;
    case TransformPropertyKind::HierarchyCount:
        engine::Log::Warning("Cannot Set HierarchyCount, it is read only");
        return;
    case TransformPropertyKind::Root:
        engine::Log::Warning("Cannot Set Root, it is read only");
        return;
    case TransformPropertyKind::HasChanged:
        if (boolean)
            transform.SetHasChanged(boolean->Value());
        return;
    case TransformPropertyKind::HierarchyCapacity:
        // Only a reservation hint elsewhere; transforms here need none.
        return;
    case TransformPropertyKind::Parent:
        if (other)
        {
            // The object stays where it is in the world, as it turns.
            engine::Transform* parent = other->Value().Get();
            // Position and rotation have to be read before SetParent, because afterwards they
            // would be measured against the new parent.
            const glm::vec3 position = transform.Position();
            const glm::vec3 rotation = transform.LocalEulerAngles() + AncestorRotation(transform);
            transform.Owner().SetParent(parent ? &parent->Owner() : nullptr);
            transform.SetPosition(position);
            // AncestorRotation now walks the new parents. A world angle of 50 under a parent
            // turned 20 leaves a local angle of 30.
            transform.SetLocalEulerAngles(rotation - AncestorRotation(transform));
        }
        return;
    default:
        break;
    }
    if (!vector)
        return;
    const glm::vec3 value = vector->Value();
    switch (property)
    {
    case TransformPropertyKind::EulerAngles:
        // A wanted world angle of 90 beneath ancestors that sum to 30 is stored as a local 60.
        transform.SetLocalEulerAngles(value - AncestorRotation(transform));
        break;
    case TransformPropertyKind::Forward:
        // The vector need not have unit length, as PointAxis uses only its angles: (0, 0, 5) and
        // (0, 0, 1) turn the transform alike.
        PointAxis(transform, 2, value);
        break;
    case TransformPropertyKind::LocalEulerAngles:
        transform.SetLocalEulerAngles(value);
        break;
    case TransformPropertyKind::LocalPosition:
        transform.SetLocalPosition(value);
        break;
    case TransformPropertyKind::LocalScale:
        transform.SetLocalScale(value);
        break;
    case TransformPropertyKind::Position:
        transform.SetPosition(value);
        break;
    case TransformPropertyKind::Right:
        PointAxis(transform, 0, value);
        break;
    case TransformPropertyKind::Up:
        PointAxis(transform, 1, value);
        break;
    default:
        break;
    }
}

void TransformProperty::Describe(engine::Type<TransformProperty>& type)
{
    type.Base<Command>()
        .Info("Transform", "Property")
        .Member("getOrSet", &TransformProperty::getOrSet)
        .Member("property", &TransformProperty::property)
        .Member("transformData", &TransformProperty::transformData)
        .Member("inOutVar", &TransformProperty::inOutVar);
}

} // namespace verdel
