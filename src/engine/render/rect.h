#pragma once

#include <glm/vec2.hpp>

namespace engine
{

// An axis-aligned rectangle by its two corners. In pixel and canvas spaces y grows downwards, so `min` is the
// top-left corner.
struct Rect
{
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    static Rect FromSize(glm::vec2 origin, glm::vec2 size) { return {origin, origin + size}; }

    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    glm::vec2 Size() const { return max - min; }
    glm::vec2 Centre() const { return (min + max) * 0.5f; }
    bool Empty() const { return max.x <= min.x || max.y <= min.y; }
    bool Contains(glm::vec2 point) const
    {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace engine
