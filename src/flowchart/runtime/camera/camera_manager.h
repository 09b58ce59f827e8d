#pragma once

#include "engine/base/object.h"
#include "engine/render/vertex.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>

namespace engine
{
class Camera;
class Texture;
class UiImage;
} // namespace engine

namespace verdel
{

class View;

// The runtime's camera service: a full-screen fade drawn above everything (a colour, or a texture tinted by
// it), the screen flash of the writer's flash tag, camera moves between views, shakes, and swipe panning.
// A move or shake whose camera is destroyed still ends at its time and runs its `onComplete`.
class CameraManager : public engine::Component
{
public:
    void Update() override;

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

    // Moves the camera to the position, rotation (Euler degrees) and orthographic size over the time, eased
    // in and out; at once for a time of 0. A later move of the same camera replaces it.
    void PanToPosition(engine::Camera& camera, glm::vec3 position, glm::vec3 rotation, float size,
                       float seconds, std::function<void()> onComplete = nullptr);
    void PanToView(engine::Camera& camera, const View& view, float seconds,
                   std::function<void()> onComplete = nullptr);
    // Fades the screen out over half the time (at once without `fadeOut`), puts the camera on the view, and
    // fades in again over the other half.
    void FadeToView(engine::Camera& camera, const View& view, float seconds, bool fadeOut,
                    std::function<void()> onComplete = nullptr);
    // Shakes the camera's position by up to `amount` across and up, less and less, for the time; it ends
    // where it began.
    void Shake(engine::Camera& camera, glm::vec2 amount, float seconds,
               std::function<void()> onComplete = nullptr);

    // Moves the camera over the time to the middle of the two views, then lets the reader drag it along the
    // line between them (the size following), `speedMultiplier` world units per unit dragged.
    void StartSwipePan(engine::Camera& camera, const View& viewA, const View& viewB, float seconds,
                       float speedMultiplier);
    void StopSwipePan();
    bool IsSwiping() const { return swipe_.active; }

private:
    struct Swipe
    {
        bool active = false;
        bool ready = false;
        engine::Handle<engine::Camera> camera;
        glm::vec3 a{0};
        glm::vec3 b{0};
        glm::vec3 rotation{0};
        float sizeA = 0;
        float sizeB = 0;
        float speed = 1;
        bool dragging = false;
        glm::vec2 last{0};
    };
    void PlaceOnSwipe(engine::Camera& camera, float along);

    engine::UiImage& Overlay();
    engine::Routine FadeRoutine(float target, float seconds, std::function<void()> onComplete);
    void Show();

    engine::UiImage* overlay_ = nullptr;
    std::shared_ptr<engine::Texture> texture_;
    engine::Colour colour_{0, 0, 0, 1};
    float alpha_ = 0;
    std::uint64_t fades_ = 0;
    std::uint64_t pans_ = 0;
    Swipe swipe_;
    float swipeAlong_ = 0.5f;
};

} // namespace verdel
