/*
 * Shows the offline header in the homepage's list and reloads the app's start-up data when the
 * reader asks for it. A reload starts its fetches side by side, then, when online, goes through
 * cache expiry, Firebase, login and referral in that order. After that it waits for the fetches,
 * connects the ads, saves the cache and sets the header by the present connection state. Flags on
 * the panel tell the main routine when the index and language steps are over. A login that fails
 * ends the reload early under the fatal popup.
 */
#include "shell/homepage/offline_mode_panel.h"

#include "account/login/playfab_facebook_auth.h"
#include "account/referral/referral.h"
#include "content/cache/cache.h"
#include "core/analytics/mix_panel_manager.h"
#include "core/app/app_manager.h"
#include "core/config/data_manager.h"
#include "core/connectivity/internet_connection.h"
#include "core/firebase/firebase_initialiser.h"
#include "core/logging/smart_debug.h"
#include "core/sharing/pasteling.h"
#include "engine/base/log.h"
#include "engine/base/port.h"
#include "engine/base/time.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "shell/homepage/bookshelf.h"
#include "shell/navigation/modal_manager.h"
#include "shell/ports/house_ads.h"
#include "shell/startup/splash_loader.h"
#include "shell/startup/start_documents.h"
#include "text/language/language_loader.h"
#include "text/language/language_manager.h"

#include <chrono>
#include <functional>

namespace quillmere
{
namespace
{
// Clears the reload's flag however the reload ends, also when its routine is stopped.
struct LoadingFlag
{
    // A reference to the owner's flag, which must therefore outlive this object. Copying is ruled
    // out because a copy's destructor would clear the flag while the reload is still running.
    bool& flag;
    explicit LoadingFlag(bool& loading) : flag(loading) { flag = true; }
    LoadingFlag(const LoadingFlag&) = delete;
    LoadingFlag& operator=(const LoadingFlag&) = delete;
    ~LoadingFlag() { flag = false; }
};

// Waits until `done` holds or `seconds` of real time have passed.
engine::Routine WaitAtMost(std::function<bool()> done, double seconds)
{
    const double since = engine::Time::RealtimeSinceStartup();
    co_await engine::WaitUntil{[done = std::move(done), since, seconds]
                               {
                                   // The timeout is noticed only when this condition is evaluated,
                                   // so the engine is told the deadline on every check. With a
                                   // start at 100 and a limit of 10 seconds, the wait ends on the
                                   // first check after 110.
                                   engine::Engine::FrameDueAt(engine::Timeline::Real, since + seconds);
                                   return done() || engine::Time::RealtimeSinceStartup() - since > seconds;
                               }};
}

const char* TrueFalse(bool value)
{
    return value ? "True" : "False";
}

} // namespace

void OfflineModePanel::Awake()
{
    instance_ = this;
    engine::Port<OfflineHeader>::Connect(this);
    Owner().SetActive(InternetConnection::IsOfflineMode());
}

void OfflineModePanel::OnDestroy()
{
    engine::Port<OfflineHeader>::Disconnect(this);
    // Only the panel that is still registered clears the pointer, so destroying an older panel
    // does not unregister a newer one.
    if (instance_ == this)
        instance_ = nullptr;
}

void OfflineModePanel::OfflineHeaderSetActive(bool shown)
{
    Owner().SetActive(shown);
    // The header takes up room in the shelf's list, so the content is stacked again after it
    // appears or goes.
    if (auto* shelf = bookshelf.Get())
        shelf->StackContent();
}

void OfflineModePanel::OpenResetPrompt()
{
    Pasteling::ShowCopiedIdToast("Your internet is back, restarting the app");
    InternetConnection::Reset();
    // The panel's own object may be hidden, so the wait runs on the bookshelf's.
    if (auto* shelf = bookshelf.Get())
        shelf->StartRoutine(RestartLater());
    else
        StartRoutine(RestartLater());
}

engine::Routine OfflineModePanel::RestartLater()
{
    co_await engine::WaitSeconds{restartDelaySeconds};
    resetApp();
}

void OfflineModePanel::resetApp()
{
    engine::Log::Error("resetApp");
    InternetConnection::RetryFromFatal();
}

void OfflineModePanel::resetOfflineMode()
{
    engine::Log::Error("resetInternetConnection resetOfflineMode");
    // The routine runs on the panel's own object, so it lasts only while that object is active.
    StartRoutine(Load());
}

void OfflineModePanel::closeResetPopup()
{
    engine::Log::Error("resetApp");
    if (auto* modals = ModalManager::Instance())
        modals->Close();
}

engine::Routine OfflineModePanel::Load()
{
    auto* data = DataManager::Instance();
    // Checked before the loading flag is raised, so this exit leaves the flag untouched.
    if (!data || !data->Config)
    {
        SmartDebug::LogError("[SplashLoader.Load] No configuration to reload with.");
        co_return;
    }
    const LoadingFlag loading(loading_);
    // A copy of its own, so the whole reload works with the same settings even if the held
    // configuration is replaced during a wait.
    Config config = *data->Config;
    if (auto* mixpanel = MixPanelManager::Instance())
        mixpanel->InitSDK_OnClick();
    // The routines are started here and run alongside the steps below; their handles are kept so
    // that they can be awaited at the end.
    std::vector<engine::RoutineHandle> tasks;
    tasks.push_back(StartRoutine(GetIndex(config)));
    tasks.push_back(StartRoutine(GetUILanguage(config)));
    tasks.push_back(StartRoutine(FetchAds(config)));
    tasks.push_back(StartRoutine(FetchCatalogue(config)));
    if (auto* app = AppManager::Instance())
        tasks.push_back(StartRoutine(app->Initialise()));
    engine::Log::Error(std::string("InternetConnection: ") + TrueFalse(InternetConnection::IsOfflineMode()));
    auto* cache = Cache::Instance();
    if (!InternetConnection::IsOfflineMode())
    {
        // The configured age is in days, as the ratio of 86400 seconds shows: 7 becomes 604800
        // seconds, and a fraction such as 0.5 becomes 43200.
        if (cache)
            cache->ExpireByAccessTime(
                std::chrono::duration_cast<std::chrono::system_clock::duration>(
                    std::chrono::duration<double, std::ratio<86400>>(config.ContentExpiryAge)),
                "content");
        // Bounded as at start-up: without Firebase the defaults serve; a login that does not come ends the
        // reload under the fatal popup, whose retry starts the app again.
        if (!FirebaseInitialiser::IsInitialised())
        {
            SmartDebug::Log("[SplashLoader.Load] Wait for Firebase.");
            co_await WaitAtMost([] { return FirebaseInitialiser::IsInitialised(); },
                                SplashLoader::FirebaseWaitSeconds);
        }
        auto* login = PlayfabFacebookAuth::Instance();
        if (login && !login->IsAuthenticatedWithPlayFab())
        {
            login->InitiateLogInOnReconnect();
            SmartDebug::Log("[SplashLoader.Load] Wait for PlayFab");
            // The login object may go away during the wait. The handle notices this, ends the wait
            // and lets the check below treat it as a failed login.
            engine::Handle<PlayfabFacebookAuth> held(login);
            co_await WaitAtMost([held] { return !held || held->IsAuthenticatedWithPlayFab(); },
                                SplashLoader::LoginWaitSeconds);
            if (!held || !held->IsAuthenticatedWithPlayFab())
            {
                SmartDebug::LogError("[SplashLoader.Load] The login failed.");
                InternetConnection::ShowFatalPopup();
                // This exit skips the remaining waits and leaves the header as it is, but what the
                // cache holds is still saved.
                if (cache)
                    cache->Save();
                co_return;
            }
        }
        if (auto* referral = Referral::Instance())
            co_await referral->Init();
    }
    SmartDebug::Log("[SplashLoader.Load] Finished initial tasks.");
    co_await engine::WaitUntil{[this] { return isIndexFinished; }};
    for (std::size_t i = 0; i < tasks.size(); ++i)
    {
        SmartDebug::Log("[SplashLoader.Load] dataLoadingTasks  " + std::to_string(i));
        co_await tasks[i];
    }
    co_await engine::WaitUntil{[this] { return isUILanguageLoadingFinished; }};
    SmartDebug::Log("[SplashLoader.Load] Finished data tasks.");
    if (auto* ads = engine::Port<HouseAds>::Get())
        ads->ConnectAdContent();
    SmartDebug::Log("[SplashLoader.Load] Saving the cache.");
    if (cache)
        cache->Save();
    SmartDebug::Log("[SplashLoader.Load] Finished saving the cache.");
    // Counts only reloads that got through every step; the early exits above do not reach it.
    ++finishedLoads_;
    // Last: hiding the header ends this routine.
    OfflineHeaderSetActive(InternetConnection::IsOfflineMode());
}

engine::Routine OfflineModePanel::GetIndex(Config config)
{
    co_await FetchIndex(std::move(config));
    isIndexFinished = true;
    SmartDebug::LogError("Finished getting index.");
}

engine::Routine OfflineModePanel::GetUILanguage(Config config)
{
    SmartDebug::LogError("[SplashLoader.GetUILanguage]");
    auto* languages = LanguageManager::Instance();
    bool fetched = false;
    // The callbacks refer to this routine's locals, which stay alive because the fetch is awaited
    // here. Empty tables still count as fetched but are not passed to Init, so they do not replace
    // the present ones.
    co_await LanguageLoader::FetchLanguages(
        config,
        [&](LanguageManager::LanguageTables tables)
        {
            fetched = true;
            if (languages && !tables.empty())
                languages->Init(std::move(tables));
        },
        [](const std::string& why) { SmartDebug::LogWarning("[SplashLoader.GetUILanguage] " + why); });
    // Without both documents again, the languages and strings already held stay, and the chain ends here.
    if (!fetched || !languages || languages->AvailableTags().empty())
    {
        // Set on this exit too, because Load waits for the flag and would otherwise not get past
        // that point.
        isUILanguageLoadingFinished = true;
        co_return;
    }
    SmartDebug::LogError(std::string("[SplashLoader.GetUILanguage] Wait for player info : ") +
                         TrueFalse(InternetConnection::IsOfflineMode()) + "  " +
                         TrueFalse(PreferencesReady()));
    // Being offline also ends the wait, since the preferences may not arrive without a connection.
    co_await engine::WaitUntil{[] { return PreferencesReady() || InternetConnection::IsOfflineMode(); }};
    co_await LanguageLoader::StartLanguage(*languages, config.DefaultLanguage);
    InternetConnection::Init();
    SmartDebug::Log("[SplashLoader.GetUILanguage] Initialise dialog manager.");
    // Set last, so that Load moves on only after the language has started and the connection texts
    // are set up.
    isUILanguageLoadingFinished = true;
}

} // namespace quillmere
