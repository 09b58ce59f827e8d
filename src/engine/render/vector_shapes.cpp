/*
 * Turns lines and polygons into triangle meshes whose edges can fade out through strips laid
 * outside the shape. A polyline gets a quad for each segment, then a join that fills the outer gap
 * at each bend; a polygon is cut into triangles by ear clipping, then gets its strips. Both write
 * through one small helper that appends to the mesh. Which side is outside follows from the sign
 * of a cross product, so the direction of turning matters throughout.
 */
#include "engine/render/vector_shapes.h"

#include "engine/base/log.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

namespace engine
{
namespace
{

// Positive when b turns counter-clockwise from a with y pointing up; on a y-down canvas the same
// turn looks clockwise. The comments here use the y-up sense.
float Cross(glm::vec2 a, glm::vec2 b)
{
    return a.x * b.y - a.y * b.x;
}

// The shoelace sum, positive for a counter-clockwise ring. The unit square (0,0), (1,0), (1,1),
// (0,1) adds 0 + 1 + 1 + 0, halved to 1.
float SignedArea(std::span<const glm::vec2> points)
{
    float area = 0;
    for (std::size_t i = 0; i < points.size(); ++i)
        area += Cross(points[i], points[(i + 1) % points.size()]);
    return area * 0.5f;
}

glm::vec2 LeftNormal(glm::vec2 direction)
{
    return {-direction.y, direction.x};
}

// Appends vertices and triangles; every shape vertex sits at the middle of the white texture.
class MeshWriter
{
public:
    // Keeps a reference, so the mesh must outlive the writer.
    explicit MeshWriter(Mesh& mesh) : mesh_(mesh) {}

    // The index counts from the start of the mesh, so it stays valid as more is appended.
    std::uint32_t Add(glm::vec2 position, Colour colour)
    {
        mesh_.vertices.push_back({position, {0.5f, 0.5f}, PackColour(colour)});
        return static_cast<std::uint32_t>(mesh_.vertices.size() - 1);
    }
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c)
    {
        mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    }
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d)
    {
        Triangle(a, b, c);
        Triangle(c, d, a);
    }
    // A ramp from the edge a→b (colours ca, cb) outward by `width` along `normal`, to transparent.
    void Feather(glm::vec2 a, glm::vec2 b, Colour ca, Colour cb, glm::vec2 normal, float width)
    {
        if (width <= 0)
            return;
        // The inner edge gets vertices of its own in the shape's colour, so the ramp meets the
        // shape without a step.
        Quad(Add(a, ca), Add(b, cb), Add(b + normal * width, Clear(cb)), Add(a + normal * width, Clear(ca)));
    }
    static Colour Clear(Colour colour) { return {colour.r, colour.g, colour.b, 0.0f}; }

private:
    Mesh& mesh_;
};

// Fills the wedge left open on the outer side of a bend; on the inner side the segments already
// overlap. Both directions must have length 1, and `point` is where they meet.
void AddJoin(MeshWriter& out, const PolylinePoint& point, glm::vec2 in, glm::vec2 outgoing,
             const PolylineStyle& style)
{
    float turn = Cross(in, outgoing);
    // Going straight on leaves no gap. A path that doubles back also has a turn near 0, but its
    // dot product is negative, so it goes on to get a join.
    if (std::abs(turn) < 1e-6f && glm::dot(in, outgoing) > 0)
        return;
    float half = point.thickness * 0.5f;
    // A left turn opens its gap on the right, hence the flipped normal.
    float side = turn > 0 ? -1.0f : 1.0f;
    glm::vec2 n0 = LeftNormal(in) * side;
    glm::vec2 n1 = LeftNormal(outgoing) * side;
    glm::vec2 centre = point.position;
    Colour colour = point.colour;
    glm::vec2 o0 = centre + n0 * half;
    glm::vec2 o1 = centre + n1 * half;

    if (style.join == LineJoin::Round)
    {
        float start = std::atan2(n0.y, n0.x);
        // Signed and at most half a turn, so the arc takes the short way from n0 to n1.
        float sweep = std::atan2(Cross(n0, n1), glm::dot(n0, n1));
        // Slices of at most 15 degrees: a bend of 40 degrees gives 40 / 15 = 2.67, rounded up to
        // 3. At least one slice keeps the division below valid.
        int steps =
            std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / (std::numbers::pi_v<float> / 12))));
        std::uint32_t middle = out.Add(centre, colour);
        for (int i = 0; i < steps; ++i)
        {
            float a = start + sweep * static_cast<float>(i) / static_cast<float>(steps);
            float b = start + sweep * static_cast<float>(i + 1) / static_cast<float>(steps);
            glm::vec2 da{std::cos(a), std::sin(a)};
            glm::vec2 db{std::cos(b), std::sin(b)};
            out.Triangle(middle, out.Add(centre + da * half, colour), out.Add(centre + db * half, colour));
            if (style.feather > 0)
                out.Quad(out.Add(centre + da * half, colour), out.Add(centre + db * half, colour),
                         out.Add(centre + db * (half + style.feather), MeshWriter::Clear(colour)),
                         out.Add(centre + da * (half + style.feather), MeshWriter::Clear(colour)));
        }
        return;
    }
    // When the path doubles back, n0 + n1 is almost zero and has no usable direction; the length
    // test below keeps this value from being used.
    glm::vec2 miter = glm::normalize(n0 + n1);
    // How far the tip lies from the centre, in half thicknesses. A right angle gives 1 / 0.707 =
    // 1.41, so a thickness of 10 puts it 7.07 away. Sharper bends reach further, until the limit
    // turns them into bevels.
    float miterScale = 1.0f / std::max(glm::dot(miter, n0), 1e-6f);
    if (style.join == LineJoin::Miter && miterScale <= style.miterLimit && glm::dot(n0 + n1, n0 + n1) > 1e-8f)
    {
        glm::vec2 tip = centre + miter * half * miterScale;
        out.Quad(out.Add(centre, colour), out.Add(o0, colour), out.Add(tip, colour), out.Add(o1, colour));
        out.Feather(o0, tip, colour, colour, n0, style.feather);
        out.Feather(tip, o1, colour, colour, n1, style.feather);
        return;
    }
    // Reached by bevels and by miters that are over their limit.
    out.Triangle(out.Add(centre, colour), out.Add(o0, colour), out.Add(o1, colour));
    glm::vec2 bevelNormal = glm::dot(n0 + n1, n0 + n1) > 1e-8f ? glm::normalize(n0 + n1) : n0;
    out.Feather(o0, o1, colour, colour, bevelNormal, style.feather);
}

bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c)
{
    // Counter-clockwise triangle; points on its edges count as inside, so an ear never touches another
    // vertex.
    return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

} // namespace

Mesh BuildPolyline(std::span<const PolylinePoint> points, const PolylineStyle& style)
{
    // Points that coincide with the last one kept are dropped, since a segment without length has
    // no direction to normalise. The first of them decides thickness and colour.
    std::vector<PolylinePoint> path;
    for (const PolylinePoint& point : points)
        if (path.empty() || glm::distance(path.back().position, point.position) > 1e-5f)
            path.push_back(point);
    // A closed path may repeat its first point at the end; the closing segment would then have no
    // length.
    if (style.closed && path.size() > 2 &&
        glm::distance(path.front().position, path.back().position) <= 1e-5f)
        path.pop_back();
    Mesh mesh;
    if (path.size() < 2)
        return mesh;
    MeshWriter out(mesh);
    // Closing takes at least three points; with two, the way back would cover the same segment
    // again.
    std::size_t segments = style.closed && path.size() > 2 ? path.size() : path.size() - 1;
    auto direction = [&](std::size_t i)
    { return glm::normalize(path[(i + 1) % path.size()].position - path[i].position); };

    for (std::size_t i = 0; i < segments; ++i)
    {
        const PolylinePoint& a = path[i];
        const PolylinePoint& b = path[(i + 1) % path.size()];
        glm::vec2 d = direction(i);
        glm::vec2 n = LeftNormal(d);
        float ha = a.thickness * 0.5f;
        float hb = b.thickness * 0.5f;
        // The corners are offset by each end's own half thickness, so the line tapers between
        // points of different thickness.
        out.Quad(out.Add(a.position + n * ha, a.colour), out.Add(b.position + n * hb, b.colour),
                 out.Add(b.position - n * hb, b.colour), out.Add(a.position - n * ha, a.colour));
        out.Feather(a.position + n * ha, b.position + n * hb, a.colour, b.colour, n, style.feather);
        // The points are swapped along with their colours, so that each colour stays with its end.
        out.Feather(b.position - n * hb, a.position - n * ha, b.colour, a.colour, -n, style.feather);
        // Open ends are cut square at the point, and only the fade reaches beyond them.
        if (!style.closed && i == 0)
            out.Feather(a.position - n * ha, a.position + n * ha, a.colour, a.colour, -d, style.feather);
        if (!style.closed && i + 1 == segments)
            out.Feather(b.position + n * hb, b.position - n * hb, b.colour, b.colour, d, style.feather);
    }
    // An open path of 4 points has joins at points 1 and 2; a closed one has them at all 4.
    std::size_t firstJoin = style.closed && path.size() > 2 ? 0 : 1;
    std::size_t lastJoin = style.closed && path.size() > 2 ? path.size() : path.size() - 1;
    for (std::size_t i = firstJoin; i < lastJoin; ++i)
    {
        std::size_t before = (i + path.size() - 1) % path.size();
        AddJoin(out, path[i], direction(before), direction(i), style);
    }
    return mesh;
}

// Ear clipping: cuts off a corner whose triangle holds no other vertex, until three are left. The
// answer indexes `points`, with counter-clockwise triangles whichever way the input runs, and is
// empty on failure. Each pass removes a vertex or gives up, so the loop ends.
std::vector<std::uint32_t> TriangulatePolygon(std::span<const glm::vec2> points)
{
    std::vector<std::uint32_t> triangles;
    // Fewer than three points count as no area.
    float area = points.size() >= 3 ? SignedArea(points) : 0.0f;
    if (std::abs(area) < 1e-6f)
        return triangles;
    // Work on a counter-clockwise ring of indices.
    std::vector<std::uint32_t> ring(points.size());
    for (std::size_t i = 0; i < ring.size(); ++i)
        ring[i] = static_cast<std::uint32_t>(i);
    if (area < 0)
        std::reverse(ring.begin(), ring.end());

    while (ring.size() > 3)
    {
        bool clipped = false;
        std::size_t count = ring.size();
        for (std::size_t i = 0; i < count && !clipped; ++i)
        {
            std::uint32_t prev = ring[(i + count - 1) % count];
            std::uint32_t cur = ring[i];
            std::uint32_t next = ring[(i + 1) % count];
            glm::vec2 a = points[prev], b = points[cur], c = points[next];
            // A flat or inward corner cannot be an ear.
            if (Cross(b - a, c - b) <= 0)
                continue;
            bool ear = true;
            for (std::uint32_t other : ring)
            {
                if (other == prev || other == cur || other == next)
                    continue;
                glm::vec2 p = points[other];
                // An outline may pass through one position twice. Since edges count as inside,
                // such a twin would otherwise block the ear it touches.
                if (p == a || p == b || p == c)
                    continue;
                if (InTriangle(p, a, b, c))
                {
                    ear = false;
                    break;
                }
            }
            if (!ear)
                continue;
            triangles.insert(triangles.end(), {prev, cur, next});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (clipped)
            continue;
        // No ear: drop a vertex that lies on the line of its neighbours, or give up on a polygon that crosses
        // itself.
        bool dropped = false;
        for (std::size_t i = 0; i < count && !dropped; ++i)
        {
            glm::vec2 a = points[ring[(i + count - 1) % count]], b = points[ring[i]],
                      c = points[ring[(i + 1) % count]];
            if (std::abs(Cross(b - a, c - b)) <= 1e-6f)
            {
                // Taking out a vertex on a straight line leaves the outline as it was, so no
                // triangle is written for it.
                ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
                dropped = true;
            }
        }
        // The triangles found so far are discarded too, so a polygon is never half filled.
        if (!dropped)
            return {};
    }
    // The last three may lie on a line, and then add nothing.
    if (Cross(points[ring[1]] - points[ring[0]], points[ring[2]] - points[ring[1]]) > 0)
        triangles.insert(triangles.end(), {ring[0], ring[1], ring[2]});
    return triangles;
}

Mesh BuildPolygon(std::span<const glm::vec2> points, Colour colour, float feather)
{
    Mesh mesh;
    auto triangles = TriangulatePolygon(points);
    if (triangles.empty())
    {
        Log::Warning("A polygon without area, or whose edges cross, is not filled");
        return mesh;
    }
    MeshWriter out(mesh);
    // Every point is added in order and before anything else, so that the triangulation's indices
    // are also the mesh's.
    for (glm::vec2 point : points)
        out.Add(point, colour);
    // This replaces the index list, so it has to come before the strips, which append to it.
    mesh.indices = std::move(triangles);
    if (feather <= 0)
        return mesh;
    // Outward is to the right of a counter-clockwise edge.
    float orientation = SignedArea(points) > 0 ? -1.0f : 1.0f;
    std::size_t count = points.size();
    // For a counter-clockwise square, the bottom edge from (0,0) to (1,0) has the left normal
    // (0,1), turned to (0,-1), away from the inside. A repeated point gives a zero normal, and its
    // strip collapses without dividing by zero.
    auto outward = [&](std::size_t i)
    {
        glm::vec2 edge = points[(i + 1) % count] - points[i];
        float length = glm::length(edge);
        return length > 0 ? LeftNormal(edge / length) * orientation : glm::vec2(0.0f);
    };
    for (std::size_t i = 0; i < count; ++i)
    {
        glm::vec2 a = points[i], b = points[(i + 1) % count];
        out.Feather(a, b, colour, colour, outward(i), feather);
        // At the square's corner (1,0) the normals go from (0,-1) to (1,0), a cross product of 1,
        // so a wedge is added. At an inward corner the sign is reversed, and the strips overlap
        // without leaving a gap.
        glm::vec2 before = outward((i + count - 1) % count);
        glm::vec2 after = outward(i);
        // Fill the wedge between two feathers at an outward corner.
        if (Cross(before, after) * -orientation > 0)
            out.Triangle(out.Add(a, colour), out.Add(a + before * feather, MeshWriter::Clear(colour)),
                         out.Add(a + after * feather, MeshWriter::Clear(colour)));
    }
    return mesh;
}

} // namespace engine
