/*
 * Draws through the shared renderer into a 64 x 64 target and checks both the pixels and the
 * frame's counts of draw calls and quads. The counts show work that was saved, such as merged,
 * hidden or clipped draws, and the pixels show that saving it changed nothing visible. SetUp opens
 * the drawing, Pixels ends it and reads the target, and TearDown detaches the target and presents.
 * A test that draws again after Pixels must set up its target and projection anew.
 */
#include "engine/render/material.h"
#include "engine/render/render_target.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "gl_test.h"
#include "support/log_watch.h"

namespace
{
using engine::Image;
using engine::Rect;
using engine::Renderer;
using engine::RenderTarget;
using engine::Texture;

class RendererTest : public render_test::GlTest
{
protected:
    // The target is chosen before Begin, and the clear comes after it, so the clear lands in this
    // test's own target.
    void SetUp() override
    {
        GlTest::SetUp();
        target = RenderTarget::Create({64, 64});
        renderer->SetTarget(target.get());
        renderer->Begin(Renderer::PixelProjection({64, 64}));
        renderer->Clear(engine::colours::Transparent);
    }
    void TearDown() override
    {
        // Pixels may have ended the drawing already, so End can run twice here. The renderer
        // outlives the test and must let go of the target before the fixture destroys it.
        renderer->End();
        renderer->SetTarget(nullptr);
        renderer->Present(); // the suite shares the renderer: each test counts a frame of its own
    }
    // End comes first because draws are gathered into batches, and the last batch would otherwise
    // be missing from the pixels.
    Image Pixels()
    {
        renderer->End();
        return target->ReadPixels();
    }

    std::unique_ptr<RenderTarget> target;
};

TEST_F(RendererTest, QuadsWithOneTextureShareADrawCall)
{
    auto a = Texture::FromImage(Image::Filled(1, 1, {255, 0, 0, 255}));
    auto b = Texture::FromImage(Image::Filled(1, 1, {0, 255, 0, 255}));
    struct Case
    {
        const char* name;
        std::vector<const Texture*> textures;
        int drawCalls;
    };
    // Draws keep their order, so alternating textures cannot be merged and cost 4 calls. In the
    // last case a pair, a pair and an untextured square make 3 runs.
    for (const Case& c : {Case{"one texture", std::vector<const Texture*>(50, a.get()), 1},
                          Case{"alternating", {a.get(), b.get(), a.get(), b.get()}, 4},
                          Case{"runs", {a.get(), a.get(), b.get(), b.get(), nullptr}, 3}})
    {
        // Starts a new frame, so the counts of the previous case do not add to this one.
        renderer->Present();
        float x = 0;
        for (const Texture* texture : c.textures)
        {
            renderer->DrawRect(texture, Rect::FromSize({x, 0}, {1, 1}));
            x += 1;
        }
        renderer->End();
        EXPECT_EQ(renderer->FrameStats().drawCalls, c.drawCalls) << c.name;
        EXPECT_EQ(renderer->FrameStats().quads, static_cast<int>(c.textures.size())) << c.name;
    }
    // A frame with nothing drawn must report zero, not the numbers of the frame before.
    renderer->Present();
    EXPECT_EQ(renderer->FrameStats().drawCalls, 0);
}

TEST_F(RendererTest, AnOpaquePictureOverTheWholeTargetHidesWhatCameBefore)
{
    renderer->Clear({1, 0, 0, 1});
    // This green square lies wholly under the blue picture drawn next, so it can be dropped
    // without a visible change.
    renderer->DrawRect(nullptr, Rect::FromSize({4, 4}, {8, 8}), {0, 1, 0, 1});
    auto blue = Texture::FromImage(Image::Filled(2, 2, {0, 0, 255, 255}));
    renderer->DrawRect(blue.get(), Rect::FromSize({0, 0}, {64, 64}));
    // White at half opacity gives a red value of about 128 over blue, which has no red of its own.
    // Together with the blue picture this makes the 2 draw calls expected below.
    renderer->DrawRect(nullptr, Rect::FromSize({0, 0}, {2, 2}), {1, 1, 1, 0.5f});
    Image pixels = Pixels();
    EXPECT_EQ(pixels.At(6, 6), (glm::u8vec4{0, 0, 255, 255}));
    EXPECT_EQ(pixels.At(40, 40), (glm::u8vec4{0, 0, 255, 255}));
    EXPECT_NEAR(pixels.At(1, 1).r, 128, 1) << "what comes after still blends over it";
    EXPECT_EQ(renderer->FrameStats().drawCalls, 2) << "the hidden square is not sent";
}

TEST_F(RendererTest, UprightQuadsHideWhatCameBeforeAsRectanglesDo)
{
    // The UI paints its images as quads: an upright one over the whole target is a rectangle all the same.
    auto blue = Texture::FromImage(Image::Filled(2, 2, {0, 0, 255, 255}));
    auto green = Texture::FromImage(Image::Filled(2, 2, {0, 255, 0, 255}));
    // Corners run from the top left to the top right, bottom right and bottom left. A uv belongs
    // to the corner with the same index.
    const std::array<glm::vec2, 4> whole{{{0, 0}, {64, 0}, {64, 64}, {0, 64}}};
    const std::array<glm::vec2, 4> upright{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
    // The picture turned a quarter: the same corners, another texel at each.
    const std::array<glm::vec2, 4> turned{{{0, 1}, {0, 0}, {1, 0}, {1, 1}}};
    struct Case
    {
        const char* name;
        const Texture* texture;
        engine::Colour colour;
        std::array<glm::vec2, 4> uvs;
        int drawCalls;
    };
    // One call means that the green square beneath was dropped, two that it was sent. The turned
    // picture is opaque as well but is not recognised as a plain rectangle, so the square is kept,
    // which costs a call but no correctness.
    for (const Case& c : {Case{"an opaque picture", blue.get(), engine::colours::White, upright, 1},
                          Case{"plain opaque colour", nullptr, {0, 0, 1, 1}, upright, 1},
                          Case{"a turned picture", blue.get(), engine::colours::White, turned, 2},
                          Case{"plain colour, not opaque", nullptr, {0, 0, 1, 0.99f}, upright, 2}})
    {
        renderer->Clear({1, 0, 0, 1});
        // Blue is 0 in both the red background and this square, so the blue seen in the checks
        // comes from the quad above them.
        renderer->DrawRect(green.get(), Rect::FromSize({4, 4}, {8, 8}), {1, 1, 1, 0.5f});
        renderer->DrawQuad(c.texture, whole, c.uvs, c.colour);
        Image pixels = Pixels();
        EXPECT_EQ(renderer->FrameStats().drawCalls, c.drawCalls) << c.name;
        // At opacity 0.99 the blue channel is about 252, so a tolerance of 3 lets all four cases
        // share this check.
        EXPECT_NEAR(pixels.At(6, 6).b, 255, 3) << c.name;
        EXPECT_NEAR(pixels.At(40, 40).b, 255, 3) << c.name;
        // Present begins a new count for the next case. Pixels has ended the drawing, so target
        // and projection are set again.
        renderer->Present();
        renderer->SetTarget(target.get());
        renderer->Begin(Renderer::PixelProjection({64, 64}));
    }
}

TEST_F(RendererTest, TransparentMarginsAreSkippedWithTheSamePixels)
{
    // A small opaque mark in a wide transparent picture, stretched and cut by a uv window.
    Image picture = Image::Filled(16, 16, {0, 0, 0, 0});
    for (int y = 6; y < 9; ++y)
        for (int x = 9; x < 12; ++x)
            picture.Set(x, y, {255, 200, 0, 255});
    // One texel inside the mark is half transparent, so blending is compared as well as coverage.
    picture.Set(10, 10, {255, 255, 255, 128});
    auto known = Texture::FromImage(picture);
    auto unknown = Texture::FromImage(picture);
    unknown->Update({0, 0}, picture); // its margins are no longer known
    // Guards the comparison itself: with equal content areas both textures would take the same
    // path and the test would prove nothing.
    ASSERT_NE(known->ContentUv(), unknown->ContentUv());
    // The whole picture, a window that cuts into it, and a rectangle with its corners swapped,
    // which mirrors it on both axes.
    for (Rect uv : {Rect{{0, 0}, {1, 1}}, Rect{{0.25f, 0.1f}, {0.9f, 0.8f}}, Rect{{1, 1}, {0, 0}}})
    {
        auto reference = RenderTarget::Create({64, 64});
        renderer->Clear({0.1f, 0.2f, 0.3f, 1});
        // 57 x 50 is not a multiple of 16, so texel edges fall between pixels and a small error in
        // the trimmed uvs could show.
        renderer->DrawRect(known.get(), Rect::FromSize({3, 5}, {57, 50}), {1, 1, 1, 0.9f}, uv);
        Image trimmed = Pixels();
        renderer->SetTarget(reference.get());
        renderer->Begin(Renderer::PixelProjection({64, 64}));
        renderer->Clear({0.1f, 0.2f, 0.3f, 1});
        renderer->DrawRect(unknown.get(), Rect::FromSize({3, 5}, {57, 50}), {1, 1, 1, 0.9f}, uv);
        renderer->End();
        // No tolerance here: skipping the margins must not change a single byte.
        EXPECT_EQ(trimmed.pixels, reference->ReadPixels().pixels) << uv.min.x;
        // The reference target dies at the end of this pass, so the renderer is pointed back at
        // the fixture's target first.
        renderer->SetTarget(target.get());
        renderer->Begin(Renderer::PixelProjection({64, 64}));
    }
}

TEST_F(RendererTest, PixelSpaceIsUprightInTargetsAndOnScreen)
{
    // The rectangle covers x 0 to 7 and y 0 to 3. The checks take its last pixel and the first
    // ones beyond it to the right and below.
    renderer->DrawRect(nullptr, Rect::FromSize({0, 0}, {8, 4}), {1, 0, 0, 1});
    Image pixels = Pixels();
    EXPECT_EQ(pixels.At(7, 3), (glm::u8vec4{255, 0, 0, 255}));
    EXPECT_EQ(pixels.At(8, 3).a, 0);
    EXPECT_EQ(pixels.At(7, 4).a, 0);

    // The target's texture drawn on screen keeps its top at the top.
    renderer->SetTarget(nullptr);
    renderer->Begin(Renderer::PixelProjection(window->Size()));
    renderer->Clear(engine::colours::Black);
    renderer->DrawRect(target->ColourTexture().get(), Rect::FromSize({0, 0}, {64, 64}));
    // Taken before End, so the screenshot has to include the draws still waiting.
    Image shot = renderer->Screenshot();
    ASSERT_EQ(shot.width, 64);
    // A picture turned upside down would put the red at row 62 and leave row 1 black, the reverse
    // of these two checks.
    EXPECT_EQ(shot.At(2, 1), (glm::u8vec4{255, 0, 0, 255}));
    EXPECT_EQ(shot.At(2, 62), (glm::u8vec4{0, 0, 0, 255}));
}

TEST_F(RendererTest, RoundedClipMasksCornersAndNestedClipsIntersect)
{
    // The outer clip spans 8 to 48 and the inner one 30 to 60, so both hold from 30 to 48. The
    // second fill is red to tell which clips were active when it was drawn.
    renderer->PushClip(Rect::FromSize({8, 8}, {40, 40}), 12);
    renderer->DrawRect(nullptr, Rect::FromSize({0, 0}, {64, 64}), {1, 1, 1, 1});
    renderer->PushClip(Rect::FromSize({30, 30}, {30, 30}));
    renderer->DrawRect(nullptr, Rect::FromSize({0, 0}, {64, 64}), {1, 0, 0, 1});
    renderer->PopClip();
    renderer->PopClip();
    Image pixels = Pixels();
    EXPECT_EQ(pixels.At(28, 28), (glm::u8vec4{255, 255, 255, 255})) << "inside the outer clip only";
    // The corner arc has its centre at (20, 20). The middle of pixel (9, 9) is 10.5 away on both
    // axes, about 14.8 in all, which is more than the radius of 12.
    EXPECT_EQ(pixels.At(9, 9).a, 0) << "cut off by the rounded corner";
    EXPECT_EQ(pixels.At(46, 46).a, 0) << "cut off by the rounded corner";
    EXPECT_EQ(pixels.At(9, 28).a, 255) << "straight edge kept";
    EXPECT_EQ(pixels.At(7, 28).a, 0) << "left of the clip";
    EXPECT_EQ(pixels.At(35, 35), (glm::u8vec4{255, 0, 0, 255})) << "inside both";
    EXPECT_EQ(pixels.At(52, 35).a, 0) << "inside the inner clip only";
    // The inner clip has square corners, yet the outer radius still applies. From the arc's centre
    // at (36, 36) this pixel is about 13.4 away.
    EXPECT_EQ(pixels.At(45, 45).a, 0) << "the inner clip's corner lies in the outer's rounded one";
}

// Draws inside and outside clips in one frame: each keeps its own clip, whichever program draws it.
TEST_F(RendererTest, ClippedAndUnclippedDrawsInOneFrameKeepTheirOwnClips)
{
    // The strips run across the whole width, so where the red and the white one stop is decided by
    // their clips alone.
    renderer->DrawRect(nullptr, Rect::FromSize({0, 0}, {64, 8}), {0, 0, 1, 1});
    renderer->PushClip(Rect::FromSize({8, 16}, {16, 16}), 4);
    renderer->DrawRect(nullptr, Rect::FromSize({0, 16}, {64, 16}), {1, 0, 0, 1});
    renderer->PopClip();
    renderer->DrawRect(nullptr, Rect::FromSize({0, 40}, {64, 8}), {0, 1, 0, 1});
    renderer->PushClip(Rect::FromSize({40, 16}, {8, 16}));
    renderer->DrawRect(nullptr, Rect::FromSize({0, 16}, {64, 16}), {1, 1, 1, 1});
    renderer->PopClip();
    Image pixels = Pixels();
    EXPECT_EQ(pixels.At(60, 4), (glm::u8vec4{0, 0, 255, 255})) << "unclipped, across the whole width";
    EXPECT_EQ(pixels.At(16, 24), (glm::u8vec4{255, 0, 0, 255})) << "inside the first clip";
    // The arc's centre is (12, 20) and its radius 4. The middle of this pixel is 3.5 away on both
    // axes, about 4.9 in all, so it falls outside.
    EXPECT_EQ(pixels.At(8, 16).a, 0) << "cut off by the first clip's rounded corner";
    EXPECT_EQ(pixels.At(30, 24).a, 0) << "between the clips";
    EXPECT_EQ(pixels.At(60, 44), (glm::u8vec4{0, 255, 0, 255})) << "unclipped again after a clip";
    EXPECT_EQ(pixels.At(44, 24), (glm::u8vec4{255, 255, 255, 255})) << "inside the second clip";
    EXPECT_EQ(pixels.At(52, 24).a, 0) << "right of the second clip";
}

TEST_F(RendererTest, DrawsOutsideTheClipAreDropped)
{
    renderer->PushClip(Rect::FromSize({0, 0}, {10, 10}));
    // The rectangles start at y 0, 12, 24 and so on, while the clip ends at 10. Just the first one
    // overlaps it, hence the single quad.
    for (int i = 0; i < 20; ++i)
        renderer->DrawRect(nullptr, Rect::FromSize({0, 12.0f * static_cast<float>(i)}, {10, 10}));
    renderer->PopClip();
    renderer->End();
    EXPECT_EQ(renderer->FrameStats().quads, 1);
}

TEST_F(RendererTest, SlicedSpriteKeepsItsBorders)
{
    // A 4 x 4 picture: a one-pixel red border around a blue middle.
    Image picture = Image::Filled(4, 4, {255, 0, 0, 255});
    for (int y = 1; y < 3; ++y)
        for (int x = 1; x < 3; ++x)
            picture.Set(x, y, {0, 0, 255, 255});
    engine::Sprite sprite = engine::Sprite::FromTexture(Texture::FromImage(picture));
    // Linear filtering would mix red and blue along the border, and the exact colour checks would
    // fail.
    sprite.texture->SetFilter(engine::TextureFilter::Nearest);
    sprite.border = {1, 1, 1, 1};
    // On the 40 x 20 rectangle this puts the blue middle at x 2 to 38 and y 2 to 18. The checks
    // take points just inside and outside those lines, and a border stretched with the picture
    // would be 10 units wide instead.
    sprite.pixelsPerUnit = 50; // a border pixel is 2 units
    renderer->DrawSprite(sprite, Rect::FromSize({0, 0}, {40, 20}), engine::colours::White,
                         engine::SpriteDrawMode::Sliced);
    Image pixels = Pixels();
    EXPECT_EQ(pixels.At(1, 10), (glm::u8vec4{255, 0, 0, 255}));
    EXPECT_EQ(pixels.At(38, 18), (glm::u8vec4{255, 0, 0, 255}));
    EXPECT_EQ(pixels.At(3, 10), (glm::u8vec4{0, 0, 255, 255}));
    EXPECT_EQ(pixels.At(36, 16), (glm::u8vec4{0, 0, 255, 255}));
    EXPECT_EQ(pixels.At(40, 10).a, 0);
    // Four corners, four edges and the middle, one quad for each.
    EXPECT_EQ(renderer->FrameStats().quads, 9);
}

TEST_F(RendererTest, TwoPassMaterialsDrawOnlyIntoTargets)
{
    auto blur = engine::Material::Create("Unlit/Blur");
    // The blur needs several passes, so drawing a rectangle with it is refused with an error in
    // the log. Nothing may reach the target, which the pixel check confirms. The blur itself is
    // applied through RenderTarget::Blit.
    testing_support::ExpectErrorLine("several passes");
    renderer->DrawRect(nullptr, Rect::FromSize({0, 0}, {8, 8}), engine::colours::White, {{0, 0}, {1, 1}},
                       blur.get());
    EXPECT_EQ(Pixels().At(2, 2).a, 0);
}

} // namespace
