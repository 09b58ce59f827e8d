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
    EXPECT_FALSE(Window::Create());

    std::optional<glm::ivec2> announced;
    auto subscription = window->Resized.Subscribe([&](glm::ivec2 size) { announced = size; });
    window->SetSize({48, 80});
    window->PollEvents([](const void*) {});
    EXPECT_EQ(window->Size(), (glm::ivec2{48, 80}));
    EXPECT_EQ(announced, (glm::ivec2{48, 80}));
}

} // namespace
