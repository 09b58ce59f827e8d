#pragma once

#include "engine/runtime/engine.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace testing_support
{

// A whole engine with no display, on the virtual clock (1/60 s a frame, still while work is pending).
class EngineTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    void RunFrames(int frames);
    // Runs frames until the condition holds; fails the test after `maximumFrames` frames (those spent waiting
    // on background work not counted, up to two minutes).
    bool RunUntil(const std::function<bool()>& condition, int maximumFrames = 6000);
    // Runs frames for `seconds` of virtual time.
    void RunSeconds(double seconds);

    engine::Engine& Engine() { return *engine_; }

private:
    std::unique_ptr<engine::Engine> engine_;
};

} // namespace testing_support
