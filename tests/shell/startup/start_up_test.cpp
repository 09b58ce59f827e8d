/*
 * Drives complete starts of the app and checks where they end: on the main scene, on a recalled
 * episode, or under the fatal connection popup. The fixture writes content documents into the
 * test's folder, serves them locally, and points the settings, the platform and the backend client
 * at those services before registering the start-up scenes. A test then alters what the start will
 * meet, such as a served file, a cached document, the player's backend data or the running
 * services, and loads the initial scene. Results are read from the loaded scenes, the popup flags,
 * the singletons and the log. Such changes have to come before the scene load, because the start
 * reads them as it runs.
 */
#include "account/player/player_info.h"
#include "account/progress/player_progress.h"
#include "content/cache/cache.h"
#include "core/app/app_manager.h"
#include "core/catalogue/story.h"
#include "core/config/data_manager.h"
#include "core/connectivity/internet_connection.h"
#include "core/firebase/firebase_initialiser.h"
#include "core/ports/episode_loader.h"
#include "core/preferences/player_preferences.h"
#include "engine/base/port.h"
#include "engine/render/image.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_image.h"
#include "platform/backend/backend_client.h"
#include "platform/backend/backend_types.h"
#include "platform/local/local_platform.h"
#include "playback/onboarding/onboarding_voice_manager.h"
#include "services.h"
#include "shell/navigation/page_manager.h"
#include "shell/overlays/dialog_manager.h"
#include "shell/overlays/loading_overlay_manager.h"
#include "shell/shell_fixture.h"
#include "shell/startup/app_services.h"
#include "shell/startup/first_screens.h"
#include "shell/startup/main_scene.h"
#include "shell/startup/preloader.h"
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
    // Prefers the stored copy under the key. A key that is listed but can't be read falls through
    // to the download, so a damaged entry does not end the request. One of the two callbacks runs
    // on each path: done with text, or failed with the reason.
    engine::Routine GetText(std::string key, std::optional<std::string>, std::string address,
                            std::optional<std::string> compression, std::function<void(std::string)> done,
                            std::function<void(std::string error)> failed) override
    {
        auto* cache = Cache::Instance();
        if (cache->IsCached(key))
            if (auto stored = cache->ReadAllText(key))
            {
                done(*stored);
                co_return;
            }
        // The callback writes into this local through a reference. That holds because the
        // coroutine stays suspended in the co_await, with its frame alive, while the download
        // runs. An empty optional afterwards means no body arrived, which differs from a body of
        // zero length.
        std::optional<std::string> body;
        co_await Cache::Instance()->GetString(
            address, [&body](const std::string& text) { body = text; }, {}, false);
        // The downloaded body passes through ProcessString with the document's compression,
        // whereas a cached copy is handed over as stored. A missing body becomes a Failure here,
        // so download and processing errors share the one failed call below.
        auto text = body ? Cache::ProcessString(*body, compression)
                         : engine::IoResult<std::string>::Failure("no body");
        if (text)
            done(*text);
        else
            failed(text.Error());
    }
    // Unlike GetText this ignores the key and goes straight to the address. The body arrives in a
    // std::string, used as a byte container, and is copied byte for byte, so zero bytes inside a
    // font survive.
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
        // The string table here holds only "__Ok" and the languages name no font styles: the main scene's
        // other captions and their styles are missing on purpose.
        testing_support::ExpectErrorLine("Couldn't find localised string for key");
        testing_support::ExpectErrorLine("Can't get default font style");
        SplashLoader::ResetForTests();
        // The languages here have no font styles: the homepage's story and shelf titles, drawn in the
        // language's font, fall back to the last-resort font.
        testing_support::ExpectErrorLine("Can't get default font style as fallback");
        // ROOT is a placeholder, because the content address is known only once the services run.
        // The "Hash" values of "1" are the version that CacheDocuments stores its copies under, so
        // the two must change together.
        Write("root/config.json", R"({"RootUri": "ROOT", "DefaultLanguage": "en",
            "Index": {"Uri": "data/index.json", "Hash": "1"}, "UiLanguage": {"Uri": "data/ui-languages.json", "Hash": "1"},
            "Language": {"Uri": "data/languages.json", "Hash": "1"}, "Catalogue": {"Uri": "data/catalogue.json", "Hash": "1"}})");
        Write("root/data/index.json", R"({"Stories": []})");
        Write("root/data/languages.json",
              R"([{"Tag": "en", "CultureTag": "en-GB"}, {"Tag": "ar", "CultureTag": "ar-EG"}])");
        // The main scene's homepage and search captions.
        const std::string captions =
            R"("__SearchPlaceholder": "Search", "__OfflineHeader": "Offline", "__LoadingMore": "More",
               "__AppTitle": "Quillmere", "__TabHome": "Home", "__TabLeaderboard": "Leaderboard",
               "__TabReferrals": "Invite", "__TabSettings": "Settings", "__NoSearchResults": "None")";
        Write("root/data/ui-languages.json",
              R"({"en": {"__Ok": "OK", )" + captions + R"(}, "ar": {"__Ok": "حسنًا", )" + captions + "}}");
        Write("root/data/catalogue.json", R"({"Items": [
            {"ItemId": "dailyreward", "Bundle": {"Currencies": {"GM": 5}}},
            {"ItemId": "loginreward", "Bundle": {"Currencies": {"GM": 8}}},
            {"ItemId": "referralreward", "Bundle": {"Currencies": {"GM": 20}}},
            {"ItemId": "adreward__gem", "Bundle": {"Currencies": {"GM": 3}}},
            {"ItemId": "adreward__key", "Bundle": {"Currencies": {"KY": 1}}}]})");
        Write("catalogue.json", R"({"Items": [], "InitialVirtualCurrency": {"GM": 25}})");
        // All three paths lie inside the test's own folder, so tests can add, remove or rename
        // served files later without touching another test's content.
        services = std::make_unique<services::Services>(
            services::ServicesOptions{.contentRoot = Folder() / "root",
                                      .dataDir = Folder() / "services",
                                      .catalogueFile = Folder() / "catalogue.json"});
        services->Start();
        std::string root = services->ContentUrl() + "/";
        // The inner scope closes the input stream before Write truncates and rewrites the same
        // file.
        std::string config;
        {
            std::ifstream in(Folder() / "root/config.json");
            config.assign(std::istreambuf_iterator<char>(in), {});
        }
        // The search is case-sensitive, so it passes over "RootUri" and finds the value "ROOT",
        // whose length is the 4. The address carries a trailing slash, so a relative
        // "data/index.json" can be appended directly.
        config.replace(config.find("ROOT"), 4, root);
        Write("root/config.json", config);

        // The registry is filled before the backend client is constructed with it.
        RegisterBackendTypes(backendTypes);
        local = std::make_unique<LocalPlatform>(
            MakeLocalPlatform({.dataFolder = Folder() / "app", .appVersion = "1.0"}));
        // Takes the local platform's services and replaces just the backend, so the app talks to
        // the running services through its real client while the rest stays local. The platform is
        // installed before CreateAppServices runs below.
        auto platform = local->Services();
        platform.backend = std::make_shared<BackendClient>(
            BackendSettings{services->BackendUrl(), services->TitleId(), services->CaFile(), 5},
            backendTypes);
        Platform::Install(std::move(platform));
        engine::Port<ConnectivityPopups>::Connect(&popups);
        engine::Port<CachedFiles>::Connect(&files);

        SettingsValues values = settings->Values();
        // The configuration and the connection test share one address, so taking config.json away
        // affects both requests, not the configuration alone.
        values.configUri = root + "config.json";
        values.connectionTestUrl = root + "config.json";
        settings->Apply(values);
        // The settings and language objects must outlive the scene changes of a start, and of a
        // restart, so both are moved to the persistent scene, which Scenes() leaves out.
        engine::SceneManager::DontDestroyOnLoad(settings->Owner());
        auto& languages = engine::GameObject::Create("LanguageManager").AddComponent<LanguageManager>();
        engine::SceneManager::DontDestroyOnLoad(languages.Owner());
        CreateAppServices(Folder() / "app");
        // With no minimum splash time the tests don't wait for it. The poster test registers the
        // scenes again with a longer one.
        RegisterStartupScenes({.splashSeconds = 0, .splashFadeSeconds = 0.2f}, BuildMainScene);
    }
    void TearDown() override
    {
        // The ports were given the addresses of fixture members, so they are disconnected first.
        // The services and the local platform go last, which leaves them available while the base
        // class tears the scenes down.
        engine::Port<ConnectivityPopups>::Disconnect(&popups);
        engine::Port<CachedFiles>::Disconnect(&files);
        ShellTest::TearDown();
        services.reset();
        local.reset();
    }
    // Creates the parent folders and replaces any existing content. The temporary stream is
    // destroyed at the end of its statement, so the text is on disk before the caller goes on.
    void Write(const std::string& path, const std::string& text)
    {
        std::filesystem::create_directories((Folder() / path).parent_path());
        std::ofstream(Folder() / path) << text;
    }
    // One start, up to the main scene alone.
    void Start()
    {
        // SplashLoader keeps static state between starts, so it is reset first. The ASSERT leaves
        // just this helper when the start does not finish: the calling test continues, and its own
        // checks then run against an unfinished start.
        SplashLoader::ResetForTests();
        engine::SceneManager::LoadSceneNow(StartupScenes::Initial);
        ASSERT_TRUE(
            RunUntil([this] { return Scenes() == std::vector<std::string>{StartupScenes::Main}; }, 9000));
    }
    // The start-up documents in the content cache, as an earlier start left them.
    void CacheDocuments(bool withIndex)
    {
        // Nothing can be written until the cache has initialised, so that is awaited first. The
        // texts come from disk, not from the services, and config.json already holds the real
        // content address by now.
        auto* cache = Cache::Instance();
        ASSERT_TRUE(RunUntil([cache] { return cache->IsInitialised(); }));
        for (std::string key : {"config.json", "data/languages.json", "data/ui-languages.json",
                                "data/catalogue.json", "data/index.json"})
        {
            if (key == "data/index.json" && !withIndex)
                continue;
            std::ifstream in(Folder() / "root" / key);
            std::string text(std::istreambuf_iterator<char>(in), {});
            // Version "1" equals the "Hash" that config.json gives for the documents, so the
            // copies count as current.
            ASSERT_TRUE(cache->WriteAllText(key, std::string("1"), text));
        }
    }
    // The backend's "gender" of this device's player.
    void SetGender(bool registered)
    {
        // False writes nothing. It leaves the player as the backend has it and does not remove a
        // gender set earlier.
        if (registered)
            SetUserData("gender", "female");
    }
    // One key of the backend's user data of this device's player.
    void SetUserData(const std::string& key, const std::string& value)
    {
        // Set on success and on both failures, so it says that the exchange has ended, not that
        // the value was written. This keeps a refused login from using up the whole wait.
        bool stored = false;
        // Logs in with this device's identifier and creates the account if needed, so the player
        // exists before the app's first start. The update is sent from the login's callback
        // because it needs the logged-in session.
        Platform::Backend().LoginWithAndroidDeviceID(
            {.androidDeviceId = Platform::System().DeviceUniqueId(), .createAccount = true},
            [&](const LoginResult&)
            {
                UpdateUserDataRequest request;
                request.data.emplace().Set(key, value);
                Platform::Backend().UpdateUserData(
                    request, [&](const UpdateUserDataResult&) { stored = true; },
                    [&](const BackendError&) { stored = true; });
            },
            [&](const BackendError&) { stored = true; });
        ASSERT_TRUE(RunUntil([&] { return stored; }));
    }
    // The persistent scene is filtered out because it is there throughout. Comparing the result
    // with a one-name list therefore checks both that the scene is loaded and that no other scene
    // remains beside it.
    std::vector<std::string> Scenes() const
    {
        std::vector<std::string> names;
        for (auto* scene : engine::SceneManager::LoadedScenes())
            if (scene != &engine::SceneManager::PersistentScene())
                names.push_back(scene->Name());
        return names;
    }

    // Held by pointer so that a test can stop the services early with reset() to go offline. The
    // reset in TearDown then does nothing.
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
    // The main scene is loaded beside the splash and the splash is unloaded afterwards, so its
    // presence and its being alone are two separate waits.
    ASSERT_TRUE(RunUntil([this] { return Scenes() == std::vector<std::string>{StartupScenes::Main}; }, 3000));
    EXPECT_TRUE(SplashLoader::InternetAvailabilityTestedFlag());
    EXPECT_NE(DataManager::Instance()->Index, nullptr);
    EXPECT_EQ(LanguageManager::Instance()->LanguageTag(), "en");
    EXPECT_FALSE(popups.fatal);
    auto* pages = PageManager::Instance();
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->CurrentPage()->Tag, "homepage");
    EXPECT_TRUE(DialogManager::IsInitialised());
    EXPECT_FALSE(testing_support::Logged("Waiting for min screen duration."));
    // A first run whose backend holds no gender: the first-run screens show, the homepage waits.
    EXPECT_TRUE(engine::SceneManager::FindObjectOfType<FirstRunScreen>(true)->Enabled());
    // Passing true makes the search include disabled objects. The homepage exists at this point
    // but is switched off, and a plain search could miss it.
    EXPECT_FALSE(engine::SceneManager::FindObjectOfType<HomeScreen>(true)->Enabled());
    // The fallback is true, the opposite of the expected value, so false can only come from a
    // stored preference. The next test uses the same idea with the values reversed.
    EXPECT_EQ(PlayerInfo::PlayerPreferences()->GetPref<bool>("hasRegisteredGender", true), false);
}

// A first run whose backend already holds a gender (a reinstalled app on the same player): the homepage, and
// "NotFirstTime" is written.
TEST_F(StartUpTest, AReaderTheBackendKnowsGoesStraightToTheHomepage)
{
    // Must precede Start, since the start reads the player's data while choosing between the
    // first-run screens and the homepage.
    SetGender(true);
    Start();
    EXPECT_EQ(engine::SceneManager::FindObjectOfType<FirstRunScreen>(true), nullptr)
        << "the first-run screens are not built when the homepage is chosen";
    EXPECT_EQ(OnboardingVoiceManager::Instance(), nullptr) << "nor their spoken prompts decoded";
    EXPECT_TRUE(engine::SceneManager::FindObjectOfType<HomeScreen>(true)->Enabled());
    auto* preferences = PlayerInfo::PlayerPreferences();
    EXPECT_TRUE(preferences->GetPref<bool>("hasRegisteredGender", false));
    EXPECT_TRUE(preferences->HasPref("NotFirstTime"));
}

// Offline with the start-up documents cached: no wait for the platform or the login, the warning popup stays
// hidden, and a first run shows the first-run screens.
TEST_F(StartUpTest, AnOfflineStartRunsFromTheCache)
{
    CacheDocuments(true);
    // Stopping the services makes every later request to the loopback address fail, which is how
    // these tests go offline. The error lines declared next are those failures showing up in the
    // log.
    services.reset();
    testing_support::ExpectErrorLine("127.0.0.1");
    testing_support::ExpectErrorLine("authentication");
    testing_support::ExpectErrorLine("Couldn't connect");
    Start();
    EXPECT_TRUE(InternetConnection::IsOfflineMode());
    EXPECT_FALSE(popups.warning);
    EXPECT_FALSE(popups.fatal);
    // The log line belongs to the online path, so its absence shows that the offline start skipped
    // that wait rather than sitting it out.
    EXPECT_FALSE(testing_support::Logged("[SplashLoader.Load] Wait for PlayFab"));
    EXPECT_NE(engine::SceneManager::FindObjectOfType<FirstRunScreen>(true), nullptr);
    EXPECT_TRUE(engine::SceneManager::FindObjectOfType<FirstRunScreen>(true)->Enabled());
}

TEST_F(StartUpTest, AnOfflineStartWithoutACachedIndexEndsUnderTheFatalPopup)
{
    // Everything but the index is cached, so the configuration and languages load and the start
    // gets as far as finding that it has no index.
    CacheDocuments(false);
    services.reset();
    testing_support::ExpectErrorLine("127.0.0.1");
    testing_support::ExpectErrorLine("authentication");
    testing_support::ExpectErrorLine("Couldn't connect");
    testing_support::ExpectErrorLine("Index data is null.");
    testing_support::ExpectErrorLine("FatalInternetConnectionPopup");
    SplashLoader::ResetForTests();
    engine::SceneManager::LoadSceneNow(StartupScenes::Initial);
    ASSERT_TRUE(RunUntil([this] { return popups.fatal; }, 12000));
    // Time continues past the popup so that a delayed scene switch would have happened before the
    // checks below.
    RunSeconds(2);
    EXPECT_NE(engine::SceneManager::FindScene(StartupScenes::Loading), nullptr) << "the splash stays";
    // The homepage may or may not have been built by now. Either is accepted, as long as it was
    // not switched on.
    if (auto* home = engine::SceneManager::FindObjectOfType<HomeScreen>(true))
        EXPECT_FALSE(home->Enabled()) << "no scene switch";
}

// Online, with the story index missing: the start ends under the fatal popup over the splash, and stays so
// until the reader taps retry; the main scene, loaded meanwhile, does not restart the app by itself.
TEST_F(StartUpTest, AStartWithoutAnIndexStaysUnderTheFatalPopupUntilTheRetry)
{
    std::filesystem::remove(Folder() / "root/data/index.json");
    testing_support::ExpectErrorLine("index.json");
    testing_support::ExpectErrorLine("Index data is null.");
    testing_support::ExpectErrorLine("Index is null.");
    testing_support::ExpectErrorLine("FatalInternetConnectionPopup");
    // The shelf builds once the progress store has loaded, as in the app.
    PlayerInfo::Instance()->SetPlayerProgress(std::make_unique<PlayerProgress>(*PlayerInfo::PlayerData()));
    SplashLoader::ResetForTests();
    engine::SceneManager::LoadSceneNow(StartupScenes::Initial);
    ASSERT_TRUE(RunUntil([this] { return popups.fatal; }, 12000));
    // The main scene is already loaded when the popup appears, so it could react to the missing
    // index on its own. The long run below gives it time to do so.
    ASSERT_NE(engine::SceneManager::FindScene(StartupScenes::Main), nullptr);
    RunSeconds(30);
    EXPECT_TRUE(popups.fatal);
    EXPECT_NE(engine::SceneManager::FindScene(StartupScenes::Loading), nullptr) << "the splash stays";
    // Shows that the shelf did run and met the missing index. Without this, the absence of a
    // restart line below could just mean that the shelf never got that far.
    EXPECT_TRUE(testing_support::Logged("[Bookshelf.Rebuild] Index is null."));
    EXPECT_FALSE(testing_support::Logged("restarting app"));
}

// Retries that come together (a second tap, a failure of the run being torn down) restart the app once, and
// show nothing until the new start has decided whether it is online: the start reaches the main scene.
TEST_F(StartUpTest, RetriesThatComeTogetherRestartOnceAndTheStartEndsOnTheMainScene)
{
    Start();
    // Both calls come within one frame, before the restart has advanced at all. The loop then
    // repeats the retry across six frames, with a fatal popup request before each one.
    InternetConnection::RetryFromFatal();
    InternetConnection::RetryFromFatal();
    for (int frame = 0; frame < 6; ++frame)
    {
        RunFrames(1);
        InternetConnection::ShowFatalPopup(); // from the run torn down
        InternetConnection::RetryFromFatal();
    }
    // None of the six popup requests may have got through while the restart was under way. The
    // check after the wait covers the rest of the new start.
    EXPECT_FALSE(popups.fatal);
    ASSERT_TRUE(RunUntil([this] { return Scenes() == std::vector<std::string>{StartupScenes::Main}; }, 3000));
    EXPECT_FALSE(popups.fatal);
    EXPECT_FALSE(InternetConnection::IsRestarting());
    EXPECT_EQ(PageManager::Instance()->CurrentPage()->Tag, "homepage");
}

// Takes a recalled episode's "play" to the gameplay scene, which replaces every scene of the start.
class SceneReplacingLoader final : public EpisodeLoader
{
public:
    void BeginLoad(const Story& story, const Episode& episode) override
    {
        // Records the pair as "story/episode", for example "s1/e1", which the test compares after
        // the switch.
        began = story.Id + "/" + episode.Id;
        engine::SceneManager::LoadSceneAsync("Gameplay", engine::LoadSceneMode::Single);
    }
    std::string began;
};

TEST_F(StartUpTest, ARecalledEpisodeStartsDirectlyAndTheSwitchLeavesItsScenesAlone)
{
    // The index must contain the story and episode named in the preferences below, or there would
    // be nothing to recall.
    Write("root/data/index.json", R"({"Stories": [{"Id": "s1", "Episodes": [{"Id": "e1"}]}]})");
    SetUserData("preferences", R"({"recall_state": 1, "story_id": "s1", "episode_id": "e1"})");
    // Registered before the start because the loader asks for the scene by name. It holds a single
    // object, enough to count as a loaded scene.
    engine::SceneManager::Register("Gameplay", [](engine::Scene&) { engine::GameObject::Create("Story"); });
    SceneReplacingLoader loader;
    engine::Port<EpisodeLoader>::Connect(&loader);
    SplashLoader::ResetForTests();
    engine::SceneManager::LoadSceneNow(StartupScenes::Initial);
    // EXPECT rather than ASSERT, so a timeout still reaches the Disconnect below. The loader is a
    // local variable, and the port must not keep its address after the test returns.
    EXPECT_TRUE(RunUntil([this] { return Scenes() == std::vector<std::string>{"Gameplay"}; }, 3000));
    // Leaves time for the start's own scene switch to finish, so the final check shows that it did
    // not remove the gameplay scene.
    RunSeconds(2);
    engine::Port<EpisodeLoader>::Disconnect(&loader);
    EXPECT_EQ(loader.began, "s1/e1");
    EXPECT_FALSE(testing_support::Logged("time_app_launch")) << "the main scene is not loaded for a recall";
    EXPECT_TRUE(testing_support::Logged("The start-up scenes are gone.")) << "the switch ended";
    EXPECT_EQ(Scenes(), std::vector<std::string>{"Gameplay"});
}

TEST_F(StartUpTest, TheSplashStaysForItsShortestTimeAndShowsTheBackgroundPoster)
{
    std::filesystem::create_directories(Folder() / "root/posters");
    engine::SavePng(engine::Image::Filled(90, 160, {200, 80, 60, 255}), Folder() / "root/posters/splash.png");
    std::ifstream in(Folder() / "root/config.json");
    std::string config(std::istreambuf_iterator<char>(in), {});
    // Inserts before the last brace, which closes the outermost object. The leading comma makes
    // the poster one more member after "Catalogue".
    config.insert(config.rfind('}'),
                  R"(, "LoadingScreenPoster": {"Type": 0, "Image": {"Uri": "posters/splash.png"}})");
    Write("root/config.json", config);
    // Replaces the registration made in SetUp, this time with a minimum of 5 seconds. It has to
    // happen before the initial scene is loaded.
    RegisterStartupScenes({.splashSeconds = 5, .splashFadeSeconds = 0.2f}, BuildMainScene);
    SplashLoader::ResetForTests();
    engine::SceneManager::LoadSceneNow(StartupScenes::Initial);
    ASSERT_TRUE(RunUntil([] { return engine::SceneManager::FindObjectOfType<SplashLoader>() != nullptr; }));
    // The splash object is destroyed when its scene unloads, so a handle is kept instead of a raw
    // pointer. It tests false once the object is gone.
    engine::Handle<SplashLoader> splash(engine::SceneManager::FindObjectOfType<SplashLoader>());
    RunSeconds(3);
    // About 3 seconds have passed of the 5 required, so the splash is still waiting. The second
    // run of 3 brings the total to about 6, past the minimum.
    EXPECT_FALSE(splash->HasFinished());
    EXPECT_TRUE(testing_support::Logged("Waiting for min screen duration."));
    EXPECT_TRUE(testing_support::Logged("[SplashLoader.GetBackgroundPoster] Finished."));
    auto* preloader = engine::SceneManager::FindObjectOfType<Preloader>();
    ASSERT_NE(preloader, nullptr);
    EXPECT_EQ(preloader->LogoImageCanvasGroup()->Alpha(), 0) << "the poster replaced the logo";
    EXPECT_EQ(preloader->BackgroundPosterImage()->Colour().a, 1);
    RunSeconds(3);
    // Finished and already destroyed are both acceptable, and the handle is tested first so that
    // HasFinished is not called on a destroyed object.
    EXPECT_TRUE(!splash || splash->HasFinished());
    EXPECT_TRUE(testing_support::Logged("The start-up scenes are gone."));
}

TEST_F(StartUpTest, WithoutUiStringsEveryLanguageShowsItsKeysAndTheStartGoesOn)
{
    std::filesystem::remove(Folder() / "root/data/ui-languages.json");
    testing_support::ExpectErrorLine("ui-languages.json");
    // Every caption of the start and of the homepage shows its key.
    testing_support::ExpectErrorLine("Couldn't find localised string for key '__");
    Start();
    // A caption without a translation comes back as its own key, so missing strings leave the
    // start usable instead of ending it.
    EXPECT_EQ(LanguageManager::Instance()->Get("__Ok"), "__Ok");
    EXPECT_FALSE(popups.fatal);
}

// Missing languages end the start, unlike missing captions in the test above.
TEST_F(StartUpTest, WithoutALanguageListTheStartEndsUnderTheFatalPopup)
{
    std::filesystem::remove(Folder() / "root/data/languages.json");
    testing_support::ExpectErrorLine("languages.json");
    testing_support::ExpectErrorLine("The language list is missing.");
    testing_support::ExpectErrorLine("FatalInternetConnectionPopup");
    SplashLoader::ResetForTests();
    engine::SceneManager::LoadSceneNow(StartupScenes::Initial);
    ASSERT_TRUE(RunUntil([this] { return popups.fatal; }, 6000));
}

TEST_F(StartUpTest, WithoutAConfigurationTheStartEndsUnderTheFatalPopupWhoseRetryStartsAgain)
{
    // Moved out of the served folder rather than deleted, because the file holds the address
    // filled in by SetUp and is put back for the retry.
    std::filesystem::rename(Folder() / "root/config.json", Folder() / "config.json");
    testing_support::ExpectErrorLine("config.json");
    testing_support::ExpectErrorLine("ShowFatalPopup");
    testing_support::ExpectErrorLine("FatalInternetConnectionPopup");
    engine::SceneManager::LoadSceneNow(StartupScenes::Initial);
    ASSERT_TRUE(RunUntil([this] { return popups.fatal; }, 6000));
    EXPECT_TRUE(SplashLoader::InternetAvailabilityTestedFlag());
    // Without a configuration the start stops before loading the main scene, unlike a missing
    // index, where the main scene is already there.
    EXPECT_EQ(engine::SceneManager::FindScene(StartupScenes::Main), nullptr);

    std::filesystem::rename(Folder() / "config.json", Folder() / "root/config.json");
    InternetConnection::RetryFromFatal();
    ASSERT_TRUE(RunUntil([this] { return Scenes() == std::vector<std::string>{StartupScenes::Main}; }, 3000));
    EXPECT_FALSE(popups.fatal);
    EXPECT_EQ(PageManager::Instance()->CurrentPage()->Tag, "homepage");
}

// A restart that meets a scene reload behind the loading overlay (a login's, held until the new player's
// data is in) ends the reload: the new start's own hiding of the overlay must not replace its scenes with
// a main scene that nothing reveals, which leaves the reader on a blank screen that back cannot leave.
TEST_F(StartUpTest, ARestartEndsAReloadBehindTheOverlayAndTheStartRevealsItsHomepage)
{
    SetGender(true);
    Start();
    // Captured by reference by the reload's completion, which must never run. It turns true if the
    // ended reload is completed after all.
    bool reloaded = false;
    LoadingOverlayManager::ShowAndReload(30, false, [&reloaded] { reloaded = true; });
    RunFrames(5);
    // Confirms that the reload has reached its middle state, with the empty scene alone, so the
    // restart below really does interrupt it.
    ASSERT_EQ(Scenes(), std::vector<std::string>{LoadingOverlayManager::EmptySceneName});
    InternetConnection::RetryFromFatal();
    // No frame has run since the retry, so the reload has to be ended within the call itself and
    // not at some later step of the restart.
    EXPECT_FALSE(LoadingOverlayManager::IsReloading());
    ASSERT_TRUE(RunUntil([this] { return Scenes() == std::vector<std::string>{StartupScenes::Main}; }, 3000));
    // Goes on after the main scene stands alone, so that a late hiding of the overlay would show
    // up as a replaced scene or a homepage left hidden.
    RunSeconds(3);
    EXPECT_EQ(Scenes(), std::vector<std::string>{StartupScenes::Main});
    auto* home = engine::SceneManager::FindObjectOfType<HomeScreen>(true);
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->Enabled()) << "the homepage of the new start is revealed";
    EXPECT_EQ(home->Owner().GetComponent<engine::CanvasGroup>()->Alpha(), 1);
    EXPECT_FALSE(LoadingOverlayManager::IsShowing());
    EXPECT_FALSE(reloaded) << "the reload's completion belongs to the run torn down";
}
} // namespace
} // namespace shell_tests
