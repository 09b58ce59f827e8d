/*
 * Tweens a game object's position, rotation or scale as a flowchart step. The base OnEnter
 * releases the dialog background, resolves the target, optionally cancels its running tweens,
 * takes a started tween from the subclass's ExecuteTween, then sets easing and loops on it.
 * Control passes on at once, or from a routine that polls the tween frame by frame.
 * StopTweensTween replaces that sequence with a plain cancel.
 */
#include "flowchart/runtime/commands/tween_commands.h"

#include "engine/base/port.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "flowchart/ports/sprite_background_tween.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace verdel
{
namespace
{
// A number that EaseFromCode does not know falls back to Linear.
engine::Ease EaseOf(TweenEaseType type)
{
    return engine::EaseFromCode(static_cast<int>(type)).value_or(engine::Ease::Linear);
}

// Easings and loop types share one enum, so `loopType` can hold a number that is no loop type; the
// tween then plays Once.
engine::LoopType LoopOf(TweenEaseType type)
{
    return engine::LoopTypeFromCode(static_cast<int>(type)).value_or(engine::LoopType::Once);
}

// Continues once the tween has ended, whether it completed, was cancelled or lost its target.
engine::Routine ContinueAfter(engine::Handle<BaseTweenCommand> command, engine::Tween tween)
{
    while (tween.IsActive())
        co_await engine::NextFrame{};
    // The command can be destroyed while this routine is suspended, so it is reached through a
    // handle and skipped once that is empty.
    if (command)
        command->OnTweenComplete();
}

// The rotation that the ancestors add to a local one (2D content turns about z, so angles add).
glm::vec3 AncestorRotation(const engine::Transform& transform)
{
    // The sum starts at the parent and leaves out the transform's own angles: a parent at z 30
    // under a grandparent at z 20 gives z 50, and a root gives zero.
    glm::vec3 sum{0};
    for (const engine::Transform* at = transform.Parent(); at; at = at->Parent())
        sum += at->LocalEulerAngles();
    return sum;
}
} // namespace

void BaseTweenCommand::ReleaseBackground()
{
    if (auto* dialog = engine::Port<quillmere::SpriteBackgroundTween>::Get())
        dialog->SetTweenBackGround(true);
}

// The two choices are independent, so one tween can be both relative and From. Each ExecuteTween
// that makes a tween has to call this itself, as OnEnter does not.
void BaseTweenCommand::Shape(engine::Tween& tween) const
{
    if (_absAdd == AbsAdd::Additive)
        tween.SetRelative();
    if (_toFrom == ToFrom::From)
        tween.From();
}

void BaseTweenCommand::OnEnter()
{
    ReleaseBackground();
    engine::GameObject* target = _targetObject.Value();
    // ExecuteTween dereferences the target without a test and relies on this check. Continue still
    // has to run here, or the flowchart would stop at this command.
    if (!target)
    {
        Continue();
        return;
    }
    // This has to come before ExecuteTween, which returns a tween already running on the same
    // target; cancelling later would end the new one too.
    if (stopPreviousTweens)
        engine::Tweens::CancelAll(*target);
    std::optional<engine::Tween> tween = ExecuteTween();
    if (!tween)
    {
        Continue();
        return;
    }
    ourTween = *tween;
    ourTween.SetEase(EaseOf(easeType)).SetLoops(repeats, LoopOf(loopType));
    if (waitUntilFinished)
        StartRoutine(ContinueAfter(engine::Handle<BaseTweenCommand>(this), ourTween));
    else
        Continue();
}

// `_toTransform` wins over `_toPosition`. With isLocal the destination's local position is copied,
// which is relative to its own parent, so under different parents the two objects end at the same
// offset and not at the same place.
std::optional<engine::Tween> MoveTween::ExecuteTween()
{
    engine::Transform& transform = _targetObject.Value()->GetTransform();
    const engine::Transform* to = _toTransform.Value();
    const bool local = isLocal.Value();
    glm::vec3 position = _toPosition.Value();
    if (to)
        position = local ? to->LocalPosition() : to->Position();
    engine::Tween tween = local ? engine::Tweens::MoveLocal(transform, position, _duration.Value())
                                : engine::Tweens::Move(transform, position, _duration.Value());
    Shape(tween);
    return tween;
}

// Rotate is given angles relative to the parent, so an aim in world terms has the target's
// ancestor angles taken off: world z 90 under a parent at z 30 becomes 60. The look-at modes work
// in world space and ignore isLocal.
std::optional<engine::Tween> RotateTween::ExecuteTween()
{
    engine::Transform& transform = _targetObject.Value()->GetTransform();
    const engine::Transform* to = _toTransform.Value();
    glm::vec3 degrees{0};
    if (rotateMode == RotateMode::PureRotate)
    {
        degrees =
            to ? (isLocal.Value() ? to->LocalEulerAngles() : to->LocalEulerAngles() + AncestorRotation(*to))
               : _toRotation.Value();
        if (!isLocal.Value())
            degrees -= AncestorRotation(transform);
    }
    else
    {
        const glm::vec3 point = to ? to->Position() : _toRotation.Value();
        const glm::vec3 d = point - transform.Position();
        const float toDegrees = 180.f / glm::pi<float>();
        // Points the +x axis at the target point: an offset of (1, 1) gives 45 degrees and (0, 2)
        // gives 90.
        if (rotateMode == RotateMode::LookAt2D)
            degrees = {0, 0, std::atan2(d.y, d.x) * toDegrees};
        else
        {
            // Forward (+z) turned toward the point: pitch about x, then yaw about y.
            const float flat = std::sqrt(d.x * d.x + d.z * d.z);
            // An offset of (1, 0, 0) gives pitch 0 and yaw 90; (0, 1, 1) gives pitch -45 and yaw
            // 0, so a point above needs a negative pitch.
            degrees = {-std::atan2(d.y, flat) * toDegrees, std::atan2(d.x, d.z) * toDegrees, 0};
        }
        degrees -= AncestorRotation(transform);
    }
    engine::Tween tween = engine::Tweens::Rotate(transform, degrees, _duration.Value());
    Shape(tween);
    return tween;
}

std::optional<engine::Tween> ScaleTween::ExecuteTween()
{
    engine::Transform& transform = _targetObject.Value()->GetTransform();
    const engine::Transform* to = _toTransform.Value();
    engine::Tween tween =
        engine::Tweens::Scale(transform, to ? to->LocalScale() : _toScale.Value(), _duration.Value());
    Shape(tween);
    return tween;
}

// Overrides the whole base sequence, so the inherited duration, easing and wait settings play no
// part here.
void StopTweensTween::OnEnter()
{
    ReleaseBackground();
    if (engine::GameObject* target = _targetObject.Value())
        engine::Tweens::CancelAll(*target);
    Continue();
}

// ExecuteTween is pure virtual, so no instance of this base can be built; it is registered without
// a factory, just to pass its members on to the subclasses.
void BaseTweenCommand::Describe(engine::Type<BaseTweenCommand>& type)
{
    type.Base<Command>()
        .NoFactory()
        .Member("_targetObject", &BaseTweenCommand::_targetObject)
        .Member("_duration", &BaseTweenCommand::_duration)
        .Member("_toFrom", &BaseTweenCommand::_toFrom)
        .Member("_absAdd", &BaseTweenCommand::_absAdd)
        .Member("easeType", &BaseTweenCommand::easeType)
        .Member("loopType", &BaseTweenCommand::loopType)
        .Member("repeats", &BaseTweenCommand::repeats)
        .Member("stopPreviousTweens", &BaseTweenCommand::stopPreviousTweens)
        .Member("waitUntilFinished", &BaseTweenCommand::waitUntilFinished);
}
void MoveTween::Describe(engine::Type<MoveTween>& type)
{
    type.Base<BaseTweenCommand>()
        .Info("Tween", "Move")
        .Member("_toTransform", &MoveTween::_toTransform)
        .Member("_toPosition", &MoveTween::_toPosition)
        .Member("isLocal", &MoveTween::isLocal);
}
void RotateTween::Describe(engine::Type<RotateTween>& type)
{
    type.Base<BaseTweenCommand>()
        .Info("Tween", "Rotate")
        .Member("_toTransform", &RotateTween::_toTransform)
        .Member("_toRotation", &RotateTween::_toRotation)
        .Member("isLocal", &RotateTween::isLocal)
        .Member("rotateMode", &RotateTween::rotateMode);
}
void ScaleTween::Describe(engine::Type<ScaleTween>& type)
{
    type.Base<BaseTweenCommand>()
        .Info("Tween", "Scale")
        .Member("_toTransform", &ScaleTween::_toTransform)
        .Member("_toScale", &ScaleTween::_toScale);
}
void StopTweensTween::Describe(engine::Type<StopTweensTween>& type)
{
    type.Base<BaseTweenCommand>().Info("Tween", "StopTweens");
}

} // namespace verdel
