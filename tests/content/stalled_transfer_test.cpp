#include "episode_fixture.h"

#include <chrono>

namespace content_tests
{
namespace
{

using Kind = services::FaultRule::Kind;

class StalledTransferTest : public EpisodeTest
{
protected:
    struct Outcome
    {
        bool done = false;
        bool failed = false;
        double seconds = 0;
    };

    // Downloads resumably from the content server, timing the run on the wall clock.
    Outcome Download(const std::string& path, const std::filesystem::path& file)
    {
        Outcome outcome;
        const auto started = std::chrono::steady_clock::now();
        Run(cache->DownloadFileResumable(
                ContentUrl(path), file, {}, {}, {}, [&] { outcome.done = true; },
                [&](const std::string&) { outcome.failed = true; }),
            100000);
        outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        EXPECT_NE(outcome.done, outcome.failed);
        return outcome;
    }
};

// The server sends part of the body and then holds the connection open far longer than the transfer's
// stall bound (2 s here).
TEST_F(StalledTransferTest, AStalledTransferEndsWithinItsBoundAndResumesToTheSameFile)
{
    testing_support::ExpectErrorLine("");
    const auto body = Pattern(200000, 11);
    Serve("stalled.bin", body);
    AddFault({.target = "/content/s1/e1/stalled.bin",
              .kind = Kind::Stall,
              .seconds = 60,
              .afterBytes = 70000,
              .times = 1});
    auto file = Folder() / "stalled.bin";
    auto once = Download("/content/s1/e1/stalled.bin", file);
    EXPECT_TRUE(once.done);
    EXPECT_LT(once.seconds, 15);
    EXPECT_EQ(*engine::Files::ReadAll(file), body);

    // A server that stalls every answer before its first byte costs the retry budget and no more.
    Serve("always.bin", body);
    AddFault({.target = "/content/s1/e1/always.bin", .kind = Kind::Stall, .seconds = 60});
    auto always = Download("/content/s1/e1/always.bin", Folder() / "always.bin");
    EXPECT_TRUE(always.failed);
    EXPECT_LT(always.seconds, 30);
}

} // namespace
} // namespace content_tests
