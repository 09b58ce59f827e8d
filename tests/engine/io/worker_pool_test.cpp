/*
 * Checks how a WorkerPool stops, using one job that is running, one that is queued and one given
 * after the stop.
 */
#include "engine/io/worker_pool.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace io_tests
{
namespace
{

// Stopping tells the work under way, waits for it, and drops what is queued or given later.
TEST(WorkerPoolTest, StopEndsTheWorkUnderWayAndDropsTheRest)
{
    // With a single worker, the second job has to wait behind the first.
    engine::WorkerPool pool(1);
    std::atomic<bool> started = false, sawStop = false, queuedRan = false, laterRan = false;
    pool.Run(
        [&]
        {
            started = true;
            // The bound ends the job after some 5 seconds if the stop never arrives, so the test
            // fails instead of hanging.
            for (int i = 0; i < 5000 && !engine::WorkerPool::CurrentIsStopping(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            sawStop = engine::WorkerPool::CurrentIsStopping();
        });
    pool.Run([&] { queuedRan = true; });
    // Stopping earlier could drop the first job before it ran.
    while (!started)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    pool.Stop();
    EXPECT_TRUE(sawStop);
    EXPECT_FALSE(queuedRan);
    pool.Run([&] { laterRan = true; });
    pool.Stop();
    EXPECT_FALSE(laterRan);
    EXPECT_FALSE(engine::WorkerPool::CurrentIsStopping()) << "only a pool's own workers are told";
}

} // namespace
} // namespace io_tests
