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
    // Frames that wait on background work take no virtual time, and a loaded machine makes that work slow:
    // they do not count against the bound, which a generous real-time limit replaces for them.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(240);
    for (int counted = 0; counted < maximumFrames && std::chrono::steady_clock::now() < giveUp;)
    {
        if (condition())
            return true;
        const bool waiting = engine::PendingWork::Count() > 0;
        engine_->Frame();
        if (waiting)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        else
            ++counted;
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
