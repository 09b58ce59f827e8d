#pragma once

#include "engine/render/sprite.h"
#include "flowchart/episode/deferred_asset.h"
#include "flowchart/runtime/command.h"
#include "playback/progress/episode_progress.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>

namespace engine
{
class Registry;
class UiImage;
} // namespace engine

namespace quillmere
{

class SpriteDialog;

using DeferredSprite = std::shared_ptr<DeferredAsset<engine::Sprite>>;

// Puts a picture on a layer of the sprite dialog with a fade, then goes on.
class ShowSpriteCommand : public verdel::Command
{
public:
    void OnEnter() override;
    static void Describe(engine::Type<ShowSpriteCommand>& type);

    DeferredSprite Sprite;
    glm::vec2 ViewportPosition{0.5f};
    SpriteLayer Layer = SpriteLayer::Background;
    bool overrideFadeDuration = false;
    float fadeDuration = 0.5f;

private:
    engine::Routine Run();
};

// Fades out the picture of one layer, or of every layer.
class HideSpriteCommand : public verdel::Command
{
public:
    void OnEnter() override;
    static void Describe(engine::Type<HideSpriteCommand>& type);

    bool HideAll = false;
    SpriteLayer Layer = SpriteLayer::Background;
    bool overrideFadeDuration = false;
    float fadeDuration = 0.5f;

private:
    engine::Routine Run();
};

// Shows a picture at once, holds it for a while and, when asked, takes it away again.
class ShowSpriteAtAnyPosition : public verdel::Command
{
public:
    void OnEnter() override;
    static void Describe(engine::Type<ShowSpriteAtAnyPosition>& type);

    DeferredSprite Sprite;
    glm::vec2 Position{0.5f};
    SpriteLayer Layer = SpriteLayer::Background;
    float WaitDuration = 0;
    bool HideSprite = false;

private:
    engine::Routine Run();
};

// Slides a layer's picture sideways: to +distance (Left), 0 (Center) or -distance (Right).
class MoveImageTo : public verdel::Command
{
public:
    enum class MoveTo : std::int32_t
    {
        Left = 0,
        Center = 1,
        Right = 2
    };

    void OnEnter() override;
    static void Describe(engine::Type<MoveImageTo>& type);

    SpriteLayer Layer = SpriteLayer::Background;
    MoveTo MoveTowards = MoveTo::Center;
    float tweeneTime = 2;

private:
    engine::Routine Move();
    engine::Routine Slide(engine::UiImage* image);
    void Finish();

    SpriteDialog* dialog_ = nullptr;
};

void RegisterSpriteTypes(engine::Registry& types);

} // namespace quillmere
