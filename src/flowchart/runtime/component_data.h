#pragma once

#include "engine/animation/animator.h"
#include "engine/base/object.h"
#include "engine/physics/rigidbody_2d.h"
#include "flowchart/runtime/variable.h"

#include <string>

namespace verdel
{

// A component variable's text: its object's name, or "Null" once the component is destroyed.
template <class C>
std::string ComponentText(const engine::Handle<C>& handle)
{
    C* component = handle.Get();
    return component ? component->Owner().Name() : std::string("Null");
}

class AnimatorVariable : public VariableBase<engine::Handle<engine::Animator>, AnimatorVariable>
{
public:
    std::string ToText() const override { return ComponentText(Value()); }
    static void Describe(engine::Type<AnimatorVariable>& type) { type.Base<Variable>(); }
};

class Rigidbody2DVariable : public VariableBase<engine::Handle<engine::Rigidbody2D>, Rigidbody2DVariable>
{
public:
    std::string ToText() const override { return ComponentText(Value()); }
    static void Describe(engine::Type<Rigidbody2DVariable>& type) { type.Base<Variable>(); }
};

// A command's component: a literal, or a variable that reads and writes through. A destroyed component reads
// as null.
template <class C, class V>
struct ComponentData
{
    V* ref = nullptr;
    engine::Handle<C> val;

    C* Value() const { return ref ? ref->Value().Get() : val.Get(); }
    void SetValue(C* component)
    {
        if (ref)
            ref->SetValue(engine::Handle<C>(component));
        else
            val = engine::Handle<C>(component);
    }
};

struct AnimatorData : ComponentData<engine::Animator, AnimatorVariable>
{
    static void Describe(engine::Type<AnimatorData>& type) { type.Member("animatorRef", &AnimatorData::ref); }
};

struct Rigidbody2DData : ComponentData<engine::Rigidbody2D, Rigidbody2DVariable>
{
    static void Describe(engine::Type<Rigidbody2DData>& type)
    {
        type.Member("rigidbody2DRef", &Rigidbody2DData::ref);
    }
};

} // namespace verdel
