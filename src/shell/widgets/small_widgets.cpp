/*
 * Small helpers that act on a timer or when enabled: one swings a transform at intervals, one
 * steps an image through sprites, one forces layouts to rebuild, and one switches objects on one
 * after another. The two timed Update methods share a pattern: when it is too early, they ask the
 * engine for a frame at the due time and return.
 */
#include "shell/widgets/small_widgets.h"

#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/render/sprite.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/layout/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"

#include <cmath>
#include <numbers>

namespace quillmere
{

void Bounce::OnEnable()
{
    // Counting from 0 lets the first punch come right after enabling once the game clock is past
    // the interval.
    lastPunch_ = 0;
}

void Bounce::OnDisable()
{
    // Finishing the swing puts the transform back at its start; left midway, that place would
    // become the start of the next punch.
    if (punching_.IsActive())
        punching_.Complete();
}

void Bounce::Update()
{
    if (punching_.IsActive())
        return;
    if (engine::Time::GameTime() - lastPunch_ < interval)
    {
        engine::Engine::FrameDueAt(engine::Timeline::Game, lastPunch_ + interval);
        return;
    }
    // Taken at the start of the swing, so the interval runs from start to start; a swing longer
    // than the interval delays the next one until it has finished.
    lastPunch_ = engine::Time::GameTime();
    auto& transform = Owner().GetTransform();
    engine::Handle<engine::Transform> target(&transform);
    glm::vec3 start = transform.LocalPosition();
    glm::vec3 amount = punch;
    float swings = static_cast<float>(vibrato);
    // A decaying swing about the start that ends where it began (elasticity 1: it swings as far back).
    punching_ = engine::Tweens::Value(0.0f, 1.0f, duration,
                                      [target, start, amount, swings](float t)
                                      {
                                          if (!target)
                                              return;
                                          // The sine gives the swings and (1 - t) shrinks them to
                                          // nothing. With a vibrato of 10, t = 0.05 gives 0.95 of
                                          // the punch and t = 0.15 gives -0.85.
                                          float wave =
                                              std::sin(t * swings * std::numbers::pi_v<float>) * (1 - t);
                                          target->SetLocalPosition(start + amount * wave);
                                      })
                    .SetTarget(engine::Handle<engine::Object>(&transform))
                    .OnComplete(
                        [target, start]
                        {
                            if (target)
                                target->SetLocalPosition(start);
                        });
}

void ImageAnimator::Update()
{
    if (sprites.empty() || fps <= 0)
        return;
    double now = engine::Time::GameTime();
    if (now - lastFrame_ < 1.0 / fps)
    {
        engine::Engine::FrameDueAt(engine::Timeline::Game, lastFrame_ + 1.0 / fps);
        return;
    }
    bool first = currentFrameIndex_ < 0;
    // A negative index means that no frame has been shown, so -1 leads to 0; with three sprites
    // the order is 0, 1, 2, 0.
    currentFrameIndex_ = (currentFrameIndex_ + 1) % static_cast<int>(sprites.size());
    if (auto* image = imageTarget.Get())
    {
        const auto& sprite = sprites[static_cast<std::size_t>(currentFrameIndex_)];
        image->SetSprite(sprite);
        // Only the first frame sets the size, and later sprites are drawn in the same rect. A
        // sprite of 200 by 100 at 50 pixels per unit gives 400 by 200.
        if (first && sprite)
            if (auto* rect = image->Owner().GetComponent<engine::RectTransform>())
                rect->SetSizeDelta(glm::vec2{sprite->rect.Width(), sprite->rect.Height()} *
                                   (100.0f / sprite->pixelsPerUnit));
    }
    // Set to the present time and not the due time, so a late frame moves on by one sprite and
    // skips none to catch up.
    lastFrame_ = now;
}

void LayoutFixer::OnEnable()
{
    // Rebuilds in list order and passes over empty handles.
    for (auto& target : targetTransforms)
        if (auto* rect = target.Get())
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

void StagedActivator::Start()
{
    StartRoutine(Activate());
}

engine::Routine StagedActivator::Activate()
{
    for (std::size_t i = 0; i < objects.size(); ++i)
    {
        auto* object = objects[i].Get();
        if (!object)
        {
            engine::Log::Error("[Staged Activator] Null object reference.");
            // An empty entry is logged and skipped without using up a wait.
            continue;
        }
        object->SetActive(true);
        // The wait follows each activation, so with an interval of 0.1 three objects come on at
        // about 0, 0.1 and 0.2 seconds.
        co_await engine::WaitSeconds{loadInterval};
    }
}

} // namespace quillmere
