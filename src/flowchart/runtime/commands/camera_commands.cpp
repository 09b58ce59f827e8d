/*
 * Runs the camera commands of a story: each resolves its cameras and views when it is entered,
 * passes the work to the shared CameraManager, and then lets the block go on. Fades, pans and
 * shakes may hold the block until the manager reports the end, while swipes and the window mode
 * never do. A command whose targets cannot be resolved continues at once, so a missing object does
 * not stall the story.
 */
#include "flowchart/runtime/commands/camera_commands.h"

#include "engine/render/texture.h"
#include "engine/render/window.h"
#include "engine/world/camera.h"
#include "flowchart/runtime/camera/camera_manager.h"
#include "flowchart/runtime/camera/view.h"
#include "flowchart/runtime/verdel_manager.h"

namespace verdel
{
namespace
{
// Falls back to the main camera both when no object is set and when the object has no Camera
// component. The result can still be null if there is no main camera, which is why callers test
// it.
engine::Camera* CameraOf(const GameObjectData& object)
{
    if (engine::GameObject* owner = object.Value())
        if (auto* camera = owner->GetComponent<engine::Camera>())
            return camera;
    return engine::Camera::Main();
}

// Unlike CameraOf there is no fallback: a missing object or component gives null, and the caller
// then skips its camera work.
View* ViewOf(const GameObjectData& object)
{
    engine::GameObject* owner = object.Value();
    return owner ? owner->GetComponent<View>() : nullptr;
}

// Colour and texture are state of the shared manager, so both are set before each fade. Without a
// picture the texture is reset to null; otherwise the one from an earlier fade would show again.
void SetFadeLook(CameraManager& cameras, const Color& colour, const std::shared_ptr<engine::Sprite>& picture)
{
    cameras.SetScreenFadeColour(engine::Colour(colour.rgba));
    cameras.SetScreenFadeTexture(picture ? picture->texture : nullptr);
}

// Continues when the work ends, unless it already has (not waiting) or the command is gone.
std::function<void()> ContinueWhenDone(Command& command, bool wait)
{
    // The handle guards against the command being destroyed while the camera still works. The wait
    // flag is copied into the callback, so the callback never has to read it from the command.
    return [self = engine::Handle<Command>(command), wait]
    {
        if (wait && self)
            self->Continue();
    };
}
} // namespace

// Null when there is no runtime manager; the commands check the result before use.
CameraManager* Cameras()
{
    VerdelManager* manager = VerdelManager::Instance();
    return manager ? manager->GetCameraManager() : nullptr;
}

void FadeScreen::OnEnter()
{
    CameraManager* cameras = Cameras();
    if (!cameras)
    {
        Continue();
        return;
    }
    SetFadeLook(*cameras, fadeColor, fadeTexture);
    // One copy of the flag serves both the callback and the test below, so exactly one of them
    // continues: the callback when waiting, this method when not. Reading the member again after
    // the call could give a different answer if it changed meanwhile, and the block would advance
    // twice or not at all.
    const bool wait = waitUntilFinished;
    cameras->Fade(targetAlpha, duration, ContinueWhenDone(*this, wait));
    if (!wait)
        Continue();
}

void FadeToView::OnEnter()
{
    CameraManager* cameras = Cameras();
    engine::Camera* camera = CameraOf(targetCamera);
    View* view = ViewOf(targetView);
    // All three are needed; with any of them missing, neither the fade look nor the camera is
    // touched.
    if (!cameras || !camera || !view)
    {
        Continue();
        return;
    }
    SetFadeLook(*cameras, fadeColor, fadeTexture);
    const bool wait = waitUntilFinished;
    cameras->FadeToView(*camera, *view, duration, fadeOut, ContinueWhenDone(*this, wait));
    if (!wait)
        Continue();
}

void MoveToView::OnEnter()
{
    CameraManager* cameras = Cameras();
    engine::Camera* camera = CameraOf(targetCamera);
    View* view = ViewOf(targetView);
    if (!cameras || !camera || !view)
    {
        Continue();
        return;
    }
    const bool wait = waitUntilFinished;
    cameras->PanToView(*camera, *view, duration, ContinueWhenDone(*this, wait));
    if (!wait)
        Continue();
}

void ShakeCamera::OnEnter()
{
    CameraManager* cameras = Cameras();
    // There is no target field here: the shake applies to the main camera.
    engine::Camera* camera = engine::Camera::Main();
    if (!cameras || !camera)
    {
        Continue();
        return;
    }
    const bool wait = waitUntilFinished;
    cameras->Shake(*camera, amount, duration, ContinueWhenDone(*this, wait));
    if (!wait)
        Continue();
}

void StartSwipe::OnEnter()
{
    CameraManager* cameras = Cameras();
    engine::Camera* camera = CameraOf(targetCamera);
    View* a = ViewOf(viewA);
    View* b = ViewOf(viewB);
    // The swipe gets no completion callback, so the block goes on at once whether or not the swipe
    // started. StopSwipe is the command that ends it from the story.
    if (cameras && camera && a && b)
        cameras->StartSwipePan(*camera, *a, *b, duration, speedMultiplier);
    Continue();
}

void StopSwipe::OnEnter()
{
    if (CameraManager* cameras = Cameras())
        cameras->StopSwipePan();
    Continue();
}

void Fullscreen::OnEnter()
{
    // Without a current window the mode change is skipped and the block still goes on.
    if (engine::Window* window = engine::Window::Current())
        switch (fullscreenMode)
        {
        case FullscreenMode::Toggle:
            window->SetFullscreen(!window->IsFullscreen());
            break;
        case FullscreenMode::Fullscreen:
            window->SetFullscreen(true);
            break;
        case FullscreenMode::Windowed:
            window->SetFullscreen(false);
            break;
        }
    Continue();
}

void FadeScreen::Describe(engine::Type<FadeScreen>& type)
{
    // The strings are the names under which the fields are registered, separate from the C++
    // identifiers, so renaming a field does not rename its registered entry. The other Describe
    // methods follow the same pattern.
    type.Base<Command>()
        .Info("Camera", "Fade Screen")
        .Member("duration", &FadeScreen::duration)
        .Member("targetAlpha", &FadeScreen::targetAlpha)
        .Member("waitUntilFinished", &FadeScreen::waitUntilFinished)
        .Member("fadeColor", &FadeScreen::fadeColor)
        .Member("fadeTexture", &FadeScreen::fadeTexture);
}
void FadeToView::Describe(engine::Type<FadeToView>& type)
{
    type.Base<Command>()
        .Info("Camera", "Fade To View")
        .Member("duration", &FadeToView::duration)
        .Member("fadeOut", &FadeToView::fadeOut)
        .Member("targetView", &FadeToView::targetView)
        .Member("waitUntilFinished", &FadeToView::waitUntilFinished)
        .Member("fadeColor", &FadeToView::fadeColor)
        .Member("fadeTexture", &FadeToView::fadeTexture)
        .Member("targetCamera", &FadeToView::targetCamera);
}
void MoveToView::Describe(engine::Type<MoveToView>& type)
{
    type.Base<Command>()
        .Info("Camera", "Move To View")
        .Member("duration", &MoveToView::duration)
        .Member("targetView", &MoveToView::targetView)
        .Member("waitUntilFinished", &MoveToView::waitUntilFinished)
        .Member("targetCamera", &MoveToView::targetCamera);
}
void ShakeCamera::Describe(engine::Type<ShakeCamera>& type)
{
    type.Base<Command>()
        .Info("Camera", "Shake Camera")
        .Member("duration", &ShakeCamera::duration)
        .Member("amount", &ShakeCamera::amount)
        .Member("waitUntilFinished", &ShakeCamera::waitUntilFinished);
}
void StartSwipe::Describe(engine::Type<StartSwipe>& type)
{
    type.Base<Command>()
        .Info("Camera", "Start Swipe")
        .Member("viewA", &StartSwipe::viewA)
        .Member("viewB", &StartSwipe::viewB)
        .Member("duration", &StartSwipe::duration)
        .Member("speedMultiplier", &StartSwipe::speedMultiplier)
        .Member("targetCamera", &StartSwipe::targetCamera);
}
void StopSwipe::Describe(engine::Type<StopSwipe>& type)
{
    type.Base<Command>().Info("Camera", "Stop Swipe");
}
void Fullscreen::Describe(engine::Type<Fullscreen>& type)
{
    type.Base<Command>().Info("Camera", "Fullscreen").Member("fullscreenMode", &Fullscreen::fullscreenMode);
}

} // namespace verdel
