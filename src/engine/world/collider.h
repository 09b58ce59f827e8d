#pragma once

#include "engine/reflect/type.h"
#include "engine/scene/component.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine
{

// A shape on its object that pointers and bodies meet. Switching the component off switches the shape off.
class Collider : public Component
{
public:
    // Whether the world point falls inside the shape, as seen along z; false while switched off.
    bool OverlapPoint(glm::vec2 world) const;
    virtual bool IsTwoDimensional() const = 0;
    static void Describe(Type<Collider>& type);

protected:
    virtual bool Contains(glm::vec2 local) const = 0;
};

// A rectangle of `size` centred at `offset` in the object's local space.
class BoxCollider2D : public Collider
{
public:
    glm::vec2 size{1, 1};
    glm::vec2 offset{0, 0};
    bool IsTwoDimensional() const override { return true; }
    static void Describe(Type<BoxCollider2D>& type);

protected:
    bool Contains(glm::vec2 local) const override;
};

class CircleCollider2D : public Collider
{
public:
    float radius = 0.5f;
    glm::vec2 offset{0, 0};
    bool IsTwoDimensional() const override { return true; }
    static void Describe(Type<CircleCollider2D>& type);

protected:
    bool Contains(glm::vec2 local) const override;
};

// A box of `size` centred at `centre`; the world is seen down z, so points meet its front face.
class BoxCollider : public Collider
{
public:
    glm::vec3 size{1, 1, 1};
    glm::vec3 centre{0, 0, 0};
    bool IsTwoDimensional() const override { return false; }
    static void Describe(Type<BoxCollider>& type);

protected:
    bool Contains(glm::vec2 local) const override;
};

} // namespace engine
