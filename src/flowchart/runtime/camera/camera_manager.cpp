#include "flowchart/runtime/camera/camera_manager.h"

#include "engine/base/time.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"

#include <algorithm>

namespace verdel
{
namespace
{
// Above every canvas of the app.
constexpr int FadeSortOrder = 30000;

} // namespace

engine::UiImage& CameraManager::Overlay()
{
    if (overlay_)
        return *overlay_;
    auto& object = engine::GameObject::CreateWith<engine::RectTransform>("ScreenFade", &Owner());
    object.AddComponent<engine::Canvas>().SetSortOrder(FadeSortOrder);
    object.AddComponent<engine::CanvasScaler>();
    static_cast<engine::RectTransform&>(object.GetTransform()).Stretch();
    overlay_ = &object.AddComponent<engine::UiImage>();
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
    ++fades_;
    alpha_ = std::clamp(alpha, 0.f, 1.f);
    Overlay();
    Show();
}

void CameraManager::Fade(float targetAlpha, float seconds, std::function<void()> onComplete)
{
    ++fades_;
    Overlay();
    StartRoutine(FadeRoutine(std::clamp(targetAlpha, 0.f, 1.f), seconds, std::move(onComplete)));
}

engine::Routine CameraManager::FadeRoutine(float target, float seconds, std::function<void()> onComplete)
{
    const std::uint64_t fade = fades_;
    const float from = alpha_;
    for (float elapsed = 0; elapsed < seconds; elapsed += engine::Time::DeltaTime())
    {
        alpha_ = from + (target - from) * (elapsed / seconds);
        Show();
        co_await engine::NextFrame{};
        if (fade != fades_)
            co_return;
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
