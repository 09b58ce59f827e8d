/*
 * Checks how the canvas scales with the window and when a frame is drawn. The canvas measures the
 * window's size divided by the scale, and drawing is judged by the count in FramesDrawn.
 */
#include "ui_fixture.h"

namespace engine::testing_ui
{
namespace
{

using CanvasTest = UiTest;

TEST_F(CanvasTest, TheReferenceAreaStaysWhollyInsideTheWindow)
{
    // The smaller of the two ratios to 1080 x 1920 is the scale. For 1280 x 720 they are 1.185 and
    // 0.375, so 0.375 is used and the width becomes 1280 / 0.375 = 3413.33.
    struct
    {
        glm::vec2 window;
        float scale;
        glm::vec2 canvas;
    } cases[] = {
        {{540, 960}, 0.5f, {1080, 1920}},        // 9:16
        {{540, 1260}, 0.5f, {1080, 2520}},       // 9:21: taller
        {{1280, 720}, 0.375f, {3413.33f, 1920}}, // a desktop window: wider
    };
    for (auto& c : cases)
    {
        UiSystem::SetScreenSize(c.window);
        RunFrames(1);
        EXPECT_FLOAT_EQ(canvas->Owner().GetComponent<Canvas>()->ScaleFactor(), c.scale);
        EXPECT_NEAR(canvas->Rect().size.x, c.canvas.x, 0.01);
        EXPECT_NEAR(canvas->Rect().size.y, c.canvas.y, 0.01);
        auto corners = canvas->GetWorldCorners();
        EXPECT_NEAR(corners[2].x, c.window.x, 0.01);
        EXPECT_NEAR(corners[2].y, c.window.y, 0.01);
    }
}

TEST_F(CanvasTest, MatchingWidthOrHeightBlendsTheRatios)
{
    CanvasScaler scaler;
    scaler.SetMode(CanvasScaler::Mode::MatchWidthOrHeight, 0);
    EXPECT_FLOAT_EQ(scaler.ScaleFor({540, 1260}), 0.5f);
    scaler.SetMode(CanvasScaler::Mode::MatchWidthOrHeight, 1);
    EXPECT_FLOAT_EQ(scaler.ScaleFor({540, 1260}), 1260.0f / 1920.0f);
    scaler.SetMode(CanvasScaler::Mode::MatchWidthOrHeight, 0.5f);
    // The ratios are 1 and 2, and half way gives the square root of 1 * 2, not the average 1.5:
    // the blend is geometric.
    EXPECT_FLOAT_EQ(scaler.ScaleFor({1080, 3840}), 1.4142135f);
}

TEST_F(CanvasTest, AStillSceneIsNotRedrawnAndAChangeIsDrawnOnce)
{
    auto& image = MakeImage("tile");
    // Lets the new image be drawn before the count is taken.
    RunFrames(2);
    long drawn = Engine().FramesDrawn();
    RunFrames(600);
    EXPECT_EQ(Engine().FramesDrawn(), drawn);

    image.SetColour({1, 0, 0, 1});
    RunFrames(10);
    EXPECT_EQ(Engine().FramesDrawn(), drawn + 1);
    image.SetColour({1, 0, 0, 1}); // unchanged
    static_cast<RectTransform&>(image.GetTransform()).SetAnchoredPosition({0, 0});
    RunFrames(10);
    EXPECT_EQ(Engine().FramesDrawn(), drawn + 1);
}

} // namespace
} // namespace engine::testing_ui
