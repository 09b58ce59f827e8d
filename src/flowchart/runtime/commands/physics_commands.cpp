/*
 * Applies a force or torque to a 2D rigid body, or stops its motion. Each command gets the body
 * from its rb field on entry, does nothing to it when that yields null, and continues at once in
 * either case, so the flowchart never waits for the physics.
 */
#include "flowchart/runtime/commands/physics_commands.h"

namespace verdel
{

void AddForce2D::OnEnter()
{
    if (engine::Rigidbody2D* body = rb.Value())
    {
        // The factor scales both components for all three functions: force (2, 1) with factor 3
        // gives (6, 3). The position is passed on unscaled.
        const glm::vec2 scaled = force.Value() * forceScaleFactor.Value();
        switch (forceFunction)
        {
        case ForceFunction::AddForce:
            body->AddForce(scaled, forceMode);
            break;
        case ForceFunction::AddForceAtPosition:
            body->AddForceAtPosition(scaled, atPosition.Value(), forceMode);
            break;
        case ForceFunction::AddRelativeForce:
            body->AddRelativeForce(scaled, forceMode);
            break;
        }
    }
    Continue();
}

void AddTorque2D::OnEnter()
{
    if (engine::Rigidbody2D* body = rb.Value())
        body->AddTorque(force.Value(), forceMode);
    Continue();
}

void StopMotionRigidBody2D::OnEnter()
{
    if (engine::Rigidbody2D* body = rb.Value())
    {
        // Each test excludes the one mode that leaves that part alone, so AngularAndLinearVelocity
        // passes both and stops everything, while Velocity keeps the spin and AngularVelocity
        // keeps the travel.
        if (motionToStop != Motion::AngularVelocity)
            body->SetVelocity({0, 0});
        if (motionToStop != Motion::Velocity)
            body->SetAngularVelocity(0);
    }
    Continue();
}

// Both selectors are described, so a story can set how the force is applied as well as its amount.
void AddForce2D::Describe(engine::Type<AddForce2D>& type)
{
    type.Base<Command>()
        .Info("Rigidbody2D", "AddForce2D")
        .Member("rb", &AddForce2D::rb)
        .Member("forceMode", &AddForce2D::forceMode)
        .Member("forceFunction", &AddForce2D::forceFunction)
        .Member("force", &AddForce2D::force)
        .Member("forceScaleFactor", &AddForce2D::forceScaleFactor)
        .Member("atPosition", &AddForce2D::atPosition);
}
void AddTorque2D::Describe(engine::Type<AddTorque2D>& type)
{
    type.Base<Command>()
        .Info("Rigidbody2D", "AddTorque2D")
        .Member("rb", &AddTorque2D::rb)
        .Member("forceMode", &AddTorque2D::forceMode)
        .Member("force", &AddTorque2D::force);
}
void StopMotionRigidBody2D::Describe(engine::Type<StopMotionRigidBody2D>& type)
{
    type.Base<Command>()
        .Info("Rigidbody2D", "StopMotion2D")
        .Member("rb", &StopMotionRigidBody2D::rb)
        .Member("motionToStop", &StopMotionRigidBody2D::motionToStop);
}

} // namespace verdel
