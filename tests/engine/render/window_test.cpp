/*
 * Checks the parsing of window sizes, then the fixture's offscreen window: its uniqueness,
 * resizing, full screen and cursor picture. Where the display may refuse a request, the test takes
 * either outcome but requires the reported state to agree with it.
 */
#include "engine/render/cursor.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/render/window.h"
#include "gl_test.h"
#include "support/log_watch.h"

namespace
{
using engine::Window;

TEST(WindowSize, ParsesWidthByHeight)
{
    struct Case
    {
        const char* text;
        std::optional<glm::ivec2> size;
    };
    // The whole text must match: a missing side, a zero or negative side, trailing letters and a
    // side as large as 99999 all give no size. The separator may be a small or capital x.
    for (const Case& c : {Case{"540x960", glm::ivec2{540, 960}}, Case{"1080X1920", glm::ivec2{1080, 1920}},
                          Case{"540", std::nullopt}, Case{"x960", std::nullopt}, Case{"540x", std::nullopt},
                          Case{"0x960", std::nullopt}, Case{"-5x10", std::nullopt},
                          Case{"540x960px", std::nullopt}, Case{"99999x10", std::nullopt}})
        EXPECT_EQ(Window::ParseSize(c.text), c.size) << c.text;
}

class WindowTest : public render_test::GlTest
{
};

TEST_F(WindowTest, OneWindowAtATimeAndResizeIsAnnounced)
{
    EXPECT_TRUE(window->Offscreen());
    EXPECT_EQ(window->Size(), (glm::ivec2{64, 64}));
    testing_support::ExpectErrorLine("second window");
    // The fixture already holds a window, so a second one must be refused with null.
    EXPECT_FALSE(Window::Create());

    // Starts empty, so a resize that is never announced fails the comparison below.
    std::optional<glm::ivec2> announced;
    auto subscription = window->Resized.Subscribe([&](glm::ivec2 size) { announced = size; });
    window->SetSize({48, 80});
    // Size and announcement are both checked after this call, so the test does not settle which of
    // the two calls delivers them.
    window->PollEvents([](const void*) {});
    EXPECT_EQ(window->Size(), (glm::ivec2{48, 80}));
    EXPECT_EQ(announced, (glm::ivec2{48, 80}));
}

TEST_F(WindowTest, FullScreenAndTheCursorPictureFollowWhatTheDisplayGrants)
{
    EXPECT_EQ(Window::Current(), window.get());
    window->SetFullscreen(true);
    window->PollEvents([](const void*) {});
    // The offscreen display may refuse; either way the window says what it is.
    if (window->IsFullscreen())
    {
        window->SetFullscreen(false);
        EXPECT_FALSE(window->IsFullscreen());
    }
    else
        EXPECT_TRUE(testing_support::Logged("Full screen cannot be entered"));

    auto picture = engine::Texture::FromImage(engine::Image::Filled(8, 8, {255, 0, 0, 255}));
    // The hot spot is clamped to the 8x8 picture, whose coordinates run from 0 to 7: 20 becomes 7
    // and -3 becomes 0.
    if (engine::Cursor::Set(picture, {20, -3}))
    {
        EXPECT_EQ(engine::Cursor::Current(), picture);
        EXPECT_EQ(engine::Cursor::HotSpot(), (glm::ivec2{7, 0})) << "kept inside the picture";
    }
    else
        EXPECT_EQ(engine::Cursor::Current(), nullptr);
    // A null picture returns false, yet it still takes effect: the picture set above is no longer
    // current.
    EXPECT_FALSE(engine::Cursor::Set(nullptr, {0, 0}));
    EXPECT_EQ(engine::Cursor::Current(), nullptr);
}

} // namespace
