/*
 * Declares the math commands, which share one path: OnEnter calls the Compute of the concrete
 * class and then continues the block. Commands with one float input and one float output derive
 * from SingleValueMath and inherit both fields; the others derive from MathCommand and declare
 * their own. Where a command has variants, an enum field selects one inside Compute, so its
 * default decides what a freshly made command does.
 */
#pragma once

#include "flowchart/runtime/command.h"
#include "flowchart/runtime/data_fields.h"

#include <vector>

namespace verdel
{

// Every math command computes in OnEnter and continues at once.
class MathCommand : public Command
{
public:
    // Compute has to finish its work before it returns, as the block moves on straight after.
    void OnEnter() override
    {
        Compute();
        Continue();
    }
    // Implementations store their own result and leave Continue to OnEnter; calling it here as
    // well would continue twice.
    virtual void Compute() = 0;
    static void Describe(engine::Type<MathCommand>& type) { type.Base<Command>(); }
};

// out = f(in).
class SingleValueMath : public MathCommand
{
public:
    // Some commands need this in a set range or unit, such as radians for the sine in Trig.
    FloatData inValue;
    FloatData outValue;
    static void Describe(engine::Type<SingleValueMath>& type);
};

// NOLINTBEGIN(bugprone-macro-parentheses): Name is declared as a class, where parentheses cannot go
#define VERDEL_SINGLE_MATH(Name)                                                                             \
    class Name : public SingleValueMath                                                                      \
    {                                                                                                        \
    public:                                                                                                  \
        void Compute() override;                                                                             \
        static void Describe(engine::Type<Name>& type);                                                      \
    };
// NOLINTEND(bugprone-macro-parentheses)
VERDEL_SINGLE_MATH(Abs)
VERDEL_SINGLE_MATH(Exp)
VERDEL_SINGLE_MATH(Inv)
VERDEL_SINGLE_MATH(Neg)
VERDEL_SINGLE_MATH(Sign)
VERDEL_SINGLE_MATH(Sqrt)
#undef VERDEL_SINGLE_MATH

enum class LogMode
{
    Base10 = 0,
    Natural = 1
};
class Log : public SingleValueMath
{
public:
    void Compute() override;
    LogMode mode = LogMode::Natural;
    static void Describe(engine::Type<Log>& type);
};

enum class RoundFunction
{
    Round = 0,
    // Towards negative infinity, so -1.5 gives -2.
    Floor = 1,
    // Towards positive infinity, so -1.5 gives -1.
    Ceil = 2
};
// Rounds half to even, as the story files expect of "round".
class Round : public SingleValueMath
{
public:
    void Compute() override;
    RoundFunction function = RoundFunction::Round;
    static void Describe(engine::Type<Round>& type);
};

enum class TrigFunction
{
    // The two conversions are plain scaling: 180 degrees correspond to pi radians.
    Rad2Deg = 0,
    Deg2Rad = 1,
    // The inverse functions return radians. ACos and ASin take inputs from -1 to 1 and give NaN
    // outside that.
    ACos = 2,
    ASin = 3,
    ATan = 4,
    // Cos, Sin and Tan take radians; an angle in degrees has to pass through Deg2Rad first.
    Cos = 5,
    Sin = 6,
    Tan = 7
};
class Trig : public SingleValueMath
{
public:
    void Compute() override;
    TrigFunction function = TrigFunction::Sin;
    static void Describe(engine::Type<Trig>& type);
};

// A key of an animation curve: a value at a time, with the slopes on either side.
struct CurveKey
{
    // Keys are searched in list order, so their times must ascend.
    float time = 0;
    float value = 0;
    // Slope used in the segment that ends at this key; the first key's is not read.
    float inTangent = 0;
    // Slope used in the segment that starts at this key; the last key's is not read.
    float outTangent = 0;
    static void Describe(engine::Type<CurveKey>& type);
};
// Cubic Hermite between keys; before the first key and after the last the end values hold.
struct AnimationCurve
{
    // The default is the straight line from (0, 0) to (1, 1): both slopes are 1, so 0.25 gives
    // 0.25. An empty list evaluates to 0.
    std::vector<CurveKey> keys{{0, 0, 1, 1}, {1, 1, 1, 1}};
    float Evaluate(float time) const;
    static void Describe(engine::Type<AnimationCurve>& type);
};
class Curve : public SingleValueMath
{
public:
    void Compute() override;
    AnimationCurve curve;
    static void Describe(engine::Type<Curve>& type);
};

enum class ClampMode
{
    Clamp = 0,
    // Jumps back to the lower bound on reaching the upper one.
    Repeat = 1,
    // Runs back and forth between the bounds without a jump.
    PingPong = 2
};
class Clamp : public MathCommand
{
public:
    void Compute() override;
    ClampMode mode = ClampMode::Clamp;
    FloatData lower;
    FloatData upper;
    FloatData value;
    FloatData outValue;
    static void Describe(engine::Type<Clamp>& type);
};

enum class LerpMode
{
    Lerp = 0,
    // Goes past the ends: from 10 to 20, 1.5 gives 25, where Lerp stops at 20.
    LerpUnclamped = 1,
    LerpAngle = 2
};
class Lerp : public MathCommand
{
public:
    void Compute() override;
    LerpMode mode = LerpMode::Lerp;
    FloatData a{0.0f};
    FloatData b{1.0f};
    // A fraction, not a number out of 100: 0.25 is a quarter of the way from a to b.
    FloatData percentage;
    FloatData outValue;
    static void Describe(engine::Type<Lerp>& type);
};

class InvLerp : public MathCommand
{
public:
    void Compute() override;
    // When off, values beyond the ends give results outside 0..1: for 10..20, the value 25 gives
    // 1.5 instead of 1.
    bool clampResult = true;
    FloatData a;
    FloatData b;
    FloatData value;
    FloatData outValue;
    static void Describe(engine::Type<InvLerp>& type);
};

class Map : public MathCommand
{
public:
    void Compute() override;
    // With both default ranges at 0..1 the value passes through unchanged, apart from rounding.
    FloatData initialRangeLower{0.0f};
    FloatData initialRangeUpper{1.0f};
    FloatData value;
    FloatData newRangeLower{0.0f};
    FloatData newRangeUpper{1.0f};
    FloatData outValue;
    static void Describe(engine::Type<Map>& type);
};

enum class MinMaxFunction
{
    Min = 0,
    Max = 1
};
class MinMax : public MathCommand
{
public:
    void Compute() override;
    MinMaxFunction function = MinMaxFunction::Min;
    FloatData inLHSValue;
    FloatData inRHSValue;
    FloatData outValue;
    static void Describe(engine::Type<MinMax>& type);
};

class Pow : public MathCommand
{
public:
    void Compute() override;
    FloatData baseValue;
    FloatData exponentValue;
    FloatData outValue;
    static void Describe(engine::Type<Pow>& type);
};

enum class ToIntFunction
{
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
    RoundToInt = 0,
    FloorToInt = 1,
    CeilToInt = 2
};
// Out of range and not-a-number values are held within 32 bits (not a number gives 0).
class ToInt : public MathCommand
{
public:
    void Compute() override;
    ToIntFunction function = ToIntFunction::RoundToInt;
    FloatData inValue;
    // An integer output, unlike the float outputs of the other math commands.
    IntegerData outValue;
    static void Describe(engine::Type<ToInt>& type);
};

} // namespace verdel
