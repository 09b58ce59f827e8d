/*
 * Runs one named state at a time: each update advances its clock, writes the resulting pose to the
 * object and then looks for a transition to take. The current state is kept by name and looked up
 * whenever it is needed, so with no match the update does nothing. Every change of state goes
 * through Play, which also poses the object at once. Parameters of all types are stored as floats,
 * written through Set with a type check and tested in Holds.
 */
#include "engine/animation/animator.h"

#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/scene/game_object.h"
#include "engine/world/sprite_renderer.h"

#include <algorithm>
#include <cmath>

namespace engine
{

float AnimatorState::Duration() const
{
    // Six frames at 12 a second last 0.5 seconds, whatever the length says; a rate of zero falls
    // back to the length.
    if (!frames.empty() && framesPerSecond > 0)
        return float(frames.size()) / framesPerSecond;
    return length;
}

void Animator::AddParameter(const std::string& name, AnimatorParameterType type)
{
    // Declaring a name again replaces its type and resets its value to 0.
    parameters[name] = Parameter{type, 0};
}

void Animator::AddState(AnimatorState state)
{
    states.push_back(std::move(state));
}

void Animator::AddTransition(AnimatorTransition transition)
{
    transitions.push_back(std::move(transition));
}

const AnimatorState* Animator::Find(const std::string& name) const
{
    // Of two states with one name, the first added is found. The pointer is good only until the
    // list of states changes.
    auto found = std::find_if(states.begin(), states.end(), [&](auto& s) { return s.name == name; });
    return found == states.end() ? nullptr : &*found;
}

bool Animator::Play(const std::string& state, int layer, float normalizedTime)
{
    const AnimatorState* target = Find(state);
    if (!target || (layer != -1 && layer != 0))
    {
        Log::Warning("[Animator] " + Owner().Name() + ": no state '" + state + "' on layer " +
                     std::to_string(layer));
        return false;
    }
    current_ = state;
    // Time outside 0 to 1 is clamped; 0.25 of a two-second state starts it at 0.5 seconds.
    elapsed_ = std::clamp(normalizedTime, 0.0f, 1.0f) * target->Duration();
    Apply();
    return true;
}

float Animator::NormalizedTime() const
{
    const AnimatorState* state = Find(current_);
    // A state without duration reports 0 rather than dividing by zero.
    if (!state || state->Duration() <= 0)
        return 0;
    return elapsed_ / state->Duration();
}

bool Animator::Set(const std::string& name, AnimatorParameterType type, float value)
{
    auto found = parameters.find(name);
    if (found == parameters.end() || found->second.type != type)
    {
        Log::Warning("[Animator] " + Owner().Name() + ": no parameter '" + name + "' of that type");
        return false;
    }
    found->second.value = value;
    return true;
}

bool Animator::SetBool(const std::string& name, bool value)
{
    return Set(name, AnimatorParameterType::Bool, value ? 1.0f : 0.0f);
}
bool Animator::SetFloat(const std::string& name, float value)
{
    return Set(name, AnimatorParameterType::Float, value);
}
bool Animator::SetInteger(const std::string& name, int value)
{
    return Set(name, AnimatorParameterType::Integer, float(value));
}
bool Animator::SetTrigger(const std::string& name)
{
    return Set(name, AnimatorParameterType::Trigger, 1);
}
bool Animator::ResetTrigger(const std::string& name)
{
    return Set(name, AnimatorParameterType::Trigger, 0);
}

bool Animator::GetBool(const std::string& name) const
{
    auto found = parameters.find(name);
    // The getters check no type and give no warning: an undeclared name reads as false or 0.
    return found != parameters.end() && found->second.value != 0;
}
float Animator::GetFloat(const std::string& name) const
{
    auto found = parameters.find(name);
    return found == parameters.end() ? 0.0f : found->second.value;
}
int Animator::GetInteger(const std::string& name) const
{
    return int(GetFloat(name));
}

void Animator::Start()
{
    // A state already entered through Play before the first run is kept.
    if (current_.empty() && !states.empty())
        Play(states.front().name);
}

bool Animator::Holds(const AnimatorTransition& transition, const AnimatorState& state) const
{
    // A state never transitions to itself; otherwise a transition from any state would restart its
    // target on each update while its conditions held.
    if (transition.to == state.name || (!transition.from.empty() && transition.from != state.name))
        return false;
    // Update caps a state that does not loop at exactly its duration, so this test passes once the
    // end is reached.
    if (transition.atEnd && elapsed_ < state.Duration())
        return false;
    for (const AnimatorCondition& condition : transition.conditions)
    {
        auto found = parameters.find(condition.parameter);
        // An undeclared parameter fails every mode, IfNot included. TakeTransitions relies on this
        // when it uses its lookup unchecked.
        if (found == parameters.end())
            return false;
        const float value = found->second.value;
        bool holds = false;
        switch (condition.mode)
        {
        case ConditionMode::If:
            holds = value != 0;
            break;
        case ConditionMode::IfNot:
            holds = value == 0;
            break;
        case ConditionMode::Greater:
            holds = value > condition.threshold;
            break;
        case ConditionMode::Less:
            holds = value < condition.threshold;
            break;
        case ConditionMode::Equals:
            holds = value == condition.threshold;
            break;
        case ConditionMode::NotEqual:
            holds = value != condition.threshold;
            break;
        }
        if (!holds)
            return false;
    }
    return true;
}

void Animator::TakeTransitions()
{
    const AnimatorState* state = Find(current_);
    if (!state)
        return;
    // List order is the priority: the first transition that holds is taken, and at most one per
    // update.
    for (const AnimatorTransition& transition : transitions)
    {
        if (!Holds(transition, *state))
            continue;
        for (const AnimatorCondition& condition : transition.conditions)
            if (auto found = parameters.find(condition.parameter);
                found->second.type == AnimatorParameterType::Trigger)
                found->second.value = 0;
        Play(transition.to);
        return;
    }
}

void Animator::Update()
{
    const AnimatorState* state = Find(current_);
    if (!state)
        return;
    const float duration = state->Duration();
    elapsed_ += Time::DeltaTime();
    // The overshoot carries into the next round: 0.53 seconds into a 0.5 second loop becomes 0.03,
    // and a long frame may skip whole rounds.
    if (state->loop && duration > 0 && elapsed_ >= duration)
        elapsed_ = std::fmod(elapsed_, duration);
    else if (!state->loop)
        elapsed_ = std::min(elapsed_, duration);
    // The old state is posed before it can be left, so properties the next state does not drive
    // keep its latest values.
    Apply();
    TakeTransitions();
}

void Animator::Apply()
{
    const AnimatorState* state = Find(current_);
    if (!state)
        return;
    const float duration = state->Duration();
    // A state without duration is shown at its end, with each track at its `to` value.
    const float t = duration > 0 ? std::clamp(elapsed_ / duration, 0.0f, 1.0f) : 1.0f;
    auto* renderer = GetComponent<SpriteRenderer>();
    if (renderer && !state->frames.empty())
    {
        // With four frames, t = 0.5 picks index 2; t = 1 would give 4 and is held to the last
        // index, 3.
        const auto frame = std::min(state->frames.size() - 1, std::size_t(t * float(state->frames.size())));
        if (renderer->GetSprite() != state->frames[frame])
            renderer->SetSprite(state->frames[frame]);
    }
    Transform& transform = GetTransform();
    for (const AnimatorTrack& track : state->tracks)
    {
        const float value = track.from + (track.to - track.from) * t;
        // Read afresh for each track, so an X track and a Y track in one state do not undo each
        // other.
        glm::vec3 position = transform.LocalPosition();
        switch (track.property)
        {
        case AnimatedProperty::LocalPositionX:
            transform.SetLocalPosition({value, position.y, position.z});
            break;
        case AnimatedProperty::LocalPositionY:
            transform.SetLocalPosition({position.x, value, position.z});
            break;
        case AnimatedProperty::LocalScale:
            transform.SetLocalScale({value, value, transform.LocalScale().z});
            break;
        case AnimatedProperty::RotationZ:
        {
            glm::vec3 euler = transform.LocalEulerAngles();
            transform.SetLocalEulerAngles({euler.x, euler.y, value});
            break;
        }
        case AnimatedProperty::SpriteAlpha:
            if (renderer)
            {
                Colour colour = renderer->GetColour();
                colour.a = value;
                renderer->SetColour(colour);
            }
            break;
        }
    }
}

void Animator::Describe(Type<Animator>& type)
{
    type.Base<Component>()
        .Member("states", &Animator::states)
        .Member("transitions", &Animator::transitions)
        .Member("parameters", &Animator::parameters);
}

} // namespace engine
