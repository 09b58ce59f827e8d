/*
 * Converts float colours to the 8-bit form that vertices carry, and joins meshes by shifting
 * indices.
 */
#include "engine/render/vertex.h"

#include <algorithm>
#include <cmath>

namespace engine
{

glm::u8vec4 PackColour(Colour colour)
{
    auto channel = [](float value)
    { return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); };
    return {channel(colour.r), channel(colour.g), channel(colour.b), channel(colour.a)};
}

void Mesh::Append(const Mesh& other)
{
    // Read before the insert: with 4 vertices already here, the other mesh's index 2 becomes 6.
    auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    indices.reserve(indices.size() + other.indices.size());
    for (auto index : other.indices)
        indices.push_back(base + index);
}

} // namespace engine
