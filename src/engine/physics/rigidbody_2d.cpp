/*
 * Ties scene objects to one shared Box2D world, which is made when first needed. Enabling a
 * component builds a body from its transform and collider, the first live body to update in a
 * frame steps the world, and each update then copies position and angle back to the object. Forces
 * and speeds go straight to the live body, and calls without one do nothing or return zero. A
 * generation number tells bodies of the present world from those whose world Reset has destroyed.
 */
#include "engine/physics/rigidbody_2d.h"

#include "engine/base/time.h"
#include "engine/scene/game_object.h"
#include "engine/world/collider.h"

#include <box2d/box2d.h>
#include <glm/trigonometric.hpp>

namespace engine
{
namespace
{
struct WorldState
{
    std::unique_ptr<b2World> world;
    glm::vec2 gravity{0, -9.81f};
    std::int64_t steppedFrame = -1;
    int generation = 0;
};

WorldState& State()
{
    static WorldState state;
    return state;
}

// A new world takes the stored gravity, so gravity set before the first body still counts.
b2World& World()
{
    WorldState& state = State();
    if (!state.world)
        state.world = std::make_unique<b2World>(b2Vec2(state.gravity.x, state.gravity.y));
    return *state.world;
}

b2Vec2 ToB2(glm::vec2 v)
{
    return {v.x, v.y};
}

glm::vec2 FromB2(b2Vec2 v)
{
    return {v.x, v.y};
}

b2BodyType ToB2(BodyType2D type)
{
    switch (type)
    {
    case BodyType2D::Kinematic:
        return b2_kinematicBody;
    case BodyType2D::Static:
        return b2_staticBody;
    default:
        return b2_dynamicBody;
    }
}
} // namespace

struct Rigidbody2D::Body
{
    b2Body* body = nullptr;
    b2World* world = nullptr;
    // The world the body was made in; after a reset the pointers are stale.
    int generation = -1;
    // Must hold before either pointer is used: destroying a world frees its bodies, and the
    // pointers here are not cleared by that.
    bool Live() const { return body && generation == State().generation; }
};

Rigidbody2D::Rigidbody2D() : body_(std::make_unique<Body>()) {}

Rigidbody2D::~Rigidbody2D() = default;

void Rigidbody2D::OnEnable()
{
    b2World& world = World();
    const Transform& transform = GetTransform();
    b2BodyDef definition;
    // The type, gravity scale, collider and object scale are read only here, so a change made
    // while enabled shows at the next enable.
    definition.type = ToB2(bodyType);
    definition.position = ToB2(glm::vec2(transform.Position()));
    definition.angle = glm::radians(transform.LocalEulerAngles().z);
    definition.gravityScale = gravityScale;
    b2Body* body = world.CreateBody(&definition);
    b2FixtureDef fixture;
    fixture.density = 1;
    b2PolygonShape box;
    b2CircleShape circle;
    const glm::vec3 scale = transform.LossyScale();
    if (auto* collider = GetComponent<CircleCollider2D>(); collider && collider->Enabled())
    {
        // A Box2D circle cannot be stretched, so the larger axis wins: radius 0.5 under scale (2,
        // 3) becomes 1.5.
        circle.m_radius = collider->radius * std::max(std::abs(scale.x), std::abs(scale.y));
        circle.m_p = ToB2(collider->offset * glm::vec2(scale));
        fixture.shape = &circle;
    }
    else
    {
        glm::vec2 size{1, 1};
        glm::vec2 offset{0, 0};
        if (auto* boxCollider = GetComponent<BoxCollider2D>(); boxCollider && boxCollider->Enabled())
        {
            size = boxCollider->size;
            offset = boxCollider->offset;
        }
        // A mirrored object has a negative scale, but a box needs positive sides. The offset below
        // keeps its sign, so the box still lands on the mirrored side.
        size = glm::abs(size * glm::vec2(scale));
        // SetAsBox takes half sizes, so a 2 by 3 box passes 1 and 1.5. The lower bound keeps a
        // flat collider from giving a box with no area.
        box.SetAsBox(std::max(size.x, 0.001f) / 2, std::max(size.y, 0.001f) / 2,
                     ToB2(offset * glm::vec2(scale)), 0);
        fixture.shape = &box;
    }
    // CreateFixture copies the shape, so the local shapes need to live only until this call.
    body->CreateFixture(&fixture);
    body_->body = body;
    body_->world = &world;
    body_->generation = State().generation;
}

void Rigidbody2D::OnDisable()
{
    // After a Reset the body went with its world, so the stale pointers are only dropped.
    if (body_->Live())
        body_->world->DestroyBody(body_->body);
    body_->body = nullptr;
    body_->world = nullptr;
}

void Rigidbody2D::Update()
{
    if (!body_->Live())
        return;
    // Stepping before the pose is read gives all bodies of a frame the result of the same step.
    Physics2D::StepFrame();
    Transform& transform = GetTransform();
    const glm::vec2 position = FromB2(body_->body->GetPosition());
    transform.SetPosition({position, transform.Position().z});
    const glm::vec3 euler = transform.LocalEulerAngles();
    transform.SetLocalEulerAngles({euler.x, euler.y, glm::degrees(body_->body->GetAngle())});
}

void Rigidbody2D::AddForce(glm::vec2 force, ForceMode2D mode)
{
    if (!body_->Live())
        return;
    // An impulse of 10 on a mass of 2 adds 5 to the speed at once; a force of 10 over a 0.02
    // second step adds 0.1. Passing true wakes a sleeping body, which would otherwise ignore the
    // push.
    if (mode == ForceMode2D::Impulse)
        body_->body->ApplyLinearImpulseToCenter(ToB2(force), true);
    else
        body_->body->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::AddForceAtPosition(glm::vec2 force, glm::vec2 point, ForceMode2D mode)
{
    if (!body_->Live())
        return;
    if (mode == ForceMode2D::Impulse)
        body_->body->ApplyLinearImpulse(ToB2(force), ToB2(point), true);
    else
        body_->body->ApplyForce(ToB2(force), ToB2(point), true);
}

void Rigidbody2D::AddRelativeForce(glm::vec2 force, ForceMode2D mode)
{
    // Turns the direction only, without the body's position: for a body at 90 degrees, (1, 0)
    // becomes (0, 1).
    if (body_->Live())
        AddForce(FromB2(body_->body->GetWorldVector(ToB2(force))), mode);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode)
{
    if (!body_->Live())
        return;
    if (mode == ForceMode2D::Impulse)
        body_->body->ApplyAngularImpulse(torque, true);
    else
        body_->body->ApplyTorque(torque, true);
}

glm::vec2 Rigidbody2D::Velocity() const
{
    return body_->Live() ? FromB2(body_->body->GetLinearVelocity()) : glm::vec2(0);
}

void Rigidbody2D::SetVelocity(glm::vec2 velocity)
{
    if (body_->Live())
        body_->body->SetLinearVelocity(ToB2(velocity));
}

float Rigidbody2D::AngularVelocity() const
{
    return body_->Live() ? glm::degrees(body_->body->GetAngularVelocity()) : 0.0f;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond)
{
    if (body_->Live())
        body_->body->SetAngularVelocity(glm::radians(degreesPerSecond));
}

float Rigidbody2D::Mass() const
{
    return body_->Live() ? body_->body->GetMass() : 0.0f;
}

void Rigidbody2D::Describe(Type<Rigidbody2D>& type)
{
    type.Base<Component>()
        .Member("bodyType", &Rigidbody2D::bodyType)
        .Member("gravityScale", &Rigidbody2D::gravityScale);
}

glm::vec2 Physics2D::Gravity()
{
    return State().gravity;
}

void Physics2D::SetGravity(glm::vec2 gravity)
{
    State().gravity = gravity;
    if (State().world)
        State().world->SetGravity(ToB2(gravity));
}

void Physics2D::StepFrame()
{
    WorldState& state = State();
    if (state.steppedFrame == Time::FrameCount())
        return;
    // Marked before the time test, so a frame with zero scaled time counts as done without a step.
    state.steppedFrame = Time::FrameCount();
    if (Time::DeltaTime() > 0)
        World().Step(Time::DeltaTime(), 8, 3);
}

void Physics2D::Reset()
{
    // The count must outlive the state it sits in. If it began again at 0, bodies of the old world
    // would seem live once more.
    const int generation = State().generation;
    State() = WorldState{};
    State().generation = generation + 1;
}

} // namespace engine
