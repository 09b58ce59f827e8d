/*
 * Feeds key presses straight into Input and checks the raw and smoothed values InputAxes derives
 * from them, plus the lookup of keys by name. Raw values follow the keys at once, while the
 * smoothed value needs engine time to pass between reads.
 */
#include "engine/input/input_axes.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

namespace engine
{
namespace
{

class InputAxesTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Input and InputAxes keep static state, so a key held or an axis ramped by an earlier
        // test would otherwise carry over.
        Input::Reset();
        InputAxes::Reset();
    }
    void TearDown() override
    {
        Input::Reset();
        EngineTest::TearDown();
    }
};

TEST_F(InputAxesTest, ArrowsAndLettersDriveTheNamedAxes)
{
    struct Case
    {
        Key key;
        const char* axis;
        float raw;
    };
    for (const Case& c :
         {Case{Key::Right, "Horizontal", 1}, Case{Key::D, "Horizontal", 1}, Case{Key::Left, "Horizontal", -1},
          Case{Key::A, "Horizontal", -1}, Case{Key::Up, "Vertical", 1}, Case{Key::W, "Vertical", 1},
          Case{Key::Down, "Vertical", -1}, Case{Key::S, "Vertical", -1}})
    {
        Input::FeedKey(c.key, true);
        EXPECT_EQ(InputAxes::GetAxisRaw(c.axis), c.raw) << c.axis;
        // Released before the next case: with Right still held, the Left case would read 0 instead
        // of -1.
        Input::FeedKey(c.key, false);
        EXPECT_EQ(InputAxes::GetAxisRaw(c.axis), 0) << c.axis;
    }
    Input::FeedKey(Key::Left, true);
    Input::FeedKey(Key::D, true);
    EXPECT_EQ(InputAxes::GetAxisRaw("Horizontal"), 0) << "opposite keys cancel";
    EXPECT_EQ(InputAxes::GetAxisRaw("Sideways"), 0);
    EXPECT_FALSE(InputAxes::IsAxis("Sideways"));
}

TEST_F(InputAxesTest, TheSmoothedAxisRampsTowardTheKeys)
{
    EXPECT_EQ(InputAxes::GetAxis("Horizontal"), 0);
    Input::FeedKey(Key::Right, true);
    RunSeconds(0.1);
    // A linear ramp of 3 per second would give 0.3 here. Half a second later the value must be
    // exactly 1, so the ramp stops at its limit.
    const float partway = InputAxes::GetAxis("Horizontal");
    EXPECT_GT(partway, 0.2f);
    EXPECT_LT(partway, 0.5f);
    RunSeconds(0.5);
    EXPECT_EQ(InputAxes::GetAxis("Horizontal"), 1);
    Input::FeedKey(Key::Right, false);
    Input::FeedKey(Key::Left, true);
    // One frame must be enough to go negative; ramping down from 1 would still leave a positive
    // value.
    RunFrames(1);
    EXPECT_LT(InputAxes::GetAxis("Horizontal"), 0) << "turning snaps through zero";
}

TEST_F(InputAxesTest, KeysAreFoundByTheirNamesIgnoringCase)
{
    EXPECT_EQ(KeyFromName("LeftArrow"), Key::Left);
    EXPECT_EQ(KeyFromName("space"), Key::Space);
    EXPECT_EQ(KeyFromName("Return"), Key::Enter);
    EXPECT_EQ(KeyFromName("w"), Key::W);
    EXPECT_EQ(KeyFromName("Hyper"), std::nullopt);
}

} // namespace
} // namespace engine
