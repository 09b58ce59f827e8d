#pragma once

#include "engine/tween/tween.h"

namespace engine::detail
{

// Moves a tween on by `seconds` of its clock: writes its value and, at its end, completes it.
void AdvanceTween(TweenCore& tween, double seconds);
void CompleteTween(TweenCore& tween);
// A target that was set and is now destroyed.
bool TargetLost(const TweenCore& tween);

} // namespace engine::detail
