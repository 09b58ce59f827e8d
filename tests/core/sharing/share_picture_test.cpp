/*
 * Follows a picture from a region of a texture to the system's share sheet. The sharing code cuts
 * the region out, writes it as a PNG into the temporary folder, hands the path to the system
 * services and records an analytics event. The tests read the results back from the fakes and from
 * the files on disk. The fixture builds a two-coloured texture, so that a wrong region shows up as
 * a wrong colour, and needs a live display for as long as a texture exists.
 */
#include "core/analytics/analytics.h"
#include "core/catalogue/raw_sprite.h"
#include "core/connectivity/internet_connection.h"
#include "core/sharing/share_image_test.h"
#include "core/sharing/sharing.h"
#include "engine/io/files.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "platform/platform.h"
#include "support/assert_value.h"
#include "support/display_fixture.h"
#include "support/fakes/fake_firebase.h"
#include "support/fakes/fake_product_analytics.h"
#include "support/fakes/fake_system_services.h"
#include "support/log_watch.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>

namespace core_tests
{
namespace
{
using quillmere::ImmediateRawSprite;
using quillmere::Sharing;

constexpr glm::u8vec4 Red{255, 0, 0, 255};
constexpr glm::u8vec4 Blue{0, 0, 255, 255};

// Pictures need the renderer's context. Offline, so that the share events need no backend; the temporary
// cache folder is a fresh one. The texture is 512 x 256: red on the left half, blue on the right.
class SharePictureTest : public testing_support::DisplayTest
{
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        // The random number keeps test runs that overlap from writing into, or deleting, each
        // other's folder.
        folder =
            std::filesystem::temp_directory_path() / ("qm-share-" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(folder);
        system->temporaryPath = folder.string();
        // The fixture keeps its own pointers to the fakes, so the tests can read what the app code
        // sent through the platform.
        quillmere::Platform::Install(
            {.firebase = firebase, .productAnalytics = productAnalytics, .system = system});
        quillmere::InternetConnection::SetOffline();
        auto image = engine::Image::Filled(512, 256, Red);
        // Columns 256 to 511 are painted over, which leaves columns 0 to 255 red.
        for (int y = 0; y < 256; ++y)
            for (int x = 256; x < 512; ++x)
                image.Set(x, y, Blue);
        texture = engine::Texture::FromImage(image);
    }
    void TearDown() override
    {
        quillmere::InternetConnection::Reset();
        quillmere::Analytics::Reset();
        // Goes before the display is torn down, since releasing a texture needs the renderer's
        // context. The platform is cleared only afterwards, so its services are still installed
        // while the display fixture cleans up.
        texture.reset();
        DisplayTest::TearDown();
        quillmere::Platform::Clear();
        std::error_code ignored;
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not fail the test.
        std::filesystem::remove_all(folder, ignored);
    }

    // The two pairs are opposite corners in fractions of the texture, not a position and a size:
    // 0.5 to 1 across 512 pixels is columns 256 to 511, at full height.
    ImmediateRawSprite RightHalf() const { return ImmediateRawSprite({{0.5f, 0}, {1, 1}}, texture); }

    // Gives nothing when the file cannot be read, so a missing picture fails the caller's
    // assertion instead of crashing the test.
    static std::optional<engine::Image> ReadPicture(const std::string& path)
    {
        auto bytes = engine::Files::ReadAll(path);
        if (!bytes)
            return std::nullopt;
        // The span only views the bytes just read, so they have to stay alive until decoding is
        // done.
        return engine::DecodeImage(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()), path);
    }

    std::shared_ptr<testing_support::FakeFirebase> firebase =
        std::make_shared<testing_support::FakeFirebase>();
    std::shared_ptr<testing_support::FakeProductAnalytics> productAnalytics =
        std::make_shared<testing_support::FakeProductAnalytics>();
    std::shared_ptr<testing_support::FakeSystemServices> system =
        std::make_shared<testing_support::FakeSystemServices>();
    std::filesystem::path folder;
    std::shared_ptr<engine::Texture> texture;
};

TEST_F(SharePictureTest, TheSpritesRegionIsCutOut)
{
    auto picture = Sharing::GetSpriteTexture(RightHalf());
    ASSERT_HAS_VALUE(picture);
    EXPECT_EQ(picture->Size(), glm::ivec2(256, 256));
    const auto pixels = picture->ReadPixels();
    // Opposite corners are both checked: a cut that began too far left would show red at the first
    // one.
    EXPECT_EQ(pixels.At(0, 0), Blue);
    EXPECT_EQ(pixels.At(255, 255), Blue);

    // A rectangle reaching past the texture keeps to it; one wholly outside yields nothing.
    auto past = Sharing::GetSpriteTexture(ImmediateRawSprite({{0.75f, 0.5f}, {1.5f, 1.5f}}, texture));
    ASSERT_HAS_VALUE(past);
    // Across, 0.75 x 512 = 384 up to the edge at 512 leaves 128 pixels; upwards, 0.5 x 256 = 128
    // up to 256 leaves 128.
    EXPECT_EQ(past->Size(), glm::ivec2(128, 128));
    testing_support::ExpectErrorLine("[Sharing.GetSpriteTexture]");
    EXPECT_FALSE(Sharing::GetSpriteTexture(ImmediateRawSprite({{1.5f, 0}, {2, 1}}, texture)));
}

TEST_F(SharePictureTest, EachShareWritesItsOwnPictureAndOpensTheSheetWithIt)
{
    Sharing::Share("Subject", "Join me", RightHalf());
    Sharing::ShareToWhatsApp("Subject", "Join me", RightHalf());

    ASSERT_EQ(system->shares.size(), 2u);
    const auto& first = system->shares[0];
    const auto& second = system->shares[1];
    EXPECT_EQ(first.subject, "Subject");
    EXPECT_EQ(first.text, "Join me");
    // Without a target package the choice of app is left to the system, while the WhatsApp form
    // names the package to open.
    EXPECT_FALSE(first.targetPackage);
    EXPECT_EQ(second.targetPackage, "com.whatsapp");
    ASSERT_HAS_VALUE(first.filePath);
    ASSERT_HAS_VALUE(second.filePath);
    // Two shares of the same sprite must not use one file, or the second would overwrite a picture
    // that the first receiver may still be reading.
    EXPECT_NE(*first.filePath, *second.filePath);
    for (const auto& path : {*first.filePath, *second.filePath})
    {
        EXPECT_EQ(std::filesystem::path(path).parent_path(), folder);
        EXPECT_EQ(std::filesystem::path(path).extension(), ".png");
        // A GUID in text form has 32 hexadecimal digits and 4 hyphens, hence 36 characters.
        EXPECT_EQ(std::filesystem::path(path).stem().string().size(), 36u) << "a GUID names the file";
        auto picture = ReadPicture(path);
        ASSERT_HAS_VALUE(picture) << path;
        EXPECT_EQ(picture->width, 256);
        EXPECT_EQ(picture->At(10, 10), Blue);
    }
    ASSERT_EQ(firebase->events.size(), 2u);
    EXPECT_EQ(firebase->events[0].name, "share");
    EXPECT_EQ(firebase->events[1].name, "share_whatsapp");
    // The log line gives the region as position and size, so the corners 0.5 and 1 appear as a
    // width of 0.50.
    EXPECT_TRUE(testing_support::Logged(
        "Share to WhatsApp (Subject, Join me, (x:0.50, y:0.00, width:0.50, height:1.00))"));
}

TEST_F(SharePictureTest, APictureThatCannotBeWrittenShowsNoSheet)
{
    // A file where the folder should be.
    std::ofstream(folder / "not-a-folder") << "x";
    // Nothing can be created below an ordinary file, so writing the picture fails and the error
    // line names this path.
    system->temporaryPath = (folder / "not-a-folder").string();
    testing_support::ExpectErrorLine(system->temporaryPath);
    Sharing::Share("Subject", "Join me", RightHalf());
    // The sheet is opened only after the picture is written; a failed write ends the share before
    // the system services are called.
    EXPECT_TRUE(system->shares.empty());
}

TEST_F(SharePictureTest, TheDevelopmentComponentShowsTheWholeTextureAtItsNativeSize)
{
    // Created with a RectTransform in place of the plain transform, which is what makes the cast
    // at the end of the test valid.
    auto& object = engine::GameObject::CreateWith<engine::RectTransform>("Output");
    auto& output = object.AddComponent<engine::RawImage>();
    // Starts on a quarter of the image, so the check below proves that the component resets the
    // region to the whole texture.
    output.SetUvRect({{0.25f, 0.25f}, {0.5f, 0.5f}});
    auto& test = engine::GameObject::Create("Test").AddComponent<quillmere::ShareImageTest>();
    test.sprite = std::make_shared<engine::Sprite>(engine::Sprite::FromTexture(texture));
    test.outputImage = output;
    test.RunTest();
    ASSERT_TRUE(output.GetTexture());
    // The output gets a newly cut texture, not the sprite's own, even though the region covers all
    // of it.
    EXPECT_NE(output.GetTexture(), texture);
    EXPECT_EQ(output.GetTexture()->Size(), glm::ivec2(512, 256));
    EXPECT_EQ(output.UvRect(), (engine::UiRect{{0, 0}, {1, 1}}));
    EXPECT_EQ(static_cast<engine::RectTransform&>(object.GetTransform()).SizeDelta(), glm::vec2(512, 256));
}

} // namespace
} // namespace core_tests
