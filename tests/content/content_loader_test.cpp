/*
 * Plays whole episodes through ContentLoaderManager, from served archives to a running flowchart,
 * and checks both the successful path and the aborts. The fixture registers small gameplay and
 * homepage scenes, keeps the loader and its services alive across scene changes, and connects
 * fakes for leaving gameplay, opening pages and reading saved progress. A test first serves
 * archives and shapes the first episode, then starts the load and runs frames until a condition
 * holds. Afterwards it reads the outcome from the loader, the screen, the gameplay manager and the
 * fakes.
 */
#include "content/loader/content_loader_manager.h"
#include "content/loader/loading_screen.h"
#include "content/ports/story_progress_source.h"
#include "engine/base/port.h"
#include "engine/scene/scene_manager.h"
#include "episode_fixture.h"
#include "flowchart/episode/asset_bundle_manager.h"
#include "flowchart/register_flowchart_types.h"
#include "flowchart/runtime/flowchart.h"
#include "playback/controller/gameplay_manager.h"
#include "playback/peers/gameplay_exit.h"
#include "playback/ports/exit_screens.h"
#include "playback/progress/progress_json.h"
#include "playback/register_playback_types.h"
#include "support/assert_value.h"

namespace content_tests
{
namespace
{

using Kind = services::FaultRule::Kind;

// One registry serves the gameplay managers of all the tests here. Registration is the initialiser
// of a static, so it runs once per process however often a gameplay scene is built.
engine::Registry& StoryTypes()
{
    static engine::Registry types;
    static bool registered = []
    {
        RegisterFlowchartTypes(types);
        RegisterPlaybackTypes(types);
        return true;
    }();
    (void)registered;
    return types;
}

// Links the tags used by the flowcharts below to command type names; a new tag there needs an
// entry here as well.
const char* Mapping = R"({"Version": "1", "Mapping": {
    "end-intro": "Quillmere.Player.Commands.EndIntroCommand", "wait": "Verdel.Wait"}})";

// An intro that reaches its end after a moment, or a main chunk that holds the reader for a long while.
std::string Flowchart(const std::string& chunk)
{
    // The intro waits 1.5 and then names the block "Main" as its target, which is the name of the
    // block in the other flowchart. That gives a main chunk 1.5 to arrive before the reader needs
    // it.
    if (chunk == "intro")
        return R"json({"Name": "Flowchart (intro)", "FirstBlockId": 1, "Variables": [],
            "Blocks": [{"Tag": "b:intro", "Name": "Intro", "ItemId": 1, "Commands": [
            {"Tag": "wait", "itemId": 10, "_duration": {"floatVal": 1.5}},
            {"Tag": "end-intro", "itemId": 11, "TargetBlockName": "Main"}]}]})json";
    // Chunks other than the intro differ in their name alone: "main1" gives "Flowchart (main1)".
    // Saved progress in a test can point at block 5 and command 50, and the wait of 10000 keeps
    // the reader there while the test looks.
    return "{\"Name\": \"Flowchart (" + chunk + R"json()", "FirstBlockId": 5, "Variables": [],
        "Blocks": [{"Tag": "b:main", "Name": "Main", "ItemId": 5, "Commands": [
        {"Tag": "wait", "itemId": 50, "_duration": {"floatVal": 10000}}]}]})json";
}

class FakeExit final : public GameplayExit
{
public:
    void ExitGameplay() override { ++exits; }
    void FinishGameplay() override {}
    // Answering false even after an exit lets a repeated exit reach the counter, so a test can
    // tell one exit from two.
    bool IsExiting() const override { return false; }
    int exits = 0;
};

class FakePages final : public ExitScreens
{
public:
    void ShowVotingPopup(const Story&, const Episode&, std::function<void()> finished) override
    {
        // The popup ends inside the call, so no test has to answer it.
        finished();
    }
    bool OpenStoryPage(const Story& story) override
    {
        // An abort is seen as the story's id in this list.
        shown.push_back(story.Id);
        return true;
    }
    std::vector<std::string> shown;
};

class FakeProgress final : public StoryProgressSource
{
public:
    engine::Routine LoadStoryProgress(const Story&, std::function<void(StoryProgress&)> callback) override
    {
        // The answer comes a frame later, so the loader has to wait for it as for a real
        // asynchronous source.
        co_await engine::NextFrame{};
        auto read = ProgressJson::Read(text, "progress.json");
        // Text that cannot be read as progress counts as no progress at all.
        StoryProgress progress = read ? *read : StoryProgress{};
        // The callback receives a reference into this routine's frame; it must not be kept after
        // the routine ends.
        callback(progress);
    }
    // Read when the load asks for progress, so a test sets it before it starts playing.
    std::string text = "{}";
};

// The content API of EpisodeTest with the loader on an object kept across scenes, a gameplay scene with a
// gameplay manager and a homepage scene, and a story of two released episodes, the first of four chunks.
class LoaderTest : public EpisodeTest
{
protected:
    void SetUp() override
    {
        EpisodeTest::SetUp();
        // The scene is registered as a builder, so each load of it makes a fresh manager, which
        // needs its types before it can build commands.
        engine::SceneManager::Register(
            "LoaderGameplay",
            [](engine::Scene&)
            {
                auto& manager = engine::GameObject::Create("GameplayManager").AddComponent<GameplayManager>();
                manager.SetTypes(StoryTypes());
            });
        engine::SceneManager::Register("LoaderHomepage",
                                       [](engine::Scene&) { engine::GameObject::Create("Homepage"); });
        // The base fixtures put these on ordinary objects, which a change of scene would destroy
        // in the middle of a load.
        for (auto* component :
             std::initializer_list<engine::Component*>{settings, cache, api, DataManager::Instance()})
            engine::SceneManager::DontDestroyOnLoad(component->Owner());
        // Screen and loader share one object, so keeping that object keeps both.
        screen = &LoadingScreen::Create();
        loader = &screen->Owner().AddComponent<ContentLoaderManager>();
        engine::SceneManager::DontDestroyOnLoad(screen->Owner());
        loader->gameplayScene = "LoaderGameplay";
        loader->homepageScene = "LoaderHomepage";
        loader->loadingScreen = *screen;
        loader->contentApi = *api;
        engine::Port<GameplayExit>::Connect(&exit);
        engine::Port<ExitScreens>::Connect(&pages);
        engine::Port<StoryProgressSource>::Connect(&progress);

        // The order matters: the tests play the first episode, and the second is what the loader
        // is expected to fetch ahead.
        story.Episodes = {FourChunks(), NextEpisode()};
    }

    void TearDown() override
    {
        // The ports hold pointers to members of this fixture, so they are disconnected before the
        // fixture goes.
        engine::Port<GameplayExit>::Disconnect(&exit);
        engine::Port<ExitScreens>::Disconnect(&pages);
        engine::Port<StoryProgressSource>::Disconnect(&progress);
        if (auto* manager = GameplayManager::Instance())
            engine::GameObject::Destroy(manager->Owner());
        // Frames run between destroying the manager and unloading the bundles, so that the
        // gameplay objects are gone before the assets they may use. The base teardown comes last
        // because it ends the engine.
        RunFrames(2);
        AssetBundleManager::UnloadAllAssetBundles();
        EpisodeTest::TearDown();
    }

    static Episode FourChunks()
    {
        return MakeEpisode({"android-intro", "android-main", "android-main1", "android-main2"});
    }
    static Episode NextEpisode()
    {
        auto next = MakeEpisode({"android-intro", "android-main"});
        // MakeEpisode gives the id "e1"; a different id keeps the two episodes' server paths and
        // cache entries apart.
        next.Id = "e2";
        return next;
    }

    // A chunk archive whose bundle opens, served for the episode under the file name (the chunk's id when
    // empty), with a flowchart of its own unless one is given.
    void ServeStoryChunk(const std::string& episode, const std::string& chunk, std::string file = {},
                         std::optional<std::string> flowchart = std::nullopt)
    {
        // File name and chunk id can differ: episode "e1", chunk "main", file "main1" serves
        // content/s1/e1/main1.tar.lz4, whose chunk.json says "main".
        if (file.empty())
            file = chunk;
        // A new folder per call keeps zip from adding to an archive left by an earlier chunk.
        const auto bundle = Folder() / ("bundle-" + engine::Guid::New());
        std::filesystem::create_directories(bundle);
        // The stream is a temporary, closed at the end of this statement, so the manifest is on
        // disk before zip reads it.
        std::ofstream(bundle / "__manifest") << "{}";
        // Changing into the folder first stores the entry as plain "__manifest", without a path in
        // front.
        const std::string zip = "cd '" + bundle.string() + "' && zip -q assets.bytes __manifest";
        EXPECT_EQ(std::system(zip.c_str()), 0);
        Write("root/content/s1/" + episode + "/" + file + ".tar.lz4",
              PackTarLz4({{"chunk.json", R"({"Id": ")" + chunk + R"("})"},
                          {"flowchart.json", flowchart ? *flowchart : Flowchart(chunk)},
                          {"command-mapping.json", Mapping},
                          {"entities.json", "[]"},
                          {"assets.bytes", *engine::Files::ReadAll(bundle / "assets.bytes")}}));
    }
    void ServeEpisode(const std::string& episode, std::initializer_list<const char*> chunks)
    {
        for (const char* chunk : chunks)
            ServeStoryChunk(episode, chunk);
        ServeTable(episode);
    }
    void ServeTable(const std::string& episode)
    {
        Write("root/content/s1/" + episode + "/localisation.csv", "Key,en\nhello,Hello\n");
    }
    // Plays the first episode until the condition holds.
    bool Play(const std::function<bool()>& until)
    {
        // Plays whatever stands first in the story, so a test replaces Episodes[0] before calling
        // this. The result is false when the condition has not held within the frame limit.
        loader->BeginLoad(story, story.Episodes[0]);
        return RunUntil(until, 20000);
    }

    std::string FlowchartName() const
    {
        // Conditions call this from the first frame on, before there is a manager or a flowchart;
        // both cases give an empty name.
        auto* manager = GameplayManager::Instance();
        auto* current = manager ? manager->CurrentFlowchart() : nullptr;
        return current ? current->GetName() : "";
    }

    LoadingScreen* screen = nullptr;
    ContentLoaderManager* loader = nullptr;
    FakeExit exit;
    FakePages pages;
    FakeProgress progress;
};

TEST_F(LoaderTest, PlayFromAnEmptyCacheRunsTheStoryShowsTheLateChunkAndFetchesTheNextEpisode)
{
    ServeEpisode("e1", {"intro", "main", "main1", "main2"});
    ServeEpisode("e2", {"intro", "main"});
    // The main chunk comes late: its first answers fail, so the reader reaches the end of the intro first.
    Fault("/content/s1/e1/main.tar.lz4", Kind::Fail, 2);
    testing_support::ExpectErrorLine("Retrying");
    testing_support::ExpectErrorLine("Error");
    testing_support::ExpectErrorLine("503");

    loader->BeginLoad(story, story.Episodes[0]);
    EXPECT_TRUE(loader->IsLoading());
    // A second play while the screen is up changes nothing.
    loader->BeginLoad(story, story.Episodes[1]);
    const auto& current = loader->CurrentEpisode();
    ASSERT_HAS_VALUE(current);
    EXPECT_EQ(current->Id, "e1");

    // The chunk screen comes and goes while frames run, so the condition below samples it and
    // keeps the flag once set. It counts when the first load is over, the screen is open again and
    // the intro is still the current flowchart.
    bool chunkScreenShown = false;
    ASSERT_TRUE(RunUntil(
        [&]
        {
            chunkScreenShown |= !loader->IsLoading() && screen->IsOpen() &&
                                FlowchartName().empty() == false &&
                                FlowchartName().find("intro") != std::string::npos;
            auto* manager = GameplayManager::Instance();
            // Both parts are needed: the last chunk has been loaded and the reader has moved from
            // the intro to main.
            return manager && manager->IsFinishedLoadingMain2Chunk &&
                   FlowchartName().find("main") != std::string::npos;
        },
        20000));
    EXPECT_TRUE(chunkScreenShown);
    EXPECT_TRUE(GameplayManager::Instance()->IsPlaying());
    EXPECT_TRUE(GameplayManager::Instance()->IsFinishedLoadingMain1Chunk);
    EXPECT_EQ(FlowchartName(), "Flowchart (main)");
    // Gives the screen time to close before it is checked.
    RunSeconds(1);
    EXPECT_FALSE(screen->IsOpen());
    EXPECT_EQ(exit.exits, 0);

    EXPECT_EQ(loader->PredownloadedEpisodeId(), "e2");
    // The wait is for main alone, and intro must be cached by then, which also checks that the
    // intro is fetched no later than main.
    ASSERT_TRUE(RunUntil([&] { return cache->IsCached("content/s1/e2/main", "content-hash"); }, 20000));
    EXPECT_TRUE(cache->IsCached("content/s1/e2/intro", "content-hash"));
}

TEST_F(LoaderTest, AnIntroThatDoesNotBuildAbortsToTheStoryPage)
{
    // The archive is sound and unpacks, but the name is a number where text is needed, so the
    // failure falls in building the intro and not in fetching it.
    ServeStoryChunk("e1", "intro", {}, "{\"Name\": 5}");
    ServeStoryChunk("e1", "main");
    ServeTable("e1");
    story.Episodes[0] = MakeEpisode({"android-intro", "android-main"});
    testing_support::ExpectErrorLine("");
    ASSERT_TRUE(Play([&] { return !pages.shown.empty() && !loader->IsLoading(); }));
    EXPECT_EQ(pages.shown, std::vector<std::string>{"s1"});
    // A search from position 0 gives 0 just when the reason starts with this text; the details
    // that follow it are free to vary.
    EXPECT_EQ(loader->AbortReason().rfind("Error when initialising intro content: ", 0), 0u)
        << loader->AbortReason();
    EXPECT_EQ(engine::SceneManager::ActiveScene()->Name(), "LoaderHomepage");
    EXPECT_EQ(GameplayManager::Instance(), nullptr);
    EXPECT_FALSE(screen->IsOpen());
    EXPECT_FALSE(loader->PredownloadedEpisodeId());
}

TEST_F(LoaderTest, AnEpisodeWithoutAnIntroOrAMainChunkAbortsToTheStoryPage)
{
    // Nothing of such an episode can play: the load ends at once, whatever is served or cached.
    const std::vector<const char*> lists[] = {
        {"android-main"}, {"android-main", "android-main1"}, {"android-intro"}};
    // The files are all available, so the abort can come from the episode's own chunk list alone.
    ServeEpisode("e1", {"intro", "main", "main1"});
    for (const auto& list : lists)
    {
        // The first two lists begin with the same key; the suffix tells "android-main" from
        // "android-main and more" in a failure message.
        SCOPED_TRACE(std::string(list.front()) + (list.size() > 1 ? " and more" : ""));
        // Without this, the page shown in the previous round would satisfy the wait below at once.
        pages.shown.clear();
        story.Episodes[0] = MakeEpisode(list);
        testing_support::ExpectErrorLine("has no");
        testing_support::ExpectErrorLine("Aborting: Loading task errored.");
        ASSERT_TRUE(Play([&] { return !pages.shown.empty() && !loader->IsLoading(); }));
        EXPECT_EQ(loader->AbortReason(), "Loading task errored.");
        EXPECT_EQ(engine::SceneManager::ActiveScene()->Name(), "LoaderHomepage");
        EXPECT_EQ(GameplayManager::Instance(), nullptr);
        EXPECT_FALSE(screen->IsOpen());
        EXPECT_FALSE(loader->PredownloadedEpisodeId());
    }
}

TEST_F(LoaderTest, ASavedChunkNumberThatNamesNoChunkStartsTheEpisodeFromItsBeginning)
{
    ServeEpisode("e1", {"intro", "main", "main1"});
    story.Episodes[0] = MakeEpisode({"android-intro", "android-main", "android-main1"});
    // The chunk id and the block and command ids all fit the main flowchart; the number 3 alone
    // matches none of the three chunks. The whole saved position is then dropped, not repaired
    // from the id.
    progress.text = R"({"EpisodeProgress": {"e1": {"ChunkId": "main", "CurrentFlowchartNumber": 3,
                        "LastBlockId": 5, "LastCommandId": 50}}})";
    ASSERT_TRUE(Play(
        [&]
        {
            auto* manager = GameplayManager::Instance();
            return manager && manager->IsPlaying() && !loader->IsLoading();
        }));
    EXPECT_TRUE(testing_support::Logged("names no chunk of episode 'e1'; starting it from its beginning."));
    EXPECT_EQ(FlowchartName(), "Flowchart (intro)");
    // Starting over must not cut the load short: the later chunks still arrive.
    ASSERT_TRUE(RunUntil([&] { return GameplayManager::Instance()->IsFinishedLoadingMain1Chunk; }, 20000));
}

TEST_F(LoaderTest, TheOlderLayoutWithoutAMainKeyLoadsEveryChunk)
{
    // The chunk list is numbered from "android-main1"; its chunks are "main" and "main1" here.
    ServeStoryChunk("e1", "intro");
    ServeStoryChunk("e1", "main", "main1");
    ServeStoryChunk("e1", "main1", "main2");
    ServeTable("e1");
    // The list has no "android-main", yet it is accepted, unlike a list with the intro alone.
    story.Episodes[0] = MakeEpisode({"android-intro", "android-main1", "android-main2"});
    ASSERT_TRUE(Play(
        [&]
        {
            auto* manager = GameplayManager::Instance();
            // The name shows the mapping: the reader gets "main" out of the file main1.tar.lz4,
            // and the "main1" chunk comes from main2.tar.lz4.
            return manager && manager->IsFinishedLoadingMain1Chunk && FlowchartName() == "Flowchart (main)";
        }));
    EXPECT_EQ(exit.exits, 0);
    EXPECT_EQ(loader->PredownloadedEpisodeId(), "e2");
}

TEST_F(LoaderTest, AChunkScreenEndsAndGameplayIsLeftWhenTheChunkCannotBeFetched)
{
    ServeEpisode("e1", {"intro", "main"});
    story.Episodes[0] = MakeEpisode({"android-intro", "android-main"});
    // No count is given, unlike the 2 used for the late chunk, as this test needs the fetch to
    // fail for good.
    Fault("/content/s1/e1/main.tar.lz4", Kind::Fail);
    testing_support::ExpectErrorLine("");
    bool chunkScreenShown = false;
    ASSERT_TRUE(Play(
        [&]
        {
            // Seen after the first load has ended, an open screen is the one that waits for the
            // main chunk.
            chunkScreenShown |= !loader->IsLoading() && screen->IsOpen();
            return exit.exits > 0;
        }));
    EXPECT_TRUE(chunkScreenShown);
    // The extra second would let a second exit show up in the count, and lets the screen close.
    RunSeconds(1);
    EXPECT_EQ(exit.exits, 1);
    EXPECT_FALSE(screen->IsOpen());
    EXPECT_EQ(loader->AbortReason(), "Error when getting main content for episode.");
    EXPECT_FALSE(loader->PredownloadedEpisodeId());
}

} // namespace
} // namespace content_tests
