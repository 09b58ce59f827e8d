/*
 * Turns local position, angles and scale into a cached world matrix that is worked out only when
 * asked for. A setter requests a redraw, marks this transform and those below it dirty, and
 * forgets the bounds known along the parent's line. The next WorldMatrix call rebuilds the dirty
 * ancestors first.
 */
#include "engine/scene/transform.h"

#include "engine/base/redraw.h"
#include "engine/scene/game_object.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine
{

Transform::Transform() {}

void Transform::SetLocalPosition(const glm::vec3& position)
{
    // Writing the same value again costs neither a redraw nor a new matrix.
    if (position == localPosition_)
        return;
    localPosition_ = position;
    Invalidate();
    if (Transform* parent = Parent())
        parent->BoundsChanged();
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees)
{
    if (degrees == localEuler_)
        return;
    localEuler_ = degrees;
    Invalidate();
    if (Transform* parent = Parent())
        parent->BoundsChanged();
}

void Transform::SetLocalScale(const glm::vec3& scale)
{
    if (scale == localScale_)
        return;
    localScale_ = scale;
    Invalidate();
    if (Transform* parent = Parent())
        parent->BoundsChanged();
}

void Transform::SetPosition(const glm::vec3& world)
{
    Transform* parent = Parent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
}

glm::vec3 Transform::LossyScale() const
{
    // Column lengths carry no sign: a root scaled by -2 on an axis reports 2.
    const glm::mat4& m = WorldMatrix();
    return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

glm::mat4 Transform::LocalMatrix() const
{
    // Each step multiplies on the right, so a point is scaled first, then turned about x, y and z
    // in that order, and moved last.
    glm::mat4 m = glm::translate(glm::mat4(1), localPosition_);
    if (localEuler_.z != 0)
        m = glm::rotate(m, glm::radians(localEuler_.z), {0, 0, 1});
    if (localEuler_.y != 0)
        m = glm::rotate(m, glm::radians(localEuler_.y), {0, 1, 0});
    if (localEuler_.x != 0)
        m = glm::rotate(m, glm::radians(localEuler_.x), {1, 0, 0});
    return glm::scale(m, localScale_);
}

const glm::mat4& Transform::WorldMatrix() const
{
    if (worldDirty_)
    {
        Transform* parent = Parent();
        world_ = parent ? parent->WorldMatrix() * LocalMatrix() : LocalMatrix();
        worldDirty_ = false;
    }
    return world_;
}

Transform* Transform::Parent() const
{
    GameObject* parent = Owner().Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

void Transform::BoundsChanged()
{
    // Stops at the first transform with forgotten bounds, counting on those above it being
    // forgotten too.
    for (Transform* at = this; at && at->boundsKnown_; at = at->Parent())
        at->boundsKnown_ = false;
}

namespace
{
void ForgetBoundsBelow(GameObject& object)
{
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        ForgetBoundsBelow(object.Child(i));
    // Needed even after the children: a leaf has none, and a child whose bounds were already
    // forgotten stops before reaching this object.
    object.GetTransform().BoundsChanged();
}
} // namespace

void Transform::ParentChanged()
{
    // Stretched rectangles below may change size with their new parent: forget every bound of the subtree
    // (the old parent's merely err on the large side), then those of the new parent's line.
    ForgetBoundsBelow(Owner());
    if (Transform* parent = Parent())
        parent->BoundsChanged();
}

void Transform::Invalidate()
{
    Redraw::Request();
    // Set ahead of the early return, so a change is noted even if the matrix was not read since
    // the last one.
    hasChanged_ = true;
    if (worldDirty_)
        return; // those below are already marked: a transform is only clean when its parent is
    worldDirty_ = true;
    GameObject& owner = Owner();
    for (std::size_t i = 0; i < owner.ChildCount(); ++i)
        owner.Child(i).GetTransform().Invalidate();
}

} // namespace engine
