#pragma once

#include "engine/render/vertex.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

#include <functional>
#include <memory>

namespace engine
{
class Texture;
class UiImage;
} // namespace engine

namespace verdel
{

// The runtime's camera service: a full-screen fade drawn above everything (a colour, or a texture tinted by
// it), and the screen flash of the writer's flash tag.
class CameraManager : public engine::Component
{
public:
    // The fade's picture; none draws the plain colour.
    void SetScreenFadeTexture(std::shared_ptr<engine::Texture> texture);
    void SetScreenFadeColour(engine::Colour colour);
    float ScreenFadeAlpha() const { return alpha_; }
    // Sets the fade's opacity at once.
    void SetScreenFadeAlpha(float alpha);
    // Fades the screen to the opacity over the time; `onComplete` when it ends (a later fade replaces it,
    // and its `onComplete` never runs).
    void Fade(float targetAlpha, float seconds, std::function<void()> onComplete = nullptr);
    // The flash: white fades in fully over the time, then out again over the same time.
    void Flash(float seconds);

private:
    engine::UiImage& Overlay();
    engine::Routine FadeRoutine(float target, float seconds, std::function<void()> onComplete);
    void Show();

    engine::UiImage* overlay_ = nullptr;
    std::shared_ptr<engine::Texture> texture_;
    engine::Colour colour_{0, 0, 0, 1};
    float alpha_ = 0;
    std::uint64_t fades_ = 0;
};

} // namespace verdel
