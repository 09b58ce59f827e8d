#pragma once

#include "engine/base/event.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_rect.h"

#include <glm/vec2.hpp>
#include <memory>

namespace engine
{
class CanvasGroup;
class RectTransform;
class UiImage;
struct Sprite;
} // namespace engine

namespace quillmere
{

class UIElementDragger;

// A picture the reader drags onto a target point. A drop whose picture covers the point (left and bottom
// edges included, right and top excluded) raises SpriteDragged; any other drop puts the picture back at its
// start, and the reader may try again for as long as it takes.
class DraggableSpriteDialog : public engine::Component
{
public:
    static constexpr float ScreenWidth = 1080;
    static constexpr float ScreenHeight = 1920;

    static DraggableSpriteDialog& GetInstance();

    // A routine of the dialog: waits for the end of the frame, so that the canvas has its size, then shows.
    // Positions are relative (0 to 1) or absolute canvas units per axis; a relative background position is
    // an offset from the target.
    engine::Routine Show(std::shared_ptr<engine::Sprite> sprite, glm::vec2 start,
                         std::shared_ptr<engine::Sprite> background, glm::vec2 backgroundPosition,
                         glm::vec2 target, bool relativeBackground, bool lockHorizontal, bool lockVertical);
    void Hide();

    glm::vec2 CalculatePosition(const engine::RectTransform& rect, glm::vec2 position) const;
    static engine::UiRect GetWorldRect(const engine::RectTransform& rect);
    static void SetRectTransformAnchor(engine::RectTransform& rect, glm::vec2 point);

    engine::UiImage& SpriteImage() const { return *sprite_; }
    engine::UiImage& BackgroundImage() const { return *background_; }
    UIElementDragger& Dragger() const { return *dragger_; }
    glm::vec2 TargetPosition() const { return targetPosition_; }

    engine::Event<> SpriteDragged;

private:
    void Build();
    void OnSpriteDropped();

    engine::UiImage* sprite_ = nullptr;
    engine::UiImage* background_ = nullptr;
    engine::UiImage* targetMark_ = nullptr;
    engine::CanvasGroup* canvasGroup_ = nullptr;
    engine::RectTransform* rect_ = nullptr;
    UIElementDragger* dragger_ = nullptr;
    engine::UiRect canvasWorldRect_;
    glm::vec2 targetPosition_{0};
    glm::vec2 spriteStart_{0};
    engine::Subscription dropped_;
};

} // namespace quillmere
