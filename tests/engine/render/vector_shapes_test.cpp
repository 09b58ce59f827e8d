/*
 * Builds polygon and polyline meshes, draws them into a small offscreen target and probes single
 * pixels on both sides of the expected edges. The shapes use pixel units with y pointing down, so
 * a probe can be checked against the coordinates by hand; a pixel's centre lies half a unit in
 * from its corner. Input that cannot be filled is checked on the triangle list or the mesh,
 * without drawing.
 */
#include "engine/render/render_target.h"
#include "engine/render/vector_shapes.h"
#include "gl_test.h"
#include "support/log_watch.h"

namespace
{
using engine::Image;
using engine::Renderer;

class VectorShapesTest : public render_test::GlTest
{
protected:
    // Draws the mesh alone on a fresh 64x64 target, one unit to a pixel, and returns what was
    // drawn. The target is unset before the return because it dies with this function, and the
    // renderer was handed a bare pointer to it.
    Image Draw(const engine::Mesh& mesh)
    {
        auto target = engine::RenderTarget::Create({64, 64});
        renderer->SetTarget(target.get());
        renderer->Begin(Renderer::PixelProjection({64, 64}));
        renderer->DrawMesh(mesh);
        renderer->End();
        renderer->SetTarget(nullptr);
        return target->ReadPixels();
    }
};

// A "U" opening upwards: two arms joined at the bottom, the notch between them empty.
const std::vector<glm::vec2> UShape{{8, 8}, {24, 8}, {24, 40}, {40, 40}, {40, 8}, {56, 8}, {56, 56}, {8, 56}};

TEST_F(VectorShapesTest, ConcavePolygonCoversItsPixelsOnly)
{
    // Both windings must give the same picture, so callers need not order their points.
    for (bool reversed : {false, true})
    {
        auto points = UShape;
        if (reversed)
            std::reverse(points.begin(), points.end());
        auto triangles = engine::TriangulatePolygon(points);
        // A simple polygon of n points splits into n - 2 triangles: 8 points give 6 triangles, 18
        // entries.
        EXPECT_EQ(triangles.size(), (points.size() - 2) * 3);
        Image pixels = Draw(engine::BuildPolygon(points, {0, 1, 0, 1}, 0));
        // (23, 39) lies just inside the left arm, which ends at x = 24; (26, 38) in the next list
        // lies just across that edge, in the notch.
        for (glm::ivec2 inside : {glm::ivec2{10, 10}, {54, 10}, {30, 50}, {10, 54}, {23, 39}})
            EXPECT_EQ(pixels.At(inside.x, inside.y), (glm::u8vec4{0, 255, 0, 255}))
                << inside.x << "," << inside.y;
        for (glm::ivec2 outside : {glm::ivec2{32, 20}, {26, 38}, {38, 10}, {4, 30}, {60, 60}})
            EXPECT_EQ(pixels.At(outside.x, outside.y).a, 0) << outside.x << "," << outside.y;
    }
}

TEST_F(VectorShapesTest, PolygonsThatCannotBeFilled)
{
    struct Case
    {
        const char* name;
        std::vector<glm::vec2> points;
    };
    // The bow tie's edges cross at (5, 5), the line encloses no area, and two points make no
    // triangle.
    for (const Case& c : {Case{"bow tie", {{0, 0}, {10, 10}, {10, 0}, {0, 10}}},
                          Case{"line", {{0, 0}, {5, 5}, {10, 10}}}, Case{"two points", {{0, 0}, {1, 1}}}})
        EXPECT_TRUE(engine::TriangulatePolygon(c.points).empty()) << c.name;
    // Collinear points along an edge are no obstacle.
    EXPECT_FALSE(
        engine::TriangulatePolygon(std::vector<glm::vec2>{{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}})
            .empty());
}

TEST_F(VectorShapesTest, FeatherFadesTheOutsideEdge)
{
    std::vector<glm::vec2> square{{16, 16}, {48, 16}, {48, 48}, {16, 48}};
    Image pixels = Draw(engine::BuildPolygon(square, {1, 1, 1, 1}, 4));
    EXPECT_EQ(pixels.At(30, 30).a, 255);
    // The centre at x = 13.5 is 2.5 units outside the edge at 16, within the feather of 4, so it
    // is partly covered. Pixel 10 below lies past the feather's end at x = 12.
    int ramp = pixels.At(13, 30).a;
    EXPECT_GT(ramp, 0);
    EXPECT_LT(ramp, 255);
    EXPECT_GT(pixels.At(14, 14).a, 0) << "the corner wedge is filled";
    EXPECT_EQ(pixels.At(10, 30).a, 0);
}

TEST_F(VectorShapesTest, PolylineThicknessAndJoins)
{
    // An "L": right along y = 20, then down along x = 40, 8 units thick.
    std::vector<engine::PolylinePoint> points{
        {{8, 20}, {1, 0, 0, 1}, 8}, {{40, 20}, {1, 0, 0, 1}, 8}, {{40, 56}, {1, 0, 0, 1}, 8}};
    struct Case
    {
        engine::LineJoin join;
        bool outerCornerCovered;
    };
    for (Case c : {Case{engine::LineJoin::Miter, true}, Case{engine::LineJoin::Bevel, false},
                   Case{engine::LineJoin::Round, false}})
    {
        // Without a feather the probes are either full or empty. Half of 8 is 4, so the strokes
        // cover y from 16 to 24 and x from 36 to 44.
        Image pixels = Draw(engine::BuildPolyline(points, {.join = c.join, .feather = 0}));
        EXPECT_EQ(pixels.At(20, 17).a, 255);
        EXPECT_EQ(pixels.At(20, 22).a, 255);
        EXPECT_EQ(pixels.At(20, 25).a, 0) << "beyond half the thickness";
        EXPECT_EQ(pixels.At(20, 14).a, 0);
        EXPECT_EQ(pixels.At(42, 40).a, 255);
        EXPECT_EQ(pixels.At(5, 20).a, 0) << "butt end";
        // The centre (43.5, 16.5) is inside the miter's square corner, but beyond the bevel's cut
        // from (40, 16) to (44, 20) and about 4.9 from the joint, outside the round join's radius
        // of 4.
        EXPECT_EQ(pixels.At(43, 16).a == 255, c.outerCornerCovered) << static_cast<int>(c.join);
        EXPECT_EQ(pixels.At(41, 18).a, 255) << "the join fills the turn";
    }
    // Two equal points give no direction to draw along, so the mesh is empty.
    EXPECT_TRUE(engine::BuildPolyline(std::vector<engine::PolylinePoint>{{{1, 1}}, {{1, 1}}}).Empty());
}

} // namespace
