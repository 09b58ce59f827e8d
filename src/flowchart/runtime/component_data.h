#pragma once

#include "engine/animation/animator.h"
#include "engine/base/object.h"
#include "engine/physics/rigidbody_2d.h"
#include "flowchart/runtime/variable.h"

#include <string>

namespace verdel
{

// A variable that holds a scene component; it reads as empty once the component is destroyed.
template <class C, class Self>
class ComponentVariable : public VariableBase<engine::Handle<C>, Self>
{
public:
    std::string ToText() const override
    {
        C* component = this->Value().Get();
        return component ? component->Owner().Name() : std::string("Null");
    }
};

class AnimatorVariable : public ComponentVariable<engine::Animator, AnimatorVariable>
{
public:
    static void Describe(engine::Type<AnimatorVariable>& type) { type.Base<Variable>(); }
};

class Rigidbody2DVariable : public ComponentVariable<engine::Rigidbody2D, Rigidbody2DVariable>
{
public:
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
