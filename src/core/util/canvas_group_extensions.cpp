/*
 * Switches a canvas group's opacity and input handling, at once or over time. Every public call
 * ends in Fade, which cancels older fades before it changes anything; otherwise a running fade
 * would go on overwriting the new opacity.
 */
#include "core/util/canvas_group_extensions.h"

#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"

namespace quillmere
{
namespace
{
void StopFades(engine::CanvasGroup& group)
{
    for (auto tween : engine::Tweens::On(group))
        if (tween.Target() == &group)
            tween.Cancel();
}

engine::Tween Fade(engine::CanvasGroup& group, bool interactive, float to, float duration, bool visualOnly)
{
    StopFades(group);
    if (!visualOnly)
    {
        group.SetInteractable(interactive);
        group.SetBlocksRaycasts(interactive);
    }
    if (duration <= 0)
    {
        group.SetAlpha(to);
        return {};
    }
    // Starts at the opposite end, 0 for Show and 1 for Hide, whatever the current opacity is.
    group.SetAlpha(1 - to);
    engine::Handle<engine::CanvasGroup> target(group);
    // The callbacks hold a handle and test it, since the group may be destroyed while the fade
    // runs.
    return engine::Tweens::To<float>(
        engine::Handle<engine::Object>(target), [target] { return target ? target->Alpha() : 0.0f; },
        [target](float alpha)
        {
            if (target)
                target->SetAlpha(alpha);
        },
        to, duration);
}
} // namespace

engine::Tween CanvasGroupExtensions::Show(engine::CanvasGroup& group, float duration, bool visualOnly)
{
    return Fade(group, true, 1, duration, visualOnly);
}

engine::Tween CanvasGroupExtensions::Hide(engine::CanvasGroup& group, float duration, bool visualOnly)
{
    return Fade(group, false, 0, duration, visualOnly);
}

void CanvasGroupExtensions::Show(engine::CanvasGroup& group, bool shouldShow, bool visualOnly)
{
    // The duration must stay a float: 0.0f selects the overload with a duration, while a plain 0
    // would be ambiguous between float and bool.
    if (shouldShow)
        Show(group, 0.0f, visualOnly);
    else
        Hide(group, 0.0f, visualOnly);
}

} // namespace quillmere
