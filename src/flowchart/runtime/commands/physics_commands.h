/*
 * Declares the 2D physics commands and the enums that select their variants. Bodies, forces and
 * factors are data fields whose Value() is read when the command is entered, while the modes are
 * plain enums.
 */
#pragma once

#include "engine/physics/rigidbody_2d.h"
#include "flowchart/runtime/command.h"
#include "flowchart/runtime/component_data.h"
#include "flowchart/runtime/data_fields.h"
#include "flowchart/runtime/vector_data.h"

#include <glm/vec2.hpp>

namespace verdel
{

enum class ForceFunction
{
    AddForce = 0,
    AddForceAtPosition = 1,
    AddRelativeForce = 2
};

class AddForce2D : public Command
{
public:
    // Starts at 1 so that a factor nobody sets leaves the force as given.
    AddForce2D() : forceScaleFactor(1) {}
    void OnEnter() override;
    Rigidbody2DData rb;
    engine::ForceMode2D forceMode = engine::ForceMode2D::Force;
    ForceFunction forceFunction = ForceFunction::AddForce;
    Vector2Data force;
    FloatData forceScaleFactor;
    // Read only when forceFunction is AddForceAtPosition.
    Vector2Data atPosition;
    static void Describe(engine::Type<AddForce2D>& type);
};

class AddTorque2D : public Command
{
public:
    void OnEnter() override;
    Rigidbody2DData rb;
    engine::ForceMode2D forceMode = engine::ForceMode2D::Force;
    FloatData force;
    static void Describe(engine::Type<AddTorque2D>& type);
};

enum class Motion
{
    Velocity = 0,
    AngularVelocity = 1,
    AngularAndLinearVelocity = 2
};

class StopMotionRigidBody2D : public Command
{
public:
    void OnEnter() override;
    Rigidbody2DData rb;
    // By default the body loses both its travel and its spin.
    Motion motionToStop = Motion::AngularAndLinearVelocity;
    static void Describe(engine::Type<StopMotionRigidBody2D>& type);
};

} // namespace verdel
