#pragma once

#include "engine/base/event.h"
#include "engine/scene/component.h"

#include <memory>

namespace engine
{
class CanvasGroup;
class UiImage;
struct Sprite;
} // namespace engine

namespace quillmere
{

// One tappable picture in the middle of the screen over a transparent layer that takes every other tap.
class ClickableSpriteDialog : public engine::Component
{
public:
    // The open scene's dialog, built (hidden) on first use.
    static ClickableSpriteDialog& GetInstance();

    void Show(std::shared_ptr<engine::Sprite> sprite);
    void Hide();

    engine::UiImage& SpriteImage() const { return *sprite_; }
    engine::UiImage& BackgroundImage() const { return *background_; }

    engine::Event<> SpriteClicked;
    engine::Event<> BackgroundClicked;

private:
    void Build();

    engine::UiImage* sprite_ = nullptr;
    engine::UiImage* background_ = nullptr;
    engine::CanvasGroup* canvasGroup_ = nullptr;
    engine::Subscription spriteTap_, backgroundTap_;
};

} // namespace quillmere
