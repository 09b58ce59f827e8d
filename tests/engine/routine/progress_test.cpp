/*
 * Sends progress values from a worker thread to a handler on the main thread, and checks that a
 * cancellation token follows its source. Reports wait in a queue until a frame runs.
 */
#include "engine/routine/cancellation.h"
#include "engine/routine/progress.h"
#include "support/engine_fixture.h"

#include <thread>
#include <vector>

namespace engine
{
namespace
{

class ProgressAndCancellation : public testing_support::EngineTest
{
};

TEST_F(ProgressAndCancellation, WorkerReportsArriveOnTheMainThreadInOrder)
{
    std::vector<int> seen;
    bool onMain = true;
    Progress<int> progress(
        [&](int value)
        {
            seen.push_back(value);
            onMain = onMain && MainThread::IsCurrent();
        });
    CancellationSource source;
    // The worker holds its own copies of the progress object and the token; reports through the
    // copy reach the same handler.
    std::thread worker(
        [progress, token = source.Token()]
        {
            for (int i = 1; i <= 3 && !token.IsCancellationRequested(); ++i)
                progress.Report(i);
        });
    // Joining first means all three reports are made before any frame runs, so the empty list
    // proves that the handler did not run on the worker.
    worker.join();
    EXPECT_TRUE(seen.empty());
    RunFrames(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(onMain);
}

TEST_F(ProgressAndCancellation, TokensSeeTheirSourceOnly)
{
    CancellationSource source;
    auto token = source.Token();
    EXPECT_FALSE(token.IsCancellationRequested());
    source.Cancel();
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_FALSE(CancellationToken::None().IsCancellationRequested());
}

} // namespace
} // namespace engine
