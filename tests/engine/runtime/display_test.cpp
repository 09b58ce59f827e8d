/*
 * Opens a display on the test engine, captures a painted frame to check its pixels, and counts
 * drawn frames to show that an unchanged scene costs no drawing.
 */
#include "engine/base/redraw.h"
#include "engine/runtime/display.h"
#include "support/engine_fixture.h"

namespace engine
{
namespace
{

class DisplayTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        display = Display::Open(Engine(), {.size = {90, 160}});
        ASSERT_NE(display, nullptr);
    }
    void TearDown() override
    {
        // The display goes before the engine it was opened on.
        display.reset();
        EngineTest::TearDown();
    }
    std::unique_ptr<Display> display;
};

TEST_F(DisplayTest, PaintersDrawOverTheBackground)
{
    auto paint = display->Paint.Subscribe(
        [](Renderer& renderer) { renderer.DrawRect(nullptr, Rect{{0, 0}, {45, 160}}, Colour{1, 0, 0, 1}); });
    display->SetBackground({0, 0, 1, 1});
    Image shot = display->Capture();
    // The pixel offsets below are computed from this width, so a wrong one stops the test.
    ASSERT_EQ(shot.width, 90);
    // Rows follow one another at four bytes a pixel: (10, 80) starts at byte (80 * 90 + 10) * 4 =
    // 28840. Byte 0 is red and byte 2 blue.
    auto pixel = [&](int x, int y) { return &shot.pixels[static_cast<std::size_t>(y * shot.width + x) * 4]; };
    EXPECT_EQ(pixel(10, 80)[0], 255);
    EXPECT_EQ(pixel(10, 80)[2], 0);
    EXPECT_EQ(pixel(80, 80)[0], 0);
    EXPECT_EQ(pixel(80, 80)[2], 255);
}

TEST_F(DisplayTest, AStillSceneIsNotRedrawn)
{
    // Lets the first frames be drawn before the count is taken, so that opening the display is not
    // mistaken for a redraw.
    RunFrames(2);
    long drawn = Engine().FramesDrawn();
    RunSeconds(10);
    EXPECT_EQ(Engine().FramesDrawn(), drawn);
    Redraw::Request();
    RunFrames(1);
    EXPECT_EQ(Engine().FramesDrawn(), drawn + 1);
}

} // namespace
} // namespace engine
