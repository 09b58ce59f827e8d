#include "content/loader/content_loader_manager.h"
#include "content/loader/loading_screen.h"
#include "content/ports/story_page_return.h"
#include "content/ports/story_progress_source.h"
#include "engine/base/port.h"
#include "engine/scene/scene_manager.h"
#include "episode_fixture.h"
#include "flowchart/episode/asset_bundle_manager.h"
#include "flowchart/register_flowchart_types.h"
#include "flowchart/runtime/flowchart.h"
#include "playback/controller/gameplay_manager.h"
#include "playback/peers/gameplay_exit.h"
#include "playback/progress/progress_json.h"
#include "playback/register_playback_types.h"

namespace content_tests
{
namespace
{

using Kind = services::FaultRule::Kind;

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

const char* Mapping = R"({"Version": "1", "Mapping": {
    "end-intro": "Quillmere.Player.Commands.EndIntroCommand", "wait": "Verdel.Wait"}})";

// An intro that reaches its end after a moment, or a main chunk that holds the reader for a long while.
std::string Flowchart(const std::string& chunk)
{
    if (chunk == "intro")
        return R"json({"Name": "Flowchart (intro)", "FirstBlockId": 1, "Variables": [],
            "Blocks": [{"Tag": "b:intro", "Name": "Intro", "ItemId": 1, "Commands": [
            {"Tag": "wait", "itemId": 10, "_duration": {"floatVal": 1.5}},
            {"Tag": "end-intro", "itemId": 11, "TargetBlockName": "Main"}]}]})json";
    return "{\"Name\": \"Flowchart (" + chunk + R"json()", "FirstBlockId": 5, "Variables": [],
        "Blocks": [{"Tag": "b:main", "Name": "Main", "ItemId": 5, "Commands": [
        {"Tag": "wait", "itemId": 50, "_duration": {"floatVal": 10000}}]}]})json";
}

class FakeExit final : public GameplayExit
{
public:
    void ExitGameplay() override { ++exits; }
    void FinishGameplay() override {}
    bool IsExiting() const override { return false; }
    int exits = 0;
};

class FakePages final : public StoryPageReturn
{
public:
    bool ShowStoryPage(const Story& story) override
    {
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
        co_await engine::NextFrame{};
        auto read = ProgressJson::Read(text, "progress.json");
        StoryProgress progress = read ? *read : StoryProgress{};
        callback(progress);
    }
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
        engine::SceneManager::Register(
            "LoaderGameplay",
            [](engine::Scene&)
            {
                auto& manager = engine::GameObject::Create("GameplayManager").AddComponent<GameplayManager>();
                manager.SetTypes(StoryTypes());
            });
        engine::SceneManager::Register("LoaderHomepage",
                                       [](engine::Scene&) { engine::GameObject::Create("Homepage"); });
        for (auto* component :
             std::initializer_list<engine::Component*>{settings, cache, api, DataManager::Instance()})
            engine::SceneManager::DontDestroyOnLoad(component->Owner());
        screen = &LoadingScreen::Create();
        loader = &screen->Owner().AddComponent<ContentLoaderManager>();
        engine::SceneManager::DontDestroyOnLoad(screen->Owner());
        loader->gameplayScene = "LoaderGameplay";
        loader->homepageScene = "LoaderHomepage";
        loader->loadingScreen = *screen;
        loader->contentApi = *api;
        engine::Port<GameplayExit>::Connect(&exit);
        engine::Port<StoryPageReturn>::Connect(&pages);
        engine::Port<StoryProgressSource>::Connect(&progress);

        story.Episodes = {FourChunks(), NextEpisode()};
    }

    void TearDown() override
    {
        engine::Port<GameplayExit>::Disconnect(&exit);
        engine::Port<StoryPageReturn>::Disconnect(&pages);
        engine::Port<StoryProgressSource>::Disconnect(&progress);
        if (auto* manager = GameplayManager::Instance())
            engine::GameObject::Destroy(manager->Owner());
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
        next.Id = "e2";
        return next;
    }

    // A chunk archive whose bundle opens, served for the episode.
    void ServeStoryChunk(const std::string& episode, const std::string& chunk)
    {
        const auto bundle = Folder() / ("bundle-" + engine::Guid::New());
        std::filesystem::create_directories(bundle);
        std::ofstream(bundle / "__manifest") << "{}";
        const std::string zip = "cd '" + bundle.string() + "' && zip -q assets.bytes __manifest";
        EXPECT_EQ(std::system(zip.c_str()), 0);
        Write("root/content/s1/" + episode + "/" + chunk + ".tar.lz4",
              PackTarLz4({{"chunk.json", R"({"Id": ")" + chunk + R"("})"},
                          {"flowchart.json", Flowchart(chunk)},
                          {"command-mapping.json", Mapping},
                          {"entities.json", "[]"},
                          {"assets.bytes", *engine::Files::ReadAll(bundle / "assets.bytes")}}));
    }
    void ServeEpisode(const std::string& episode, std::initializer_list<const char*> chunks)
    {
        for (const char* chunk : chunks)
            ServeStoryChunk(episode, chunk);
        Write("root/content/s1/" + episode + "/localisation.csv", "Key,en\nhello,Hello\n");
    }

    std::string FlowchartName() const
    {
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
    EXPECT_EQ(loader->CurrentEpisode()->Id, "e1");

    bool chunkScreenShown = false;
    ASSERT_TRUE(RunUntil(
        [&]
        {
            chunkScreenShown |= !loader->IsLoading() && screen->IsOpen() &&
                                FlowchartName().empty() == false &&
                                FlowchartName().find("intro") != std::string::npos;
            auto* manager = GameplayManager::Instance();
            return manager && manager->IsFinishedLoadingMain2Chunk &&
                   FlowchartName().find("main") != std::string::npos;
        },
        20000));
    EXPECT_TRUE(chunkScreenShown);
    EXPECT_TRUE(GameplayManager::Instance()->IsPlaying());
    EXPECT_TRUE(GameplayManager::Instance()->IsFinishedLoadingMain1Chunk);
    EXPECT_EQ(FlowchartName(), "Flowchart (main)");
    RunSeconds(1);
    EXPECT_FALSE(screen->IsOpen());
    EXPECT_EQ(exit.exits, 0);

    EXPECT_EQ(loader->PredownloadedEpisodeId(), "e2");
    ASSERT_TRUE(RunUntil([&] { return cache->IsCached("content/s1/e2/main", "content-hash"); }, 20000));
    EXPECT_TRUE(cache->IsCached("content/s1/e2/intro", "content-hash"));
}

} // namespace
} // namespace content_tests
