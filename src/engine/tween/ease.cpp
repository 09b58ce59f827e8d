/*
 * Turns a linear fraction into an eased one by closed formulas, and translates easings to and from
 * names and stored numbers. Evaluate clamps its input and then picks a formula; the power and
 * bounce helpers each serve a family of cases, and the in and in-out bounces are mirrored from the
 * out one. A single table backs the three lookups, so an easing left out of it could still be
 * evaluated but not found by name or number. No state is kept between calls.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

namespace engine
{
namespace
{

constexpr float Pi = std::numbers::pi_v<float>;

// Four parabolas of the same steepness, each shifted to its own centre and lifted so that
// neighbours meet at 1. As n is d squared, the first piece reaches exactly 1 at t = 1/d. For t =
// 0.5 the second applies: t becomes about -0.045, its square times n is 0.0156, and the result is
// 0.7656. Changing n or d alone opens gaps between the pieces.
float OutBounce(float t)
{
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d)
        return n * t * t;
    if (t < 2 / d)
    {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d)
    {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InPower(float t, int power)
{
    return std::pow(t, static_cast<float>(power));
}
// InPower turned about the middle, so it starts fast and slows down: t = 0.5 with power 2 gives
// 0.75.
float OutPower(float t, int power)
{
    return 1 - std::pow(1 - t, static_cast<float>(power));
}
// The factor 2^(power - 1) brings the first half to exactly 0.5 at t = 0.5, where the second half
// takes over: for power 3 that is 4 * 0.125 on one side and 1 - 1 / 2 on the other.
float InOutPower(float t, int power)
{
    return t < 0.5f ? std::pow(2.0f, static_cast<float>(power - 1)) * std::pow(t, static_cast<float>(power))
                    : 1 - std::pow(-2 * t + 2, static_cast<float>(power)) / 2;
}

// Names are kept in the form EaseName hands out. The array size is written out, so a new entry
// needs it raised as well. Numbers 35 to 37 have no entry because they belong to the loop types.
constexpr std::array<std::pair<Ease, std::string_view>, 36> names{{
    {Ease::NotUsed, "notUsed"},
    {Ease::Linear, "linear"},
    {Ease::OutQuad, "easeOutQuad"},
    {Ease::InQuad, "easeInQuad"},
    {Ease::InOutQuad, "easeInOutQuad"},
    {Ease::InCubic, "easeInCubic"},
    {Ease::OutCubic, "easeOutCubic"},
    {Ease::InOutCubic, "easeInOutCubic"},
    {Ease::InQuart, "easeInQuart"},
    {Ease::OutQuart, "easeOutQuart"},
    {Ease::InOutQuart, "easeInOutQuart"},
    {Ease::InQuint, "easeInQuint"},
    {Ease::OutQuint, "easeOutQuint"},
    {Ease::InOutQuint, "easeInOutQuint"},
    {Ease::InSine, "easeInSine"},
    {Ease::OutSine, "easeOutSine"},
    {Ease::InOutSine, "easeInOutSine"},
    {Ease::InExpo, "easeInExpo"},
    {Ease::OutExpo, "easeOutExpo"},
    {Ease::InOutExpo, "easeInOutExpo"},
    {Ease::InCirc, "easeInCirc"},
    {Ease::OutCirc, "easeOutCirc"},
    {Ease::InOutCirc, "easeInOutCirc"},
    {Ease::InBounce, "easeInBounce"},
    {Ease::OutBounce, "easeOutBounce"},
    {Ease::InOutBounce, "easeInOutBounce"},
    {Ease::InBack, "easeInBack"},
    {Ease::OutBack, "easeOutBack"},
    {Ease::InOutBack, "easeInOutBack"},
    {Ease::InElastic, "easeInElastic"},
    {Ease::OutElastic, "easeOutElastic"},
    {Ease::InOutElastic, "easeInOutElastic"},
    {Ease::Spring, "easeSpring"},
    {Ease::Shake, "easeShake"},
    {Ease::Punch, "punch"},
    {Ease::Curve, "animationCurve"},
}};

// Reduces a name to the form in which two spellings compare equal: "easeInOutQuad" and "InOutQuad"
// both become "inoutquad".
std::string Normalised(std::string_view name)
{
    std::string lowered(name);
    // The character goes in as unsigned because tolower is undefined for negative values, which a
    // plain char may hold.
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The prefix is dropped only when something follows it, so a bare "ease" stays as it is and
    // matches no entry.
    if (lowered.size() > 4 && lowered.starts_with("ease"))
        lowered.erase(0, 4);
    return lowered;
}

} // namespace

// The result may leave [0, 1] for the back, elastic, spring, shake and punch cases; InBack at t =
// 0.5 gives about -0.088. Setters driven by these must accept values beyond the end points.
float Evaluate(Ease ease, float t)
{
    // The square roots and the fractional power below rely on this: outside [0, 1] they could be
    // given a negative number.
    t = std::clamp(t, 0.0f, 1.0f);
    // With this value InBack dips to about -0.1, near t = 0.42, before it rises.
    constexpr float back = 1.70158f;
    constexpr float backInOut = back * 1.525f;
    // Sets the wave length: 10 * t * elastic makes a full turn every 0.3 of t. The in-out form,
    // which uses 20 * t, makes one every 0.225.
    constexpr float elastic = 2 * Pi / 3;
    constexpr float elasticInOut = 2 * Pi / 4.5f;
    switch (ease)
    {
    case Ease::NotUsed:
    case Ease::Linear:
    case Ease::Curve:
        return t;
    case Ease::InQuad:
        return InPower(t, 2);
    case Ease::OutQuad:
        return OutPower(t, 2);
    case Ease::InOutQuad:
        return InOutPower(t, 2);
    case Ease::InCubic:
        return InPower(t, 3);
    case Ease::OutCubic:
        return OutPower(t, 3);
    case Ease::InOutCubic:
        return InOutPower(t, 3);
    case Ease::InQuart:
        return InPower(t, 4);
    case Ease::OutQuart:
        return OutPower(t, 4);
    case Ease::InOutQuart:
        return InOutPower(t, 4);
    case Ease::InQuint:
        return InPower(t, 5);
    case Ease::OutQuint:
        return OutPower(t, 5);
    case Ease::InOutQuint:
        return InOutPower(t, 5);
    case Ease::InSine:
        return 1 - std::cos(t * Pi / 2);
    case Ease::OutSine:
        return std::sin(t * Pi / 2);
    case Ease::InOutSine:
        return -(std::cos(Pi * t) - 1) / 2;
    case Ease::InExpo:
        // The power alone would give 2^-10, about 0.001, at t = 0, so the end point is pinned to
        // make the tween start exactly on its value. OutExpo does the same at t = 1.
        return t == 0 ? 0 : std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo:
        return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
        if (t == 0 || t == 1)
            return t;
        return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc:
        return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
        return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
        return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                        : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    case Ease::InBounce:
        return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        // Each half plays a whole bounce at double speed and half height: t = 0.25 gives (1 -
        // OutBounce(0.5)) / 2, about 0.117.
        return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    case Ease::InBack:
        return (back + 1) * t * t * t - back * t * t;
    case Ease::OutBack:
        // The base t - 1 is zero or negative; pow accepts that only because the exponent is a
        // whole number.
        return 1 + (back + 1) * std::pow(t - 1, 3.0f) + back * (t - 1) * (t - 1);
    case Ease::InOutBack:
        return t < 0.5f ? (4 * t * t * ((backInOut + 1) * 2 * t - backInOut)) / 2
                        : ((2 * t - 2) * (2 * t - 2) * ((backInOut + 1) * (2 * t - 2) + backInOut) + 2) / 2;
    case Ease::InElastic:
        if (t == 0 || t == 1)
            return t;
        return -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * elastic);
    case Ease::OutElastic:
        if (t == 0 || t == 1)
            return t;
        return std::pow(2.0f, -10 * t) * std::sin((10 * t - 0.75f) * elastic) + 1;
    case Ease::InOutElastic:
        if (t == 0 || t == 1)
            return t;
        return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * elasticInOut)) / 2
                        : std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * elasticInOut) / 2 + 1;
    // At t = 1 the sine term is multiplied by zero and the last factor is 1, so it lands exactly
    // on the end.
    case Ease::Spring:
        return (std::sin(t * Pi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) *
               (1 + 1.2f * (1 - t));
    case Ease::Shake:
        // Swings to both sides of the start, dying away.
        return std::sin(t * Pi * 8) * (1 - t);
    // Two and a quarter swings under a squared decay: at t = 1/9 the sine is 1 and the result
    // 64/81, about 0.79.
    case Ease::Punch:
        // A knock towards the end value that springs back to the start.
        return std::sin(t * Pi * 4.5f) * (1 - t) * (1 - t);
    }
    // Reached only by a number cast to Ease that matches no enumerator; it is treated as linear.
    return t;
}

// Both sides are normalised, so the table may keep its mixed case. An unknown name gives no value,
// not a default.
std::optional<Ease> EaseFromName(std::string_view name)
{
    std::string wanted = Normalised(name);
    for (auto& [ease, known] : names)
        if (Normalised(known) == wanted)
            return ease;
    return std::nullopt;
}

// The view points at a string literal and stays valid for the whole run.
std::string_view EaseName(Ease ease)
{
    for (auto& [known, name] : names)
        if (known == ease)
            return name;
    return "linear";
}

// Searching the table instead of casting keeps out numbers with no easing: 34 gives Punch, 36
// gives nothing.
std::optional<Ease> EaseFromCode(int code)
{
    for (auto& [ease, name] : names)
        if (static_cast<int>(ease) == code)
            return ease;
    return std::nullopt;
}

} // namespace engine
