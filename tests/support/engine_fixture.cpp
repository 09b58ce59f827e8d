#include "support/engine_fixture.h"

#include "engine/base/main_thread.h"
#include "engine/base/time.h"

#include <chrono>
#include <thread>

namespace testing_support
{

void EngineTest::SetUp()
{
    engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{.virtualClock = true});
}

void EngineTest::TearDown()
{
    engine_.reset();
}

void EngineTest::RunFrames(int frames)
{
    for (int i = 0; i < frames; ++i)
        engine_->Frame();
}

bool EngineTest::RunUntil(const std::function<bool()>& condition, int maximumFrames)
{
    for (int i = 0; i < maximumFrames; ++i)
    {
        if (condition())
            return true;
        engine_->Frame();
        // Frames with pending background work take no virtual time; give the workers a moment.
        if (engine::PendingWork::Count() > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (condition())
        return true;
    ADD_FAILURE() << "condition not met within " << maximumFrames << " frames";
    return false;
}

void EngineTest::RunSeconds(double seconds)
{
    double until = engine::Time::UnscaledTime() + seconds - 1e-9;
    RunUntil([&] { return engine::Time::UnscaledTime() >= until; }, static_cast<int>(seconds * 600) + 600);
}

} // namespace testing_support
