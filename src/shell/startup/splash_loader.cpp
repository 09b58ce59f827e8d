/*
 * Runs the start-up behind the splash: Load waits for the preloader, settles whether the start is
 * online, launches the data tasks, waits for them and calls StartSceneSwitch. The tasks signal
 * each other through member flags: GetLanguages releases GetUILanguage and GetLanguageIcons, and
 * GetUILanguage in turn releases SceneLoading. A finished flag says that a step has ended, not
 * that it succeeded, so a failure still lets the waiting routines end. Load tests the index and
 * the languages after the tasks and goes to Fatal when either is missing.
 */
#include "shell/startup/splash_loader.h"

#include "account/login/playfab_facebook_auth.h"
#include "account/player/player_info.h"
#include "account/referral/referral.h"
#include "content/cache/cache.h"
#include "content/posters/poster_loader.h"
#include "core/analytics/analytics.h"
#include "core/analytics/mix_panel_manager.h"
#include "core/app/app_manager.h"
#include "core/config/data_manager.h"
#include "core/connectivity/internet_connection.h"
#include "core/firebase/firebase_initialiser.h"
#include "core/logging/smart_debug.h"
#include "core/store/google_app_updater.h"
#include "core/util/engine_extensions.h"
#include "engine/base/port.h"
#include "engine/base/time.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_image.h"
#include "shell/overlays/dialog_manager.h"
#include "shell/ports/house_ads.h"
#include "shell/startup/fader.h"
#include "shell/startup/preloader.h"
#include "shell/startup/start_documents.h"
#include "text/language/language.h"
#include "text/language/language_loader.h"
#include "text/language/language_manager.h"
#include "text/ports/cached_files.h"

#include <chrono>
#include <fmt/format.h>

namespace quillmere
{
// Registers this loader for StartupProgress and takes the splash widgets from the first preloader
// found. Without a preloader the handle stays empty, and the first wait in Load does not end.
void SplashLoader::Awake()
{
    engine::Port<StartupProgress>::Connect(this);
    for (auto* found : engine::SceneManager::FindObjectsOfType<Preloader>(true))
    {
        preloader_ = found;
        splashFader_ = found->GetFader();
        backgroundPosterImage_ = found->BackgroundPosterImage();
        logoImageCanvasGroup_ = found->LogoImageCanvasGroup();
        break;
    }
}

// Undoes the registration made in Awake, so the port does not keep a destroyed loader.
void SplashLoader::OnDestroy()
{
    engine::Port<StartupProgress>::Disconnect(this);
}

void SplashLoader::Start()
{
    // Game time, the same clock that WaitForMinimumDuration reads; the Firebase and login limits
    // use real time and take their own start values.
    startTime_ = engine::Time::GameTime();
    SmartDebug::Log("[SplashLoader.Start] Splash loader starting.");
    StartRoutine(Load());
}

// Shows the popup and sets the flag behind EndedFatally. It stops nothing by itself: tasks already
// started go on, and Load has to co_return after awaiting it, or it would carry on towards the
// scene switch.
engine::Routine SplashLoader::Fatal(std::string why)
{
    SmartDebug::LogError(why);
    fatal_ = true;
    InternetConnection::ShowFatalPopup();
    co_return;
}

engine::Routine SplashLoader::Load()
{
    auto* cache = Cache::Instance();
    // The preloader's handle is tested before it is used, as it may be empty. Without a cache
    // object the preloader alone is waited for.
    co_await engine::WaitUntil{
        [this, cache]
        { return preloader_ && preloader_->IsInitialised() && (!cache || cache->IsInitialised()); }};
    SmartDebug::Log("[SplashLoader.Load] Setting config.");
    auto config = preloader_->GetConfig();
    bool connected = preloader_->InternetConnected();
    SmartDebug::Log(
        std::string(
            "[SplashLoader.Load] Beginning switch to offline mode. this.preloader.InternetConnected") +
        (connected ? "True" : "False"));
    if (!connected)
    {
        SmartDebug::Log("[SplashLoader.Load] Beginning switch to offline mode.");
        InternetConnection::SetOffline();
        InternetConnection::SetFatalOffline();
        // The player state starts itself once the online or offline start is decided (below).
    }
    // Static, so it holds for the whole process. It is set for an offline start too: it says that
    // the test was made, not how it came out.
    internetAvailabilityTested_ = true;
    InternetConnection::RestartEnded();
    if (auto* player = PlayerInfo::Instance())
        player->StartOver();
    if (auto* mixpanel = MixPanelManager::Instance())
        mixpanel->InitSDK_OnClick();
    auto* data = DataManager::Instance();
    // Done before the tasks start, because GetBackgroundPoster puts its sprite into the
    // configuration held here.
    if (data)
        data->Config = config;
    if (!config)
    {
        co_await Fatal("ShowFatalPopup");
        co_return;
    }
    // Refers to the local config, which lives as long as this routine. The Get routines take their
    // Config by value and so keep a copy of their own across their waits.
    const Config& settings = *config;

    // These two start ahead of the updater's wait, the others after it. GetUILanguage cannot
    // finish until GetLanguages, started further down, has raised its flag.
    auto index = StartRoutine(GetIndex(settings));
    auto uiLanguage = StartRoutine(GetUILanguage(settings));
    if (auto* updater = engine::SceneManager::FindObjectOfType<GoogleAppUpdater>(true))
    {
        auto section = TaskTracker::StartTaskSection("waiting-for-appupdater");
        co_await updater->Initialise();
    }
    // The tasks must all be running before the first is awaited, because some wait for others:
    // without GetLanguages, the routines GetUILanguage, GetLanguageIcons and SceneLoading would
    // never end, and neither would Load.
    std::vector<engine::RoutineHandle> tasks{index, uiLanguage};
    tasks.push_back(StartRoutine(GetLanguageIcons(settings)));
    tasks.push_back(StartRoutine(FetchAds(settings)));
    if (auto* posters = PosterLoader::Instance())
        tasks.push_back(StartRoutine(posters->Initialise()));
    tasks.push_back(StartRoutine(FetchCatalogue(settings)));
    tasks.push_back(StartRoutine(GetLanguages(settings)));
    if (auto* app = AppManager::Instance())
        tasks.push_back(StartRoutine(app->Initialise()));
    tasks.push_back(StartRoutine(SceneLoading()));
    // Not added to tasks, so a slow or failed poster does not hold the start back.
    StartRoutine(GetBackgroundPoster(settings));

    if (!InternetConnection::IsOfflineMode())
    {
        // The age is in days, as the ratio of 86400 seconds shows: 1.5 becomes 129600 seconds. An
        // offline start skips this and expires nothing here.
        if (cache)
            cache->ExpireByAccessTime(
                std::chrono::duration_cast<std::chrono::system_clock::duration>(
                    std::chrono::duration<double, std::ratio<86400>>(settings.ContentExpiryAge)),
                "content");
        if (!FirebaseInitialiser::IsInitialised())
        {
            auto section = TaskTracker::StartTaskSection("wait-for-firebase");
            SmartDebug::Log("[SplashLoader.Load] Wait for Firebase.");
            double since = engine::Time::RealtimeSinceStartup();
            // Ends when Firebase is ready or the limit has passed: begun at 4 s, it gives up on
            // the first check after 14 s. Giving up is not fatal here, unlike with the login
            // below.
            co_await engine::WaitUntil{
                [since]
                {
                    engine::Engine::FrameDueAt(engine::Timeline::Real, since + FirebaseWaitSeconds);
                    return FirebaseInitialiser::IsInitialised() ||
                           engine::Time::RealtimeSinceStartup() - since > FirebaseWaitSeconds;
                }};
        }
        auto loginSection = TaskTracker::StartTaskSection("wait-for-playfab-auth");
        auto* login = PlayfabFacebookAuth::Instance();
        if (login && !login->IsAuthenticatedWithPlayFab())
        {
            SmartDebug::Log("[SplashLoader.Load] Wait for PlayFab");
            double since = engine::Time::RealtimeSinceStartup();
            co_await engine::WaitUntil{
                [login, since]
                {
                    engine::Engine::FrameDueAt(engine::Timeline::Real, since + LoginWaitSeconds);
                    return login->IsAuthenticatedWithPlayFab() ||
                           engine::Time::RealtimeSinceStartup() - since > LoginWaitSeconds;
                }};
            // Tested again because the wait also ends on its time limit, and a start that is still
            // not logged in must not go on.
            if (!login->IsAuthenticatedWithPlayFab())
            {
                co_await Fatal("[SplashLoader.Load] The login failed.");
                co_return;
            }
        }
        // Its wait for the platform is not bounded, so the start goes on without it.
        if (auto* referral = Referral::Instance())
            StartRoutine(referral->Init());
    }
    // GetIndex raises this flag after a failed fetch as well, hence the separate test of
    // data->Index below.
    co_await engine::WaitUntil{[this] { return isIndexFinished_; }};
    {
        // The order of the handles does not matter, as the tasks already run: the loop lasts as
        // long as the slowest of them.
        auto section = TaskTracker::StartTaskSection("wait-for-data-loading");
        // A task that has already ended takes no frame.
        for (const auto& task : tasks)
            co_await task;
    }
    if (!data || !data->Index)
    {
        co_await Fatal("[SplashLoader.Load] Index data is null.");
        co_return;
    }
    // Raised by GetLanguages for a missing or empty list, and by GetUILanguage when it finds no
    // list or no LanguageManager.
    if (languagesFailed_)
    {
        co_await Fatal("[SplashLoader.Load] The language list is missing.");
        co_return;
    }
    SmartDebug::Log("[SplashLoader.Load] Finished data tasks.");
    // Placed after the loop, so FetchAds has ended by now; without the port the step is skipped.
    if (auto* ads = engine::Port<HouseAds>::Get())
    {
        SmartDebug::Log("Connecting ad content.");
        ads->ConnectAdContent();
        SmartDebug::Log("Finished connecting ad content.");
    }
    co_await WaitForMinimumDuration();
    SmartDebug::Log("[SplashLoader.Load] Saving the cache.");
    // Saved after the awaited tasks. The poster's download may still be running, since nothing
    // waits for it.
    if (cache)
        cache->Save();
    SmartDebug::Log("[SplashLoader.Load] Finished saving the cache.");
    // A fatal end never gets here, so HasFinished stays false for it.
    finished_ = true;
    StartSceneSwitch();
    if (!connected)
        InternetConnection::ShowPopup();
}

// Wraps FetchIndex to raise the flag when it returns, whether or not an index came of it. Load
// waits for that flag, and so does GetBackgroundPoster for a story's poster.
engine::Routine SplashLoader::GetIndex(Config config)
{
    co_await FetchIndex(std::move(config));
    isIndexFinished_ = true;
    SmartDebug::Log("Finished getting index.");
}

namespace
{
// One start-up document's text through the content cache; none when it cannot be had.
engine::Routine FetchDocumentText(std::string key, CacheableUri resource, Config config,
                                  std::shared_ptr<std::optional<std::string>> text)
{
    // Without the port the text stays unset, which the callers treat like a failed fetch.
    auto* files = engine::Port<CachedFiles>::Get();
    if (!files)
        co_return;
    std::string address = config.GetAbsoluteUri(resource);
    // The callback shares ownership of text, so its write stays valid even if the caller has let
    // go of it.
    co_await files->GetText(
        key, resource.Hash, address, resource.Compression,
        [text](std::string got) { *text = std::move(got); },
        [key](const std::string& why) { SmartDebug::LogWarning("[SplashLoader] " + key + ": " + why); });
}
} // namespace

// Fetches and parses the language list. It raises isLanguagesFinished_ on success and failure
// alike, because GetUILanguage and GetLanguageIcons wait for it without a time limit.
engine::Routine SplashLoader::GetLanguages(Config config)
{
    SmartDebug::Log("[SplashLoader.GetLanguages]");
    auto text = std::make_shared<std::optional<std::string>>();
    {
        auto section = TaskTracker::StartTaskSection("get-data");
        co_await FetchDocumentText("data/languages.json", config.Languages, config, text);
    }
    std::optional<std::vector<std::shared_ptr<Language>>> languages;
    if (const auto& fetched = *text)
        languages = ReadLanguages(*fetched, "data/languages.json");
    // No text, text that gives no list and a list without entries all end in languagesFailed_.
    if (languages && !languages->empty())
    {
        if (auto* data = DataManager::Instance())
            data->SetHeld(std::make_shared<LanguageList>(LanguageList{*languages}));
    }
    else
        languagesFailed_ = true;
    // Raised last, so a routine that was waiting finds the list stored or the failure noted.
    isLanguagesFinished_ = true;
    SmartDebug::Log("[SplashLoader.GetLanguages] Finished.");
}

// Joins the languages with their UI strings, starts the active language and then sets up popups
// and dialogs. The strings are fetched before the wait for the list. Missing strings are
// tolerated, a missing list is not.
engine::Routine SplashLoader::GetUILanguage(Config config)
{
    SmartDebug::Log("[SplashLoader.GetUILanguage]");
    auto text = std::make_shared<std::optional<std::string>>();
    std::optional<std::map<std::string, StringTable, std::less<>>> tables;
    {
        auto section = TaskTracker::StartTaskSection("get-data");
        co_await FetchDocumentText("data/ui-languages.json", config.UiLanguage, config, text);
        if (const auto& fetched = *text)
            tables = ReadUiStrings(*fetched, "data/ui-languages.json");
    }
    {
        auto section = TaskTracker::StartTaskSection("wait-for-languages");
        co_await engine::WaitUntil{[this] { return isLanguagesFinished_; }};
    }
    auto* data = DataManager::Instance();
    auto list = data ? data->Held<LanguageList>() : nullptr;
    auto* languages = LanguageManager::Instance();
    if (languagesFailed_ || !list || !languages)
    {
        // Without languages the chain cannot go on; the sequence ends under the fatal popup.
        languagesFailed_ = true;
        // Raised on this path as well: SceneLoading waits for it, then sees languagesFailed_ and
        // returns, which lets Load get through its loop to the popup.
        isUILanguageLoadingFinished_ = true;
        co_return;
    }
    SmartDebug::Log("[SplashLoader.GetUILanguage] Building languages");
    {
        auto section = TaskTracker::StartTaskSection("build-languages");
        LanguageManager::LanguageTables built;
        for (const auto& language : list->languages)
        {
            // A language without strings is still registered: with en and fr in the list and
            // strings for en alone, fr gets an empty table.
            StringTable table;
            if (tables)
                if (auto found = tables->find(language->Tag); found != tables->end())
                    table = found->second;
            built.emplace_back(language, std::move(table));
        }
        languages->Init(std::move(built));
    }
    SmartDebug::Log("[SplashLoader.GetUILanguage] Wait for player info");
    {
        auto section = TaskTracker::StartTaskSection("wait-for-playerinfo");
        // An offline start goes on without the preferences; an online one waits until they are
        // ready.
        co_await engine::WaitUntil{[] { return PreferencesReady() || InternetConnection::IsOfflineMode(); }};
    }
    SmartDebug::Log("[SplashLoader.GetUILanguage] Get active language");
    SmartDebug::Log("[SplashLoader.GetUILanguage] Init active language");
    // Comes after Init, so the manager already has its languages, and before the popups and
    // dialogs are set up.
    co_await LanguageLoader::StartLanguage(*languages, config.DefaultLanguage);
    SmartDebug::Log("[SplashLoader.GetUILanguage] Initialise internet connection popups.");
    {
        auto section = TaskTracker::StartTaskSection("init-internet-connection");
        InternetConnection::Init();
    }
    SmartDebug::Log("[SplashLoader.GetUILanguage] Initialise dialog manager.");
    if (auto* dialog = engine::SceneManager::FindObjectOfType<DialogManager>(true))
    {
        auto section = TaskTracker::StartTaskSection("init-dialog-manager");
        co_await dialog->Initialise();
    }
    SmartDebug::Log("[SplashLoader.GetUILanguage] Finished.");
    // The last step, so SceneLoading does not request the main scene before the language and the
    // dialogs are done.
    isUILanguageLoadingFinished_ = true;
}

engine::Routine SplashLoader::GetLanguageIcons(Config config)
{
    SmartDebug::LogWarning("wait-for-languages GetLanguageIcons");
    {
        auto section = TaskTracker::StartTaskSection("wait-for-languages");
        co_await engine::WaitUntil{[this] { return isLanguagesFinished_; }};
    }
    auto* data = DataManager::Instance();
    auto list = data ? data->Held<LanguageList>() : nullptr;
    // GetUILanguage already records a missing list as a failure, so the icons are simply skipped.
    if (!list)
        co_return;
    SmartDebug::LogWarning("wait-for-languages UI done to data Manager");
    SmartDebug::Log("Getting language icons.");
    co_await LanguageLoader::FetchIcons(*this, config, list->languages);
    SmartDebug::LogWarning("Finished getting UI language");
    SmartDebug::Log("Finished getting language icons.");
}

// Begins loading the main scene but does not wait for it; the operation stays in loadSceneOp_,
// where LoadNextScene picks it up.
engine::Routine SplashLoader::SceneLoading()
{
    SmartDebug::Log("[SplashLoader.SceneLoading]");
    co_await engine::WaitUntil{[this] { return isUILanguageLoadingFinished_; }};
    SmartDebug::Log("isUILanguageLoadingFinished");
    if (languagesFailed_)
        co_return;
    // A missing PlayerInfo or AppManager does not block the wait; one that exists has to be ready.
    co_await engine::WaitUntil{[]
                               {
                                   auto* app = AppManager::Instance();
                                   return (PreferencesReady() || !PlayerInfo::Instance()) &&
                                          (!app || app->IsInitialised());
                               }};
    SmartDebug::Log("AppManager.Instance.IsInitialised");
    auto* app = AppManager::Instance();
    // A recalled episode needs no homepage, so nothing is loaded for it here. A deep link
    // overrides the recall, matching the test in LoadGameplayScene.
    if (!app || app->RecallState() != AppRecallState::Gameplay || app->IsDeepLinked())
    {
        SmartDebug::Log("load homepage");
        float launch = static_cast<float>(engine::Time::RealtimeSinceStartup());
        SmartDebug::Log(fmt::format("time_app_launch:{}s", launch));
        Analytics::LogEvent("time_app_launch", AnalyticsBody{{"launch_time_seconds", launch}});
        loadSceneOp_ = engine::SceneManager::LoadSceneAsync(mainSceneName, engine::LoadSceneMode::Additive);
        SmartDebug::Log("[SplashLoader.SceneLoading] Finished.");
    }
}

engine::Routine SplashLoader::WaitForMinimumDuration()
{
    double elapsed = engine::Time::GameTime() - startTime_;
    // With a minimum of 2 and 1.4 seconds gone it waits 0.6 more; after 2.5 seconds it returns
    // without waiting.
    if (minScreenDuration > elapsed)
    {
        SmartDebug::Log("Waiting for min screen duration.");
        co_await engine::WaitSeconds{static_cast<float>(minScreenDuration - elapsed)};
        SmartDebug::Log("Finished waiting for min screen duration.");
    }
}

} // namespace quillmere
