#pragma once

#include "engine/render/vertex.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <span>
#include <vector>

namespace engine
{

// Meshes for outlines and filled shapes, for the renderer to draw untextured. Anti-aliasing comes from a
// feather: a ramp to transparent `feather` units wide along the outside edges (0 turns it off).

struct PolylinePoint
{
    glm::vec2 position{0.0f};
    Colour colour = colours::White;
    float thickness = 1.0f;
};

enum class LineJoin
{
    Miter,
    Bevel,
    Round
};

struct PolylineStyle
{
    bool closed = false;
    LineJoin join = LineJoin::Miter;
    float feather = 1.0f;
    // A miter longer than this many half-thicknesses becomes a bevel.
    float miterLimit = 4.0f;
};

// A line through the points with butt ends; thickness and colour vary along it. Repeated points are skipped.
// Where a translucent line turns, its inner corner is covered twice.
Mesh BuildPolyline(std::span<const PolylinePoint> points, const PolylineStyle& style = {});

// Triangles (indices into `points`) that cover a simple polygon, concave ones included, by ear clipping.
// Fewer than three points, no area, or edges that cross answer no triangles.
std::vector<std::uint32_t> TriangulatePolygon(std::span<const glm::vec2> points);

// A filled simple polygon in one colour; one that cannot be triangulated logs a warning and is empty.
Mesh BuildPolygon(std::span<const glm::vec2> points, Colour colour, float feather = 1.0f);

} // namespace engine
