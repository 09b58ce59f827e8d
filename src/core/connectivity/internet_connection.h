#pragma once

#include "engine/base/event.h"
#include "engine/scene/singleton.h"

#include <string>

namespace quillmere
{

struct InternetStatusArgs
{
    bool isConnected = false;
    // Written by the listener that handled the event: "gameplay", "homepage" or "contentpage".
    std::string SubcriberName;
    bool isHandled = false;
};

// Watches whether the internet is reachable (a HEAD request at most every 15 s, at once when the device
// loses its network), keeps the app-wide offline and fatal flags, and decides when the connectivity popups
// show.
class InternetConnection : public engine::Singleton<InternetConnection>
{
public:
    static bool IsOfflineMode() { return isOfflineMode_; }
    static bool IsFatal() { return isFatal_; }
    // The fatal popup is on screen (until its retry, or a reset).
    static bool IsFatalPopupShown() { return fatalShown_; }
    static engine::Event<InternetStatusArgs&>& InternetStatusChanged();

    // Once per monitor: activates the popups' objects.
    static void Init();
    static void SetOffline() { isOfflineMode_ = true; }
    static void SetFatalOffline() { isFatal_ = true; }
    static void ShowPopup();
    static void ShowFatalPopup();
    static void ResetShowPopup();
    // Both popups hidden, the flags cleared; also ends a restart's quiet time.
    static void Reset();
    // The warning popup's own hide (its button): the popup may show again after it.
    static void HideWarning();
    // The fatal popup's retry, and every full restart: throws away the kept objects, resets, and loads
    // "Initial Scene" alone. Until the new start has decided between online and offline (RestartEnded), a
    // further restart is ignored and no popup shows: what fails meanwhile belongs to the run torn down.
    static void RetryFromFatal();
    static void RestartEnded();
    static bool IsRestarting() { return restarting_; }

    // One HEAD test of the build setting's connection-test address (15 s); true when an answer came and the
    // client saw no error.
    static void CheckInternetConnectivity(std::function<void(bool)> done);

    bool IsInternetCheckingProcess() const { return checking_; }
    // The change handler of one test's result.
    static void OnTestResult(bool connected);

protected:
    void OnAwake() override;
    void OnDestroyed() override;
    void Update() override;

private:
    engine::Routine TestCycle();
    void StartCycle();
    static void HideFatal();

    static inline bool isOfflineMode_ = false;
    static inline bool isFatal_ = false;
    static inline bool isNetConnected_ = false;
    static inline bool hasShown_ = false;
    static inline bool fatalShown_ = false;
    static inline bool restarting_ = false;

    double lastSaveProgress_ = 0;
    bool checking_ = false;
    bool ran_ = false;
    bool isInitialised_ = false;
    engine::RoutineHandle checkInternet_;
    engine::Subscription retry_;
};

} // namespace quillmere
