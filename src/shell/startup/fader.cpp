/*
 * Runs the cover's fade as a small state machine over game time: a negative start time means "not
 * begun", the next update records the time, and later ones set the alpha until the duration has
 * passed.
 */
#include "shell/startup/fader.h"

#include "engine/base/time.h"
#include "engine/runtime/engine.h"
#include "engine/ui/canvas_group.h"

#include <glm/common.hpp>

namespace quillmere
{

void Fader::Update()
{
    double now = engine::Time::GameTime();
    // A fade moves every frame, from its first one, which may come in an otherwise idle frame.
    if (auto* engine = engine::Engine::Instance())
        engine->RequestFrame();
    if (startTime_ < 0)
    {
        startTime_ = now;
        return;
    }
    auto* group = canvasGroup.Get();
    double elapsed = now - startTime_;
    // Checked before the division below, so a duration of 0 ends here and never divides.
    if (elapsed >= duration)
    {
        if (group)
        {
            group->SetAlpha(isReversed_ ? 1 : 0);
            group->SetBlocksRaycasts(false);
        }
        SetEnabled(false);
        isFinished_ = true;
        return;
    }
    // With a duration of 0.5, 0.125 seconds in gives t = 0.25: alpha 0.75 fading out, 0.25 when
    // reversed.
    float t = static_cast<float>(elapsed / duration);
    if (group)
        group->SetAlpha(isReversed_ ? glm::mix(0.0f, 1.0f, t) : glm::mix(1.0f, 0.0f, t));
}

// Clearing the start time makes the next update begin afresh; enabling is needed because a
// finished fade has disabled itself.
void Fader::Reverse()
{
    isReversed_ = true;
    startTime_ = -1;
    if (auto* group = canvasGroup.Get())
        group->SetBlocksRaycasts(true);
    isFinished_ = false;
    SetEnabled(true);
}

} // namespace quillmere
