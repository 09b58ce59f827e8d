/*
 * Checks three on-screen and console helpers on a bare engine, without the platform fakes: the
 * frame rate text, the component that silences standard output, and the visual log with its show
 * and hide button. The tests share no state of their own; each builds the objects it needs and
 * reads the result from a label, a canvas group or a captured stream.
 */
#include "core/logging/console_log.h"
#include "core/logging/fps_display.h"
#include "core/logging/visual_debug.h"
#include "engine/base/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "support/engine_fixture.h"
#include "support/fakes/fake_text_label.h"
#include "support/log_watch.h"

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
    // With a window of 3, the first of the four frames has dropped out: 0.02 + 0.04 + 0.04 is 0.10
    // s, and 3 / 0.10 gives 30.
    quillmere::FpsDisplay display(3);
    for (float delta : {0.02f, 0.02f, 0.04f, 0.04f})
        display.AddFrame(delta);
    EXPECT_EQ(display.Text(), "FPS: 030");
    // Now 0.04 + 0.04 + 0.001 is 0.081 s, and 3 / 0.081 gives 37. Averaging the single rates (25,
    // 25 and 1000) would give 350.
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
    // No frame runs before the next write, so output has to come back with the destruction itself.
    engine::GameObject::Destroy(object);
    std::cout << "shown" << std::flush;
    // Must happen before `captured` goes out of scope, or std::cout would keep a pointer to a
    // destroyed buffer.
    std::cout.rdbuf(original);
    EXPECT_EQ(captured.str(), "shown");
}

TEST_F(DevelopmentAids, TheVisualLogShowsEveryLineButWarningsAndErrorsInRed)
{
    testing_support::ExpectErrorLine("broken");
    auto& object = engine::GameObject::CreateWith<engine::RectTransform>("Overlay");
    // Kept inactive until the labels are assigned, so that the component's own first line can
    // reach them.
    object.SetActive(false);
    auto& first = engine::GameObject::CreateWith<engine::RectTransform>("First")
                      .AddComponent<testing_support::FakeTextLabel>();
    auto& second = engine::GameObject::CreateWith<engine::RectTransform>("Second")
                       .AddComponent<testing_support::FakeTextLabel>();
    auto& overlay = object.AddComponent<quillmere::VisualDebug>();
    overlay.textComponents = {first, second};
    object.SetActive(true);
    engine::Log::Warning("careful");
    engine::Log::Error("broken");
    RunFrames(1);
    // The warning is missing on purpose, and only the error's text is wrapped in red.
    const std::string expected = "\n<color=#fff>{*}</color>    Visual log initialised."
                                 "\n<color=#fff>{*}</color>    <color=#ff0000>broken</color>";
    EXPECT_EQ(first.Text(), expected);
    EXPECT_EQ(second.Text(), expected);
}

TEST_F(DevelopmentAids, TheVisualLogsButtonTogglesItAtOnce)
{
    auto& object = engine::GameObject::CreateWith<engine::RectTransform>("Overlay");
    auto& group = object.AddComponent<engine::CanvasGroup>();
    auto& button = engine::GameObject::CreateWith<engine::RectTransform>("Button")
                       .AddComponent<testing_support::FakeTextLabel>();
    auto& overlay = object.AddComponent<quillmere::VisualDebug>();
    overlay.canvasGroup = group;
    overlay.hideButtonText = button;
    // The overlay starts out shown, so the first call hides it. The button names what the next
    // press will do.
    overlay.ToggleShow();
    EXPECT_EQ(group.Alpha(), 0);
    EXPECT_FALSE(group.Interactable());
    EXPECT_EQ(button.Text(), "Show");
    overlay.ToggleShow();
    EXPECT_EQ(group.Alpha(), 1);
    EXPECT_TRUE(group.BlocksRaycasts());
    EXPECT_EQ(button.Text(), "Hide");
}

} // namespace
} // namespace core_tests
