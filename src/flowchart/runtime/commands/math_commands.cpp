/*
 * Holds the arithmetic behind the math commands and the type descriptions that register their
 * fields. Each Compute reads its inputs through Value(), works in float or, for ToInt, in double,
 * and stores through SetValue; MathCommand::OnEnter then continues the block, so no Compute does
 * so itself. AnimationCurve::Evaluate does the work for Curve, and the file-local Repeat does the
 * wrapping for both Clamp and the angle mode of Lerp.
 */
#include "flowchart/runtime/commands/math_commands.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace verdel
{

void Abs::Compute()
{
    outValue.SetValue(std::fabs(inValue.Value()));
}
void Exp::Compute()
{
    outValue.SetValue(std::exp(inValue.Value()));
}
void Inv::Compute()
{
    // With IEEE floats an input of 0 gives an infinity carrying the sign of the zero.
    outValue.SetValue(1.0f / inValue.Value());
}
void Neg::Compute()
{
    outValue.SetValue(-inValue.Value());
}
void Sign::Compute()
{
    // Zero counts as positive, so the result is 1 or -1 and never 0.
    outValue.SetValue(inValue.Value() >= 0 ? 1.0f : -1.0f);
}
void Sqrt::Compute()
{
    outValue.SetValue(std::sqrt(inValue.Value()));
}
void Log::Compute()
{
    // By the rules of the math library 0 gives minus infinity and a negative input gives NaN.
    outValue.SetValue(mode == LogMode::Base10 ? std::log10(inValue.Value()) : std::log(inValue.Value()));
}

void Round::Compute()
{
    const float in = inValue.Value();
    switch (function)
    {
    case RoundFunction::Round:
        // nearbyint follows the current rounding mode, by default to nearest with ties to even:
        // 0.5 gives 0, while 1.5 and 2.5 both give 2. std::round would give 3 for 2.5.
        outValue.SetValue(std::nearbyint(in));
        break;
    case RoundFunction::Floor:
        outValue.SetValue(std::floor(in));
        break;
    case RoundFunction::Ceil:
        outValue.SetValue(std::ceil(in));
        break;
    }
}

void Trig::Compute()
{
    const float in = inValue.Value();
    // About 57.2958. Multiplying by it turns radians into degrees and dividing turns them back, so
    // 180 degrees become pi.
    constexpr float degreesPerRadian = 180.0f / std::numbers::pi_v<float>;
    float out = 0;
    switch (function)
    {
    case TrigFunction::Rad2Deg:
        out = in * degreesPerRadian;
        break;
    case TrigFunction::Deg2Rad:
        out = in / degreesPerRadian;
        break;
    case TrigFunction::ACos:
        out = std::acos(in);
        break;
    case TrigFunction::ASin:
        out = std::asin(in);
        break;
    case TrigFunction::ATan:
        out = std::atan(in);
        break;
    case TrigFunction::Cos:
        out = std::cos(in);
        break;
    case TrigFunction::Sin:
        out = std::sin(in);
        break;
    case TrigFunction::Tan:
        out = std::tan(in);
        break;
    }
    outValue.SetValue(out);
}

// Expects keys in ascending order of time. The end checks come first, so the search deals with
// times strictly between the first and the last key.
float AnimationCurve::Evaluate(float time) const
{
    if (keys.empty())
        return 0;
    if (time <= keys.front().time)
        return keys.front().value;
    if (time >= keys.back().time)
        return keys.back().value;
    for (std::size_t i = 1; i < keys.size(); ++i)
    {
        const CurveKey& k0 = keys[i - 1];
        const CurveKey& k1 = keys[i];
        // The first key at or after the time closes the segment, and the key before it opens it.
        if (time > k1.time)
            continue;
        const float span = k1.time - k0.time;
        // Keeps two keys at the same time, or out of order, from reaching the division below.
        if (span <= 0)
            return k1.value;
        const float t = (time - k0.time) / span;
        const float t2 = t * t;
        const float t3 = t2 * t;
        // The four cubic weights blend the end values and slopes. Slopes are per unit of time
        // while t runs from 0 to 1, hence the factor span. With keys (0, 0) and (1, 1) and slopes
        // of 1, time 0.5 gives 0.125 + 0.5 - 0.125 = 0.5.
        return (2 * t3 - 3 * t2 + 1) * k0.value + (t3 - 2 * t2 + t) * span * k0.outTangent +
               (-2 * t3 + 3 * t2) * k1.value + (t3 - t2) * span * k1.inTangent;
    }
    // A NaN time fails both end checks, and with a single key it skips the loop and arrives here.
    return keys.back().value;
}

void Curve::Compute()
{
    outValue.SetValue(curve.Evaluate(inValue.Value()));
}

namespace
{
// Wraps t into 0..length for a positive length. Rounding down rather than towards zero makes
// negative values wrap upwards: t = -1 with length 4 gives -1 + 4 = 3. The clamp absorbs rounding
// error at the edges, and a zero length returns early to avoid dividing by it.
float Repeat(float t, float length)
{
    if (length == 0)
        return 0;
    return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}
} // namespace

void Clamp::Compute()
{
    const float low = lower.Value();
    const float high = upper.Value();
    const float in = value.Value();
    float out = in; // NOLINT(clang-analyzer-deadcode.DeadStores): kept for a mode that no case names
    switch (mode)
    {
    case ClampMode::Clamp:
        // The lower bound is applied last, so it wins if the bounds are crossed: low 5, high 2 and
        // input 3 give 5.
        out = std::max(low, std::min(high, in));
        break;
    case ClampMode::Repeat:
        // For the range 2..6, input 13 gives Repeat(11, 4) + 2 = 5. The upper bound itself wraps
        // to the lower one, so 6 gives 2.
        out = Repeat(in - low, high - low) + low;
        break;
    case ClampMode::PingPong:
    {
        // One period covers the way up and the way back, hence twice the length. For the range
        // 2..6, input 7 gives t = 5 and 4 - |5 - 4| + 2 = 5, one step back from the top.
        const float length = high - low;
        const float t = Repeat(in - low, length * 2);
        out = length - std::fabs(t - length) + low;
        break;
    }
    }
    outValue.SetValue(out);
}

void Lerp::Compute()
{
    const float from = a.Value();
    const float to = b.Value();
    const float t = percentage.Value();
    switch (mode)
    {
    case LerpMode::Lerp:
        outValue.SetValue(from + (to - from) * std::clamp(t, 0.0f, 1.0f));
        break;
    case LerpMode::LerpUnclamped:
        outValue.SetValue(from + (to - from) * t);
        break;
    case LerpMode::LerpAngle:
    {
        // Takes the shorter way round the circle. From 350 to 10 the wrapped difference is 20, so
        // halfway gives 360; from 10 to 350 it is 340, which becomes -20, so halfway gives 0. The
        // result is not wrapped into 0..360, and a difference of exactly 180 stays positive.
        float delta = Repeat(to - from, 360.0f);
        if (delta > 180.0f)
            delta -= 360.0f;
        outValue.SetValue(from + delta * std::clamp(t, 0.0f, 1.0f));
        break;
    }
    }
}

void InvLerp::Compute()
{
    const float from = a.Value();
    const float to = b.Value();
    // Equal ends give 0 instead of a division by zero. Ends in falling order work too: from 10 to
    // 0, the value 2.5 gives 0.75.
    float out = from == to ? 0.0f : (value.Value() - from) / (to - from);
    if (clampResult)
        out = std::clamp(out, 0.0f, 1.0f);
    outValue.SetValue(out);
}

void Map::Compute()
{
    const float fromSpan = initialRangeUpper.Value() - initialRangeLower.Value();
    // Position within the initial range, not clamped: with 0..10 mapped to 100..200, 2.5 gives 125
    // and 15 gives 250. An initial range of zero width gives the new lower bound.
    const float t = fromSpan == 0 ? 0.0f : (value.Value() - initialRangeLower.Value()) / fromSpan;
    outValue.SetValue(newRangeLower.Value() + t * (newRangeUpper.Value() - newRangeLower.Value()));
}

void MinMax::Compute()
{
    const float l = inLHSValue.Value();
    const float r = inRHSValue.Value();
    outValue.SetValue(function == MinMaxFunction::Min ? std::min(l, r) : std::max(l, r));
}

void Pow::Compute()
{
    // By the rules of std::pow an exponent of 0 gives 1 for any base, and a negative base with a
    // fractional exponent gives NaN.
    outValue.SetValue(std::pow(baseValue.Value(), exponentValue.Value()));
}

void ToInt::Compute()
{
    const float in = inValue.Value();
    // Worked in double, which holds both 32-bit limits exactly; a float would round the upper
    // limit to 2147483648.
    const double rounded = function == ToIntFunction::RoundToInt   ? std::nearbyint(double(in))
                           : function == ToIntFunction::FloorToInt ? std::floor(double(in))
                                                                   : std::ceil(double(in));
    std::int32_t out = 0;
    // Converting NaN or an out-of-range value to an integer is undefined in C++, so both are
    // settled before the cast. NaN is tested first because it would fail both limit checks. An
    // input of 3e9 gives 2147483647.
    if (std::isnan(rounded))
        out = 0;
    else if (rounded >= double(std::numeric_limits<std::int32_t>::max()))
        out = std::numeric_limits<std::int32_t>::max();
    else if (rounded <= double(std::numeric_limits<std::int32_t>::min()))
        out = std::numeric_limits<std::int32_t>::min();
    else
        out = static_cast<std::int32_t>(rounded);
    outValue.SetValue(out);
}

// Registers the shared input and output once; the single-input commands pick them up by naming
// this type as their base.
void SingleValueMath::Describe(engine::Type<SingleValueMath>& type)
{
    type.Base<MathCommand>()
        .Member("inValue", &SingleValueMath::inValue)
        .Member("outValue", &SingleValueMath::outValue);
}

// Defines Describe for commands that add no fields of their own, so just the title differs.
#define VERDEL_DESCRIBE_SINGLE(Name, Title)                                                                  \
    void Name::Describe(engine::Type<Name>& type)                                                            \
    {                                                                                                        \
        type.Base<SingleValueMath>().Info("Math", Title);                                                    \
    }
// These names must match the classes the header declares through its own macro, which declares a
// Describe for each.
VERDEL_DESCRIBE_SINGLE(Abs, "Abs")
VERDEL_DESCRIBE_SINGLE(Exp, "Exp")
VERDEL_DESCRIBE_SINGLE(Inv, "Inverse")
VERDEL_DESCRIBE_SINGLE(Neg, "Negate")
VERDEL_DESCRIBE_SINGLE(Sign, "Sign")
VERDEL_DESCRIBE_SINGLE(Sqrt, "Sqrt")
#undef VERDEL_DESCRIBE_SINGLE

void Log::Describe(engine::Type<Log>& type)
{
    type.Base<SingleValueMath>().Info("Math", "Log").Member("mode", &Log::mode);
}
void Round::Describe(engine::Type<Round>& type)
{
    type.Base<SingleValueMath>().Info("Math", "Round").Member("function", &Round::function);
}
void Trig::Describe(engine::Type<Trig>& type)
{
    type.Base<SingleValueMath>().Info("Math", "Trig").Member("function", &Trig::function);
}
// A plain value type, not a command, so it names no base and no menu entry.
void CurveKey::Describe(engine::Type<CurveKey>& type)
{
    type.Member("time", &CurveKey::time)
        .Member("value", &CurveKey::value)
        .Member("inTangent", &CurveKey::inTangent)
        .Member("outTangent", &CurveKey::outTangent);
}
void AnimationCurve::Describe(engine::Type<AnimationCurve>& type)
{
    type.Member("keys", &AnimationCurve::keys);
}
void Curve::Describe(engine::Type<Curve>& type)
{
    type.Base<SingleValueMath>().Info("Math", "Curve").Member("curve", &Curve::curve);
}
void Clamp::Describe(engine::Type<Clamp>& type)
{
    type.Base<MathCommand>()
        .Info("Math", "Clamp")
        .Member("mode", &Clamp::mode)
        .Member("lower", &Clamp::lower)
        .Member("upper", &Clamp::upper)
        .Member("value", &Clamp::value)
        .Member("outValue", &Clamp::outValue);
}
void Lerp::Describe(engine::Type<Lerp>& type)
{
    type.Base<MathCommand>()
        .Info("Math", "Lerp")
        .Member("mode", &Lerp::mode)
        .Member("a", &Lerp::a)
        .Member("b", &Lerp::b)
        .Member("percentage", &Lerp::percentage)
        .Member("outValue", &Lerp::outValue);
}
void InvLerp::Describe(engine::Type<InvLerp>& type)
{
    type.Base<MathCommand>()
        .Info("Math", "InvLerp")
        .Member("clampResult", &InvLerp::clampResult)
        .Member("a", &InvLerp::a)
        .Member("b", &InvLerp::b)
        .Member("value", &InvLerp::value)
        .Member("outValue", &InvLerp::outValue);
}
void Map::Describe(engine::Type<Map>& type)
{
    type.Base<MathCommand>()
        .Info("Math", "Map")
        .Member("initialRangeLower", &Map::initialRangeLower)
        .Member("initialRangeUpper", &Map::initialRangeUpper)
        .Member("value", &Map::value)
        .Member("newRangeLower", &Map::newRangeLower)
        .Member("newRangeUpper", &Map::newRangeUpper)
        .Member("outValue", &Map::outValue);
}
void MinMax::Describe(engine::Type<MinMax>& type)
{
    type.Base<MathCommand>()
        .Info("Math", "MinMax")
        .Member("function", &MinMax::function)
        .Member("inLHSValue", &MinMax::inLHSValue)
        .Member("inRHSValue", &MinMax::inRHSValue)
        .Member("outValue", &MinMax::outValue);
}
void Pow::Describe(engine::Type<Pow>& type)
{
    type.Base<MathCommand>()
        .Info("Math", "Pow")
        .Member("baseValue", &Pow::baseValue)
        .Member("exponentValue", &Pow::exponentValue)
        .Member("outValue", &Pow::outValue);
}
void ToInt::Describe(engine::Type<ToInt>& type)
{
    type.Base<MathCommand>()
        .Info("Math", "ToInt")
        .Member("function", &ToInt::function)
        .Member("inValue", &ToInt::inValue)
        .Member("outValue", &ToInt::outValue);
}

} // namespace verdel
