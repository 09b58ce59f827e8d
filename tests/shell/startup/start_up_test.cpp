#include "account/player/player_info.h"
#include "content/cache/cache.h"
#include "core/app/app_manager.h"
#include "core/config/data_manager.h"
#include "core/firebase/firebase_initialiser.h"
#include "core/preferences/player_preferences.h"
#include "engine/base/port.h"
#include "engine/scene/scene_manager.h"
#include "platform/backend/backend_client.h"
#include "platform/backend/backend_types.h"
#include "platform/local/local_platform.h"
#include "services.h"
#include "shell/navigation/page_manager.h"
#include "shell/shell_fixture.h"
#include "shell/startup/app_services.h"
#include "shell/startup/first_screens.h"
#include "shell/startup/main_scene.h"
#include "shell/startup/splash_loader.h"
#include "shell/startup/startup_scenes.h"
#include "support/fakes/fake_connectivity_popups.h"
#include "support/log_watch.h"
#include "text/language/language_manager.h"
#include "text/ports/cached_files.h"
#include "text/register_text_types.h"

#include <fstream>

namespace shell_tests
{
namespace
{
using namespace quillmere;

// The language service's documents and fonts straight from the content cache's plain downloads.
class CacheFiles final : public CachedFiles
{
public:
    engine::Routine GetText(std::string, std::optional<std::string>, std::string address,
                            std::optional<std::string> compression, std::function<void(std::string)> done,
                            std::function<void(std::string error)> failed) override
    {
        std::optional<std::string> body;
        co_await Cache::Instance()->GetString(
            address, [&body](const std::string& text) { body = text; }, {}, false);
        auto text = body ? Cache::ProcessString(*body, compression)
                         : engine::IoResult<std::string>::Failure("no body");
        if (text)
            done(*text);
        else
            failed(text.Error());
    }
    engine::Routine GetBytes(std::string, std::optional<std::string>, std::string address,
                             std::function<void(std::vector<std::uint8_t>)> done,
                             std::function<void(std::string error)> failed, bool) override
    {
        std::optional<std::string> body;
        co_await Cache::Instance()->GetString(
            address, [&body](const std::string& text) { body = text; }, {}, false);
        if (body)
            done(std::vector<std::uint8_t>(body->begin(), body->end()));
        else
            failed("no body");
    }
};

// A whole start against the local services on loopback: the app's own platform stand-ins, its backend
// client, its persistent services and its scenes, from "Initial Scene" to the main scene.
class StartUpTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        SplashLoader::ResetForTests();
        Write("root/config.json", R"({"RootUri": "ROOT", "DefaultLanguage": "en",
            "Index": {"Uri": "data/index.json"}, "UiLanguage": {"Uri": "data/ui-languages.json"},
            "Language": {"Uri": "data/languages.json"}, "Catalogue": {"Uri": "data/catalogue.json"}})");
        Write("root/data/index.json", R"({"Stories": []})");
        Write("root/data/languages.json",
              R"([{"Tag": "en", "CultureTag": "en-GB"}, {"Tag": "ar", "CultureTag": "ar-EG"}])");
        Write("root/data/ui-languages.json", R"({"en": {"__Ok": "OK"}, "ar": {"__Ok": "حسنًا"}})");
        Write("root/data/catalogue.json", R"({"Items": [
            {"ItemId": "dailyreward", "Bundle": {"Currencies": {"GM": 5}}},
            {"ItemId": "loginreward", "Bundle": {"Currencies": {"GM": 8}}},
            {"ItemId": "referralreward", "Bundle": {"Currencies": {"GM": 20}}},
            {"ItemId": "adreward__gem", "Bundle": {"Currencies": {"GM": 3}}},
            {"ItemId": "adreward__key", "Bundle": {"Currencies": {"KY": 1}}}]})");
        Write("catalogue.json", R"({"Items": [], "InitialVirtualCurrency": {"GM": 25}})");
        services = std::make_unique<services::Services>(
            services::ServicesOptions{.contentRoot = Folder() / "root",
                                      .dataDir = Folder() / "services",
                                      .catalogueFile = Folder() / "catalogue.json"});
        services->Start();
        std::string root = services->ContentUrl() + "/";
        std::string config;
        {
            std::ifstream in(Folder() / "root/config.json");
            config.assign(std::istreambuf_iterator<char>(in), {});
        }
        config.replace(config.find("ROOT"), 4, root);
        Write("root/config.json", config);

        RegisterBackendTypes(backendTypes);
        local = std::make_unique<LocalPlatform>(
            MakeLocalPlatform({.dataFolder = Folder() / "app", .appVersion = "1.0"}));
        auto platform = local->Services();
        platform.backend = std::make_shared<BackendClient>(
            BackendSettings{services->BackendUrl(), services->TitleId(), services->CaFile(), 5},
            backendTypes);
        Platform::Install(std::move(platform));
        engine::Port<ConnectivityPopups>::Connect(&popups);
        engine::Port<CachedFiles>::Connect(&files);

        SettingsValues values = settings->Values();
        values.configUri = root + "config.json";
        values.connectionTestUrl = root + "config.json";
        settings->Apply(values);
        engine::SceneManager::DontDestroyOnLoad(settings->Owner());
        auto& languages = engine::GameObject::Create("LanguageManager").AddComponent<LanguageManager>();
        engine::SceneManager::DontDestroyOnLoad(languages.Owner());
        CreateAppServices(Folder() / "app");
        RegisterStartupScenes({.splashSeconds = 0, .splashFadeSeconds = 0.2f}, BuildMainScene);
    }
    void TearDown() override
    {
        engine::Port<ConnectivityPopups>::Disconnect(&popups);
        engine::Port<CachedFiles>::Disconnect(&files);
        ShellTest::TearDown();
        services.reset();
        local.reset();
    }
    void Write(const std::string& path, const std::string& text)
    {
        std::filesystem::create_directories((Folder() / path).parent_path());
        std::ofstream(Folder() / path) << text;
    }
    std::vector<std::string> Scenes() const
    {
        std::vector<std::string> names;
        for (auto* scene : engine::SceneManager::LoadedScenes())
            if (scene != &engine::SceneManager::PersistentScene())
                names.push_back(scene->Name());
        return names;
    }

    std::unique_ptr<services::Services> services;
    std::unique_ptr<LocalPlatform> local;
    engine::Registry backendTypes;
    testing_support::FakeConnectivityPopups popups;
    CacheFiles files;
};

TEST_F(StartUpTest, AFirstStartReachesTheMainSceneAndUnloadsTheSplash)
{
    engine::SceneManager::LoadSceneNow(StartupScenes::Initial);
    ASSERT_TRUE(
        RunUntil([] { return engine::SceneManager::FindScene(StartupScenes::Main) != nullptr; }, 3000));
    ASSERT_TRUE(RunUntil([this] { return Scenes() == std::vector<std::string>{StartupScenes::Main}; }, 3000));
    EXPECT_TRUE(SplashLoader::InternetAvailabilityTestedFlag());
    EXPECT_NE(DataManager::Instance()->Index, nullptr);
    EXPECT_EQ(LanguageManager::Instance()->LanguageTag(), "en");
    EXPECT_FALSE(popups.fatal);
    auto* pages = PageManager::Instance();
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->CurrentPage()->Tag, "homepage");
    // A first run whose backend holds no gender: the first-run screens would show; the main scene has none
    // yet, so the homepage takes the place.
    EXPECT_TRUE(engine::SceneManager::FindObjectOfType<HomeScreen>(true)->Enabled());
    EXPECT_EQ(PlayerInfo::PlayerPreferences()->GetPref<bool>("hasRegisteredGender", true), false);
}

TEST_F(StartUpTest, WithoutAConfigurationTheStartEndsUnderTheFatalPopup)
{
    std::filesystem::remove(Folder() / "root/config.json");
    testing_support::ExpectErrorLine("config.json");
    testing_support::ExpectErrorLine("ShowFatalPopup");
    testing_support::ExpectErrorLine("FatalInternetConnectionPopup");
    engine::SceneManager::LoadSceneNow(StartupScenes::Initial);
    ASSERT_TRUE(RunUntil([this] { return popups.fatal; }, 6000));
    EXPECT_TRUE(SplashLoader::InternetAvailabilityTestedFlag());
    EXPECT_EQ(engine::SceneManager::FindScene(StartupScenes::Main), nullptr);
}

} // namespace
} // namespace shell_tests
