#pragma once

#include <optional>
#include <string_view>

namespace engine
{

// How a tween moves from its start (0) to its end (1). The numbers are those that story files store.
// Spring overshoots and settles on the end; Shake and Punch swing about the start and come back to it, so
// a punch or shake of a value by some amount ends where it began. Curve takes a function of the caller's.
enum class Ease
{
    NotUsed = 0, // treated as Linear
    Linear = 1,
    OutQuad = 2,
    InQuad = 3,
    InOutQuad = 4,
    InCubic = 5,
    OutCubic = 6,
    InOutCubic = 7,
    InQuart = 8,
    OutQuart = 9,
    InOutQuart = 10,
    InQuint = 11,
    OutQuint = 12,
    InOutQuint = 13,
    InSine = 14,
    OutSine = 15,
    InOutSine = 16,
    InExpo = 17,
    OutExpo = 18,
    InOutExpo = 19,
    InCirc = 20,
    OutCirc = 21,
    InOutCirc = 22,
    InBounce = 23,
    OutBounce = 24,
    InOutBounce = 25,
    InBack = 26,
    OutBack = 27,
    InOutBack = 28,
    InElastic = 29,
    OutElastic = 30,
    InOutElastic = 31,
    Spring = 32,
    Shake = 33,
    Punch = 34,
    Curve = 38,
};

// The eased fraction for a linear fraction t in [0, 1]. Curve answers t here: the tween applies its own.
float Evaluate(Ease ease, float t);

// Names as story files write them ("easeInOutQuad", "linear", "easeSpring", "punch"); matched without
// regard to case, and also without the "ease" prefix ("InOutQuad").
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);
// A stored number; none for one that names no easing (the loop types share the numbering).
std::optional<Ease> EaseFromCode(int code);

} // namespace engine
