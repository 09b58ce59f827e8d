#include "engine/base/main_thread.h"
#include "engine/base/redraw.h"
#include "engine/runtime/engine.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace engine
{
namespace
{
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The real loop with another thread posting work all the time, as a download's progress does: the posts bring
// frames early, yet the screen, which asks to be drawn every frame here, is drawn at most at the frame rate.
TEST(FramePacingTest, PostedWorkBringsFramesEarlyButDrawingKeepsTheFrameRate)
{
    Engine engine(EngineOptions{.maximumFramesPerSecond = 20});
    int frames = 0;
    const auto began = Clock::now();
    auto step = engine.OnStage(FrameStage::Input,
                               [&]
                               {
                                   ++frames;
                                   Redraw::Request();
                                   if (Clock::now() - began >= 1s)
                                       engine.RequestQuit();
                               });
    std::atomic<bool> stop{false};
    std::atomic<int> handled{0};
    std::thread poster(
        [&]
        {
            while (!stop)
            {
                MainThread::Post([&] { ++handled; });
                std::this_thread::sleep_for(1ms);
            }
        });
    engine.Run();
    stop = true;
    poster.join();
    MainThread::RunPending();

    const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
    EXPECT_LE(engine.FramesDrawn(), static_cast<long>(seconds * 20) + 2)
        << "drawn faster than the frame rate";
    EXPECT_GT(frames, engine.FramesDrawn()) << "no frame came early for posted work";
    EXPECT_GT(handled.load(), 0);
}

} // namespace
} // namespace engine
