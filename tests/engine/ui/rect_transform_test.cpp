/*
 * Checks how anchors, pivot, position and size delta combine into a rectangle, and how that
 * rectangle follows its parent. Local rectangles are measured from the pivot in canvas units,
 * while world corners are in window pixels, half as large. The canvas is 1080 x 1920 units, which
 * is the parent size behind most of the expected numbers. Layout needs no frame here: the results
 * are read straight after the setters.
 */
#include "ui_fixture.h"

namespace engine::testing_ui
{
namespace
{

using RectTransformTest = UiTest;

// One row of the table: the inputs for the setters, then the rectangle expected around the pivot
// and its lower-left corner in the window. In "off-centre pivot" the pivot lands at (540 + 100,
// 960) and the rectangle starts 0.25 * 200 = 50 left of it and 0.75 * 400 = 300 below, at (590,
// 660), or (295, 330) in pixels.
struct PlacementCase
{
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    UiRect local;
    glm::vec2 worldLowerLeft; // window pixels, y up (the canvas is scaled by 0.5)
};

TEST_F(RectTransformTest, AnchorsAndPivotPlaceTheRectangle)
{
    const PlacementCase cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 200},
         {{-50, -100}, {100, 200}},
         {245, 430}},
        {"lower left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {{0, 0}, {100, 50}}, {5, 10}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-40, -40},
         {{-520, -940}, {1040, 1880}},
         {10, 10}},
        {"upper right by its own corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {100, 100},
         {{-100, -100}, {100, 100}},
         {485, 905}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200}, {{-540, -200}, {1080, 200}}, {0, 860}},
        {"off-centre pivot",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.25f, 0.75f},
         {100, 0},
         {200, 400},
         {{-50, -300}, {200, 400}},
         {295, 330}},
    };
    for (const auto& c : cases)
    {
        // Names the failing row, as the expectations below are shared by all of them.
        SCOPED_TRACE(c.name);
        RectTransform& rect = Make(c.name);
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetAnchoredPosition(c.position);
        rect.SetSizeDelta(c.sizeDelta);
        EXPECT_EQ(rect.Rect(), c.local);
        // Corner 0 is the lower left, corner 1 gives the top edge and corner 2 the right edge.
        auto corners = rect.GetWorldCorners();
        EXPECT_NEAR(corners[0].x, c.worldLowerLeft.x, 1e-3);
        EXPECT_NEAR(corners[0].y, c.worldLowerLeft.y, 1e-3);
        EXPECT_NEAR(corners[2].x, c.worldLowerLeft.x + c.local.size.x * 0.5f, 1e-3);
        EXPECT_NEAR(corners[1].y, c.worldLowerLeft.y + c.local.size.y * 0.5f, 1e-3);
    }
}

TEST_F(RectTransformTest, OffsetsAndSizesKeepTheAnchors)
{
    RectTransform& rect = Make("panel");
    rect.SetAnchors({0, 0}, {1, 0.5f});
    rect.SetOffsetMin({20, 30});
    rect.SetOffsetMax({-20, -10});
    // The anchors span 1080 x 960 units, and the offsets take 20 + 20 from the width and 30 + 10
    // from the height.
    EXPECT_EQ(rect.Rect().size, glm::vec2(1040, 920));
    EXPECT_EQ(rect.OffsetMin(), glm::vec2(20, 30));
    EXPECT_EQ(rect.OffsetMax(), glm::vec2(-20, -10));

    // Axis 1 is the vertical one. The anchors stay put, so the size delta has to absorb the
    // difference, 300 - 960 = -660.
    rect.SetSizeWithCurrentAnchors(1, 300);
    EXPECT_EQ(rect.Rect().size.y, 300);
    EXPECT_EQ(rect.AnchorMax(), glm::vec2(1, 0.5f));

    rect.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 50, 120);
    auto corners = rect.GetWorldCorners();
    // The top edge lies 50 units below the canvas top at 1920, and the bottom edge 50 + 120 = 170
    // below it.
    EXPECT_NEAR(corners[1].y, (1920 - 50) * 0.5f, 1e-3);
    EXPECT_NEAR(corners[0].y, (1920 - 170) * 0.5f, 1e-3);
}

TEST_F(RectTransformTest, StretchedChildrenFollowTheirParentAndANewParent)
{
    RectTransform& parent = Make("parent", nullptr, {0, 0}, {0, 0}, {400, 400});
    parent.SetPivot({0, 0});
    RectTransform& child = Make("child", &parent);
    child.Stretch();
    child.SetOffsetMin({10, 10});
    RectTransform& pinned = Make("pinned", &child, {1, 1}, {0, 0}, {20, 20});

    parent.SetSizeDelta({600, 200});
    EXPECT_EQ(child.Rect().size, glm::vec2(590, 190));
    // The 20-unit square is centred on the child's upper-right corner, so it reaches 10 units past
    // it.
    EXPECT_NEAR(pinned.GetWorldCorners()[2].x, (600 + 10) * 0.5f, 1e-3);
    EXPECT_NEAR(pinned.GetWorldCorners()[2].y, (200 + 10) * 0.5f, 1e-3);

    RectTransform& other = Make("other", nullptr, {1, 1}, {0, 0}, {100, 100});
    other.SetPivot({1, 1});
    pinned.SetParent(&other.Owner());
    // The anchored position is kept relative to the new parent, so the square moves to the canvas
    // corner, at pixel (540, 960), and again reaches 5 pixels past it.
    EXPECT_NEAR(pinned.GetWorldCorners()[2].x, 540 + 5, 1e-3);
    EXPECT_NEAR(pinned.GetWorldCorners()[2].y, 960 + 5, 1e-3);
}

} // namespace
} // namespace engine::testing_ui
