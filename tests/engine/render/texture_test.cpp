/*
 * Feeds small hand-made pictures through the ways of creating a texture, reads the pixels back
 * from GL and compares them with values worked out by hand. The paths covered are ETC1 blocks, PNG
 * bytes decoded at once or on a worker, and raw rows with a stride. Damaged, short or misfitting
 * input must give null or false; the expected error line is announced before the call that logs
 * it. PNG input ends up premultiplied, while raw rows are stored as given.
 */
#include "engine/base/main_thread.h"
#include "engine/render/render_target.h"
#include "engine/render/texture.h"
#include "gl_test.h"
#include "support/log_watch.h"

#include <chrono>
#include <optional>

namespace
{
using engine::Image;
using engine::Texture;

class TextureTest : public render_test::GlTest
{
};

// One ETC1 block, individual mode: the left two columns red (15, 0, 0), the right two blue (0, 0, 15), table
// 0 (+2, +8, -2, -8), every pixel +2 but pixel (0, 3), whose index is 3 (-8).
constexpr std::array<std::uint8_t, 8> Block{0xF0, 0x00, 0x0F, 0x00, 0x00, 0x08, 0x00, 0x08};

TEST_F(TextureTest, Etc1BlockDecodesToItsColours)
{
    auto texture = Texture::FromEtc1(Block, {4, 4}, "atlas.etc");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Format(), engine::TextureFormat::Etc1);
    texture->SetFilter(engine::TextureFilter::Nearest);
    Image pixels = texture->ReadPixels();
    ASSERT_EQ(pixels.width, 4);
    // The 4-bit base (15, 0, 0) widens to (255, 0, 0); adding 2 to each channel clamps red at 255
    // and lifts the other two to 2.
    EXPECT_EQ(pixels.At(1, 0), (glm::u8vec4{255, 2, 2, 255}));
    EXPECT_EQ(pixels.At(2, 1), (glm::u8vec4{2, 2, 255, 255}));
    EXPECT_EQ(pixels.At(3, 3), (glm::u8vec4{2, 2, 255, 255}));
    // This is the pixel with index 3: 255 - 8 = 247 for red, while 0 - 8 clamps to 0 for green and
    // blue.
    EXPECT_EQ(pixels.At(0, 3), (glm::u8vec4{247, 0, 0, 255}));
}

TEST_F(TextureTest, Etc1DataMustCoverEveryBlock)
{
    // Evaluated left to right this is 256 * 512 / 4 * 8 = 262144 bytes, 8 for each 4x4 block.
    EXPECT_EQ(Texture::Etc1DataSize({1024, 512}), 1024u / 4 * 512 / 4 * 8);
    // Sides round up to whole blocks: 5x5 takes 2x2 blocks, so 4 * 8 = 32 bytes.
    EXPECT_EQ(Texture::Etc1DataSize({5, 5}), 32u);
    testing_support::ExpectErrorLine("short.etc");
    // One block is 8 bytes, but 8x4 pixels need two blocks, 16 bytes, so the first attempt must be
    // refused.
    std::vector<std::uint8_t> blocks(Block.begin(), Block.end());
    EXPECT_FALSE(Texture::FromEtc1(blocks, {8, 4}, "short.etc"));
    // The second copy comes from Block, not from the vector itself, because insert may not take a
    // range of the vector it is growing.
    blocks.insert(blocks.end(), Block.begin(), Block.end());
    EXPECT_TRUE(Texture::FromEtc1(blocks, {8, 4}, "whole.etc"));
}

TEST_F(TextureTest, EncodedPictureUploadsPremultiplied)
{
    Image image = Image::Filled(3, 2, {0, 0, 255, 255});
    image.Set(0, 0, {255, 0, 0, 255});
    // The one half-transparent pixel shows the premultiplying: 200 * 128 / 255 is about 100 and
    // 100 * 128 / 255 about 50. Opaque pixels come back unchanged.
    image.Set(2, 1, {200, 100, 0, 128});
    auto texture = Texture::FromEncoded(engine::EncodePng(image), "poster.png");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Size(), (glm::ivec2{3, 2}));
    Image back = texture->ReadPixels();
    EXPECT_EQ(back.alpha, engine::AlphaMode::Premultiplied);
    EXPECT_EQ(back.At(0, 0), (glm::u8vec4{255, 0, 0, 255}));
    EXPECT_EQ(back.At(1, 1), (glm::u8vec4{0, 0, 255, 255}));
    EXPECT_EQ(back.At(2, 1), (glm::u8vec4{100, 50, 0, 128}));

    testing_support::ExpectErrorLine("broken.png");
    EXPECT_FALSE(Texture::FromEncoded(std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', 1, 2, 3}, "broken.png"));
}

// Decoded on a worker, uploaded on the main thread: the same texture as the one-step upload; a damaged
// picture answers null, with its error.
TEST_F(TextureTest, APictureDecodedOffTheMainThreadArrivesOnItPremultiplied)
{
    // No engine loop runs in this test, so this thread is bound as the main one and the lambda
    // below runs the posted work itself.
    engine::MainThread::Bind();
    // Turns the asynchronous call into a blocking one: it starts the decode, then sleeps and runs
    // pending work until the callback has fired or ten seconds have passed.
    auto decode = [](std::vector<std::uint8_t> bytes, const std::string& name)
    {
        // The optional tells "no answer yet" from "answered with null", which is what a damaged
        // picture gives; a bare pointer would keep the loop waiting for that answer.
        std::optional<std::shared_ptr<Texture>> arrived;
        bool onMainThread = false;
        Texture::FromEncodedAsync(std::move(bytes), name,
                                  [&](std::shared_ptr<Texture> texture)
                                  {
                                      onMainThread = engine::MainThread::IsCurrent();
                                      arrived = std::move(texture);
                                  });
        EXPECT_FALSE(arrived) << "only in a later frame's I/O stage";
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!arrived && std::chrono::steady_clock::now() < until)
        {
            engine::MainThread::WaitForWork(until);
            engine::MainThread::RunPending();
        }
        // Also catches a timeout, since the flag stays false if the callback never ran. Without it
        // the damaged case would pass on a lost callback, as value_or then gives null too.
        EXPECT_TRUE(onMainThread);
        return arrived.value_or(nullptr);
    };
    // All is transparent but pixel (2, 1), so the content rectangle compared below has an edge to
    // find and the texture is not opaque.
    Image image = Image::Filled(3, 2, {0, 0, 0, 0});
    image.Set(2, 1, {200, 100, 0, 128});
    auto texture = decode(engine::EncodePng(image), "poster.png");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Size(), (glm::ivec2{3, 2}));
    EXPECT_EQ(texture->ReadPixels().At(2, 1), (glm::u8vec4{100, 50, 0, 128}));
    EXPECT_FALSE(texture->IsOpaque());
    EXPECT_EQ(texture->ContentUv(), Texture::FromImage(image)->ContentUv()) << "measured as before";

    testing_support::ExpectErrorLine("broken.png");
    EXPECT_FALSE(decode({0x89, 'P', 'N', 'G', 1, 2, 3}, "broken.png"));
}

TEST_F(TextureTest, UpdateReplacesASubRectangleFromBgraRows)
{
    auto texture = Texture::Create({4, 3});
    ASSERT_TRUE(texture);
    // Two pixels a row, rows 12 bytes apart, in B, G, R, A order.
    const std::array<std::uint8_t, 20> rows{30, 20, 10, 255, 0, 0,   255, 255, 9, 9,
                                            9,  9,  0,  255, 0, 255, 64,  0,   0, 128};
    // The stride of 12 is 8 bytes of pixels and 4 of filler (the 9s), which must not show up in
    // the texture. The last row has no filler, so the array ends after 12 + 8 = 20 bytes and
    // nothing beyond that may be read.
    ASSERT_TRUE(texture->Update({1, 1}, {2, 2}, rows.data(), 12, engine::ChannelOrder::Bgra));
    Image back = texture->ReadPixels();
    EXPECT_EQ(back.At(1, 1), (glm::u8vec4{10, 20, 30, 255}));
    EXPECT_EQ(back.At(2, 1), (glm::u8vec4{255, 0, 0, 255}));
    EXPECT_EQ(back.At(1, 2), (glm::u8vec4{0, 255, 0, 255}));
    // Red and blue are swapped, but the colour is not multiplied by its alpha: 64 stays 64 beside
    // alpha 128.
    EXPECT_EQ(back.At(2, 2), (glm::u8vec4{0, 0, 64, 128}));
    // Pixels outside the rectangle keep the transparent black that Create gave them.
    EXPECT_EQ(back.At(0, 0), (glm::u8vec4{0, 0, 0, 0}));
    EXPECT_EQ(back.At(3, 2), (glm::u8vec4{0, 0, 0, 0}));

    testing_support::ExpectErrorLine("cannot take");
    // From (3, 2) a 2x2 rectangle would reach (5, 4), outside the 4x3 texture.
    EXPECT_FALSE(texture->Update({3, 2}, {2, 2}, rows.data(), 12));
}

TEST_F(TextureTest, PixelsRowsApartMakeATextureOfTheirOwn)
{
    // Two pixels a row, rows 12 bytes apart, in B, G, R, A order.
    const std::array<std::uint8_t, 20> rows{30, 20, 10, 255, 0, 0,   255, 255, 9, 9,
                                            9,  9,  0,  255, 0, 255, 64,  0,   0, 128};
    auto texture = Texture::FromPixels({2, 2}, rows.data(), 12, engine::ChannelOrder::Bgra);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Size(), (glm::ivec2{2, 2}));
    // The alpha of 128 in the last pixel is enough to make the whole texture not opaque.
    EXPECT_FALSE(texture->IsOpaque());
    Image back = texture->ReadPixels();
    EXPECT_EQ(back.At(0, 0), (glm::u8vec4{10, 20, 30, 255}));
    EXPECT_EQ(back.At(1, 0), (glm::u8vec4{255, 0, 0, 255}));
    EXPECT_EQ(back.At(0, 1), (glm::u8vec4{0, 255, 0, 255}));
    EXPECT_EQ(back.At(1, 1), (glm::u8vec4{0, 0, 64, 128}));

    testing_support::ExpectErrorLine("cannot make a texture");
    // Four pixels need 16 bytes a row, more than the stride of 12, so the rows would overlap.
    EXPECT_FALSE(Texture::FromPixels({4, 2}, rows.data(), 12));
}

} // namespace
