#pragma once

#include <algorithm>
#include <glm/vec2.hpp>

namespace engine
{

// A rectangle by its lower-left corner and its size. Inside the UI y grows upwards; the painter receives
// rectangles in window pixels with y growing downwards, `position` being then the top-left corner.
struct UiRect
{
    glm::vec2 position{0.0f};
    glm::vec2 size{0.0f};

    static UiRect FromMinMax(glm::vec2 min, glm::vec2 max) { return {min, max - min}; }

    glm::vec2 Min() const { return position; }
    glm::vec2 Max() const { return position + size; }
    glm::vec2 Centre() const { return position + size * 0.5f; }
    float Width() const { return size.x; }
    float Height() const { return size.y; }
    bool Contains(glm::vec2 point) const
    {
        return point.x >= position.x && point.y >= position.y && point.x <= position.x + size.x &&
               point.y <= position.y + size.y;
    }
    bool Overlaps(const UiRect& other) const
    {
        return other.Max().x > Min().x && other.Min().x < Max().x && other.Max().y > Min().y &&
               other.Min().y < Max().y;
    }
    UiRect Intersection(const UiRect& other) const
    {
        glm::vec2 low{std::max(Min().x, other.Min().x), std::max(Min().y, other.Min().y)};
        glm::vec2 high{std::min(Max().x, other.Max().x), std::min(Max().y, other.Max().y)};
        return FromMinMax(low, {std::max(low.x, high.x), std::max(low.y, high.y)});
    }
    friend bool operator==(const UiRect&, const UiRect&) = default;
};

} // namespace engine
