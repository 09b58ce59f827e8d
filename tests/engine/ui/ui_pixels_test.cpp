/*
 * Renders small UI scenes to the screen and compares single pixels of a captured image. Canvas
 * units are halved on the way to the 540 x 960 image, whose y counts down from the top. Objects
 * are set up first, then one frame lays them out and draws them, and the shot is read after that.
 * The sample points lie a few pixels or more away from edges, so exact colours can be expected.
 */
#include "engine/render/texture.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"
#include "support/display_fixture.h"

namespace engine
{
namespace
{

class UiPixelsTest : public testing_support::DisplayTest
{
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        // Ties the UI to the display's screen before the canvas is made, as these tests read real
        // pixels instead of recorded paint calls.
        UiSystem::Connect(Screen());
        auto& root = GameObject::CreateWith<RectTransform>("Canvas");
        root.AddComponent<Canvas>();
        root.AddComponent<CanvasScaler>();
        canvas = static_cast<RectTransform*>(&root.GetTransform());
    }
    // Places the object before adding the component, and returns the component so that calls can
    // be chained. A null parent means the canvas.
    template <class T = UiImage>
    T& Add(const std::string& name, RectTransform* parent, glm::vec2 anchor, glm::vec2 pivot,
           glm::vec2 position, glm::vec2 size)
    {
        auto& object = GameObject::CreateWith<RectTransform>(name, &(parent ? parent : canvas)->Owner());
        auto& rect = static_cast<RectTransform&>(object.GetTransform());
        rect.SetAnchors(anchor, anchor);
        rect.SetPivot(pivot);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return object.AddComponent<T>();
    }
    // Alpha is overwritten with 255, so comparisons look at colour alone and the constants below
    // need full alpha to match.
    static glm::u8vec4 Rgb(const Image& shot, int x, int y)
    {
        glm::u8vec4 p = shot.At(x, y);
        p.a = 255;
        return p;
    }

    RectTransform* canvas = nullptr;
};

const glm::u8vec4 Red{255, 0, 0, 255}, Blue{0, 0, 255, 255}, Green{0, 255, 0, 255}, White{255, 255, 255, 255},
    Black{0, 0, 0, 255};

TEST_F(UiPixelsTest, ImagesMasksAndFillsReachTheScreen)
{
    auto& background = Add("background", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0});
    // The zero size given above is replaced: stretching makes the image fill the canvas. It is
    // added first, so that the objects added later appear over it.
    background.Rect().Stretch();
    background.SetColour({1, 0, 0, 1});

    // A 400-unit panel (200 pixels) in the middle, rounded by 100 units, over a much larger blue child.
    auto& panel = Add("panel", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
    // The panel's own image is transparent, but its mask still clips the child, so the blue seen
    // there is the child's.
    panel.SetColour({0, 0, 0, 0});
    panel.Owner().AddComponent<RectMask>().SetCornerRadius(100);
    Add("inside", &panel.Rect(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 800}).SetColour({0, 0, 1, 1});

    auto& bar = Add("bar", nullptr, {0, 0}, {0, 0}, {0, 0}, {400, 100});
    bar.SetColour({0, 1, 0, 1});
    bar.SetType(UiImage::Type::Filled);
    // The bar covers pixels 0 to 200 across and 910 to 960 down, and half of it ends at x = 100.
    bar.SetFillAmount(0.5f);

    Image pixels = Image::Filled(2, 1, {255, 255, 255, 255});
    pixels.Set(1, 0, {0, 0, 0, 255});
    auto texture = Texture::FromImage(pixels);
    // Two texels are stretched over 100 pixels; nearest filtering keeps a hard edge at x = 50
    // instead of a blend.
    texture->SetFilter(TextureFilter::Nearest);
    auto& raw = Add<RawImage>("raw", nullptr, {0, 1}, {0, 1}, {0, 0}, {200, 100});
    raw.SetTexture(texture);

    auto& faded = Add("faded", nullptr, {1, 1}, {1, 1}, {0, 0}, {200, 200});
    faded.SetColour({0, 0, 1, 1});
    faded.Owner().AddComponent<CanvasGroup>().SetAlpha(0);

    RunFrames(1);
    Image shot = Shot("ui-images-masks-fills");
    // The panel covers pixels 170 to 370 across and 380 to 580 down.
    EXPECT_EQ(Rgb(shot, 270, 480), Blue);
    EXPECT_EQ(Rgb(shot, 270, 383), Blue); // inside the top edge
    EXPECT_EQ(Rgb(shot, 165, 480), Red);  // left of the panel: the child is clipped
    // The corner's circle has its centre at (220, 430) and a radius of 50 pixels. This point is 47
    // away on both axes, about 66 in all, so it is clipped although it lies within the panel's
    // square.
    EXPECT_EQ(Rgb(shot, 173, 383), Red);  // the rounded corner
    EXPECT_EQ(Rgb(shot, 50, 935), Green); // the filled half of the bar
    EXPECT_EQ(Rgb(shot, 150, 935), Red);
    EXPECT_EQ(Rgb(shot, 25, 25), White); // the texture's left pixel
    EXPECT_EQ(Rgb(shot, 75, 25), Black);
    EXPECT_EQ(Rgb(shot, 500, 40), Red); // a group at opacity 0 hides its object
}

TEST_F(UiPixelsTest, ARadialFillCoversItsShareOfTheCircle)
{
    auto& dial = Add("dial", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
    dial.SetColour({0, 1, 0, 1});
    dial.SetType(UiImage::Type::Filled);
    dial.SetFillMethod(UiImage::FillMethod::Radial360, 2, true); // from the top, clockwise
    // 0.375 of 360 degrees is 135 degrees clockwise from the top.
    dial.SetFillAmount(0.375f);                                  // to the lower right diagonal
    RunFrames(1);
    Image shot = Shot("ui-radial-fill");
    // This scene has no background image, so the empty colour is sampled from a corner far outside
    // the dial.
    glm::u8vec4 background = Rgb(shot, 10, 10);
    EXPECT_EQ(Rgb(shot, 270 + 60, 480 - 60), Green);      // upper right quarter
    EXPECT_EQ(Rgb(shot, 270 - 60, 480 - 60), background); // upper left
    // Clockwise from the top this point is at about 111 degrees, inside the 135, and the next one
    // is at about 159, outside.
    EXPECT_EQ(Rgb(shot, 270 + 80, 480 + 30), Green);      // lower right, above the diagonal
    EXPECT_EQ(Rgb(shot, 270 + 30, 480 + 80), background); // below it
}

} // namespace
} // namespace engine
