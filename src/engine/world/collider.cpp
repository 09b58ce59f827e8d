/*
 * Tests whether a world point falls inside a box or circle on an object. OverlapPoint brings the
 * point into the object's local space and leaves the shape test to Contains, so the shapes need no
 * handling of position, rotation or scale themselves.
 */
#include "engine/world/collider.h"

#include "engine/scene/game_object.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace engine
{

bool Collider::OverlapPoint(glm::vec2 world) const
{
    if (!IsActiveAndEnabled())
        return false;
    // The point takes the object's own z so that it lies in the object's plane.
    const glm::vec3 local =
        GetTransform().InverseTransformPoint(glm::vec3(world, GetTransform().Position().z));
    return Contains(glm::vec2(local));
}

void Collider::Describe(Type<Collider>& type)
{
    type.Base<Component>().NoFactory();
}

bool BoxCollider2D::Contains(glm::vec2 local) const
{
    // Measuring from the centre lets one comparison cover both sides: size.x 2 with offset.x 0.5
    // accepts local x from -0.5 to 1.5, edges included.
    const glm::vec2 away = glm::abs(local - offset);
    return away.x <= size.x / 2 && away.y <= size.y / 2;
}

void BoxCollider2D::Describe(Type<BoxCollider2D>& type)
{
    type.Base<Collider>().Member("size", &BoxCollider2D::size).Member("offset", &BoxCollider2D::offset);
}

bool CircleCollider2D::Contains(glm::vec2 local) const
{
    return glm::length(local - offset) <= radius;
}

void CircleCollider2D::Describe(Type<CircleCollider2D>& type)
{
    type.Base<Collider>()
        .Member("radius", &CircleCollider2D::radius)
        .Member("offset", &CircleCollider2D::offset);
}

bool BoxCollider::Contains(glm::vec2 local) const
{
    const glm::vec2 away = glm::abs(local - glm::vec2(centre));
    return away.x <= size.x / 2 && away.y <= size.y / 2;
}

void BoxCollider::Describe(Type<BoxCollider>& type)
{
    type.Base<Collider>().Member("size", &BoxCollider::size).Member("centre", &BoxCollider::centre);
}

} // namespace engine
