/*
 * Runs the episode download end to end against in-process services and checks what gets delivered,
 * cached, logged and cleaned up. A test first arranges cache entries, served archives and faults,
 * then calls Load, which starts the loading task and hangs the Deliveries recorder on its events.
 * RunToEnd advances frames until that recorder has seen an error or a finish. Chunk ids double as
 * markers: the id inside an archive may differ from its file name, so the recorded order shows
 * which bytes arrived. The last three tests cancel in mid-transfer and check that nothing is
 * cached afterwards.
 */
#include "episode_fixture.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace content_tests
{
namespace
{

using Kind = services::FaultRule::Kind;
using Order = std::vector<std::string>;

// What a loading task delivers, in order: "table", or the delivered chunk's id from its "chunk.json".
struct Deliveries
{
    Order order;
    int errors = 0;
    int finished = 0;
    int totalFlowcharts = 0;
    // Valid until the task has finished.
    EpisodeDownloadTask* task = nullptr;
    // The handlers capture this record's address, so it must stay where it is while they are
    // subscribed; a new round assigns an empty record into it instead of making another.
    std::vector<engine::Subscription> subscriptions;

    // Has to be called before frames advance, since earlier deliveries would go unrecorded. The
    // download task is only known once DownloadTaskStarted hands it over, so its Finished handler
    // is attached from inside that callback.
    void Follow(ContentApi::ContentLoadingTask& loading)
    {
        auto chunk = [this](const ContentApi::Chunk& assets)
        { order.push_back(assets->ChunkInfo ? assets->ChunkInfo->Id : "?"); };
        subscriptions.push_back(
            loading.LocalisationLoaded.Subscribe([this](bool) { order.push_back("table"); }));
        for (auto* event : {&loading.IntroAssetsLoaded, &loading.MainAssetsLoaded, &loading.Main2AssetsLoaded,
                            &loading.Main3AssetsLoaded})
            subscriptions.push_back(event->Subscribe(chunk));
        subscriptions.push_back(loading.Error.Subscribe([this] { ++errors; }));
        subscriptions.push_back(loading.DownloadTaskStarted.Subscribe(
            [this](EpisodeDownloadTask& started)
            {
                task = &started;
                subscriptions.push_back(started.Finished.Subscribe(
                    [this]
                    {
                        ++finished;
                        totalFlowcharts = task->TotalFlowcharts();
                    }));
            }));
    }
};

// The id in a cached chunk's "chunk.json", or "?" when it names none.
std::string CachedChunkId(const Story& story, const Episode& episode, const std::string& chunk)
{
    const auto assets = ContentApi::BuildEpisodeAssets(story, episode, chunk);
    return assets.ChunkInfo ? assets.ChunkInfo->Id : "?";
}

class DownloadTest : public EpisodeTest
{
protected:
    Episode LoadWithTheIntroStalled();
    std::shared_ptr<ContentApi::ContentLoadingTask> Load(const Episode& episode,
                                                         TaskProgressMode mode = TaskProgressMode::Both)
    {
        loading = api->GetEpisodeContent(
            story, episode, [this](float value) { progress.push_back(value); }, nullptr, nullptr, mode);
        seen.Follow(*loading);
        return loading;
    }

    // Until the task has finished (and left the registry) or the loading task has failed.
    void RunToEnd()
    {
        RunFrames(2);
        // The counts in seen end the wait, so a second run in one test needs a fresh Deliveries,
        // or this returns at once on the earlier error.
        RunUntil([&] { return seen.errors > 0 || seen.finished > 0; }, 6000);
        RunFrames(2);
    }

    Deliveries seen;
    std::vector<float> progress;
    std::shared_ptr<ContentApi::ContentLoadingTask> loading;
};

// Stale chunks sit in the cache under "old-" ids, but no table does. The expected ids are those of
// the served archives, so a cached chunk taken by mistake would show up as "old-intro" or
// "old-main". The two timing events are for the intro and main; the table adds none.
TEST_F(DownloadTest, MissingTableFetchesTheWholeEpisodeAndTheIntroWaitsForIt)
{
    auto episode = MakeEpisode({"android-intro", "android-main"});
    CacheChunk("intro", "old-intro");
    CacheChunk("main", "old-main");
    ServeChunk("intro", "intro");
    ServeChunk("main", "main");
    ServeTable();
    testing_support::ExpectErrorLine("Error loading");
    testing_support::ExpectErrorLine("Cannot read");
    Load(episode);
    RunToEnd();
    ASSERT_NE(seen.task, nullptr);
    EXPECT_EQ(seen.order, (Order{"intro", "table", "main"}));
    EXPECT_EQ(seen.errors, 0);
    EXPECT_TRUE(testing_support::Logged("localisation not initialised yet. Waiting."));
    EXPECT_EQ(DownTimeEvents(), 2);
    EXPECT_TRUE(cache->IsCached("content/s1/e1/main", "content-hash"));
    // The plain output runs from 0 to 1, intro and main half each.
    ASSERT_FALSE(progress.empty());
    for (float value : progress)
        EXPECT_TRUE(value >= 0 && value <= 1.0001f) << value;
    EXPECT_NEAR(progress.back(), 1, 1e-4);
}

// The chunk keys start at main1 with no plain main, and the ids in the archives reveal the
// mapping: "third" is served as main3 but read back from the cache as main2, one number lower. The
// four flowcharts are one from each of the four chunks, the cached intro included, while only the
// three fetched chunks give a timing event.
TEST_F(DownloadTest, OlderLayoutFetchesEveryChunkUnderTheDerivedIds)
{
    auto episode = MakeEpisode({"android-intro", "android-main1", "android-main2", "android-main3"});
    CacheTable();
    CacheChunk("intro", "intro");
    ServeChunk("main1", "first");
    ServeChunk("main2", "second");
    ServeChunk("main3", "third");
    testing_support::ExpectErrorLine(" is null");
    Load(episode);
    RunToEnd();
    ASSERT_NE(seen.task, nullptr);
    EXPECT_EQ(seen.order, (Order{"table", "intro", "first", "second", "third"}));
    EXPECT_EQ(seen.totalFlowcharts, 4);
    EXPECT_TRUE(api->Tasks().empty());
    EXPECT_EQ(DownTimeEvents(), 3);
    EXPECT_EQ(CachedChunkId(story, episode, "main2"), "third");
}

// The served main carries another id than the cached one, so a needless fetch would change both
// the order and the id read back. The single timing event belongs to main1.
TEST_F(DownloadTest, OnlyTheMissingFurtherChunkIsFetchedAndCachedOnesStayUntouched)
{
    auto episode = MakeEpisode({"android-intro", "android-main", "android-main1"});
    CacheTable();
    CacheChunk("intro", "intro");
    CacheChunk("main", "main");
    ServeChunk("main", "served-main");
    ServeChunk("main1", "main1");
    Load(episode);
    RunToEnd();
    EXPECT_EQ(seen.order, (Order{"table", "intro", "main", "main1"}));
    EXPECT_EQ(DownTimeEvents(), 1);
    EXPECT_EQ(CachedChunkId(story, episode, "main"), "main");
}

// Each failure reaches the loading task's Error, announces no chunk it did not bring and leaves the good
// cached chunks readable.
TEST_F(DownloadTest, FailuresReachTheLoadingTaskAndAnnounceNothing)
{
    struct Case
    {
        const char* name;
        std::function<void(DownloadTest&)> arrange;
        const char* expectedError;
        // Zero skips the check of the attempt count.
        int attempts;
    };
    // The rows share one content root, and an archive served by one row stays there for the next,
    // so "missing archive" has to come before "damaged archive". The offline state is undone by
    // the Reset at the top of a round or, after the last row, in TearDown.
    const Case cases[] = {
        {"no addresses", [](DownloadTest& test) { test.Fault("getContentDownloadURL", Kind::Fail, 2); },
         "Either URI or auth code is invalid.", 0},
        {"missing archive", [](DownloadTest&) {}, "Error when downloading content, max retries expired.", 3},
        {"damaged archive", [](DownloadTest& test) { test.Serve("main.tar.lz4", "not an archive at all"); },
         "Error when downloading content, max retries expired.", 3},
        {"offline", [](DownloadTest&) { InternetConnection::SetOffline(); },
         "The app is offline; the chunk was not downloaded.", 0},
    };
    auto episode = MakeEpisode({"android-intro", "android-main"});
    CacheTable();
    CacheChunk("intro", "intro");
    testing_support::ExpectErrorLine("");
    for (const Case& item : cases)
    {
        SCOPED_TRACE(item.name);
        InternetConnection::Reset();
        seen = Deliveries{};
        item.arrange(*this);
        Load(episode);
        RunToEnd();
        ASSERT_NE(seen.task, nullptr);
        EXPECT_EQ(seen.errors, 1);
        EXPECT_EQ(loading->State, LoadingTaskState::Errored);
        EXPECT_EQ(seen.order, (Order{"table", "intro"}));
        EXPECT_EQ(seen.task->Stage, TaskStage::Failed);
        ASSERT_FALSE(seen.task->Errors.empty());
        EXPECT_EQ(seen.task->Errors.back(), item.expectedError);
        if (item.attempts)
            EXPECT_EQ(seen.task->Attempts(), item.attempts);
        EXPECT_EQ(DownTimeEvents(), 0);
        EXPECT_FALSE(cache->IsCached("content/s1/e1/main", "content-hash"));
        EXPECT_EQ(CachedChunkId(story, episode, "intro"), "intro");
        api->CancelBackgroundTasks();
        RunFrames(200);
    }
    EXPECT_TRUE(testing_support::Logged("Retrying content download (attempt no. 3)."));
}

// An episode whose intro transfer stalls, loading until its task waits for the intro.
Episode DownloadTest::LoadWithTheIntroStalled()
{
    auto episode = MakeEpisode({"android-intro", "android-main"});
    CacheTable();
    ServeChunk("intro", "intro");
    ServeChunk("main", "main");
    // The fault must be in place before Load starts the transfer. Its target is the transfer's
    // path here, whereas the failure table above names a backend function. The 1.5 seconds are
    // what the waits in the cancel tests have to outlast.
    Fault("/content/s1/e1/intro.tar.lz4", Kind::Stall, -1, 1.5);
    Load(episode);
    RunUntil([&] { return seen.task && seen.task->Stage == TaskStage::WaitingForIntroDownload; });
    return episode;
}

TEST_F(DownloadTest, CancelStopsTheTransferBeforeItWritesTheChunk)
{
    auto episode = LoadWithTheIntroStalled();
    RunFrames(5);
    api->CancelBackgroundTasks();
    // Real time has to pass, not just frames, because the stall lasts 1.5 real seconds. The frames
    // afterwards give a surviving task the chance to deliver or announce something, which the
    // checks below would catch.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    RunFrames(60);
    EXPECT_EQ(seen.order, (Order{"table"}));
    EXPECT_EQ(seen.finished, 0);
    EXPECT_FALSE(std::filesystem::exists(cache->GetCachePath("content/s1/e1/intro") / "chunk.json"));
    EXPECT_FALSE(cache->IsCached("content/s1/e1/intro", "content-hash"));
    EXPECT_EQ(DownTimeEvents(), 0);
}

// The first attempt breaks off and the downloader's own retry stalls: a cancel then ends that retry's
// worker too, and nothing of the transfer is left in the cache.
TEST_F(DownloadTest, CancelDuringARetryStopsItsWorkerAndLeavesNothing)
{
    testing_support::ExpectErrorLine("");
    auto episode = MakeEpisode({"android-intro", "android-main"});
    CacheTable();
    ServeChunk("intro", "intro");
    ServeChunk("main", "main");
    const std::string target = "/content/s1/e1/intro.tar.lz4";
    // The first rule is used up by one request, which it cuts after 100 bytes; the next request
    // then meets the second rule and stalls after 20 bytes for 1.5 seconds.
    AddFault({.target = target, .kind = Kind::Cut, .afterBytes = 100, .times = 1});
    AddFault({.target = target, .kind = Kind::Stall, .seconds = 1.5, .afterBytes = 20});
    Load(episode);
    // Counts requests at the server, so the wait ends once the retry's request is there, and the
    // same count after the cancel shows that no third one followed.
    auto attempts = [&] { return Served("GET " + target); };
    RunUntil([&] { return attempts() == 2; }, 6000);
    RunFrames(5);
    api->CancelBackgroundTasks();
    // Past the stall: a worker still running would finish the archive now.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    RunFrames(60);
    EXPECT_EQ(attempts(), 2);
    EXPECT_TRUE(std::filesystem::is_empty(cache->TemporaryFolder()));
    EXPECT_FALSE(std::filesystem::exists(cache->GetCachePath("content/s1/e1/intro")));
    EXPECT_FALSE(cache->IsCached("content/s1/e1/intro", "content-hash"));
    EXPECT_EQ(seen.finished, 0);
}

// A task that the registry lets go of, replaced by a later one of the same episode or cancelled with the
// background tasks, leaves the API's object and stops its steps, whatever it was waiting for.
TEST_F(DownloadTest, TasksLetGoOfAreDestroyed)
{
    auto episode = LoadWithTheIntroStalled();
    // Handles turn false when their object is destroyed, so they may still be asked afterwards;
    // the raw pointer in seen and the reference named later may not be used then.
    const engine::Handle<EpisodeDownloadTask> replaced(seen.task);
    auto& later = api->BeginEpisodeDownloadTask(story, episode, true, false, true, false, nullptr, nullptr,
                                                nullptr, TaskProgressMode::None);
    const engine::Handle<EpisodeDownloadTask> background(&later);
    // Checked without running a frame: starting the later task is enough to destroy the earlier
    // one of the same episode.
    EXPECT_FALSE(replaced);
    ASSERT_TRUE(background);
    RunUntil([&] { return background && background->Stage == TaskStage::WaitingForIntroDownload; });
    api->CancelBackgroundTasks();
    EXPECT_FALSE(background);
    EXPECT_TRUE(api->Tasks().empty());
    std::this_thread::sleep_for(std::chrono::seconds(3));
    RunFrames(60);
    EXPECT_TRUE(api->Owner().GetComponents<EpisodeDownloadTask>().empty());
    EXPECT_EQ(seen.finished, 0);
    EXPECT_FALSE(cache->IsCached("content/s1/e1/intro", "content-hash"));
}

} // namespace
} // namespace content_tests
