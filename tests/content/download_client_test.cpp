/*
 * Downloads a file from a loopback server on a worker thread while the test's thread polls,
 * pauses, cancels and changes subscriptions. The first test goes through DownloadManager and
 * checks that pausing loses no bytes; the second uses DownloadClient directly and checks how a
 * cancel is reported. Server stalls hold the transfer open long enough for those calls to land in
 * the middle of it. Waiting loops have deadlines, so a stuck transfer fails a test and does not
 * hang it.
 */
#include "content/download/download_client.h"
#include "content/download/download_manager.h"
#include "engine/io/files.h"
#include "support/loopback_server.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <thread>

// The downloader is the one part of content delivery that runs off the main thread. These tests drive it
// from the test's thread as the frame loop does (polling, pausing, cancelling, subscribing while the worker
// raises its events); the ThreadSanitizer build runs them on their own.
namespace content_tests
{
namespace
{

using quillmere::DownloadClient;
using quillmere::DownloadManager;
using quillmere::DownloadMode;
using Format = DownloadManager::RemainingTimeFormat;

std::string Bytes(std::size_t size)
{
    std::string bytes(size, '\0');
    // The fixed seed gives the same bytes in each run, and varied bytes let a comparison notice a
    // block that was lost, repeated or misplaced.
    std::minstd_rand random(5);
    for (auto& byte : bytes)
        byte = static_cast<char>(random() & 0xff);
    return bytes;
}

class DownloadThreadsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder_ = std::filesystem::temp_directory_path() /
                  ("qm-download-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(folder_);
        server.ServeFile("/file.bin", body);
    }
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // Polls the manager as a screen does each frame until it reports an end.
    static void PollUntilEnded(DownloadManager& manager, const std::function<void(int)>& eachFrame = {})
    {
        // The limit is in time, not frames, since the worker does not follow the pace of this
        // loop.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (int frame = 0; std::chrono::steady_clock::now() < giveUp; ++frame)
        {
            if (manager.GetDownloadCompletionsStatus() || manager.GetCancellationStatus())
                return;
            (void)manager.GetCurrentProgress();
            (void)manager.GetLogMessages();
            (void)manager.GetFormatedDownloadProgress();
            (void)manager.GetDownloadSpeedStringFormated();
            (void)manager.GetRemainingTimeFormatedString(Format::Format2);
            // Runs after the getters and is skipped in the pass that sees the end.
            if (eachFrame)
                eachFrame(frame);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // This does not stop the test; the caller's own checks run next.
        ADD_FAILURE() << "the download did not end";
    }

    std::filesystem::path File(const std::string& name) const { return folder_ / name; }

    // 3 << 20 is 3,145,728 bytes.
    const std::string body = Bytes(3 << 20);
    testing_support::LoopbackServer server;

private:
    std::filesystem::path folder_;
};

TEST_F(DownloadThreadsTest, AManagerPolledPausedAndResumedFromTheMainThreadEndsWithTheWholeFile)
{
    // The body stalls a moment halfway, so that the pauses land while the worker is writing.
    server.SetFault("/file.bin", {.kind = testing_support::LoopbackFault::Kind::Stall,
                                  .afterBytes = body.size() / 2,
                                  .stallSeconds = 0.3,
                                  .times = 1});
    DownloadManager manager;
    manager.DownloadFileAsync(server.Url("/file.bin"), File("paused.bin"), DownloadMode::Resumable, true);
    int pauses = 0;
    PollUntilEnded(manager,
                   [&](int frame)
                   {
                       // Switches fall on frames 0, 7, 14 and so on, up to frame 133. Twenty is
                       // even, so a full set leaves the transfer running and not paused.
                       if (frame % 7 == 0 && pauses < 20)
                       {
                           manager.SwitchPause();
                           ++pauses;
                       }
                   });
    // The transfer can end around an odd switch and leave the manager paused; one more switch
    // undoes that before the final checks.
    if (manager.GetpauseStatus())
    {
        manager.SwitchPause();
        PollUntilEnded(manager);
    }
    ASSERT_TRUE(manager.GetDownloadCompletionsStatus());
    EXPECT_EQ(manager.GetLogMessages(), DownloadManager::CompleteMessage);
    EXPECT_EQ(manager.GetCurrentProgress(), 100);
    EXPECT_EQ(*engine::Files::ReadAll(File("paused.bin")), body);
}

TEST_F(DownloadThreadsTest, HandlersComeAndGoWhileTheWorkerRaisesAndACancelEndsWithOneCompletion)
{
    // A third of the body is 1,048,576 bytes, after which the server holds back for five seconds;
    // the cancel is meant to fall in that gap.
    server.SetFault("/file.bin", {.kind = testing_support::LoopbackFault::Kind::Stall,
                                  .afterBytes = body.size() / 3,
                                  .stallSeconds = 5});
    DownloadClient client(server.Url("/file.bin"), File("cancelled.bin"), DownloadMode::Resumable, true,
                          1024);
    // The handlers run on the worker while this thread reads the values, hence the atomics.
    std::atomic<int> completions{0}, progress{0};
    std::atomic<bool> cancelled{false};
    // Subscribed before the start, so that even an early completion is counted.
    client.DownloadCompletedEvent.Subscribe(
        [&](const quillmere::OnDownloadCompletedEvent& event)
        {
            // The flag is stored before the count goes up, so whoever sees the count at 1 also
            // sees the right flag.
            cancelled = event.Cancelled;
            ++completions;
        });
    client.StartDownloadAsync();
    // Until the body stalls, handlers are added and removed as screens come and go.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (client.BytesDownloaded() < static_cast<std::int64_t>(body.size() / 3) &&
           std::chrono::steady_clock::now() < giveUp)
    {
        int id = client.ProgressChangedEvent.Subscribe([&](const quillmere::OnProgressChangedEvent&)
                                                       { ++progress; });
        std::this_thread::yield();
        client.ProgressChangedEvent.Unsubscribe(id);
    }
    EXPECT_TRUE(client.IsBusy());
    client.CancelAsync();
    // Shares the deadline set before the first loop, so both waits together take at most about
    // thirty seconds.
    while (client.IsBusy() && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Leaves time for a wrong second completion to arrive before the count is checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(cancelled);
    EXPECT_GT(progress, 0);
    EXPECT_LT(client.BytesDownloaded(), static_cast<std::int64_t>(body.size()));
}

} // namespace
} // namespace content_tests
