#pragma once

#include "engine/tween/tween.h"
#include "flowchart/runtime/command.h"
#include "flowchart/runtime/data_fields.h"
#include "flowchart/runtime/game_object_data.h"
#include "flowchart/runtime/vector_data.h"

#include <cstdint>
#include <optional>

namespace verdel
{

// The stored numbering of a tween's easing and loop type (one list for both; a loop type is Once, Clamp or
// PingPong).
enum class TweenEaseType
{
    NotUsed = 0,
    Linear = 1,
    EaseOutQuad = 2,
    EaseInQuad = 3,
    EaseInOutQuad = 4,
    EaseInCubic = 5,
    EaseOutCubic = 6,
    EaseInOutCubic = 7,
    EaseInQuart = 8,
    EaseOutQuart = 9,
    EaseInOutQuart = 10,
    EaseInQuint = 11,
    EaseOutQuint = 12,
    EaseInOutQuint = 13,
    EaseInSine = 14,
    EaseOutSine = 15,
    EaseInOutSine = 16,
    EaseInExpo = 17,
    EaseOutExpo = 18,
    EaseInOutExpo = 19,
    EaseInCirc = 20,
    EaseOutCirc = 21,
    EaseInOutCirc = 22,
    EaseInBounce = 23,
    EaseOutBounce = 24,
    EaseInOutBounce = 25,
    EaseInBack = 26,
    EaseOutBack = 27,
    EaseInOutBack = 28,
    EaseInElastic = 29,
    EaseOutElastic = 30,
    EaseInOutElastic = 31,
    EaseSpring = 32,
    EaseShake = 33,
    Punch = 34,
    Once = 35,
    Clamp = 36,
    PingPong = 37,
    AnimationCurve = 38
};

enum class ToFrom
{
    To = 0,
    From = 1
};

enum class AbsAdd
{
    Absolute = 0,
    Additive = 1
};

// Lets the sprite dialog slide its background again, then tweens the target and continues when the tween
// ends (or at once).
class BaseTweenCommand : public Command
{
public:
    void OnEnter() override;
    virtual void OnTweenComplete() { Continue(); }
    // The subclass's tween of the target, already started; none when it has nothing to tween.
    virtual std::optional<engine::Tween> ExecuteTween() = 0;

    GameObjectData _targetObject;
    FloatData _duration{1};
    ToFrom _toFrom = ToFrom::To;
    AbsAdd _absAdd = AbsAdd::Absolute;
    TweenEaseType easeType = TweenEaseType::EaseInOutQuad;
    TweenEaseType loopType = TweenEaseType::Once;
    std::int32_t repeats = 0;
    bool stopPreviousTweens = false;
    bool waitUntilFinished = true;
    engine::Tween ourTween;

    static void Describe(engine::Type<BaseTweenCommand>& type);

protected:
    static void ReleaseBackground();
    // From or additive, as the command asks.
    void Shape(engine::Tween& tween) const;
};

class MoveTween : public BaseTweenCommand
{
public:
    std::optional<engine::Tween> ExecuteTween() override;
    TransformData _toTransform;
    Vector3Data _toPosition;
    BooleanData isLocal;
    static void Describe(engine::Type<MoveTween>& type);
};

enum class RotateMode
{
    PureRotate = 0,
    LookAt2D = 1,
    LookAt3D = 2
};

// Turns to the rotation (Euler degrees); the look-at modes turn to face `_toTransform`'s position, or the
// point `_toRotation`.
class RotateTween : public BaseTweenCommand
{
public:
    std::optional<engine::Tween> ExecuteTween() override;
    TransformData _toTransform;
    Vector3Data _toRotation;
    BooleanData isLocal;
    RotateMode rotateMode = RotateMode::PureRotate;
    static void Describe(engine::Type<RotateTween>& type);
};

class ScaleTween : public BaseTweenCommand
{
public:
    std::optional<engine::Tween> ExecuteTween() override;
    TransformData _toTransform;
    Vector3Data _toScale;
    static void Describe(engine::Type<ScaleTween>& type);
};

// Cancels every tween on the target and continues.
class StopTweensTween : public BaseTweenCommand
{
public:
    void OnEnter() override;
    std::optional<engine::Tween> ExecuteTween() override { return std::nullopt; }
    static void Describe(engine::Type<StopTweensTween>& type);
};

} // namespace verdel
