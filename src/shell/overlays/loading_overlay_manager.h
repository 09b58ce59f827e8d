#pragma once

#include "engine/base/object.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

#include <functional>
#include <memory>
#include <string>

namespace engine
{
class CanvasGroup;
class SceneOperation;
} // namespace engine

namespace quillmere
{

// The app's blocking loading overlay, reached through static calls. It fades in and out over 0.35 s, may
// log an error when it stays up longer than asked (it stays up all the same), and can reload the active
// scene behind itself through the empty scene "EmptyLoader", holding the reload there until its caller
// hides it. It lives on an object kept across scene loads and restarts, so that it outlives the reload; a
// full restart ends a reload still under way (EndReload), as the new start builds its scenes itself. Serves
// the text folder's LoadingOverlay and the account folder's AccountScreens overlay calls.
class LoadingOverlayManager : public engine::Component
{
public:
    static constexpr float FadeSeconds = 0.35f;
    static constexpr const char* EmptySceneName = "EmptyLoader";

    // Builds the overlay, hidden, on a canvas of its own; registers the empty scene.
    static LoadingOverlayManager& Create(int sortOrder = 850);
    static LoadingOverlayManager* Instance();

    static void Show();
    // A time-out of `maxTime` seconds (0 or less: none) after which an error line is written.
    static void Show(float maxTime);
    static void Hide();
    static void ShowAndReload(float maxTime, bool hideOnReload, std::function<void()> callback);
    static bool IsShowing();
    static bool IsReloading();
    // Stops a reload under way, with its scene loads not yet done and its callback, and hides the overlay.
    static void EndReload();

    void Awake() override;
    void OnDestroy() override;

private:
    class Ports;

    void ShowOverlay(float maxTime);
    void HideOverlay();
    engine::Routine TimeOut(float maxTime);
    engine::Routine Reload(std::function<void()> callback);
    void FadeTo(float alpha);

    engine::Handle<engine::CanvasGroup> canvasGroup_;
    engine::Tween fade_;
    engine::RoutineHandle timeOut_;
    engine::RoutineHandle reload_;
    std::shared_ptr<engine::SceneOperation> reloadLoad_;
    std::unique_ptr<Ports> ports_;
    bool isShowing_ = false;
    bool isReloading_ = false;
    bool hideTriggered_ = false;
};

} // namespace quillmere
