/*
 * Exercises the animator's state machine on a small three-state hero. Parameters set from outside
 * are weighed when a frame runs, and a transition whose conditions hold changes the state, which
 * in turn drives the sprite renderer and the transform. Tests therefore set a parameter, run at
 * least one frame and then look at the state; Play is the exception and acts within the call.
 */
#include "engine/animation/animator.h"
#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/world/sprite_renderer.h"
#include "support/engine_fixture.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

namespace engine
{
namespace
{

// Idle shows two frames in a loop; Jump rises over half a second, then returns to Idle; Run follows a
// speed above 1 and leaves when it falls.
class AnimatorTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        GameObject& object = GameObject::Create("Hero");
        renderer = &object.AddComponent<SpriteRenderer>();
        animator = &object.AddComponent<Animator>();
        animator->AddParameter("jump", AnimatorParameterType::Trigger);
        animator->AddParameter("speed", AnimatorParameterType::Float);
        animator->AddParameter("grounded", AnimatorParameterType::Bool);
        // At 4 frames per second each sprite lasts 0.25 s and the loop 0.5 s. No default state is
        // named; this one is added first and is the one that starts.
        animator->AddState({.name = "Idle", .frames = {a, b}, .framesPerSecond = 4});
        animator->AddState({.name = "Jump",
                            .length = 0.5f,
                            .loop = false,
                            .tracks = {{AnimatedProperty::LocalPositionY, 0, 2}}});
        animator->AddState({.name = "Run", .frames = {b}});
        animator->AddTransition({.to = "Jump", .conditions = {{"jump"}}});
        // Has no condition on a parameter: it is taken when Jump, which does not loop, reaches its
        // 0.5 s.
        animator->AddTransition({.from = "Jump", .to = "Idle", .atEnd = true});
        animator->AddTransition(
            {.from = "Idle", .to = "Run", .conditions = {{"speed", ConditionMode::Greater, 1}}});
        animator->AddTransition(
            {.from = "Run", .to = "Idle", .conditions = {{"speed", ConditionMode::Less, 1}}});
        // Lets the animator enter its first state and set the sprite before a test looks.
        RunFrames(1);
    }
    // Both sprites are empty and differ only as objects, so the tests tell them apart by pointer.
    std::shared_ptr<const Sprite> a = std::make_shared<Sprite>();
    std::shared_ptr<const Sprite> b = std::make_shared<Sprite>();
    SpriteRenderer* renderer = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, TheDefaultStateShowsItsFramesInTurn)
{
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_EQ(renderer->GetSprite(), a);
    // 0.3 s is past the first 0.25 s, so the second sprite shows; 0.55 s in all is past the 0.5 s
    // loop.
    RunSeconds(0.3);
    EXPECT_EQ(renderer->GetSprite(), b);
    RunSeconds(0.25);
    EXPECT_EQ(renderer->GetSprite(), a) << "a loop starts again";
}

TEST_F(AnimatorTest, ATriggerIsUsedUpByItsTransitionAndAStateThatEndsMovesOn)
{
    ASSERT_TRUE(animator->SetTrigger("jump"));
    RunFrames(1);
    EXPECT_EQ(animator->CurrentState(), "Jump");
    RunSeconds(0.25);
    // Halfway through the 0.5 s the height is halfway from 0 to 2. The tolerance allows for whole
    // frame steps.
    EXPECT_NEAR(animator->Owner().GetTransform().LocalPosition().y, 1, 0.1);
    RunSeconds(0.3);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    RunSeconds(0.5);
    EXPECT_EQ(animator->CurrentState(), "Idle") << "the trigger was spent";

    animator->SetTrigger("jump");
    // Set and reset before any frame runs, so no transition gets to see the trigger.
    animator->ResetTrigger("jump");
    RunFrames(2);
    EXPECT_EQ(animator->CurrentState(), "Idle");
}

TEST_F(AnimatorTest, ValuesDriveTransitionsAndWrongParametersAreRefused)
{
    animator->SetFloat("speed", 2);
    RunFrames(1);
    EXPECT_EQ(animator->CurrentState(), "Run");
    animator->SetFloat("speed", 0);
    RunFrames(1);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    // A refused call returns false: the parameter exists but is a float. An unknown parameter,
    // state or layer is answered the same way.
    EXPECT_FALSE(animator->SetBool("speed", true)) << "of another type";
    EXPECT_FALSE(animator->SetInteger("missing", 1));
    EXPECT_FALSE(animator->Play("Fly"));
    EXPECT_FALSE(animator->Play("Run", 2)) << "one layer only";
    // Jumps straight into the state at half its length, without a transition. The pose is applied
    // at once, so the height is 1 before any frame runs and the tolerance can be tight.
    ASSERT_TRUE(animator->Play("Jump", 0, 0.5f));
    EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 1e-4);
    EXPECT_NEAR(animator->Owner().GetTransform().LocalPosition().y, 1, 1e-4);
}

} // namespace
} // namespace engine
