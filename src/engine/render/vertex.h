#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace engine
{

// Straight (not premultiplied) RGBA, each channel 0 to 1. The renderer premultiplies it on the GPU.
using Colour = glm::vec4;

namespace colours
{
inline constexpr Colour White{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Colour Black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Colour Transparent{0.0f, 0.0f, 0.0f, 0.0f};
} // namespace colours

// What the renderer draws: a position in the space of the current view-projection, a texture coordinate (0, 0
// is the texture's first pixel row, its top) and a straight colour in 8 bits a channel.
struct Vertex
{
    glm::vec2 position{0.0f};
    glm::vec2 uv{0.0f};
    glm::u8vec4 colour{255, 255, 255, 255};
};

glm::u8vec4 PackColour(Colour colour);

// Triangles over shared vertices; indices count in threes.
struct Mesh
{
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    bool Empty() const { return indices.empty(); }
    void Append(const Mesh& other);
    void Clear()
    {
        vertices.clear();
        indices.clear();
    }
};

} // namespace engine
