/*
 * Adds vector and transform kinds to the variables, along with the fields through which a command
 * takes either a literal or a variable. The variable kinds inherit storage, start value and global
 * twin from VariableBase and add just their text and reflection.
 */
#pragma once

#include "engine/base/object.h"
#include "engine/scene/transform.h"
#include "flowchart/runtime/data_fields.h"
#include "flowchart/runtime/variable.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>

namespace verdel
{

class Vector2Variable : public VariableBase<glm::vec2, Vector2Variable>
{
public:
    std::string ToText() const override;
    static void Describe(engine::Type<Vector2Variable>& type);
};

class Vector3Variable : public VariableBase<glm::vec3, Vector3Variable>
{
public:
    std::string ToText() const override;
    static void Describe(engine::Type<Vector3Variable>& type);
};

// Holds a transform; reads as none once its object is destroyed.
class TransformVariable : public VariableBase<engine::Handle<engine::Transform>, TransformVariable>
{
public:
    std::string ToText() const override;
    // Registers the inherited scope and key but not the held handle.
    static void Describe(engine::Type<TransformVariable>& type) { type.Base<Variable>(); }
};

struct Vector2Data : DataField<Vector2Variable, glm::vec2>
{
    static void Describe(engine::Type<Vector2Data>& type);
};

struct Vector3Data : DataField<Vector3Variable, glm::vec3>
{
    static void Describe(engine::Type<Vector3Data>& type);
};

// A command's transform: a literal (set from a scene object), or a transform variable.
struct TransformData
{
    // Not owned. When set, it takes precedence over transformVal for both reading and writing.
    TransformVariable* transformRef = nullptr;
    engine::Handle<engine::Transform> transformVal;

    engine::Transform* Value() const
    {
        // Gives null when the chosen handle refers to nothing; an empty variable does not fall
        // back to the literal.
        return transformRef ? transformRef->Value().Get() : transformVal.Get();
    }
    void SetValue(engine::Transform* transform)
    {
        // Writing through the variable lets a global one update its twin, and leaves the literal
        // untouched.
        if (transformRef)
            transformRef->SetValue(engine::Handle<engine::Transform>(transform));
        else
            transformVal = engine::Handle<engine::Transform>(transform);
    }
    static void Describe(engine::Type<TransformData>& type);
};

} // namespace verdel
