#pragma once

#include "engine/tween/tween.h"

namespace engine
{
class CanvasGroup;
}

namespace quillmere
{

// Shows and hides a view's canvas group, at once or faded with the tween library's default easing. Unless
// `visualOnly`, the group takes taps (or stops taking them) at once, at the start of a fade. Each call
// cancels a fade still running on the same group, so that the last call decides what stays on screen.
// The answer is the fade, or an inactive tween for a change made at once. Main thread only.
class CanvasGroupExtensions
{
public:
    // Opacity 1; with a duration above 0, from 0 to 1 over it.
    static engine::Tween Show(engine::CanvasGroup& group, float duration = 0, bool visualOnly = false);
    // Opacity 0; with a duration above 0, from 1 to 0 over it.
    static engine::Tween Hide(engine::CanvasGroup& group, float duration = 0, bool visualOnly = false);
    // Show or Hide at once.
    static void Show(engine::CanvasGroup& group, bool shouldShow, bool visualOnly);
};

} // namespace quillmere
