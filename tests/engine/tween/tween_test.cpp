/*
 * Checks tweens as time passes: loops, easing, delays, time scale, a target that is destroyed,
 * routines that wait, and early endings. A tween is started through Tweens, set up by chained
 * calls on the handle, and then driven by RunSeconds or RunFrames. Callbacks write to locals
 * captured by reference, so a tween must not be advanced once those locals are gone.
 */
#include "engine/base/time.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tweens.h"
#include "support/assert_value.h"
#include "support/engine_fixture.h"

#include <vector>

namespace engine
{
namespace
{

using TweenTest = testing_support::EngineTest;

struct LoopCase
{
    LoopType type;
    int loops;
    std::vector<float> expected; // after 0.25, 1.25, 2.25 and 3.5 s
    int completions;
};

TEST_F(TweenTest, LoopTypesOverTime)
{
    // Each tween goes from 0 to 10 in 1 s. At 1.25 s, a quarter into the second loop, Restart is
    // at 2.5 again, PingPong is on its way back at 10 - 2.5 = 7.5, and Incremental has added the
    // first loop's 10 to give 12.5. Once makes a single pass whatever its count. With -1 the tween
    // is still running at 3.5 s, half way through a loop.
    const LoopCase cases[] = {
        {LoopType::Once, 3, {2.5f, 10, 10, 10}, 1},
        {LoopType::Restart, 3, {2.5f, 2.5f, 2.5f, 10}, 1},
        {LoopType::PingPong, 2, {2.5f, 7.5f, 0, 0}, 1},
        {LoopType::Incremental, 3, {2.5f, 12.5f, 22.5f, 30}, 1},
        {LoopType::Restart, -1, {2.5f, 2.5f, 2.5f, 5}, 0},
    };
    for (const auto& c : cases)
    {
        // Puts type and count in one number, so a failure tells the two Restart rows apart.
        SCOPED_TRACE(static_cast<int>(c.type) * 100 + c.loops);
        float value = -1;
        int completions = 0;
        Tween tween = Tweens::Value(0.0f, 10.0f, 1, [&](float v) { value = v; })
                          .SetLoops(c.loops, c.type)
                          .OnComplete([&] { ++completions; });
        std::vector<float> seen;
        RunSeconds(0.25);
        seen.push_back(value);
        for (int i = 0; i < 2; ++i)
        {
            RunSeconds(1);
            seen.push_back(value);
        }
        // The extra quarter brings the last sample to 3.5 s, past the end of three loops.
        RunSeconds(1.25);
        seen.push_back(value);
        ASSERT_EQ(seen.size(), c.expected.size());
        for (std::size_t i = 0; i < seen.size(); ++i)
            EXPECT_NEAR(seen[i], c.expected[i], 1e-3) << "sample " << i;
        EXPECT_EQ(completions, c.completions);
        EXPECT_EQ(tween.IsActive(), c.completions == 0);
        // The endless tween is still running here, and its callbacks refer to value and
        // completions, which end with this pass of the loop.
        tween.Cancel();
    }
}

TEST_F(TweenTest, EasedTransformTweensWithDelayRelativeAndFrom)
{
    auto& object = GameObject::Create("sprite");
    Transform& transform = object.GetTransform();
    transform.SetLocalPosition({2, 0, 0});
    transform.SetLocalScale({1, 1, 1});
    // Being relative, the 5 is added to the start of 2, so the move ends at 7. With the delay it
    // runs from 0.5 s to 1.5 s.
    Tweens::MoveLocal(transform, {5, 0, 0}, 1).SetRelative().SetDelay(0.5f).SetEase(Ease::InOutQuad);
    Tweens::Scale(transform, {3, 3, 3}, 1).From(); // from 3 back to the present scale
    Tweens::Rotate(transform, {0, 0, 90}, 2);
    RunFrames(1);
    EXPECT_FLOAT_EQ(transform.LocalScale().x, 3);
    RunSeconds(0.5);
    EXPECT_NEAR(transform.LocalPosition().x, 2, 1e-3); // still in its delay
    EXPECT_NEAR(transform.LocalScale().x, 2, 1e-3);
    RunSeconds(0.5);
    // At 1 s the move is half way, where InOutQuad gives 0.5. The rotation takes 2 s, so it stands
    // at 45 of its 90 degrees.
    EXPECT_NEAR(transform.LocalPosition().x, 2 + 5 * 0.5f, 1e-3);
    EXPECT_NEAR(transform.LocalEulerAngles().z, 45, 1e-2);
    RunSeconds(1.1);
    EXPECT_NEAR(transform.LocalPosition().x, 7, 1e-4);
    EXPECT_NEAR(transform.LocalScale().x, 1, 1e-4);
    EXPECT_NEAR(transform.LocalEulerAngles().z, 90, 1e-4);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, TimeScaleZeroStopsScaledTweensOnly)
{
    float scaled = 0;
    float unscaled = 0;
    Tweens::Value(0.0f, 10.0f, 1, [&](float v) { scaled = v; });
    Tweens::Value(0.0f, 10.0f, 1, [&](float v) { unscaled = v; }).SetIgnoreTimeScale();
    Time::SetTimeScale(0);
    RunSeconds(0.5);
    // The time scale is global, so it is put back to 1 before the test ends.
    Time::SetTimeScale(1);
    EXPECT_FLOAT_EQ(scaled, 0);
    EXPECT_NEAR(unscaled, 5, 1e-3);
}

TEST_F(TweenTest, DestroyedTargetEndsQuietlyAndLookupsFollowTheObject)
{
    auto& object = GameObject::Create("doomed");
    auto& other = GameObject::Create("other");
    bool completed = false;
    int updates = 0;
    Tween move = Tweens::Move(object.GetTransform(), {10, 0, 0}, 1)
                     .OnComplete([&] { completed = true; })
                     .OnUpdate([&] { ++updates; });
    Tween spin = Tweens::Rotate(other.GetTransform(), {0, 0, 90}, 1);
    EXPECT_TRUE(Tweens::IsTweening(object));
    auto found = Tweens::Find(move.Id());
    ASSERT_HAS_VALUE(found);
    EXPECT_EQ(found->Target(), &object.GetTransform());
    EXPECT_EQ(Tweens::On(other).size(), 1u);
    RunSeconds(0.2);
    int updatesBefore = updates;
    // Losing its target ends the tween with no OnComplete and no further OnUpdate, and its id then
    // finds nothing.
    GameObject::Destroy(object);
    RunSeconds(1);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_EQ(updates, updatesBefore);
    EXPECT_FALSE(Tweens::Find(move.Id()).has_value());

    EXPECT_EQ(Tweens::CancelAll(other), 0); // already finished
    Tween again = Tweens::Rotate(other.GetTransform(), {0, 0, 180}, 1);
    // With true, the tween is taken to its end value as it is cancelled, so the angle reads 180
    // though no frame has run.
    EXPECT_EQ(Tweens::CancelAll(other, true), 1);
    EXPECT_FALSE(again.IsActive());
    EXPECT_FLOAT_EQ(other.GetTransform().LocalEulerAngles().z, 180);
    EXPECT_FALSE(spin.IsActive());
}

TEST_F(TweenTest, RoutinesWaitForCompletionOrCancel)
{
    auto& host = GameObject::Create("host").AddComponent<Component>();
    std::vector<double> ended;
    // The routine lambdas capture nothing and take what they need as parameters, which are kept in
    // the coroutine's frame. Captures would stay in the lambda object, which may be gone when the
    // routine resumes.
    auto waits = [](Tween tween, std::vector<double>* log) -> Routine
    {
        co_await tween.Wait();
        log->push_back(Time::GameTime());
    };
    auto awaitsDirectly = [](Transform* transform, std::vector<double>* log) -> Routine
    {
        co_await Tweens::MoveLocal(*transform, {1, 1, 0}, 0.5f);
        log->push_back(Time::GameTime());
    };
    Tween long_ = Tweens::Value(0.0f, 1.0f, 5, [](float) {});
    Tween finished;
    host.StartRoutine(awaitsDirectly(&host.GetTransform(), &ended));
    host.StartRoutine(waits(long_, &ended));
    host.StartRoutine(waits(finished, &ended)); // no tween: over at once
    // StartRoutine runs a routine up to its first real wait, so the one with the empty tween has
    // logged before any frame.
    ASSERT_EQ(ended.size(), 1u);
    RunSeconds(1);
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_NEAR(ended[1], 0.5 + 1.0 / 60, 0.02);
    bool completed = false;
    // Cancelling lets the waiting routine go on but doesn't call OnComplete, so code after a Wait
    // can't assume the tween reached its end.
    long_.OnComplete([&] { completed = true; }).Cancel();
    RunFrames(2);
    EXPECT_EQ(ended.size(), 3u);
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, CompleteJumpsToTheEndOnce)
{
    float value = 0;
    int completions = 0;
    Tween tween = Tweens::Value(glm::vec4(0), glm::vec4(1, 0.5f, 0.25f, 1), 2,
                                [&](glm::vec4 colour) { value = colour.y; })
                      .OnComplete([&] { ++completions; });
    RunSeconds(0.5);
    // A quarter of the way through, this applies the end value, 0.5 for y. The second call finds
    // the tween over and reports nothing.
    tween.Complete();
    tween.Complete();
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_EQ(completions, 1);
}

} // namespace
} // namespace engine
