#include "core/logging/console_log.h"
#include "core/logging/fps_display.h"
#include "engine/scene/game_object.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>
#include <iostream>
#include <sstream>

namespace core_tests
{
namespace
{
using DevelopmentAids = testing_support::EngineTest;

TEST_F(DevelopmentAids, TheFrameRateIsAveragedOverTheLastFrames)
{
    quillmere::FpsDisplay display(3);
    for (float delta : {0.02f, 0.02f, 0.04f, 0.04f})
        display.AddFrame(delta);
    EXPECT_EQ(display.Text(), "FPS: 030");
    display.AddFrame(0.001f);
    EXPECT_EQ(display.Text(), "FPS: 037");
}

TEST_F(DevelopmentAids, TheConsoleLogSilencesStandardOutputWhileItLives)
{
    std::ostringstream captured;
    auto* original = std::cout.rdbuf(captured.rdbuf());
    auto& object = engine::GameObject::Create("Console");
    object.AddComponent<quillmere::ConsoleLog>();
    std::cout << "hidden" << std::flush;
    engine::GameObject::Destroy(object);
    std::cout << "shown" << std::flush;
    std::cout.rdbuf(original);
    EXPECT_EQ(captured.str(), "shown");
}

} // namespace
} // namespace core_tests
