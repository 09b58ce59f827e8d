/*
 * Declares the commands that play an animator state or change one animator parameter. The
 * parameter commands derive from a common base that holds the animator and the parameter name, and
 * they add a typed value where one is needed. Control enters through the base's OnEnter, which
 * calls the subclass's Apply and then continues the block.
 */
#pragma once

#include "flowchart/runtime/command.h"
#include "flowchart/runtime/component_data.h"
#include "flowchart/runtime/data_fields.h"

namespace verdel
{

class PlayAnimState : public Command
{
public:
    // The literal layer starts at -1, so a command that never sets it passes -1 to the animator's
    // Play.
    PlayAnimState() { layer.val = -1; }
    void OnEnter() override;
    AnimatorData animator;
    StringData stateName;
    IntegerData layer;
    FloatData time;
    static void Describe(engine::Type<PlayAnimState>& type);
};

// The commands that set one parameter of an animator.
class AnimatorParameterCommand : public Command
{
public:
    void OnEnable() override;
    void OnEnter() override;
    AnimatorData _animator;
    StringData _parameterName;
    // Earlier places for the two fields above; a non-empty one replaces its counterpart in
    // OnEnable and is then cleared.
    engine::Animator* animatorOLD = nullptr;
    std::string parameterNameOLD;
    static void Describe(engine::Type<AnimatorParameterCommand>& type);

protected:
    // Makes the one change to the animator. It must not call Continue, since OnEnter does so right
    // after it returns.
    virtual void Apply(engine::Animator& animator, const std::string& parameter) = 0;
};

class SetAnimBool : public AnimatorParameterCommand
{
public:
    BooleanData value;
    static void Describe(engine::Type<SetAnimBool>& type);

protected:
    void Apply(engine::Animator& animator, const std::string& parameter) override;
};

class SetAnimFloat : public AnimatorParameterCommand
{
public:
    FloatData value;
    static void Describe(engine::Type<SetAnimFloat>& type);

protected:
    void Apply(engine::Animator& animator, const std::string& parameter) override;
};

class SetAnimInteger : public AnimatorParameterCommand
{
public:
    IntegerData value;
    static void Describe(engine::Type<SetAnimInteger>& type);

protected:
    void Apply(engine::Animator& animator, const std::string& parameter) override;
};

class SetAnimTrigger : public AnimatorParameterCommand
{
public:
    static void Describe(engine::Type<SetAnimTrigger>& type);

protected:
    void Apply(engine::Animator& animator, const std::string& parameter) override;
};

class ResetAnimTrigger : public AnimatorParameterCommand
{
public:
    static void Describe(engine::Type<ResetAnimTrigger>& type);

protected:
    void Apply(engine::Animator& animator, const std::string& parameter) override;
};

} // namespace verdel
