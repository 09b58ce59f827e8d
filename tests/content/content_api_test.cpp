/*
 * Loads episodes through ContentApi from a cache filled by hand and checks what reaches the
 * subscribers of a loading task. Deliveries turns the task's separate events into one ordered
 * list, which a test compares after running frames itself. Following the task has to come before
 * those frames, because a new task is idle and delivers from the frame loop. The last two tests
 * need no loading task: they call the chunk build and the predownload directly.
 */
#include "episode_fixture.h"
#include "support/assert_value.h"

#include <gtest/gtest.h>

namespace content_tests
{
namespace
{

using Kind = services::FaultRule::Kind;

// Records what a loading task delivers, in order: "localisation", or the chunk's flowchart name.
struct Deliveries
{
    std::vector<std::string> order;
    std::vector<std::shared_ptr<EpisodeAssets>> chunks;
    int errors = 0;
    int tasksStarted = 0;
    EpisodeDownloadTask* task = nullptr;
    // The handlers capture this object's address, so it has to stay in place once Follow has run.
    std::vector<engine::Subscription> subscriptions;

    void Follow(ContentApi::ContentLoadingTask& loading)
    {
        auto chunk = [this](ContentApi::Chunk assets)
        {
            // The id is read before the pointer is moved away in the next step. A chunk without
            // info is recorded as "?", so it still takes its place in the order.
            order.push_back(assets->ChunkInfo ? assets->ChunkInfo->Id : "?");
            chunks.push_back(std::move(assets));
        };
        // The entry is "table" whatever the event's flag says; a test that must know the flag
        // needs its own handler.
        subscriptions.push_back(
            loading.LocalisationLoaded.Subscribe([this](bool) { order.push_back("table"); }));
        for (auto* event : {&loading.IntroAssetsLoaded, &loading.MainAssetsLoaded, &loading.Main2AssetsLoaded,
                            &loading.Main3AssetsLoaded})
            subscriptions.push_back(event->Subscribe(chunk));
        subscriptions.push_back(loading.Error.Subscribe([this] { ++errors; }));
        subscriptions.push_back(loading.DownloadTaskStarted.Subscribe(
            [this](EpisodeDownloadTask& started)
            {
                ++tasksStarted;
                task = &started;
            }));
    }
};

using Order = std::vector<std::string>;

TEST_F(EpisodeTest, FullyCachedEpisodeIsDeliveredInOrderOneFrameLaterWithoutADownload)
{
    // The keys carry a platform prefix that the cached folders lack: "android-main1" is found in
    // the cache as "main1".
    auto episode = MakeEpisode({"android-intro", "android-main", "android-main1", "android-main2"});
    CacheTable();
    for (const char* id : {"intro", "main", "main1", "main2"})
        CacheChunk(id, id);
    Deliveries seen;
    auto loading = api->GetEpisodeContent(story, episode, nullptr, nullptr, nullptr, TaskProgressMode::Both);
    seen.Follow(*loading);
    EXPECT_EQ(loading->State, LoadingTaskState::Idle);
    RunFrames(2);
    EXPECT_EQ(seen.order, (Order{"table", "intro", "main", "main1", "main2"}));
    // No download task means that the table and all four chunks came from the cache.
    EXPECT_EQ(seen.tasksStarted, 0);
    EXPECT_EQ(loading->State, LoadingTaskState::Running);
    const auto& intro = *seen.chunks.front();
    EXPECT_EQ(intro.FlowchartJson, R"({"name": "intro"})");
    EXPECT_EQ(intro.Localization, "Key,en\n");
    EXPECT_TRUE(intro.AssetsPath.ends_with("content/s1/e1/intro/assets.bytes"));
    // The build gives the path of the bundle file but leaves opening it to later code.
    EXPECT_EQ(intro.AssetBundle, nullptr);
}

TEST_F(EpisodeTest, CancelBeforeTheFirstFrameDeliversNothing)
{
    auto episode = MakeEpisode({"android-intro", "android-main"});
    CacheTable();
    // Intro is cached and main is not, so a task that ran on despite the cancel would have both a
    // chunk to deliver and a download to start.
    CacheChunk("intro", "intro");
    Deliveries seen;
    auto loading = api->GetEpisodeContent(story, episode, nullptr, nullptr, nullptr, TaskProgressMode::Both);
    seen.Follow(*loading);
    loading->Cancel();
    RunFrames(3);
    EXPECT_TRUE(seen.order.empty());
    EXPECT_EQ(seen.tasksStarted, 0);
    EXPECT_EQ(loading->State, LoadingTaskState::Cancelled);
}

TEST_F(EpisodeTest, ChunkBuildNeedsItsFilesAndTheTable)
{
    auto episode = MakeEpisode({"android-intro", "android-main"});
    CacheChunk("intro", "intro");
    // The chunk's files are in place, so the throw comes from the missing table.
    EXPECT_THROW(ContentApi::BuildEpisodeAssets(story, episode, "intro"), std::runtime_error);
    CacheTable();
    const auto assets = ContentApi::BuildEpisodeAssets(story, episode, "intro");
    ASSERT_HAS_VALUE(assets.ChunkInfo);
    EXPECT_EQ(assets.ChunkInfo->Id, "intro");
    auto folder = cache->GetCachePath("content/s1/e1/intro");
    // The info file is optional: without it the build succeeds with an empty ChunkInfo, while a
    // damaged one, as written below, makes it throw.
    std::filesystem::remove(folder / "chunk.json");
    EXPECT_FALSE(ContentApi::BuildEpisodeAssets(story, episode, "intro").ChunkInfo.has_value());
    Write(std::filesystem::relative(folder / "chunk.json", Folder()).string(), "{ damaged");
    testing_support::ExpectErrorLine("chunk.json");
    EXPECT_THROW(ContentApi::BuildEpisodeAssets(story, episode, "intro"), std::runtime_error);
    // The damaged file goes too, so that the last throw can come from the missing entities file
    // alone.
    std::filesystem::remove(folder / "chunk.json");
    std::filesystem::remove(folder / "entities.json");
    EXPECT_THROW(ContentApi::BuildEpisodeAssets(story, episode, "intro"), std::runtime_error);
}

TEST_F(EpisodeTest, PredownloadSkipsAnEpisodeWhoseIntroAndMainAreCached)
{
    auto episode = MakeEpisode({"android-intro", "android-main"});
    // The table is left out on purpose of the setup: intro and main are enough for the skip.
    CacheChunk("intro", "intro");
    CacheChunk("main", "main");
    api->PredownloadEpisode(story, episode);
    EXPECT_TRUE(api->Tasks().empty());
    EXPECT_TRUE(testing_support::Logged("Already downloaded episode with ID 'e1'"));
}

} // namespace
} // namespace content_tests
