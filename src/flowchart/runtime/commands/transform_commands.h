#pragma once

#include "flowchart/runtime/command.h"
#include "flowchart/runtime/vector_data.h"

namespace verdel
{

enum class GetSet
{
    Get = 0,
    Set = 1
};

enum class TransformPropertyKind
{
    ChildCount = 0,
    EulerAngles = 1,
    Forward = 2,
    HasChanged = 3,
    HierarchyCapacity = 4,
    HierarchyCount = 5,
    LocalEulerAngles = 6,
    LocalPosition = 7,
    LocalScale = 8,
    LossyScale = 9,
    Parent = 10,
    Position = 11,
    Right = 12,
    Root = 13,
    Up = 14
};

// Reads one property of the transform into the variable, or writes it from the variable. Counts go through
// an integer variable, HasChanged through a boolean, Parent and Root through a transform variable, the rest
// through a Vector3 variable; a variable of another kind is left alone. A new parent keeps the object where
// it is in the world. Rotations are in degrees; world ones add up those of the ancestors (2D content turns
// about z).
class TransformProperty : public Command
{
public:
    void OnEnter() override;
    GetSet getOrSet = GetSet::Get;
    TransformPropertyKind property = TransformPropertyKind::Position;
    TransformData transformData;
    Variable* inOutVar = nullptr;
    static void Describe(engine::Type<TransformProperty>& type);

private:
    void Get(engine::Transform& transform);
    void Set(engine::Transform& transform);
};

} // namespace verdel
