/*
 * Drives one persistent overlay that blocks input while work is under way and can cover a reload
 * of the active scene. Static calls and the two ports lead to the single instance, where
 * ShowOverlay and HideOverlay switch input, fade and time-out together. During a reload
 * isReloading_ changes what Hide means: it only sets hideTriggered_, which the Reload routine
 * waits for in the empty scene before loading the real one again. Reload or EndReload then hides
 * the overlay and resets both flags.
 */
#include "shell/overlays/loading_overlay_manager.h"

#include "account/ports/account_screens.h"
#include "core/logging/smart_debug.h"
#include "core/util/canvas_group_extensions.h"
#include "engine/base/port.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "shell/leaderboard/leaderboard_page.h"
#include "shell/navigation/page_manager.h"
#include "shell/startup/persistence.h"
#include "shell/widgets/loading_spinner.h"
#include "text/ports/loading_overlay.h"
#include "text/widgets/part.h"
#include "text/widgets/sheet.h"
#include "text/widgets/theme.h"

#include <fmt/format.h>

namespace quillmere
{
namespace
{
LoadingOverlayManager* instance = nullptr;

// Formats without a fixed number of decimals: 2.5 gives "2.5".
std::string Seconds(float value)
{
    return fmt::format("{}", value);
}
} // namespace

// What earlier folders ask of the overlay.
class LoadingOverlayManager::Ports final : public LoadingOverlay, public AccountScreens
{
public:
    void Show() override { LoadingOverlayManager::Show(); }
    void Show(double maximumSeconds) override
    {
        LoadingOverlayManager::Show(static_cast<float>(maximumSeconds));
    }
    void Hide() override { LoadingOverlayManager::Hide(); }
    void ShowAndReload(double maximumSeconds, bool hideOnReload, std::function<void()> completion) override
    {
        LoadingOverlayManager::ShowAndReload(static_cast<float>(maximumSeconds), hideOnReload,
                                             std::move(completion));
    }
    // Both ports end in the static Hide, so a hide asked for through either is deferred during a
    // reload.
    void HideOverlay() override { LoadingOverlayManager::Hide(); }
    // After a login's reload the main scene is new: its homepage is revealed as the scene switch would.
    bool OpenHomepage() override { return ShowHomepage(); }
};

LoadingOverlayManager& LoadingOverlayManager::Create(int sortOrder)
{
    // Registered only once, so Create can run again; the scene's builder adds nothing to it.
    if (!engine::SceneManager::IsRegistered(EmptySceneName))
        engine::SceneManager::Register(EmptySceneName, [](engine::Scene&) {});
    auto& canvas = widgets::MakeCanvas("LoadingOverlay", sortOrder);
    canvas.Owner().AddComponent<PersistObject>();
    auto& cover = widgets::NewRect("Cover", canvas);
    auto& scrim = cover.Owner().AddComponent<engine::UiImage>();
    scrim.SetColour(widgets::CurrentTheme().colours.scrim);
    auto& group = cover.Owner().AddComponent<engine::CanvasGroup>();
    // The cover starts transparent and lets input through; an invisible cover that blocked
    // raycasts would swallow taps meant for the pages below.
    group.SetAlpha(0);
    group.SetBlocksRaycasts(false);
    group.SetInteractable(false);
    LoadingSpinner::Create(cover);
    auto& manager = canvas.Owner().AddComponent<LoadingOverlayManager>();
    manager.canvasGroup_ = group;
    return manager;
}

LoadingOverlayManager* LoadingOverlayManager::Instance()
{
    return instance;
}

void LoadingOverlayManager::Awake()
{
    instance = this;
    // One object serves both interfaces; it is owned here and must exist before it is connected.
    ports_ = std::make_unique<Ports>();
    engine::Port<LoadingOverlay>::Connect(ports_.get());
    engine::Port<AccountScreens>::Connect(ports_.get());
}

void LoadingOverlayManager::OnDestroy()
{
    // Disconnected while ports_ still owns the object, so neither port is left pointing at a
    // destroyed one.
    engine::Port<LoadingOverlay>::Disconnect(ports_.get());
    engine::Port<AccountScreens>::Disconnect(ports_.get());
    if (instance == this)
        instance = nullptr;
}

void LoadingOverlayManager::Show()
{
    if (instance)
        instance->ShowOverlay(0);
}

void LoadingOverlayManager::Show(float maxTime)
{
    SmartDebug::Log("[LoadingOverlay.Show]");
    if (instance)
        instance->ShowOverlay(maxTime);
}

void LoadingOverlayManager::Hide()
{
    if (!instance)
        return;
    // In a reload the overlay must stay up, so the request is only recorded; Reload's second wait
    // sees it and goes on to load the scene.
    if (instance->isReloading_)
    {
        SmartDebug::Log("[LoadingOverlay.Hide] Reloading, triggering hide.");
        instance->hideTriggered_ = true;
        return;
    }
    SmartDebug::Log("[LoadingOverlay.Hide] Hiding.");
    instance->HideOverlay();
}

bool LoadingOverlayManager::IsShowing()
{
    return instance && instance->isShowing_;
}

bool LoadingOverlayManager::IsReloading()
{
    return instance && instance->isReloading_;
}

void LoadingOverlayManager::ShowAndReload(float maxTime, bool hideOnReload, std::function<void()> callback)
{
    SmartDebug::Log("[LoadingOverlay.ShowAndReload]");
    if (!instance)
        return;
    // Shown before the reload starts, so the fade-in begins ahead of the scene change.
    Show(maxTime);
    instance->isReloading_ = true;
    // With hideOnReload true, Reload passes its wait in the empty scene at once; with false it
    // stays there until Hide is called. The `or` keeps a hide that was already recorded.
    instance->hideTriggered_ = instance->hideTriggered_ || hideOnReload;
    instance->reload_ = instance->StartRoutine(instance->Reload(std::move(callback)));
}

void LoadingOverlayManager::EndReload()
{
    if (!instance || !instance->isReloading_)
        return;
    SmartDebug::Log("[LoadingOverlay.EndReload] The app starts again; the reload ends.");
    // The routine is stopped before its load is cancelled; otherwise it could take the ended load
    // as its cue to carry on with the next step.
    instance->reload_.Stop();
    if (auto& load = instance->reloadLoad_; load && !load->IsDone())
        load->Cancel();
    instance->reloadLoad_.reset();
    instance->isReloading_ = false;
    instance->hideTriggered_ = false;
    // Calls HideOverlay directly because the overlay has to go now, whether or not anybody has
    // asked for a hide.
    instance->HideOverlay();
}

void LoadingOverlayManager::ShowOverlay(float maxTime)
{
    // A repeated show changes nothing, its time-out included: Show() followed by Show(10) starts
    // no timer.
    if (isShowing_)
        return;
    isShowing_ = true;
    if (auto* group = canvasGroup_.Get())
    {
        // Input is blocked from the start of the fade, not from its end, so nothing below can be
        // tapped while the cover is still faint.
        group->SetBlocksRaycasts(true);
        group->SetInteractable(true);
    }
    FadeTo(1);
    if (maxTime > 0)
        timeOut_ = StartRoutine(TimeOut(maxTime));
}

void LoadingOverlayManager::HideOverlay()
{
    if (!isShowing_)
        return;
    isShowing_ = false;
    if (auto* group = canvasGroup_.Get())
    {
        // Input is let through as soon as hiding begins, while the cover is still fading out.
        group->SetBlocksRaycasts(false);
        group->SetInteractable(false);
    }
    FadeTo(0);
    // Ends the timer, so that an overlay hidden in time writes no error line.
    timeOut_.Stop();
}

engine::Routine LoadingOverlayManager::TimeOut(float maxTime)
{
    co_await engine::WaitSeconds{maxTime};
    SmartDebug::LogError("Loading overlay ran for too long (" + Seconds(maxTime) + "s).");
}

engine::Routine LoadingOverlayManager::Reload(std::function<void()> callback)
{
    auto* active = engine::SceneManager::ActiveScene();
    // The name is copied because the single-mode load below replaces the scene that `active`
    // points to.
    std::string name = active ? active->Name() : std::string();
    SmartDebug::Log("[LoadingOverlay.ShowAndReloadAsync] Reloading scene '" + name + "'");
    // The load is held twice: the local copy serves the wait, and reloadLoad_ lets EndReload
    // cancel it from outside.
    auto empty = reloadLoad_ =
        engine::SceneManager::LoadSceneAsync(EmptySceneName, engine::LoadSceneMode::Single);
    co_await engine::WaitUntil{[empty] { return empty->IsDone(); }};
    // The old scene has been replaced by now; this holds the app in the empty scene until a hide
    // is requested, giving the caller time to finish its work before the scene is built anew.
    co_await engine::WaitUntil{[this] { return hideTriggered_; }};
    auto reloaded = reloadLoad_ = engine::SceneManager::LoadSceneAsync(name, engine::LoadSceneMode::Single);
    co_await engine::WaitUntil{[reloaded] { return reloaded->IsDone(); }};
    reloadLoad_.reset();
    // Two frames pass between the end of the load and the callback, with the overlay still up.
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    SmartDebug::Log("[LoadingOverlay.ShowAndReloadAsync] Triggering callback.");
    // isReloading_ is still true here, so a Hide made inside the callback only sets
    // hideTriggered_, which is reset below.
    if (callback)
        callback();
    // HideOverlay, not Hide: with isReloading_ still set, Hide would only record the request and
    // leave the overlay up.
    HideOverlay();
    isReloading_ = false;
    hideTriggered_ = false;
    SmartDebug::Log("[LoadingOverlay.ShowAndReloadAsync] Finished reloading scene '" + name + "'");
}

void LoadingOverlayManager::FadeTo(float alpha)
{
    // The running fade is cancelled first, or two tweens would write the alpha in turn.
    fade_.Cancel();
    engine::Handle<engine::CanvasGroup> group = canvasGroup_;
    if (!group)
        return;
    // Starts from the present alpha, so a fade cut short does not jump: hidden at 0.4, the cover
    // goes from 0.4 to 0, still over the full 0.35 s. Ignoring the time scale keeps it moving
    // while game time is paused.
    fade_ = engine::Tweens::Value(group->Alpha(), alpha, FadeSeconds,
                                  [group](float value)
                                  {
                                      // The group is looked up on each step, since it may be
                                      // destroyed before the tween ends.
                                      if (auto* alive = group.Get())
                                          alive->SetAlpha(value);
                                  })
                .SetTarget(engine::Handle<engine::Object>(group.Get()))
                .SetIgnoreTimeScale();
}

} // namespace quillmere
