/*
 * Draws textures into offscreen targets on the suite's GL context and compares the pixels read
 * back. One test layers two pictures with plain blits, another sends a single white dot through
 * the blur material, and the last asks for a shader that does not exist. GlTest supplies the
 * context, so targets and textures can be created directly in the tests.
 */
#include "engine/render/material.h"
#include "engine/render/render_target.h"
#include "engine/render/texture.h"
#include "gl_test.h"
#include "support/log_watch.h"

namespace
{
using engine::Image;
using engine::RenderTarget;
using engine::Texture;

class RenderTargetTest : public render_test::GlTest
{
};

TEST_F(RenderTargetTest, BlitComposesLayersOverWhatIsThere)
{
    auto target = RenderTarget::Create({4, 4}, true);
    ASSERT_TRUE(target);
    Image body = Image::Filled(4, 4, {0, 0, 255, 255});
    Image face = Image::Filled(4, 4, {0, 0, 0, 0});
    face.Set(1, 0, {255, 0, 0, 255});
    face.Set(2, 3, {0, 255, 0, 128});
    auto bodyTexture = Texture::FromImage(body);
    auto faceTexture = Texture::FromImage(face);

    // Fills the target with opaque white first, so the next check proves that Clear without a
    // colour really makes it transparent.
    target->Clear({1, 1, 1, 1});
    target->Clear();
    EXPECT_EQ(target->ReadPixels().At(0, 0), (glm::u8vec4{0, 0, 0, 0}));

    target->Blit(*bodyTexture);
    target->Blit(*faceTexture);
    Image pixels = target->ReadPixels();
    EXPECT_EQ(pixels.At(0, 0), (glm::u8vec4{0, 0, 255, 255}));
    EXPECT_EQ(pixels.At(1, 0), (glm::u8vec4{255, 0, 0, 255}));
    // Green at alpha 128 over opaque blue leaves 255 * 127 / 255 = 127 of the blue.
    glm::ivec4 half(pixels.At(2, 3));
    EXPECT_NEAR(half.g, 128, 1);
    EXPECT_NEAR(half.b, 127, 1);
    EXPECT_EQ(half.a, 255);

    // The copy is a texture of its own: clearing the target leaves it.
    auto copy = target->CopyToTexture();
    target->Clear();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->ReadPixels().pixels, pixels.pixels);
}

TEST_F(RenderTargetTest, BlurSpreadsOnePixelSymmetrically)
{
    // An odd size gives a true middle pixel at 10, with ten pixels on either side.
    Image dot = Image::Filled(21, 21, {0, 0, 0, 0});
    dot.Set(10, 10, {255, 255, 255, 255});
    auto source = Texture::FromImage(dot);
    source->SetFilter(engine::TextureFilter::Nearest);
    auto target = RenderTarget::Create({21, 21});
    auto blur = engine::Material::Create("Unlit/Blur");
    ASSERT_TRUE(blur);
    // Radius 3 around x = 10 reaches from 7 to 13, so 14 is the first column that must stay empty.
    blur->SetInt("_Radius", 3);
    target->Blit(*source, blur.get());
    Image pixels = target->ReadPixels();

    int centre = pixels.At(10, 10).a;
    EXPECT_GT(centre, 0);
    EXPECT_LT(centre, 128);
    EXPECT_GT(pixels.At(12, 10).a, 0);
    EXPECT_GT(pixels.At(12, 12).a, 0);
    EXPECT_LT(pixels.At(12, 10).a, centre);
    // Left equals right, top equals bottom, and the two axes equal each other, so neither
    // direction may be shifted or weighted differently.
    EXPECT_EQ(pixels.At(12, 10), pixels.At(8, 10));
    EXPECT_EQ(pixels.At(10, 12), pixels.At(10, 8));
    EXPECT_EQ(pixels.At(10, 12), pixels.At(12, 10));
    EXPECT_EQ(pixels.At(14, 10).a, 0) << "beyond the radius";
    EXPECT_EQ(pixels.At(0, 0).a, 0);
    // Premultiplied white stays white wherever it reaches.
    EXPECT_EQ(pixels.At(11, 10).r, pixels.At(11, 10).a);
}

TEST_F(RenderTargetTest, UnknownShaderIsAnError)
{
    testing_support::ExpectErrorLine("Unlit/Nothing");
    EXPECT_FALSE(engine::Material::Create("Unlit/Nothing"));
}

} // namespace
