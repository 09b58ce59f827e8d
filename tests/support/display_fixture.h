#pragma once

#include "engine/runtime/display.h"
#include "support/engine_fixture.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace testing_support
{

// An engine with an offscreen window (540 x 960 unless a test asks otherwise) that the UI paints into,
// injected input and pictures. Input fed between frames belongs to the next frame.
class DisplayTest : public EngineTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    engine::Display& Screen() { return *display_; }
    // Presses and releases at a window pixel, a frame apart, as a finger would.
    void Tap(glm::vec2 pixel);
    // Drags from one pixel to another over `steps` frames.
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 10);
    // Writes the current picture to build/shots/NAME.png and answers it.
    engine::Image Shot(const std::string& name);

    glm::ivec2 windowSize{540, 960};

private:
    std::unique_ptr<engine::Display> display_;
};

} // namespace testing_support
