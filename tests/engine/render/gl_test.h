#pragma once

#include "engine/render/renderer.h"
#include "engine/render/window.h"

#include <gtest/gtest.h>
#include <memory>

namespace render_test
{

// A suite with a real offscreen window of 64 x 64 pixels and a renderer on it.
class GlTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        window = engine::Window::Create({.title = "test", .size = {64, 64}, .resizable = false});
        if (window)
            renderer = std::make_unique<engine::Renderer>(*window);
    }
    static void TearDownTestSuite()
    {
        renderer.reset();
        window.reset();
    }
    void SetUp() override { ASSERT_TRUE(window) << "no GL context (is SDL_VIDEODRIVER=offscreen set?)"; }

    static inline std::unique_ptr<engine::Window> window;
    static inline std::unique_ptr<engine::Renderer> renderer;
};

} // namespace render_test
