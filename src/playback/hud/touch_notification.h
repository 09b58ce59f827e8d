#pragma once

#include "engine/base/event.h"
#include "engine/base/object.h"
#include "engine/reflect/type.h"
#include "engine/scene/component.h"
#include "playback/peers/tap_hint.h"

namespace engine
{
class CanvasGroup;
}

namespace quillmere
{

// The "tap to continue" hint: shown once a line has waited `timeout` seconds of game time for a tap, hidden
// when the line ends. It also carries the app-wide mark that a command waits for a choice, which the stuck
// reader check reads. The hint that woke last serves engine::Port<TapHint>.
class TouchNotification : public engine::Component, public TapHint
{
public:
    static TouchNotification* Instance();
    static engine::Event<>& Showing();
    static engine::Event<>& Hiding();
    static bool GetInMenuCommand() { return isInMenu_; }

    // TapHint
    bool IsInMenu() const override { return isInMenu_; }
    void SetInMenuCommand() override { isInMenu_ = true; }
    void SetNotInMenuCommand() override { isInMenu_ = false; }
    void StartTimer() override;
    void StopTimer() override;

    void Show();
    void Hide();
    bool IsTimerActive() const { return isTimerActive_; }

    float timeout = 6;
    engine::Handle<engine::CanvasGroup> canvasGroup;

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

    static void Describe(engine::Type<TouchNotification>& type);

private:
    double startTime_ = 0;
    bool isTimerActive_ = false;
    static inline bool isInMenu_ = false;
};

} // namespace quillmere
