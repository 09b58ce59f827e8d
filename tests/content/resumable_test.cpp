/*
 * Checks that interrupted downloads resume to identical files, that retries are bounded, that
 * archives unpack or leave nothing behind, and how remaining time, speed and size are worded. The
 * loopback server injects the faults and records the requests, so a test can compare both the
 * bytes on disk and the way they were asked for. Most tests run cache routines to their end on the
 * test's own frames. The last one uses the download manager directly and polls it, because that
 * download proceeds without frames being run.
 */
#include "content/download/download_manager.h"
#include "content_fixture.h"
#include "engine/io/guid.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace content_tests
{
namespace
{

using quillmere::DownloadManager;
using Format = DownloadManager::RemainingTimeFormat;

class ResumableTest : public ContentTest
{
protected:
    // Downloads resumably; answers whether the result came (else the error did).
    bool Download(const std::string& path, const std::filesystem::path& file, std::string* failure = nullptr,
                  int maximumFrames = 6000)
    {
        bool done = false, failed = false;
        Run(cache->DownloadFileResumable(
                server.Url(path), file, {}, {}, {}, [&] { done = true; },
                [&](const std::string& why)
                {
                    failed = true;
                    if (failure)
                        *failure = why;
                }),
            maximumFrames);
        // Exactly one of the two callbacks must have come. Both, or neither because the frames ran
        // out, fails the test here.
        EXPECT_NE(done, failed);
        return done;
    }
};

TEST_F(ResumableTest, ATransferBrokenOffAtAnyByteResumesToTheSameFile)
{
    const auto body = Pattern(20000);
    testing_support::ExpectErrorLine("");
    // The cuts lie at the first and last byte, in the middle, and just before and on the 4096
    // boundary, where an error of one byte would show.
    for (std::uint64_t cut : {1ULL, 4095ULL, 4096ULL, 10000ULL, 19999ULL})
        for (bool honoursRanges : {true, false})
        {
            auto path = "/chunk-" + std::to_string(cut) + (honoursRanges ? "-r" : "-n");
            server.ServeFile(path, body);
            if (!honoursRanges)
                server.IgnoreRanges(path);
            // The resume is the ranged GET alone.
            server.RefuseHead(path);
            // The fault strikes once, so the first answer breaks off after `cut` bytes and the
            // next one can finish.
            server.SetFault(
                path,
                {.kind = testing_support::LoopbackFault::Kind::BreakOff, .afterBytes = cut, .times = 1});
            auto file = Folder() / ("file" + path.substr(1));
            ASSERT_TRUE(Download(path, file)) << path;
            // When the range is ignored, the retry gets the whole body again. Appending it after a
            // cut at 4096 would leave 24096 bytes instead of 20000, so the client has to start the
            // file over.
            EXPECT_EQ(*engine::Files::ReadAll(file), body) << path;
            if (honoursRanges)
            {
                auto requests = server.Requests();
                // The bytes kept are 0 to cut - 1, so the next one wanted is number `cut`: after
                // 4096 saved bytes the header reads "bytes=4096-".
                EXPECT_EQ(requests.back().Header("Range"), "bytes=" + std::to_string(cut) + "-") << path;
            }
            EXPECT_EQ(Requests(path, "HEAD"), 0) << path;
        }
}

TEST_F(ResumableTest, ACompleteFileIsNotReadAgain)
{
    server.ServeFile("/whole", Pattern(3000));
    auto file = Folder() / "whole";
    engine::Files::WriteAtomic(file, Pattern(3000));
    server.RefuseHead("/whole");
    testing_support::ExpectErrorLine("File Does not exist top");
    ASSERT_TRUE(Download("/whole", file));
    // One ranged GET from the file's end, which the server answers with no body.
    EXPECT_EQ(Requests("/whole"), 1);
    // A file of 3000 bytes ends at offset 2999, so the range starts just past its end. The empty
    // answer must count as completion, not as a failed attempt.
    EXPECT_EQ(server.Requests().back().Header("Range"), "bytes=3000-");
    EXPECT_EQ(*engine::Files::ReadAll(file), Pattern(3000));
    EXPECT_EQ(cache->Manager()->GetLogMessages(), DownloadManager::CompleteMessage);
}

TEST_F(ResumableTest, NoAnswerGivesThreeAttemptsAndAnAlwaysBrokenBodyRunsOutToo)
{
    testing_support::ExpectErrorLine("");
    // Without a count of times the fault strikes every request, so only the retry budget can end
    // the download.
    server.SetFault("/broken", {.kind = testing_support::LoopbackFault::Kind::BreakOff, .afterBytes = 0});
    server.ServeFile("/broken", Pattern(5000));
    std::string failure;
    EXPECT_FALSE(Download("/broken", Folder() / "broken", &failure));
    EXPECT_EQ(Requests("/broken"), 3);

    // The body always breaks off at the same byte and the range is ignored: the file never grows beyond its
    // earlier length, so the budget is not refilled.
    server.ServeFile("/stuck", Pattern(5000));
    server.IgnoreRanges("/stuck");
    server.SetFault("/stuck", {.kind = testing_support::LoopbackFault::Kind::BreakOff, .afterBytes = 1000});
    EXPECT_FALSE(Download("/stuck", Folder() / "stuck"));
    // The first attempt takes the file from 0 to 1000 bytes and may count as progress; three more
    // without growth make the limit of 4.
    EXPECT_LE(Requests("/stuck"), 4);
}

TEST_F(ResumableTest, ArchivesUnpackAndADamagedOneLeavesNothing)
{
    server.ServeFile("/main.tar.lz4", PackTarLz4({{"chunk.json", "{}"}, {"assets.bytes", Pattern(70000)}}));
    auto output = cache->CreateCacheDirectory("content/s/e1/main", "c1");
    bool done = false;
    Run(cache->DownloadResumableTarLz(server.Url("/main.tar.lz4"), output, [&] { done = true; }, {}, {}, {},
                                      {}));
    ASSERT_TRUE(done);
    EXPECT_EQ(*engine::Files::ReadAll(output / "assets.bytes"), Pattern(70000));
    // The downloaded archive must be gone from the temporary folder once its contents are
    // unpacked.
    EXPECT_TRUE(std::filesystem::is_empty(cache->TemporaryFolder()));

    testing_support::ExpectErrorLine("");
    server.ServeFile("/bad.tar.lz4", "this is not an lz4 frame");
    bool failed = false;
    // Unpacks into the directory the good archive has just filled. The failure must remove that
    // directory whole, the earlier files included, so that no partial chunk remains.
    Run(cache->DownloadResumableTarLz(server.Url("/bad.tar.lz4"), output, {},
                                      [&](const std::string&) { failed = true; }, {}, {}, {}));
    EXPECT_TRUE(failed);
    EXPECT_FALSE(std::filesystem::exists(output));
    EXPECT_TRUE(testing_support::Logged("Error when unpacking .tar.lz4, switching to manual method."));
}

TEST_F(ResumableTest, TwoArchivesAtOnceKeepTheirOwnFilesAndProgress)
{
    // Names, sizes and pattern seeds all differ, so content or progress mixed up between the two
    // routines would show.
    server.ServeFile("/a.tar.lz4", PackTarLz4({{"a.txt", Pattern(50000, 1)}}));
    server.ServeFile("/b.tar.lz4", PackTarLz4({{"b.txt", Pattern(80000, 2)}}));
    int finished = 0;
    float lastA = 0, lastB = 0;
    auto a = cache->StartRoutine(cache->DownloadResumableTarLz(
        server.Url("/a.tar.lz4"), Folder() / "out-a", [&] { ++finished; }, {}, [&](float p) { lastA = p; },
        {}, {}));
    auto b = cache->StartRoutine(cache->DownloadResumableTarLz(
        server.Url("/b.tar.lz4"), Folder() / "out-b", [&] { ++finished; }, {}, [&](float p) { lastB = p; },
        {}, {}));
    // Both routines advance side by side in the same frames, so anything they shared would be
    // overwritten by the other.
    RunUntil([&] { return !a.IsRunning() && !b.IsRunning(); });
    EXPECT_EQ(finished, 2);
    // Progress is reported in percent, so a finished archive ends on 100 rather than 1.
    EXPECT_EQ(lastA, 100);
    EXPECT_EQ(lastB, 100);
    EXPECT_EQ(*engine::Files::ReadAll(Folder() / "out-a" / "a.txt"), Pattern(50000, 1));
    EXPECT_EQ(*engine::Files::ReadAll(Folder() / "out-b" / "b.txt"), Pattern(80000, 2));
}

TEST(DownloadManagerText, RemainingTimeReadsWholeUnitsAndNeverAnInfiniteOne)
{
    struct Case
    {
        double seconds;
        Format format;
        const char* text;
    };
    // 90061 is 86400 + 3600 + 60 + 1, one of each unit. Larger units that are zero are left out
    // while smaller ones stay, as 3600 shows. 125 is 2 * 60 + 5, with the seconds padded to two
    // digits, and 59.9 is cut to 59, not rounded up.
    for (auto [seconds, format, text] : {
             Case{90061, Format::Format1, "1 Days 1Hours 1Minutes 1Seconds Left"},
             Case{90061, Format::Format2, "1:01 Days Left"},
             Case{86400, Format::Format3, "1 Days Left"},
             Case{3600, Format::Format1, "1Hours 0Minutes 0Seconds Left"},
             Case{60, Format::Format3, "1Minutes Left"},
             Case{125, Format::Format2, "2:05 minutes Left"},
             Case{59.9, Format::Format1, "59Seconds Left"},
         })
        EXPECT_EQ(DownloadManager::FormatRemainingTime(seconds, format), text) << seconds;
    // Infinity, NaN and an unknown format give no text at all, so a caller has to handle an absent
    // result.
    EXPECT_FALSE(
        DownloadManager::FormatRemainingTime(std::numeric_limits<double>::infinity(), Format::Format1));
    EXPECT_FALSE(DownloadManager::FormatRemainingTime(std::nan(""), Format::Format1));
    // NOLINTNEXTLINE(clang-analyzer-optin.core.EnumCastOutOfRange): a format no enumerator names, on purpose
    EXPECT_FALSE(DownloadManager::FormatRemainingTime(10, static_cast<Format>(7)));
    // Units step by 1024: 1536 / 1024 = 1.5. Sizes are cut to whole units, so 2.5 MB reads as 2MB.
    EXPECT_EQ(DownloadManager::FormatSpeed(1536), "1.5KB/s");
    EXPECT_EQ(DownloadManager::FormatSize(512 * 1024, true) +
                  DownloadManager::FormatSize(2.5 * 1024 * 1024, false),
              "512KB/2MB");
}

TEST_F(ResumableTest, OnlyTheCompletionMarksADownloadComplete)
{
    server.ServeFile("/big", Pattern(300000));
    // Holds back the last 1000 of 300000 bytes for half a second. A manager that reported
    // completion when nearly done would be caught by the size check below.
    server.SetFault("/big", {.kind = testing_support::LoopbackFault::Kind::Stall,
                             .afterBytes = 299000,
                             .stallSeconds = 0.5,
                             .times = 1});
    DownloadManager manager;
    // Before any download there is nothing to base an estimate on, so none is given.
    EXPECT_FALSE(manager.GetEstimatedTimeInMunites());
    manager.DownloadFileAsync(server.Url("/big"), Folder() / "big", quillmere::DownloadMode::Resumable, true);
    while (!manager.GetDownloadCompletionsStatus())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The file is whole and closed by the time the download reads as complete.
    EXPECT_EQ(engine::Files::Size(Folder() / "big"), 300000);
    EXPECT_TRUE(manager.GetCompletion());
    EXPECT_EQ(manager.GetLogMessages(), DownloadManager::CompleteMessage);
    EXPECT_EQ(engine::Files::Size(Folder() / "big"), 300000);
}

} // namespace
} // namespace content_tests
