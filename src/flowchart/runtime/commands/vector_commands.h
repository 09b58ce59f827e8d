/*
 * Declares the flowchart commands that calculate with three-component vectors, split them, build
 * them or shorten them. Their operands and results are public data fields, filled from outside and
 * used when OnEnter runs.
 */
#pragma once

#include "flowchart/runtime/command.h"
#include "flowchart/runtime/commands/transform_commands.h"
#include "flowchart/runtime/data_fields.h"
#include "flowchart/runtime/vector_data.h"

namespace verdel
{

// The numbers are written out, so reordering the names leaves each value as it is.
enum class VectorOperation
{
    Add = 0,
    Sub = 1,
    Mul = 2,
    Div = 3
};

// Component by component.
class Vector3Arithmetic : public Command
{
public:
    void OnEnter() override;
    Vector3Data lhs;
    Vector3Data rhs;
    Vector3Data output;
    VectorOperation operation = VectorOperation::Add;
    static void Describe(engine::Type<Vector3Arithmetic>& type);
};

// Get copies vec3 into x, y and z; any other mode builds vec3 from them.
class Vector3Fields : public Command
{
public:
    void OnEnter() override;
    GetSet getOrSet = GetSet::Get;
    Vector3Data vec3;
    FloatData x;
    FloatData y;
    FloatData z;
    static void Describe(engine::Type<Vector3Fields>& type);
};

// A zero vector stays zero.
class Vector3Normalise : public Command
{
public:
    void OnEnter() override;
    Vector3Data vec3In;
    Vector3Data vec3Out;
    static void Describe(engine::Type<Vector3Normalise>& type);
};

// Drops z, so (1, 2, 3) becomes (1, 2).
class Vector3ToVector2 : public Command
{
public:
    void OnEnter() override;
    Vector3Data vec3;
    Vector2Data vec2;
    static void Describe(engine::Type<Vector3ToVector2>& type);
};

} // namespace verdel
