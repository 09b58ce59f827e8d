/*
 * Drives a 2D body through the engine's frame loop and compares its motion with hand-worked
 * physics. Physics2D is reset around the tests, Body builds a boxed object at a given place, and
 * the tests then read its transform and velocities, either after running for a while or straight
 * after an impulse.
 */
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/world/collider.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

namespace engine
{
namespace
{

class Rigidbody2DTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Physics2D::Reset();
    }
    void TearDown() override
    {
        EngineTest::TearDown();
        Physics2D::Reset();
    }
    Rigidbody2D& Body(glm::vec3 at = {0, 0, 0})
    {
        GameObject& object = GameObject::Create("Body");
        object.GetTransform().SetLocalPosition(at);
        // The 2 by 1 size gives an area of 2, which the tests count on as the mass.
        object.AddComponent<BoxCollider2D>().size = {2, 1};
        return object.AddComponent<Rigidbody2D>();
    }
};

TEST_F(Rigidbody2DTest, BodiesFallWithGravityAndMoveTheirObjects)
{
    Rigidbody2D& body = Body({1, 5, 3});
    EXPECT_NEAR(body.Mass(), 2, 1e-4) << "the collider's area at density 1";
    RunSeconds(1);
    const glm::vec3 at = body.GetTransform().Position();
    EXPECT_NEAR(at.x, 1, 1e-4);
    // Free fall for one second from height 5 ends near 5 - 4.905 = 0.095; the wide tolerance
    // allows for motion computed in steps.
    EXPECT_NEAR(at.y, 5 - 9.81f / 2, 0.3f);
    EXPECT_EQ(at.z, 3);
    EXPECT_LT(body.Velocity().y, -9);
}

TEST_F(Rigidbody2DTest, ForcesImpulsesAndTorqueChangeTheMotion)
{
    Physics2D::SetGravity({0, 0});
    Rigidbody2D& body = Body();
    body.AddForce({4, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(body.Velocity().x, 2, 1e-4) << "an impulse acts at once: 4 / mass 2";
    // The body has not turned yet, so its own axes match the world's and 2 / mass 2 gives 1 along
    // y.
    body.AddRelativeForce({0, 2}, ForceMode2D::Impulse);
    EXPECT_NEAR(body.Velocity().y, 1, 1e-4);
    body.AddTorque(1, ForceMode2D::Impulse);
    EXPECT_GT(body.AngularVelocity(), 0);
    body.SetVelocity({0, 0});
    body.SetAngularVelocity(0);
    body.AddForce({2, 0});
    RunFrames(2); // the first frame of a run takes no time
    EXPECT_GT(body.Velocity().x, 0) << "a force acts over the next step";
    body.SetVelocity({0, 0});
    // The arm is about (1, 0) and the push (0, 2), so the turning effect is about 1 * 2, positive.
    body.AddForceAtPosition({0, 2}, {1, 0}, ForceMode2D::Impulse);
    EXPECT_GT(body.AngularVelocity(), 0) << "off the centre it also turns";
}

TEST_F(Rigidbody2DTest, ADisabledBodyLeavesTheWorldAndIgnoresForces)
{
    Rigidbody2D& body = Body({0, 2, 0});
    body.SetEnabled(false);
    body.AddForce({5, 5}, ForceMode2D::Impulse);
    RunSeconds(0.5);
    // Compared exactly: gravity must not move the body at all in this half second.
    EXPECT_EQ(body.GetTransform().Position().y, 2);
    EXPECT_EQ(body.Velocity(), glm::vec2(0));
}

} // namespace
} // namespace engine
