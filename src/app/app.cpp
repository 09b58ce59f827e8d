#include "app/app.h"

#include "account/economy/story_wallet.h"
#include "account/player/content_account.h"
#include "account/player/player_info.h"
#include "account/progress/player_progress.h"
#include "account/version/save_app_version.h"
#include "account/voting/player_voting.h"
#include "app/ads_wiring.h"
#include "app/deployment.h"
#include "app/episode_end.h"
#include "app/register_app_types.h"
#include "app/scenes/gameplay_scene.h"
#include "content/cache/cache.h"
#include "content/cache/cached_files_service.h"
#include "content/episode/content_api.h"
#include "content/loader/content_loader_manager.h"
#include "content/loader/loading_screen.h"
#include "core/connectivity/internet_connection.h"
#include "core/logging/smart_debug.h"
#include "core/settings/settings.h"
#include "core/settings/setup.h"
#include "engine/automation/remote_control.h"
#include "engine/base/log.h"
#include "engine/base/port.h"
#include "engine/io/http.h"
#include "engine/io/preference_store.h"
#include "engine/io/resources.h"
#include "engine/io/worker_pool.h"
#include "engine/media/media_assets.h"
#include "engine/reflect/registry.h"
#include "engine/render/picture_assets.h"
#include "engine/runtime/display.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_system.h"
#include "engine/world/world_system.h"
#include "platform/backend/backend_client.h"
#include "platform/local/local_firebase.h"
#include "platform/local/local_platform.h"
#include "platform/platform.h"
#include "playback/inventory/inventory_setup.h"
#include "shell/startup/app_services.h"
#include "shell/startup/main_scene.h"
#include "shell/startup/startup_scenes.h"
#include "text/engine/text_engine.h"
#include "text/engine/typeface.h"
#include "text/language/language_manager.h"
#include "text/popups/connectivity_popup_views.h"
#include "text/popups/stand_in_sheet_view.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>
#include <thread>

namespace quillmere
{
namespace
{
// With no display SDL falls back to drawing off screen, which only journeys and benches ask for.
bool DisplayAvailable()
{
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    bool offscreenAsked = driver && std::string_view(driver) == "offscreen";
    return offscreenAsked || std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

bool OffscreenAsked()
{
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver && std::string_view(driver) == "offscreen";
}

// The packaged resources: beside the program when installed, else the source tree's assets.
std::filesystem::path AssetsFolder()
{
    if (const char* assets = std::getenv("QM_ASSETS"); assets && *assets)
        return assets;
    return QM_ASSETS_DIR;
}

// The ports of earlier folders that the content folder serves with an object of no scene. The content
// loader connects the loading ports itself while it exists.
// The player's account and what the earlier folders ask of it: the progress and vote stores, the wallet,
// the player state that content delivery reads, and the app version on the backend.
void ConnectAccount(engine::GameObject& keeper)
{
    PlayerInfo& player = *PlayerInfo::Instance();
    auto progress = std::make_unique<PlayerProgress>(*PlayerInfo::PlayerData());
    engine::Port<ProgressStore>::Connect(progress.get());
    player.SetPlayerProgress(std::move(progress));
    player.SetPlayerVoting(std::make_unique<PlayerVoting>(*PlayerInfo::PlayerData()));
    keeper.AddComponent<StoryWallet>();
    keeper.AddComponent<ContentAccount>();
    keeper.AddComponent<SaveAppVerOnPlayfab>();
}

void ConnectContentPorts()
{
    static CachedFilesService cachedFiles;
    engine::Port<CachedFiles>::Connect(&cachedFiles);
}

// The road from "play" to a running story: the episode content API on the kept services, and the content
// loader on its loading screen, kept across scene loads, which switches to the gameplay scene and, on an
// abort, back to the main scene.
void AddContentDelivery(engine::GameObject& keeper)
{
    auto& api = keeper.AddComponent<ContentApi>();
    auto& screen = LoadingScreen::Create();
    engine::SceneManager::DontDestroyOnLoad(screen.Owner());
    auto& loader = screen.Owner().AddComponent<ContentLoaderManager>();
    loader.gameplayScene = GameplaySceneName;
    loader.homepageScene = StartupScenes::Main;
    loader.loadingScreen = screen;
    loader.contentApi = api;
}
} // namespace

int RunApp(const AppOptions& options)
{
    engine::Log::SetEcho(options.verbose);
    // The settings file is read with the registered records.
    RegisterAppTypes(engine::Registry::Default());
    auto deployment = ReadDeployment(options.settingsFile);
    if (!deployment)
        return 2;

    std::error_code error;
    std::filesystem::create_directories(options.dataFolder, error);
    if (error)
    {
        std::fprintf(stderr, "quillmere: the data folder '%s' cannot be made: %s\n",
                     options.dataFolder.c_str(), error.message().c_str());
        return 2;
    }
    if (!DisplayAvailable())
    {
        std::fputs("quillmere: no display to open a window on (set DISPLAY, or run under Xvfb).\n", stderr);
        return 1;
    }

    engine::Resources::SetRoot(AssetsFolder());
    engine::PreferenceStore::Open(options.dataFolder);
    if (deployment->caFile)
        engine::Http::SetExtraCaFile(*deployment->caFile);
    engine::RegisterMediaAssets();
    engine::RegisterPictureAssets();
    RegisterTextEngine();
    InventorySetup::Run();
    ConnectContentPorts();
    ConnectAds(deployment->ads);

    auto local = MakeLocalPlatform({.dataFolder = options.dataFolder,
                                    .remoteConfigFile = deployment->remoteConfigFile,
                                    .appVersion = AppVersionName});
    auto services = local.Services();
    std::optional<std::filesystem::path> backendCa;
    if (deployment->caFile)
        backendCa = *deployment->caFile;
    services.backend = std::make_shared<BackendClient>(BackendSettings{.baseUrl = deployment->backendUrl,
                                                                       .titleId = deployment->titleId,
                                                                       .caFile = backendCa},
                                                       engine::Registry::Default());
    Platform::Install(std::move(services));
    SmartDebug::SetVerbose(options.verbose);
    SmartDebug::Init();

    engine::EngineOptions engineOptions;
    Setup::OnLoad(engineOptions);
    engine::Engine engine(engineOptions);
    // The system's font configuration is read while the window opens, which keeps the main thread a while.
    std::jthread fonts(&Typeface::PrepareSystemFonts);
    auto display = engine::Display::Open(engine, {.title = "Quillmere", .size = options.windowSize});
    fonts.join();
    if (!display || (display->GetWindow().Offscreen() && !OffscreenAsked()))
    {
        std::fputs("quillmere: no display to open a window on (set DISPLAY, or run under Xvfb).\n", stderr);
        return 1;
    }
    // Scene objects of the world are drawn first, the canvases over them.
    engine::WorldSystem::Connect(*display);
    engine::UiSystem::Connect(*display);
    engine::RemoteControl::ConnectFromEnvironment(engine, *display);

    auto& settings = engine::GameObject::Create("Settings").AddComponent<Settings>();
    settings.Apply(deployment->settings);
    engine::SceneManager::DontDestroyOnLoad(settings.Owner());
    auto& languages = engine::GameObject::Create("LanguageManager").AddComponent<LanguageManager>();
    engine::SceneManager::DontDestroyOnLoad(languages.Owner());
    // The popups and the stand-in sheets serve every scene, so they outlive the scene switches.
    engine::SceneManager::DontDestroyOnLoad(ConnectivityPopupViews::Create().Owner());
    engine::SceneManager::DontDestroyOnLoad(StandInSheetView::Create().Owner());

    if (options.push)
        local.firebase->InjectPushMessage(*options.push);
    if (options.link)
        local.firebase->InjectDynamicLink(*options.link);

    auto& keeper = CreateAppServices(options.dataFolder);
    // Tests the connection every few seconds, so that a lost or regained connection shows.
    keeper.AddComponent<InternetConnection>();
    ConnectAccount(keeper);
    AddContentDelivery(keeper);
    AddAdServices(keeper);
    ConnectEpisodeEnd();

    RegisterGameplayScene();
    RegisterStartupScenes(deployment->startup, BuildMainScene);
    engine::SceneManager::LoadSceneNow(StartupScenes::Initial);
    engine.Run();
    engine::RemoteControl::Disconnect();
    engine::PreferenceStore::Instance().Save();
    engine::SceneManager::Shutdown();
    Platform::Clear();
    // Transfers still under way end here, before the exit's clean-up of the TLS library runs under them.
    engine::WorkerPool::Network().Stop();
    return 0;
}

} // namespace quillmere
