#include "content/cache/cache.h"
#include "content/download/download_client.h"
#include "content/episode/content_api.h"
#include "content/episode/episode_chunks.h"
#include "content/loader/content_loader_manager.h"
#include "content/loader/loading_screen.h"
#include "content/ports/story_progress_source.h"
#include "core/config/config.h"
#include "core/config/data_manager.h"
#include "engine/render/image.h"
#include "platform/backend/backend_types.h"
#include "sample_playthrough.h"
#include "services.h"
#include "support/assert_value.h"

#include <cstdlib>
#include <fstream>

namespace sample_tests
{
namespace
{

using Kind = quillmere::services::FaultRule::Kind;

// A reader with no saved progress: every episode starts in its intro.
class NoProgress final : public quillmere::StoryProgressSource
{
public:
    engine::Routine LoadStoryProgress(const quillmere::Story&,
                                      std::function<void(quillmere::StoryProgress&)> callback) override
    {
        co_await engine::NextFrame{};
        quillmere::StoryProgress progress;
        callback(progress);
    }
};

// The packed sample served by the local services in-process, an empty content cache, the content API and
// the content loader with its loading screen, and the app's gameplay scene: "play" goes the whole way from
// the content server to a running story, as in the app.
class ServedSampleTest : public SamplePlaythroughTest
{
protected:
    // After a transfer broke off, the next attempt waits this long (game time): long enough for a reader
    // to reach the end of an intro.
    static constexpr float RetryDelaySeconds = 90;

    void SetUp() override
    {
        SamplePlaythroughTest::SetUp();
        if (HasFatalFailure())
            return;
        // The sample's backend catalogue, with gems enough for a reader to buy the priced episodes.
        engine::JsonValue catalogue =
            engine::JsonValue::Parse(ReadFile(PackedSample() / "data" / "catalogue.json"));
        engine::JsonValue gems = engine::JsonValue::Object();
        gems.Set("GM", 100);
        catalogue.Set("InitialVirtualCurrency", std::move(gems));
        std::ofstream(Folder() / "catalogue.json") << catalogue.Dump();
        services_ = std::make_unique<quillmere::services::Services>(
            quillmere::services::ServicesOptions{.contentRoot = PackedSample(),
                                                 .dataDir = Folder() / "services",
                                                 .catalogueFile = Folder() / "catalogue.json"});
        services_->Start();
        LogIn();
        ChangeSettings(
            [&](quillmere::SettingsValues& values)
            {
                values.connectionTestUrl = services_->ContentUrl() + "/config.json";
                values.droppedConnectionDelay = RetryDelaySeconds;
            });
        quillmere::DownloadClient::SetTimeoutSeconds(2);

        quillmere::RegisterContentTypes(engine::Registry::Default());
        quillmere::Cache::SetDataFolder(Folder() / "data");
        auto& keeper = engine::GameObject::Create("Services");
        cache = &keeper.AddComponent<quillmere::Cache>();
        auto& data = keeper.AddComponent<quillmere::DataManager>();
        auto config =
            engine::Json::Read<quillmere::Config>(ReadFile(PackedSample() / "config.json"), "config.json");
        ASSERT_HAS_VALUE(config);
        config->RootUri = services_->ContentUrl() + "/";
        data.Config = std::make_shared<quillmere::Config>(*config);
        api = &keeper.AddComponent<quillmere::ContentApi>();
        screen = &quillmere::LoadingScreen::Create();
        loader = &screen->Owner().AddComponent<quillmere::ContentLoaderManager>();
        loader->loadingScreen = *screen;
        loader->contentApi = *api;
        loader->homepageScene = "ServedHomepage";
        engine::Port<quillmere::StoryProgressSource>::Connect(&progress_);
        // The download task's own report lines.
        for (const char* line : {"GetEpisodeUri", "fileDataString", "filesData.main1", "CacheMain"})
            testing_support::ExpectErrorLine(line);

        engine::SceneManager::Register(quillmere::GameplaySceneName,
                                       [this](engine::Scene&)
                                       {
                                           scene = quillmere::BuildGameplayScene();
                                           scene.SetTypes(AppTypes());
                                       });
        engine::SceneManager::Register("ServedHomepage", [](engine::Scene&) {});
        // What the app keeps across scene loads: everything made so far.
        for (engine::GameObject* root : engine::SceneManager::ActiveScene()->Roots())
            engine::SceneManager::DontDestroyOnLoad(*root);
    }

    void TearDown() override
    {
        engine::Port<quillmere::StoryProgressSource>::Disconnect(&progress_);
        SamplePlaythroughTest::TearDown();
        quillmere::DownloadClient::SetTimeoutSeconds(30);
        backend_.reset();
        services_.reset();
    }

    // A picture of the window, in build/shots/ under the source folder.
    void Shot(const std::string& name)
    {
        RunFrames(30);
        const char* source = std::getenv("QM_SOURCE_DIR");
        const auto folder = std::filesystem::path(source ? source : ".") / "build" / "shots";
        std::filesystem::create_directories(folder);
        engine::SavePng(display->Capture(), folder / (name + ".png"));
    }

    const SampleEpisode& Find(const std::string& episodeId)
    {
        for (const SampleEpisode& sample : Episodes())
            if (sample.episode->Id == episodeId)
                return sample;
        ADD_FAILURE() << "no episode " << episodeId;
        return Episodes().front();
    }

    // Until play has started in the gameplay scene and the loading screen has closed.
    bool Started()
    {
        return RunUntil(
            [&]
            {
                auto* manager = quillmere::GameplayManager::Instance();
                return manager && manager == scene.manager && manager->IsPlaying() && !loader->IsLoading();
            });
    }
    static std::string Log()
    {
        std::string text;
        for (const auto& line : testing_support::LoggedLines())
            text += line + "\n";
        return text;
    }

    // Unlocks the episode through the content API, as its story page does.
    void Buy(const SampleEpisode& sample)
    {
        if (sample.episode->IsFree)
            return;
        bool unlocked = false;
        api->StartRoutine(api->PurchaseContent(
            *sample.story, *sample.episode, false, [&] { unlocked = true; },
            [&] { ADD_FAILURE() << sample.episode->Id << " was not unlocked"; }));
        ASSERT_TRUE(RunUntil([&] { return unlocked; })) << Log();
    }

    static std::string ChunkKey(const SampleEpisode& sample, const std::string& chunk)
    {
        return "content/" + sample.story->Id + "/" + sample.episode->Id + "/" + chunk;
    }
    bool Cached(const SampleEpisode& sample, const std::string& chunk) const
    {
        return cache->IsCached(ChunkKey(sample, chunk), quillmere::ContentHash(*sample.episode));
    }

    std::string FlowchartName() const
    {
        auto* flowchart = scene.manager ? scene.manager->CurrentFlowchart() : nullptr;
        return flowchart ? flowchart->GetName() : "";
    }

    quillmere::Cache* cache = nullptr;
    quillmere::ContentApi* api = nullptr;
    quillmere::LoadingScreen* screen = nullptr;
    quillmere::ContentLoaderManager* loader = nullptr;
    std::unique_ptr<quillmere::services::Services> services_;

private:
    // The backend client of the platform, logged in to the local services.
    void LogIn()
    {
        quillmere::RegisterBackendTypes(backendTypes_);
        backend_ = std::make_shared<quillmere::BackendClient>(
            quillmere::BackendSettings{services_->BackendUrl(), services_->TitleId(), services_->CaFile(), 5},
            backendTypes_);
        quillmere::Platform::Install({.firebase = firebase,
                                      .productAnalytics = productAnalytics,
                                      .store = appStore,
                                      .system = system,
                                      .backend = backend_});
        bool answered = false;
        backend_->LoginWithAndroidDeviceID(
            {.androidDeviceId = "served-sample", .createAccount = true},
            [&](const quillmere::LoginResult&) { answered = true; },
            [&](const quillmere::BackendError& error)
            {
                ADD_FAILURE() << error.errorMessage;
                answered = true;
            });
        ASSERT_TRUE(RunUntil([&] { return answered; }));
    }

    NoProgress progress_;
    engine::Registry backendTypes_;
    std::shared_ptr<quillmere::BackendClient> backend_;
};

TEST_F(ServedSampleTest, PlayFromAnEmptyCacheRunsTheFourChunkEpisodeAndALateChunkShowsItsLoadingScreen)
{
    const SampleEpisode& sample = Find("ep3-festival-of-light");
    ASSERT_EQ(sample.chunks.size(), 4u);
    Buy(sample);
    const std::string mainPath = "/" + ChunkKey(sample, "main") + ".tar.lz4";
    const auto mainSize = std::filesystem::file_size(PackedSample() / mainPath.substr(1));
    // The main chunk's transfer stalls halfway; the client gives up on it and the cache tries again later.
    services_->AddFault(
        {.target = mainPath, .kind = Kind::Stall, .seconds = 20, .afterBytes = mainSize / 2, .times = 1});
    testing_support::ExpectErrorLine("File Does not exist top");

    loader->BeginLoad(*sample.story, *sample.episode);
    ASSERT_TRUE(Started()) << Log();
    EXPECT_NE(FlowchartName().find("intro"), std::string::npos) << FlowchartName();
    EXPECT_FALSE(screen->IsOpen());

    // The reader reads the intro to its end and then waits on the loading screen of the main chunk.
    bool stuck = false;
    EXPECT_GT(Answer(-1, &stuck), 5);
    EXPECT_TRUE(stuck);
    EXPECT_TRUE(screen->IsOpen());
    EXPECT_FALSE(scene.manager->IsFinishedLoadingMainChunk);
    EXPECT_FALSE(Cached(sample, "main"));
    // Its bar shows the part of the main chunk that came before the stall.
    EXPECT_GT(screen->Progress(), 0.2f);
    EXPECT_LT(screen->Progress(), 0.8f);
    Shot("late-chunk-loading-screen");

    // The transfer resumes: the screen closes and the story goes on in the main chunk.
    ASSERT_TRUE(RunUntil([&] { return scene.manager->IsFinishedLoadingMainChunk && !screen->IsOpen(); },
                         int(RetryDelaySeconds * 60) + 1200));
    EXPECT_TRUE(Cached(sample, "main"));
    RunSeconds(2);
    EXPECT_EQ(FlowchartName().find("intro"), std::string::npos) << FlowchartName();
    EXPECT_EQ(Answer(3), 3);

    // Every chunk is handed over; the story's last released episode has none to fetch ahead.
    ASSERT_TRUE(RunUntil([&] { return scene.manager->IsFinishedLoadingMain2Chunk; }));
    for (const char* chunk : {"intro", "main", "main1", "main2"})
        EXPECT_TRUE(Cached(sample, chunk)) << chunk;
    RunSeconds(2);
    EXPECT_FALSE(loader->PredownloadedEpisodeId());
}

TEST_F(ServedSampleTest, PlayFetchesTheNextEpisodeAheadOnceTheMainChunkIsHandedOver)
{
    const SampleEpisode& sample = Find("ep2-the-clock-tower");
    const SampleEpisode& next = Find("ep3-festival-of-light");
    Buy(sample);
    Buy(next);
    loader->BeginLoad(*sample.story, *sample.episode);
    ASSERT_TRUE(Started()) << Log();
    EXPECT_EQ(Answer(2), 2);
    ASSERT_TRUE(RunUntil([&] { return loader->PredownloadedEpisodeId().has_value(); }));
    EXPECT_EQ(loader->PredownloadedEpisodeId(), next.episode->Id);
    ASSERT_TRUE(RunUntil([&] { return Cached(next, "main2"); }));
    for (const char* chunk : {"intro", "main", "main1"})
        EXPECT_TRUE(Cached(next, chunk)) << chunk;
    EXPECT_TRUE(scene.manager->IsPlaying());
}

} // namespace
} // namespace sample_tests
