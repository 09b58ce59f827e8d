/*
 * Checks the easing curves at their start, middle and end, and the lookups that turn names and
 * numeric codes into eases and loop types. One table drives the curve checks, and each row also
 * goes to its name and code and back. Unknown input gives an empty optional, not a default.
 */
#include "engine/tween/ease.h"
#include "engine/tween/loop_type.h"

#include <gtest/gtest.h>

namespace engine
{
namespace
{

// Expected values for one ease. The start isn't stored, as the test expects 0 there for every row.
struct EaseCase
{
    Ease ease;
    float atHalf;
    float atEnd;
};

TEST(Ease, ValuesAtStartMiddleAndEnd)
{
    // A power ease gives 0.5 to that power at half time, so InCubic is 0.125 and its mirror
    // OutCubic is 1 - 0.125 = 0.875. Back and elastic eases leave the range 0 to 1. Shake and
    // Punch end at 0, back where they began.
    const EaseCase cases[] = {
        {Ease::Linear, 0.5f, 1},          {Ease::NotUsed, 0.5f, 1},
        {Ease::InQuad, 0.25f, 1},         {Ease::OutQuad, 0.75f, 1},
        {Ease::InOutQuad, 0.5f, 1},       {Ease::InCubic, 0.125f, 1},
        {Ease::OutCubic, 0.875f, 1},      {Ease::InOutCubic, 0.5f, 1},
        {Ease::InQuart, 0.0625f, 1},      {Ease::OutQuart, 0.9375f, 1},
        {Ease::InOutQuart, 0.5f, 1},      {Ease::InQuint, 0.03125f, 1},
        {Ease::OutQuint, 0.96875f, 1},    {Ease::InOutQuint, 0.5f, 1},
        {Ease::InSine, 0.292893f, 1},     {Ease::OutSine, 0.707107f, 1},
        {Ease::InOutSine, 0.5f, 1},       {Ease::InExpo, 0.03125f, 1},
        {Ease::OutExpo, 0.96875f, 1},     {Ease::InOutExpo, 0.5f, 1},
        {Ease::InCirc, 0.133975f, 1},     {Ease::OutCirc, 0.866025f, 1},
        {Ease::InOutCirc, 0.5f, 1},       {Ease::InBounce, 0.234375f, 1},
        {Ease::OutBounce, 0.765625f, 1},  {Ease::InOutBounce, 0.5f, 1},
        {Ease::InBack, -0.0876975f, 1},   {Ease::OutBack, 1.0876975f, 1},
        {Ease::InOutBack, 0.5f, 1},       {Ease::InElastic, -0.015625f, 1},
        {Ease::OutElastic, 1.015625f, 1}, {Ease::InOutElastic, 0.5f, 1},
        {Ease::Spring, 1.051016f, 1},     {Ease::Shake, 0, 0},
        {Ease::Punch, 0.176777f, 0},      {Ease::Curve, 0.5f, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(EaseName(c.ease)));
        EXPECT_NEAR(Evaluate(c.ease, 0), 0, 1e-5);
        // Looser than the ends, because the table's middle values are rounded.
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.atHalf, 1e-4);
        EXPECT_NEAR(Evaluate(c.ease, 1), c.atEnd, 1e-5);
        ASSERT_TRUE(EaseFromName(EaseName(c.ease)).has_value());
        EXPECT_EQ(EaseFromName(EaseName(c.ease)), c.ease);
        // The enumerator's own number is the code, so renumbering Ease would change what existing
        // codes mean.
        EXPECT_EQ(EaseFromCode(static_cast<int>(c.ease)), c.ease);
    }
}

TEST(Ease, NamesAndCodesFromStoryFiles)
{
    // The ease prefix is optional and letter case does not matter.
    EXPECT_EQ(EaseFromName("easeInOutQuad"), Ease::InOutQuad);
    EXPECT_EQ(EaseFromName("EASEOUTBOUNCE"), Ease::OutBounce);
    EXPECT_EQ(EaseFromName("InOutBack"), Ease::InOutBack);
    EXPECT_EQ(EaseFromName("punch"), Ease::Punch);
    EXPECT_FALSE(EaseFromName("wobble").has_value());
    EXPECT_FALSE(EaseFromName("").has_value());
    EXPECT_FALSE(EaseFromCode(36).has_value()); // a loop type
    EXPECT_FALSE(EaseFromCode(99).has_value());

    EXPECT_EQ(LoopTypeFromName("once"), LoopType::Once);
    // The name clamp gives Restart, and yoyo is a second name for PingPong.
    EXPECT_EQ(LoopTypeFromName("clamp"), LoopType::Restart);
    EXPECT_EQ(LoopTypeFromName("pingPong"), LoopType::PingPong);
    EXPECT_EQ(LoopTypeFromName("yoyo"), LoopType::PingPong);
    EXPECT_EQ(LoopTypeFromName("incremental"), LoopType::Incremental);
    EXPECT_FALSE(LoopTypeFromName("easeInQuad").has_value());
    EXPECT_EQ(LoopTypeFromCode(35), LoopType::Once);
    EXPECT_EQ(LoopTypeFromCode(36), LoopType::Restart);
    EXPECT_EQ(LoopTypeFromCode(37), LoopType::PingPong);
    EXPECT_FALSE(LoopTypeFromCode(4).has_value());
}

} // namespace
} // namespace engine
