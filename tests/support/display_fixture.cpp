/*
 * Gives tests a window they can touch and photograph, on top of the engine fixture. Pointer events
 * are only queued by feeding them, so each one is followed by a frame that handles it.
 */
#include "support/display_fixture.h"

#include "engine/input/input.h"
#include "engine/ui/ui_system.h"

#include <cstdlib>
#include <filesystem>

namespace testing_support
{

// The engine comes first because the display is opened on it. `windowSize` is read here, so a test
// that wants another size must set it before this runs.
void DisplayTest::SetUp()
{
    EngineTest::SetUp();
    display_ = engine::Display::Open(Engine(), {.size = windowSize});
    ASSERT_NE(display_, nullptr) << "no offscreen window: is SDL_VIDEODRIVER=offscreen set?";
    engine::UiSystem::Connect(*display_);
}

// Takes things down in reverse: the display goes while its engine still exists.
void DisplayTest::TearDown()
{
    display_.reset();
    EngineTest::TearDown();
}

void DisplayTest::Tap(glm::vec2 pixel)
{
    engine::Input::FeedPointer(engine::PointerAction::Down, pixel);
    RunFrames(1);
    engine::Input::FeedPointer(engine::PointerAction::Up, pixel);
    RunFrames(1);
}

// The moves are evenly spaced and the last lands exactly on `to`: from 0 to 100 in 10 steps they
// fall on 10, 20 and so on up to 100. Pressing and releasing take a frame each on top of `steps`.
void DisplayTest::Drag(glm::vec2 from, glm::vec2 to, int steps)
{
    engine::Input::FeedPointer(engine::PointerAction::Down, from);
    RunFrames(1);
    for (int i = 1; i <= steps; ++i)
    {
        engine::Input::FeedPointer(engine::PointerAction::Move,
                                   from + (to - from) * (float(i) / float(steps)));
        RunFrames(1);
    }
    engine::Input::FeedPointer(engine::PointerAction::Up, to);
    RunFrames(1);
}

engine::Image DisplayTest::Shot(const std::string& name)
{
    const char* source = std::getenv("QM_SOURCE_DIR");
    std::filesystem::path folder = std::filesystem::path(source ? source : ".") / "build" / "shots";
    std::filesystem::create_directories(folder);
    engine::Image image = display_->Capture();
    engine::SavePng(image, folder / (name + ".png"));
    return image;
}

} // namespace testing_support
