#include "engine/render/texture.h"
#include "support/display_fixture.h"
#include "text/engine/raster_image.h"

using namespace quillmere;

namespace
{

class RasterImageTest : public testing_support::DisplayTest
{
};

void Fill(RasterImage& image, glm::u8vec4 colour)
{
    image.Update({6, 4}, 1, [&](RasterCanvas& canvas) { canvas.Clear(colour); });
}

// Frames drawn before a redraw may still be waiting to be shown: the texture they sample keeps its pixels,
// and the redraw is shown from a texture of its own.
TEST_F(RasterImageTest, ARedrawLeavesTheTextureShownBeforeUntouched)
{
    RasterImage image;
    Fill(image, {200, 40, 10, 255});
    const std::shared_ptr<engine::Texture> before = image.Texture();
    ASSERT_TRUE(before);

    Fill(image, {0, 0, 255, 255});
    EXPECT_EQ(image.Texture(), before) << "nothing asked for a redraw";

    image.MarkDirty();
    Fill(image, {0, 0, 255, 255});
    ASSERT_TRUE(image.Texture());
    EXPECT_NE(image.Texture(), before);
    EXPECT_EQ(before->ReadPixels().At(5, 3), (glm::u8vec4{200, 40, 10, 255}));
    const engine::Image after = image.Texture()->ReadPixels();
    EXPECT_EQ(after.width, 6);
    EXPECT_EQ(after.At(0, 0), (glm::u8vec4{0, 0, 255, 255}));
    EXPECT_EQ(after.At(5, 3), (glm::u8vec4{0, 0, 255, 255}));
}

} // namespace
