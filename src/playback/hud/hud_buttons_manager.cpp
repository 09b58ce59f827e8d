/*
 * Fades and slides the gameplay buttons in and out, driven by touches, a timeout and the tap
 * hint's events. Show and Hide only start a fade and set flags; LateUpdate then derives the slide
 * from the group's current alpha, so both stay in step. The touch time doubles as a state: a
 * negative value means no timeout is running. The component also lists itself as an area that
 * dialog input ignores, once its layout can be measured.
 */
#include "playback/hud/hud_buttons_manager.h"

#include "core/util/canvas_group_extensions.h"
#include "engine/base/redraw.h"
#include "engine/base/time.h"
#include "engine/routine/routine.h"
#include "engine/runtime/engine.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "playback/hud/touch_notification.h"

#include <algorithm>

namespace quillmere
{
namespace
{
// Maps 0..1 to 0..1, slow at both ends: 0.25 gives 0.125, 0.5 gives 0.5 and 0.75 gives 0.875.
float EaseInOutQuad(float t)
{
    return t < 0.5f ? 2 * t * t : 1 - (-2 * t + 2) * (-2 * t + 2) / 2;
}
} // namespace

void HUDButtonsManager::AnimationTarget::Update(float t)
{
    if (auto* rect = transform.Get())
        rect->SetAnchoredPosition(target * EaseInOutQuad(t));
}

// Starts in the shown state without a fade, and counts enabling as a touch so that the timeout
// begins at once.
void HUDButtonsManager::OnEnable()
{
    StartRoutine(MeasureTouchArea());
    showing_ = TouchNotification::Showing().Subscribe([this] { OnTouchNotificationShowing(); });
    hiding_ = TouchNotification::Hiding().Subscribe([this] { OnTouchNotificationHiding(); });
    if (auto* group = canvasGroup.Get())
        CanvasGroupExtensions::Show(*group);
    for (auto& target : animationTargets)
        target.Update(0);
    buttonAreaTouchTime_ = engine::Time::RealtimeSinceStartup();
    isShowing_ = true;
    isAnimating_ = false;
}

void HUDButtonsManager::OnDisable()
{
    showing_ = {};
    hiding_ = {};
}

void HUDButtonsManager::OnDestroy()
{
    Unregister();
}

void HUDButtonsManager::Unregister()
{
    auto& areas = verdel::DialogInput::IgnoreTouchAreas();
    // The list holds interface pointers, so the comparison needs this object's address as that
    // interface.
    std::erase(areas, static_cast<verdel::IInputIgnoreArea*>(this));
}

// The layout settles in the first frames; measured earlier, the area would be where the buttons were built.
engine::Routine HUDButtonsManager::MeasureTouchArea()
{
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    if (auto* area = touchArea.Get())
        touchAreaScreenRect_ = area->WorldRect();
    // Removing the entry first keeps it single when the component is enabled again.
    Unregister();
    verdel::DialogInput::IgnoreTouchAreas().push_back(this);
}

void HUDButtonsManager::LateUpdate()
{
    const double now = engine::Time::RealtimeSinceStartup();
    // A touch at 10 s with a timeout of 4 hides the buttons at 14 s. Until then a frame is asked
    // for at that moment, so that the deadline is checked on time.
    if (buttonAreaTouchTime_ >= 0 && now - buttonAreaTouchTime_ >= touchTimeout)
    {
        buttonAreaTouchTime_ = -1;
        Hide();
    }
    else if (buttonAreaTouchTime_ >= 0)
        engine::Engine::FrameDueAt(engine::Timeline::Real, buttonAreaTouchTime_ + touchTimeout);
    if (!isAnimating_)
        return;
    // Without a canvas group there is no fade to follow, so the buttons jump to their end position
    // in one frame.
    const float alpha = canvasGroup ? canvasGroup->Alpha() : (isShowing_ ? 1.0f : 0.0f);
    const float progress = isShowing_ ? alpha : 1 - alpha;
    for (auto& target : animationTargets)
        target.Update(1 - alpha);
    // Requested before the end is tested, so the final position is drawn too.
    engine::Redraw::Request();
    if (progress == 1)
        isAnimating_ = false;
}

void HUDButtonsManager::Show()
{
    if (isShowing_)
        return;
    if (auto* group = canvasGroup.Get())
        CanvasGroupExtensions::Show(*group, animationDuration);
    isShowing_ = true;
    isAnimating_ = true;
}

void HUDButtonsManager::Hide()
{
    if (!isShowing_)
        return;
    if (auto* group = canvasGroup.Get())
        CanvasGroupExtensions::Hide(*group, animationDuration);
    isShowing_ = false;
    isAnimating_ = true;
}

void HUDButtonsManager::OnTouchButtonArea()
{
    // Renewed even when the buttons are already shown, which extends their time.
    buttonAreaTouchTime_ = engine::Time::RealtimeSinceStartup();
    Show();
}

void HUDButtonsManager::OnTouchNotificationHiding()
{
    // A recent touch outranks the hint: the buttons then stay until their own timeout.
    if (buttonAreaTouchTime_ > 0)
        return;
    Hide();
}

bool HUDButtonsManager::ShouldIgnorePoint(float x, float y)
{
    // The point's y is flipped to match the measured rect: on a screen 1000 high, 100 becomes 900.
    return touchAreaScreenRect_.Contains({x, engine::UiSystem::ScreenSize().y - y});
}

void HUDButtonsManager::Describe(engine::Type<HUDButtonsManager>& type)
{
    type.Member("touchTimeout", &HUDButtonsManager::touchTimeout)
        .Member("animationDuration", &HUDButtonsManager::animationDuration);
}

} // namespace quillmere
