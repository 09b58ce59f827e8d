/*
 * Times the wait for a tap and shows or hides the hint, telling listeners through two shared
 * events. StartTimer arms the countdown, LateUpdate shows the hint when it runs out, and StopTimer
 * disarms it and hides the hint. The latest instance to wake takes over both the shared handle and
 * the port.
 */
#include "playback/hud/touch_notification.h"

#include "core/util/canvas_group_extensions.h"
#include "engine/base/port.h"
#include "engine/base/redraw.h"
#include "engine/base/time.h"
#include "engine/runtime/engine.h"
#include "engine/ui/canvas_group.h"

namespace quillmere
{
namespace
{
engine::Handle<TouchNotification>& Current()
{
    static engine::Handle<TouchNotification> current;
    return current;
}
} // namespace

TouchNotification* TouchNotification::Instance()
{
    return Current().Get();
}

engine::Event<>& TouchNotification::Showing()
{
    static engine::Event<> event;
    return event;
}

engine::Event<>& TouchNotification::Hiding()
{
    static engine::Event<> event;
    return event;
}

void TouchNotification::Awake()
{
    // The earlier hint leaves the port before this one connects, so only the newest answers.
    if (TouchNotification* previous = Current().Get(); previous && previous != this)
        engine::Port<TapHint>::Disconnect(previous);
    Current() = engine::Handle<TouchNotification>(this);
    engine::Port<TapHint>::Connect(this);
    if (auto* group = canvasGroup.Get())
        CanvasGroupExtensions::Hide(*group);
}

void TouchNotification::OnDestroy()
{
    engine::Port<TapHint>::Disconnect(this);
}

void TouchNotification::StartTimer()
{
    startTime_ = engine::Time::GameTime();
    isTimerActive_ = true;
}

void TouchNotification::StopTimer()
{
    // Hiding is raised even if the hint never appeared, so listeners must accept it without a
    // preceding Showing.
    isTimerActive_ = false;
    Hide();
}

void TouchNotification::LateUpdate()
{
    if (!isTimerActive_)
        return;
    if (engine::Time::GameTime() - startTime_ >= timeout)
    {
        // Disarmed first, so one StartTimer shows the hint at most once.
        isTimerActive_ = false;
        Show();
    }
    else
        engine::Engine::FrameDueAt(engine::Timeline::Game, startTime_ + timeout);
}

void TouchNotification::Show()
{
    if (auto* group = canvasGroup.Get())
        CanvasGroupExtensions::Show(*group);
    engine::Redraw::Request();
    Showing().Raise();
}

void TouchNotification::Hide()
{
    if (auto* group = canvasGroup.Get())
        CanvasGroupExtensions::Hide(*group);
    engine::Redraw::Request();
    Hiding().Raise();
}

void TouchNotification::Describe(engine::Type<TouchNotification>& type)
{
    type.Member("timeout", &TouchNotification::timeout);
}

} // namespace quillmere
