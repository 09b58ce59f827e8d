/*
 * Drives the camera and a full-screen fade overlay. Fades run as routines, moves and shakes as
 * tweens. Fades and moves each have a counter, raised by every new one, so that an older one
 * notices it has been replaced and ends without calling its completion. FadeToView and Flash chain
 * fades through those completions, so a fade that cuts in also drops the steps still to come. A
 * swipe first moves the camera midway between two views; only after that arrival does Update turn
 * pointer drags into movement along the line between them.
 */
#include "flowchart/runtime/camera/camera_manager.h"

#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/input/input.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/render/window.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/world/camera.h"
#include "flowchart/runtime/camera/view.h"

#include <algorithm>

namespace verdel
{
namespace
{
// Above every canvas of the app.
constexpr int FadeSortOrder = 30000;

glm::vec2 ScreenSize()
{
    if (engine::Window* window = engine::Window::Current())
        return glm::vec2(window->Size());
    return {1080, 1920};
}

struct Placement
{
    glm::vec3 position;
    glm::vec3 rotation;
    float size;
};

Placement PlacementOf(engine::Camera& camera)
{
    const engine::Transform& transform = camera.Owner().GetTransform();
    return {transform.Position(), transform.LocalEulerAngles(), camera.OrthographicSize()};
}

void Place(engine::Camera& camera, const Placement& placement)
{
    engine::Transform& transform = camera.Owner().GetTransform();
    transform.SetPosition(placement.position);
    transform.SetLocalEulerAngles(placement.rotation);
    camera.SetOrthographicSize(placement.size);
}

} // namespace

// Built on first use, so setting only a texture or colour creates nothing; Show at the end applies
// whatever was set before.
engine::UiImage& CameraManager::Overlay()
{
    if (overlay_)
        return *overlay_;
    auto& object = engine::GameObject::CreateWith<engine::RectTransform>("ScreenFade", &Owner());
    object.AddComponent<engine::Canvas>().SetSortOrder(FadeSortOrder);
    object.AddComponent<engine::CanvasScaler>();
    static_cast<engine::RectTransform&>(object.GetTransform()).Stretch();
    overlay_ = &object.AddComponent<engine::UiImage>();
    // Touches must reach what lies under the overlay, even while it is opaque.
    overlay_->SetRaycastTarget(false);
    Show();
    return *overlay_;
}

void CameraManager::Show()
{
    if (!overlay_)
        return;
    if (texture_)
        overlay_->SetSprite(std::make_shared<engine::Sprite>(engine::Sprite::FromTexture(texture_)));
    else
        overlay_->SetSprite(nullptr);
    // The fade level scales the colour's own alpha: a colour with alpha 0.5 at level 0.5 is shown
    // at 0.25.
    overlay_->SetColour({glm::vec3(colour_), colour_.a * alpha_});
    overlay_->Owner().SetActive(alpha_ > 0);
}

void CameraManager::SetScreenFadeTexture(std::shared_ptr<engine::Texture> texture)
{
    texture_ = std::move(texture);
    Show();
}

void CameraManager::SetScreenFadeColour(engine::Colour colour)
{
    colour_ = colour;
    Show();
}

void CameraManager::SetScreenFadeAlpha(float alpha)
{
    // Ends a running fade at its next frame; otherwise it would overwrite this alpha.
    ++fades_;
    alpha_ = std::clamp(alpha, 0.f, 1.f);
    Overlay();
    Show();
}

void CameraManager::Fade(float targetAlpha, float seconds, std::function<void()> onComplete)
{
    // Raised before the routine starts, because FadeRoutine takes the new value as its own number.
    ++fades_;
    Overlay();
    StartRoutine(FadeRoutine(std::clamp(targetAlpha, 0.f, 1.f), seconds, std::move(onComplete)));
}

// Fades linearly from the current alpha, so a fade that replaces another carries on without a
// jump. From 0 to 1 over 2 seconds, 0.5 seconds in gives 0.25; with zero seconds the loop is
// skipped and the target is set at once.
engine::Routine CameraManager::FadeRoutine(float target, float seconds, std::function<void()> onComplete)
{
    const std::uint64_t fade = fades_;
    const float from = alpha_;
    float elapsed = 0;
    while (elapsed < seconds)
    {
        alpha_ = from + (target - from) * (elapsed / seconds);
        Show();
        co_await engine::NextFrame{};
        if (fade != fades_)
            co_return;
        elapsed += engine::Time::DeltaTime();
    }
    alpha_ = target;
    Show();
    if (onComplete)
        onComplete();
}

void CameraManager::Flash(float seconds)
{
    // Plain white: the same as a white texture under a white tint.
    SetScreenFadeTexture(nullptr);
    SetScreenFadeColour({1, 1, 1, 1});
    Fade(1, seconds, [this, seconds] { Fade(0, seconds); });
}

} // namespace verdel

namespace verdel
{

// The latest move wins: an older tween keeps running but no longer places the camera or reports.
// With zero or negative seconds the camera is placed and onComplete runs before the call returns.
void CameraManager::PanToPosition(engine::Camera& camera, glm::vec3 position, glm::vec3 rotation, float size,
                                  float seconds, std::function<void()> onComplete)
{
    const std::uint64_t pan = ++pans_;
    const Placement from = PlacementOf(camera);
    const Placement to{position, rotation, size};
    if (seconds <= 0)
    {
        Place(camera, to);
        if (onComplete)
            onComplete();
        return;
    }
    // Tied to the manager, not the camera, so that a move whose camera goes still ends and reports.
    engine::Handle<engine::Camera> live(camera);
    engine::Handle<CameraManager> self(this);
    engine::Tweens::Value(0.f, 1.f, seconds,
                          [live, self, pan, from, to](float t)
                          {
                              if (live && self && self->pans_ == pan)
                                  Place(*live, {glm::mix(from.position, to.position, t),
                                                glm::mix(from.rotation, to.rotation, t),
                                                from.size + (to.size - from.size) * t});
                          })
        .SetEase(engine::Ease::InOutQuad)
        .SetTarget(engine::Handle<engine::Object>(this))
        .OnComplete(
            [self, pan, onComplete = std::move(onComplete)]
            {
                if (self && self->pans_ == pan && onComplete)
                    onComplete();
            });
}

void CameraManager::PanToView(engine::Camera& camera, const View& view, float seconds,
                              std::function<void()> onComplete)
{
    const engine::Transform& place = view.Owner().GetTransform();
    PanToPosition(camera, place.Position(), place.LocalEulerAngles(), view.ViewSize(), seconds,
                  std::move(onComplete));
}

// Half of the time covers the screen and half clears it: for 2 seconds, 1 to cover, then the jump
// while hidden, then 1 to clear. Without fadeOut the screen is covered at once and only the
// clearing half takes time.
void CameraManager::FadeToView(engine::Camera& camera, const View& view, float seconds, bool fadeOut,
                               std::function<void()> onComplete)
{
    const float half = seconds / 2;
    engine::Handle<engine::Camera> live(camera);
    engine::Handle<const View> target(view);
    auto arrive = [this, live, target, half, onComplete = std::move(onComplete)]() mutable
    {
        // Either may be gone by the time the screen is covered; the fade back runs regardless, so
        // the cover is still lifted.
        if (live && target)
            PanToView(*live, *target, 0);
        Fade(0, half, std::move(onComplete));
    };
    if (!fadeOut || half <= 0)
    {
        SetScreenFadeAlpha(1);
        arrive();
        return;
    }
    Fade(1, half, std::move(arrive));
}

void CameraManager::Shake(engine::Camera& camera, glm::vec2 amount, float seconds,
                          std::function<void()> onComplete)
{
    engine::Transform& transform = camera.Owner().GetTransform();
    const glm::vec3 origin = transform.LocalPosition();
    engine::Handle<engine::Transform> live(transform);
    // Tied to the manager, as a move is.
    engine::Tweens::Value(1.f, 0.f, std::max(seconds, 0.f),
                          [live, origin, amount](float strength)
                          {
                              if (!live)
                                  return;
                              const glm::vec2 offset{engine::Random::Range(-amount.x, amount.x),
                                                     engine::Random::Range(-amount.y, amount.y)};
                              live->SetLocalPosition(origin + glm::vec3(offset * strength, 0));
                          })
        .SetTarget(engine::Handle<engine::Object>(this))
        .OnComplete(
            [live, origin, onComplete = std::move(onComplete)]
            {
                if (live)
                    live->SetLocalPosition(origin);
                if (onComplete)
                    onComplete();
            });
}

void CameraManager::StartSwipePan(engine::Camera& camera, const View& viewA, const View& viewB, float seconds,
                                  float speedMultiplier)
{
    swipe_ = Swipe{};
    swipe_.active = true;
    swipe_.camera = engine::Handle<engine::Camera>(camera);
    swipe_.a = viewA.Owner().GetTransform().Position();
    swipe_.b = viewB.Owner().GetTransform().Position();
    swipe_.rotation = viewA.Owner().GetTransform().LocalEulerAngles();
    swipe_.sizeA = viewA.ViewSize();
    swipe_.sizeB = viewB.ViewSize();
    swipe_.speed = speedMultiplier;
    swipeAlong_ = 0.5f;
    // The number PanToPosition is about to take, worked out beforehand because with zero seconds
    // the callback runs inside that call.
    const std::uint64_t pan = pans_ + 1;
    PanToPosition(camera, glm::mix(swipe_.a, swipe_.b, 0.5f), swipe_.rotation,
                  (swipe_.sizeA + swipe_.sizeB) / 2, seconds,
                  [this, pan]
                  {
                      if (pans_ == pan && swipe_.active)
                          swipe_.ready = true;
                  });
}

void CameraManager::StopSwipePan()
{
    swipe_ = Swipe{};
}

// 0 is the first view and 1 the second, with the size following: sizes 4 and 6 at 0.25 give 4.5.
// The clamp keeps the camera between the views.
void CameraManager::PlaceOnSwipe(engine::Camera& camera, float along)
{
    swipeAlong_ = std::clamp(along, 0.f, 1.f);
    Place(camera, {glm::mix(swipe_.a, swipe_.b, swipeAlong_), swipe_.rotation,
                   swipe_.sizeA + (swipe_.sizeB - swipe_.sizeA) * swipeAlong_});
}

void CameraManager::Update()
{
    if (!swipe_.active || !swipe_.ready)
        return;
    engine::Camera* camera = swipe_.camera.Get();
    if (!camera)
    {
        StopSwipePan();
        return;
    }
    const glm::vec2 screen = ScreenSize();
    const glm::vec2 line = glm::vec2(swipe_.b - swipe_.a);
    const float length2 = glm::dot(line, line);
    for (const engine::PointerEvent& event : engine::Input::PointerEvents())
    {
        if (event.action == engine::PointerAction::Down)
        {
            swipe_.dragging = true;
            swipe_.last = event.position;
            continue;
        }
        if (!swipe_.dragging)
            continue;
        // Dragging the picture one way moves the camera the other.
        const glm::vec2 moved =
            camera->ScreenToWorld(swipe_.last, screen) - camera->ScreenToWorld(event.position, screen);
        swipe_.last = event.position;
        // Only the part of the drag along the line counts: with a line of (10, 0) and a move of
        // (2, 3) at speed 1, 20 / 100 adds 0.2. Two views at one place leave no length to divide
        // by.
        if (length2 > 0)
            PlaceOnSwipe(*camera, swipeAlong_ + glm::dot(moved * swipe_.speed, line) / length2);
        // Checked after moving, so the last stretch up to the release counts too.
        if (event.action == engine::PointerAction::Up)
            swipe_.dragging = false;
    }
}

} // namespace verdel
