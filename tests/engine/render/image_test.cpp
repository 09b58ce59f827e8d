/*
 * Checks the image code without a window or GL context: PNG encoding and decoding, JPEG decoding,
 * conversion between straight and premultiplied alpha, and saving to disk. Most tests start from
 * the small Checker picture or a one-pixel image, send it through the functions and compare
 * pixels. Damaged input must give an empty result and a log line that names the file, so those
 * tests announce the expected error before they make the call.
 */
#include "engine/render/image.h"
#include "support/assert_value.h"
#include "support/log_watch.h"

#include <filesystem>
#include <fstream>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <iterator>

namespace
{
using engine::AlphaMode;
using engine::Image;

// A file that cannot be opened gives an empty vector, because the iterator of a failed stream is
// at its end at once. Callers check the size before they use the bytes.
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::filesystem::path DataFile(const char* name)
{
    // Beside this file; QM_SOURCE_DIR is preferred where the test environment carries it.
    const char* root = std::getenv("QM_SOURCE_DIR");
    // The folder is worked out at run time, so the tests do not depend on the working directory.
    auto folder = root ? std::filesystem::path(root) / "tests/engine/render"
                       : std::filesystem::path(__FILE__).parent_path();
    return folder / "data" / name;
}

// DataFile returns a path inside tests/engine/render/data. The four parent steps drop the file
// name, data, render and engine, which leaves tests.
std::filesystem::path FuzzCase(const char* fuzzer, const char* name)
{
    // tests/engine/render/data -> tests/fuzz/corpus
    return DataFile(name).parent_path().parent_path().parent_path().parent_path() / "fuzz" / "corpus" /
           fuzzer / name;
}

// Width and height differ, so swapped dimensions would show. Two marks sit in opposite corners,
// which exposes a flipped picture, and one of them is half transparent to exercise alpha.
Image Checker()
{
    Image image = Image::Filled(5, 3, {0, 0, 0, 0});
    image.Set(0, 0, {255, 0, 0, 255});
    image.Set(4, 2, {10, 200, 30, 128});
    image.Set(2, 1, {255, 255, 255, 255});
    return image;
}

TEST(Image, PngRoundTripKeepsEveryPixelAndStraightAlpha)
{
    Image original = Checker();
    auto png = engine::EncodePng(original);
    ASSERT_FALSE(png.empty());
    auto decoded = engine::DecodeImage(png, "checker.png");
    ASSERT_HAS_VALUE(decoded);
    EXPECT_EQ(decoded->width, 5);
    EXPECT_EQ(decoded->height, 3);
    EXPECT_EQ(decoded->alpha, AlphaMode::Straight);
    EXPECT_EQ(decoded->pixels, original.pixels);

    // A premultiplied image is written straight.
    auto fromPremultiplied = engine::DecodeImage(engine::EncodePng(original.ToPremultiplied()), "p.png");
    ASSERT_HAS_VALUE(fromPremultiplied);
    // Premultiplying at 8 bits loses up to one step of a channel.
    glm::ivec4 back(fromPremultiplied->At(4, 2));
    // For the first three channels, 200 is stored premultiplied as 200 * 128 / 255 = 100 and comes
    // back as 100 * 255 / 128 = 199, hence the tolerance of 1. Signed ints keep the difference
    // from wrapping.
    for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(back[c], glm::ivec4(10, 200, 30, 128)[c], 1);
}

TEST(Image, DecodesJpeg)
{
    auto bytes = ReadFile(DataFile("two_halves.jpg"));
    ASSERT_FALSE(bytes.empty());
    auto image = engine::DecodeImage(bytes, "two_halves.jpg");
    ASSERT_HAS_VALUE(image);
    EXPECT_EQ(image->width, 16);
    EXPECT_EQ(image->height, 8);
    // JPEG is lossy, so colours are compared with a tolerance of 23 steps per channel.
    auto near = [](glm::u8vec4 pixel, glm::ivec3 expected)
    {
        return std::abs(pixel.r - expected.r) < 24 && std::abs(pixel.g - expected.g) < 24 &&
               std::abs(pixel.b - expected.b) < 24;
    };
    // The two samples lie well inside the left and right halves, away from the edge at x = 8 where
    // the colours may bleed. JPEG carries no alpha, so it must come out as 255.
    EXPECT_TRUE(near(image->At(2, 4), {230, 40, 30}));
    EXPECT_TRUE(near(image->At(13, 4), {20, 60, 220}));
    EXPECT_EQ(image->At(13, 4).a, 255);
}

TEST(Image, DamagedDataNamesTheFile)
{
    auto png = engine::EncodePng(Checker());
    std::vector<std::uint8_t> truncated(png.begin(),
                                        png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
    std::vector<std::uint8_t> scrambled = png;
    // The PNG signature and header chunk end before byte 33, so the size stays readable and the
    // damage lies in what follows.
    for (std::size_t i = 40; i < scrambled.size(); ++i)
        scrambled[i] ^= 0x5a;
    const std::vector<std::uint8_t> text{'h', 'e', 'l', 'l', 'o'};
    // A header that claims a picture of gigabytes is refused before the decoder allocates it.
    std::vector<std::uint8_t> giant = png;
    // Bytes 16 to 23 hold width and height, four bytes each with the highest first. Clearing bytes
    // 16 and 20 and filling the rest gives 0x00ffffff, or 16777215, for both.
    for (int i = 16; i < 24; ++i)
        giant[static_cast<std::size_t>(i)] = i % 4 == 0 ? 0 : 0xff;
    struct Case
    {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    // Fill bytes and a stray marker hide its frame from a plain walk of the segments; the decoder finds a
    // frame of 65497 x 65496 behind them.
    auto hidden = ReadFile(FuzzCase("fuzz_image", "jpeg-fill-bytes-hide-the-frame"));
    // Also catches a missing corpus file, which would arrive here as zero bytes.
    ASSERT_EQ(hidden.size(), 546U);
    for (const Case& c :
         {Case{"truncated.png", truncated}, Case{"scrambled.png", scrambled}, Case{"notes.txt", text},
          Case{"empty.png", {}}, Case{"giant.png", giant}, Case{"poster.jpg", hidden}})
    {
        // Has to come before the decode, which is what writes the error line.
        testing_support::ExpectErrorLine(c.name);
        EXPECT_FALSE(engine::DecodeImage(c.bytes, c.name)) << c.name;
        EXPECT_TRUE(testing_support::Logged(std::string("'") + c.name + "'")) << c.name;
    }
    EXPECT_TRUE(testing_support::Logged("'poster.jpg' cannot be decoded: it claims 65497 x 65496 pixels"));
}

TEST(Image, PremultiplyAndBack)
{
    // At alpha 128, 200 becomes 100.4 and is stored as 100, 100 becomes 50 and 50 becomes 25.
    // Going back, 100 * 255 / 128 gives 199, within the allowed step.
    Image image = Image::Filled(1, 1, {200, 100, 50, 128});
    Image premultiplied = image.ToPremultiplied();
    EXPECT_EQ(premultiplied.At(0, 0), (glm::u8vec4{100, 50, 25, 128}));
    Image straight = premultiplied.ToStraight();
    EXPECT_NEAR(straight.At(0, 0).r, 200, 1);
    EXPECT_NEAR(straight.At(0, 0).g, 100, 1);
    // With alpha 0 the colour is lost when premultiplied. The way back cannot divide by zero and
    // must yield clear black.
    EXPECT_EQ(Image::Filled(1, 1, {9, 9, 9, 0}).ToPremultiplied().ToStraight().At(0, 0),
              (glm::u8vec4{0, 0, 0, 0}));
}

TEST(Image, SavePngReplacesTheFileWhole)
{
    auto path = std::filesystem::temp_directory_path() / "quillmere_render_save.png";
    // Removes a leftover from an earlier run, so the first save creates the file and the second
    // replaces it.
    std::filesystem::remove(path);
    ASSERT_TRUE(engine::SavePng(Checker(), path));
    ASSERT_TRUE(engine::SavePng(Image::Filled(2, 2, {1, 2, 3, 255}), path));
    auto decoded = engine::DecodeImage(ReadFile(path), path.string());
    ASSERT_HAS_VALUE(decoded);
    // A width of 2 and not 5 shows that the second picture took the place of the first.
    EXPECT_EQ(decoded->width, 2);
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".partial"));
    std::filesystem::remove(path);

    testing_support::ExpectErrorLine("no_such_folder");
    EXPECT_FALSE(
        engine::SavePng(Checker(), std::filesystem::temp_directory_path() / "no_such_folder" / "x.png"));
}

} // namespace
