#pragma once

#include "engine/reflect/type.h"
#include "engine/scene/component.h"

#include <glm/vec2.hpp>
#include <memory>

namespace engine
{

enum class BodyType2D
{
    Dynamic,
    Kinematic,
    Static
};

enum class ForceMode2D
{
    Force,  // spread over the next step
    Impulse // a change of momentum at once
};

// A body of the 2D physics world on its object: its shape is the object's 2D box or circle collider (else a
// unit box), its density 1. The world steps once a frame before the bodies' updates; each body then moves its
// object. Angles and angular speeds are in degrees.
class Rigidbody2D : public Component
{
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    BodyType2D bodyType = BodyType2D::Dynamic;
    float gravityScale = 1;

    void AddForce(glm::vec2 force, ForceMode2D mode = ForceMode2D::Force);
    // A force at a world point, which also turns the body about its centre.
    void AddForceAtPosition(glm::vec2 force, glm::vec2 point, ForceMode2D mode = ForceMode2D::Force);
    // A force given in the body's own axes.
    void AddRelativeForce(glm::vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    glm::vec2 Velocity() const;
    void SetVelocity(glm::vec2 velocity);
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    float Mass() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    static void Describe(Type<Rigidbody2D>& type);

    struct Body;

private:
    std::unique_ptr<Body> body_;
};

// The one 2D physics world. Gravity is in world units a second squared.
class Physics2D
{
public:
    static glm::vec2 Gravity();
    static void SetGravity(glm::vec2 gravity);
    // Steps the world by this frame's scaled time, once a frame however often it is asked.
    static void StepFrame();
    // Forgets the world and its settings (tests); bodies made later join a new one.
    static void Reset();
};

} // namespace engine
