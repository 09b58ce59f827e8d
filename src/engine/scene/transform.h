#pragma once

#include "engine/scene/component.h"

#include <glm/glm.hpp>

namespace engine
{

// Placement of an object relative to its parent: position, rotation (Euler angles in degrees; 2D content
// turns about z) and scale. The world matrix is cached and recomputed only after a change up the tree.
class Transform : public Component
{
public:
    Transform();

    const glm::vec3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& position);
    const glm::vec3& LocalEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(const glm::vec3& degrees);
    const glm::vec3& LocalScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& scale);

    glm::vec3 Position() const { return glm::vec3(WorldMatrix()[3]); }
    void SetPosition(const glm::vec3& world);
    glm::vec3 LossyScale() const;

    const glm::mat4& WorldMatrix() const;
    glm::mat4 LocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const
    {
        return glm::vec3(WorldMatrix() * glm::vec4(local, 1));
    }
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const
    {
        return glm::vec3(glm::inverse(WorldMatrix()) * glm::vec4(world, 1));
    }

    Transform* Parent() const;
    // Set by every change of placement here or above (and at creation); cleared only by whoever reads it.
    bool HasChanged() const { return hasChanged_; }
    void SetHasChanged(bool changed) { hasChanged_ = changed; }
    // Marks this transform and those below it as moved; subclasses call it when their own placement changes.
    void Invalidate();

    // Whether this is a UI rectangle (a RectTransform), told without a cast.
    bool IsRect() const { return isRect_; }

    // The UI keeps, on each transform, the bounds of what lies below it (see RectTransform::SubtreeBounds).
    // This drops them here and above, after a change of this transform's own extent or of anything below
    // it. Once dropped here they are dropped above too, so the walk stops at the first that already is.
    void BoundsChanged();
    // Called when the object has moved to another parent (or to a scene's roots).
    virtual void ParentChanged();

protected:
    explicit Transform(bool rect) : isRect_(rect) {}
    bool BoundsKnown() const { return boundsKnown_; }
    void SetBoundsKnown() { boundsKnown_ = true; }

private:
    glm::vec3 localPosition_{0};
    glm::vec3 localEuler_{0};
    glm::vec3 localScale_{1};
    mutable glm::mat4 world_{1};
    mutable bool worldDirty_ = true;
    bool hasChanged_ = true;
    bool isRect_ = false;
    bool boundsKnown_ = false;
};

} // namespace engine
