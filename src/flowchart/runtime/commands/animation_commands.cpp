/*
 * Runs the story commands that drive an animator. PlayAnimState starts a state directly, while the
 * parameter commands share one OnEnter that resolves the animator and the parameter name and
 * passes them to the subclass's Apply. These commands finish within OnEnter: they hand control
 * back at once and do not wait for an animation. Before that, OnEnable moves values held in the
 * OLD fields into the current ones.
 */
#include "flowchart/runtime/commands/animation_commands.h"

namespace verdel
{

void PlayAnimState::OnEnter()
{
    // With no animator the command plays nothing but still continues, so the story does not stall
    // here.
    if (engine::Animator* target = animator.Value())
        target->Play(stateName.Value(), layer.Value(), time.Value());
    Continue();
}

// Moves the OLD values over the current ones, then empties the OLD fields so that a later enable
// cannot overwrite a value set since.
void AnimatorParameterCommand::OnEnable()
{
    if (animatorOLD)
    {
        _animator.SetValue(animatorOLD);
        animatorOLD = nullptr;
    }
    if (!parameterNameOLD.empty())
    {
        _parameterName.val = parameterNameOLD;
        parameterNameOLD.clear();
    }
}

void AnimatorParameterCommand::OnEnter()
{
    // Apply takes a reference, so the null check has to come first; subclasses can rely on a live
    // animator.
    if (engine::Animator* target = _animator.Value())
        Apply(*target, _parameterName.Value());
    Continue();
}

void SetAnimBool::Apply(engine::Animator& animator, const std::string& parameter)
{
    animator.SetBool(parameter, value.Value());
}
void SetAnimFloat::Apply(engine::Animator& animator, const std::string& parameter)
{
    animator.SetFloat(parameter, value.Value());
}
void SetAnimInteger::Apply(engine::Animator& animator, const std::string& parameter)
{
    animator.SetInteger(parameter, value.Value());
}
// A trigger has no value to pass, so the name alone is enough.
void SetAnimTrigger::Apply(engine::Animator& animator, const std::string& parameter)
{
    animator.SetTrigger(parameter);
}
void ResetAnimTrigger::Apply(engine::Animator& animator, const std::string& parameter)
{
    animator.ResetTrigger(parameter);
}

void PlayAnimState::Describe(engine::Type<PlayAnimState>& type)
{
    type.Base<Command>()
        .Info("Animation", "Play Anim State")
        .Member("animator", &PlayAnimState::animator)
        .Member("stateName", &PlayAnimState::stateName)
        .Member("layer", &PlayAnimState::layer)
        .Member("time", &PlayAnimState::time);
}
void AnimatorParameterCommand::Describe(engine::Type<AnimatorParameterCommand>& type)
{
    // The OLD names stay registered so that values stored under them can still reach OnEnable.
    // There is no Info here because the class is abstract; the concrete commands add their own.
    type.Base<Command>()
        .Member("_animator", &AnimatorParameterCommand::_animator)
        .Member("_parameterName", &AnimatorParameterCommand::_parameterName)
        .Member("animatorOLD", &AnimatorParameterCommand::animatorOLD)
        .Member("parameterNameOLD", &AnimatorParameterCommand::parameterNameOLD);
}
void SetAnimBool::Describe(engine::Type<SetAnimBool>& type)
{
    type.Base<AnimatorParameterCommand>()
        .Info("Animation", "Set Anim Bool")
        .Member("value", &SetAnimBool::value);
}
void SetAnimFloat::Describe(engine::Type<SetAnimFloat>& type)
{
    type.Base<AnimatorParameterCommand>()
        .Info("Animation", "Set Anim Float")
        .Member("value", &SetAnimFloat::value);
}
void SetAnimInteger::Describe(engine::Type<SetAnimInteger>& type)
{
    type.Base<AnimatorParameterCommand>()
        .Info("Animation", "Set Anim Integer")
        .Member("value", &SetAnimInteger::value);
}
void SetAnimTrigger::Describe(engine::Type<SetAnimTrigger>& type)
{
    type.Base<AnimatorParameterCommand>().Info("Animation", "Set Anim Trigger");
}
void ResetAnimTrigger::Describe(engine::Type<ResetAnimTrigger>& type)
{
    type.Base<AnimatorParameterCommand>().Info("Animation", "Reset Anim Trigger");
}

} // namespace verdel
