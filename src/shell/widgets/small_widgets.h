#pragma once

#include "engine/base/object.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace engine
{
class GameObject;
class RectTransform;
class UiImage;
struct Sprite;
} // namespace engine

namespace quillmere
{

// Punches its object's position every `interval` seconds of game time, to draw the eye.
class Bounce : public engine::Component
{
public:
    glm::vec3 punch{0, 15, 0};
    float duration = 1;
    float interval = 3;
    int vibrato = 10;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    bool IsPunching() const { return punching_.IsActive(); }

private:
    double lastPunch_ = 0;
    engine::Tween punching_;
};

// A flip-book: shows `sprites` in turn at `fps` frames a second of game time.
class ImageAnimator : public engine::Component
{
public:
    std::vector<std::shared_ptr<const engine::Sprite>> sprites;
    float fps = 24;
    engine::Handle<engine::UiImage> imageTarget;

    void Update() override;
    int CurrentFrameIndex() const { return currentFrameIndex_; }

private:
    int currentFrameIndex_ = -1;
    double lastFrame_ = -1e9;
};

// Rebuilds the layout of each target, in order, whenever it is enabled.
class LayoutFixer : public engine::Component
{
public:
    std::vector<engine::Handle<engine::RectTransform>> targetTransforms;
    void OnEnable() override;
};

// Activates its objects one by one when it starts, `loadInterval` seconds apart.
class StagedActivator : public engine::Component
{
public:
    // A null entry stands for an object that is gone: it is skipped without waiting.
    std::vector<engine::Handle<engine::GameObject>> objects;
    float loadInterval = 0.1f;

    void Start() override;

private:
    engine::Routine Activate();
};

} // namespace quillmere
