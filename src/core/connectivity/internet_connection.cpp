#include "core/connectivity/internet_connection.h"

#include "core/logging/smart_debug.h"
#include "core/ports/connectivity_popups.h"
#include "core/ports/persistent_objects.h"
#include "core/settings/settings.h"
#include "engine/base/log.h"
#include "engine/base/port.h"
#include "engine/base/time.h"
#include "engine/io/http.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_manager.h"
#include "platform/platform.h"
#include "platform/system_services.h"

#include <algorithm>

namespace quillmere
{

namespace
{
ConnectivityPopups* Popups()
{
    return engine::Port<ConnectivityPopups>::Get();
}

constexpr double testInterval = 15;
constexpr double soonAfterAFailure = 1;
} // namespace

engine::Event<InternetStatusArgs&>& InternetConnection::InternetStatusChanged()
{
    static engine::Event<InternetStatusArgs&> event;
    return event;
}

void InternetConnection::OnAwake()
{
    engine::Log::Info("Started Internet Connection script");
    checkInternet_.Stop();
    StartCycle();
}

void InternetConnection::OnDestroyed()
{
    retry_.Cancel();
}

void InternetConnection::Init()
{
    auto* self = Instance();
    if (!self || self->isInitialised_)
        return;
    self->isInitialised_ = true;
    if (auto* popups = Popups())
    {
        popups->Activate();
        self->retry_ = popups->RetryTapped.Subscribe([] { RetryFromFatal(); });
    }
}

void InternetConnection::HideWarning()
{
    hasShown_ = false;
    if (auto* popups = Popups())
        popups->HideWarning();
}

void InternetConnection::HideFatal()
{
    hasShown_ = false;
    fatalShown_ = false;
    engine::Log::Info("FatalInternetConnectionPopup Hide");
    if (auto* popups = Popups())
        popups->HideFatal();
}

void InternetConnection::ShowPopup()
{
    if (restarting_)
    {
        SmartDebug::Log("[InternetConnection.ShowPopup] The app is starting again; nothing to show.");
        return;
    }
    if (hasShown_)
    {
        SmartDebug::Log("[InternetConnection.ShowPopup] Already shown popup.");
        return;
    }
    if (isFatal_)
    {
        HideWarning();
        return;
    }
    SmartDebug::Log("[InternetConnection.ShowPopup] Showing popup.");
    if (auto* popups = Popups())
        popups->ShowWarning();
    hasShown_ = true;
    SetOffline();
    // A request failed: a test soon tells a lost connection from a request that failed alone.
    if (auto* self = Instance(); self && !self->checking_)
        self->lastSaveProgress_ = std::min(self->lastSaveProgress_,
                                           engine::Time::UnscaledTime() - testInterval + soonAfterAFailure);
}

// Only the fatal popup itself on screen stops another: a fatal flag set alone, or the warning being up,
// must not leave the app waiting with no retry button.
void InternetConnection::ShowFatalPopup()
{
    // A call of the run being torn down that fails now tells the new start nothing.
    if (restarting_)
    {
        SmartDebug::Log("[InternetConnection.ShowFatalPopup] The app is starting again; nothing to show.");
        return;
    }
    if (fatalShown_)
    {
        SmartDebug::Log("[InternetConnection.ShowFatalPopup] Already showing.");
        return;
    }
    SmartDebug::Log("[InternetConnection.ShowFatalPopup] Showing fatal popup.");
    engine::Log::Error("FatalInternetConnectionPopup Show");
    if (auto* popups = Popups())
    {
        // The popup may come before the start-up's languages, and so before Init: its retry must work.
        if (auto* self = Instance(); self && !self->retry_.Active())
            self->retry_ = popups->RetryTapped.Subscribe([] { RetryFromFatal(); });
        popups->ShowFatal();
    }
    fatalShown_ = true;
    HideWarning();
    isFatal_ = true;
    hasShown_ = true;
    SetOffline();
}

void InternetConnection::ResetShowPopup()
{
    HideWarning();
    isOfflineMode_ = false;
}

void InternetConnection::Reset()
{
    restarting_ = false;
    HideFatal();
    HideWarning();
    isOfflineMode_ = false;
    isFatal_ = false;
}

void InternetConnection::RetryFromFatal()
{
    // One restart at a time: a second one would tear down the start the first has begun.
    if (restarting_)
    {
        SmartDebug::Log("[InternetConnection.RetryFromFatal] The app is already starting again.");
        return;
    }
    if (auto* persistent = engine::Port<PersistentObjects>::Get())
        persistent->DestroyAll();
    Reset();
    restarting_ = true;
    engine::SceneManager::LoadSceneAsync("Initial Scene", engine::LoadSceneMode::Single);
}

void InternetConnection::RestartEnded()
{
    restarting_ = false;
}

void InternetConnection::CheckInternetConnectivity(std::function<void(bool)> done)
{
    engine::HttpRequest request;
    request.method = engine::HttpMethod::Head;
    request.url = Settings::ConnectionTestUrl();
    request.timeoutSeconds = 15;
    engine::Http::Send(std::move(request), [done = std::move(done)](const engine::HttpResponse& response)
                       { done(response.status != 0 && response.ok); });
}

void InternetConnection::OnTestResult(bool connected)
{
    // A request that failed while the tests still reach the internet put the app in offline mode; with
    // no change to raise it would stay there for the rest of the run, its pending writes unsent. The
    // test that reaches the internet then counts as a reconnect.
    const bool backOnline = connected && isNetConnected_ && isOfflineMode_ && !isFatal_;
    if (connected == isNetConnected_ && !backOnline)
        return;
    isNetConnected_ = connected;
    InternetStatusArgs args{.isConnected = connected};
    InternetStatusChanged().Raise(args);
    if ((args.SubcriberName == "homepage" || args.SubcriberName == "contentpage") && !args.isHandled)
        InternetStatusChanged().Raise(args);
    if (backOnline && isOfflineMode_ && !isFatal_ && !args.isHandled)
        ResetShowPopup(); // no screen took it: the reconnect still ends the offline mode
    SmartDebug::Log(std::string("[InternetConnection].CheckConnectionInInfinite connected=") +
                    (connected ? "True" : "False"));
}

engine::Routine InternetConnection::TestCycle()
{
    checking_ = true;
    ran_ = true;
    auto done = std::make_shared<bool>(false);
    CheckInternetConnectivity(
        [done](bool connected)
        {
            OnTestResult(connected);
            *done = true;
        });
    co_await engine::WaitUntil{[done] { return *done; }};
    checking_ = false;
    SmartDebug::Log("[InternetConnection].CheckConnectionInInfinite");
    lastSaveProgress_ = engine::Time::UnscaledTime();
}

void InternetConnection::StartCycle()
{
    checkInternet_ = StartRoutine(TestCycle());
}

void InternetConnection::Update()
{
    if (checking_)
        return;
    const bool networkLost = isNetConnected_ && Platform::Installed() &&
                             Platform::System().NetworkReachability() == Reachability::NotReachable;
    if (networkLost || !ran_ || engine::Time::UnscaledTime() - lastSaveProgress_ >= testInterval)
        StartCycle();
    else
        engine::Engine::FrameDueAt(engine::Timeline::Unscaled, lastSaveProgress_ + testInterval);
}

} // namespace quillmere
