#pragma once

#include "engine/reflect/type.h"
#include "engine/scene/component.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine
{

struct Sprite;

enum class AnimatorParameterType
{
    Float,
    Integer,
    Bool,
    Trigger
};

// What a value track of a state drives.
enum class AnimatedProperty
{
    LocalPositionX,
    LocalPositionY,
    LocalScale, // uniform, in x and y
    RotationZ,  // degrees
    SpriteAlpha // of the sprite renderer on the object
};

// A property moved from `from` to `to` over one play of the state.
struct AnimatorTrack
{
    AnimatedProperty property = AnimatedProperty::LocalPositionX;
    float from = 0;
    float to = 0;
};

// A state shows its frames in turn on the object's sprite renderer and drives its tracks. It lasts
// `length` seconds, or as long as its frames take when it has frames; a looping state starts again.
struct AnimatorState
{
    std::string name;
    std::vector<std::shared_ptr<const Sprite>> frames;
    float framesPerSecond = 12;
    float length = 1;
    bool loop = true;
    std::vector<AnimatorTrack> tracks;

    float Duration() const;
};

enum class ConditionMode
{
    If,    // a bool or trigger is set
    IfNot, // a bool is clear
    Greater,
    Less,
    Equals, // integers
    NotEqual
};

struct AnimatorCondition
{
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

// Leaves `from` (empty: any state other than `to`) for `to` when every condition holds, and, with
// `atEnd`, once the state has played through. The triggers it tests are used up.
struct AnimatorTransition
{
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool atEnd = false;
};

// A small state machine on one layer (layer 0). The first state added is the default, entered when the
// animator first runs. Parameters are declared with their type; setting an undeclared one, or one of another
// type, is refused with a warning.
class Animator : public Component
{
public:
    void AddParameter(const std::string& name, AnimatorParameterType type);
    void AddState(AnimatorState state);
    void AddTransition(AnimatorTransition transition);

    // Enters the state at the normalized time (0 the start, 1 the end); false, with a warning, for an
    // unknown state or a layer other than 0 or -1 (any).
    bool Play(const std::string& state, int layer = -1, float normalizedTime = 0);
    const std::string& CurrentState() const { return current_; }
    float NormalizedTime() const;

    bool SetBool(const std::string& name, bool value);
    bool SetFloat(const std::string& name, float value);
    bool SetInteger(const std::string& name, int value);
    bool SetTrigger(const std::string& name);
    bool ResetTrigger(const std::string& name);
    bool GetBool(const std::string& name) const;
    float GetFloat(const std::string& name) const;
    int GetInteger(const std::string& name) const;

    void Start() override;
    void Update() override;
    static void Describe(Type<Animator>& type);

    struct Parameter
    {
        AnimatorParameterType type = AnimatorParameterType::Float;
        float value = 0; // bools and triggers as 0 or 1, integers exactly
    };
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::map<std::string, Parameter> parameters;

private:
    bool Set(const std::string& name, AnimatorParameterType type, float value);
    const AnimatorState* Find(const std::string& name) const;
    bool Holds(const AnimatorTransition& transition, const AnimatorState& state) const;
    void TakeTransitions();
    void Apply();

    std::string current_;
    float elapsed_ = 0;
};

} // namespace engine
