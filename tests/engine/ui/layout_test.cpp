/*
 * Checks the layout groups, the content size fitter and the rebuilder by reading back where
 * children end up. A test builds a small tree under the fixture's canvas, sets the group's
 * options, and in most cases runs a frame so that pending layout is applied before it measures.
 * Placement turns a child's rectangle into top-down coordinates that compare directly with padding
 * and spacing, and Element makes children whose size wishes are known. Sizes are in canvas units,
 * not window pixels.
 */
#include "engine/ui/layout/content_size_fitter.h"
#include "engine/ui/layout/grid_layout_group.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/layout/layout_rebuilder.h"
#include "engine/ui/layout/linear_layout_group.h"
#include "ui_fixture.h"

namespace engine::testing_ui
{
namespace
{

class LayoutTest : public UiTest
{
protected:
    // Upper-left corner and size of a child in its parent's space, y counted down from the parent's top.
    static glm::vec4 Placement(RectTransform& child)
    {
        // LocalPosition is where the pivot sits and Rect().position leads from the pivot to the
        // lower-left corner, so their sum is that corner in the parent's space. The child must
        // have a parent, because ParentRect() is dereferenced.
        RectTransform& parent = *child.ParentRect();
        UiRect outer = parent.Rect();
        glm::vec2 lowerLeft = glm::vec2(child.LocalPosition()) + child.Rect().position;
        UiRect r = child.Rect();
        return {lowerLeft.x - outer.position.x, outer.Max().y - (lowerLeft.y + r.size.y), r.size.x, r.size.y};
    }
    // Width and height get the same wishes, so one helper serves rows and columns. A flexible
    // value of -1 leaves the child without a share of the spare space.
    RectTransform& Element(RectTransform& parent, const std::string& name, float minimum, float preferred,
                           float flexible)
    {
        RectTransform& rect = Make(name, &parent);
        auto& element = rect.Owner().AddComponent<LayoutElement>();
        element.SetMinWidth(minimum);
        element.SetMinHeight(minimum);
        element.SetPreferredWidth(preferred);
        element.SetPreferredHeight(preferred);
        element.SetFlexibleWidth(flexible);
        element.SetFlexibleHeight(flexible);
        return rect;
    }
};

TEST_F(LayoutTest, AColumnStacksWithPaddingSpacingAndFlexibleShares)
{
    RectTransform& column = Make("column", nullptr, {0.5f, 0.5f}, {0, 0}, {400, 1000});
    auto& group = column.Owner().AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom: children are 400 - 10 - 20 = 370 wide and the first
    // starts 30 down.
    group.SetPadding({10, 20, 30, 40});
    group.SetSpacing(24);
    group.SetChildForceExpand(true, false);
    RectTransform& a = Element(column, "a", 100, 200, -1);
    RectTransform& b = Element(column, "b", 100, 100, 1);
    RectTransform& c = Element(column, "c", 50, 100, 3);
    RunFrames(1);
    // Inner height 930; preferred 200 + 100 + 100 + 48 spacing leaves 482 for flexible shares 1 : 3.
    EXPECT_EQ(Placement(a), glm::vec4(10, 30, 370, 200));
    // b starts at 30 + 200 + 24 = 254 and adds one share, 482 / 4 = 120.5, to its preferred 100. c
    // adds three shares and ends at 960, which leaves the bottom padding of 40.
    EXPECT_EQ(Placement(b), glm::vec4(10, 254, 370, 100 + 120.5f));
    EXPECT_EQ(Placement(c), glm::vec4(10, 254 + 220.5f + 24, 370, 100 + 361.5f));
    EXPECT_EQ(group.PreferredHeight(), 30 + 40 + 400 + 48);
    EXPECT_EQ(group.MinHeight(), 30 + 40 + 250 + 48);
}

TEST_F(LayoutTest, ARowShrinksTowardsMinimumsAndAlignsWhatIsLeft)
{
    RectTransform& row = Make("row", nullptr, {0.5f, 0.5f}, {0, 0}, {300, 100});
    auto& group = row.Owner().AddComponent<HorizontalLayoutGroup>();
    // Without forced expansion these children stop at their preferred widths, so a wider row has
    // space left over for the alignment to place.
    group.SetChildForceExpand(false, false);
    group.SetChildControlSize(true, false);
    group.SetChildAlignment(Alignment::MiddleRight);
    RectTransform& a = Element(row, "a", 100, 300, -1);
    RectTransform& b = Element(row, "b", 100, 100, -1);
    RunFrames(1);
    // 300 is a third of the way from the minimums (200) to the preferred sizes (400).
    EXPECT_EQ(Placement(a).z, 100 + 200 / 2.0f);
    // The factor is (300 - 200) / (400 - 200) = 0.5, so a gets 100 + 0.5 * 200 = 200 units. b has
    // equal minimum and preferred widths, stays at 100 and starts where a ends.
    EXPECT_EQ(Placement(b).x, 200);
    EXPECT_EQ(Placement(b).w, 100); // height not controlled: the child's own
    EXPECT_EQ(Placement(b).y, 0);

    row.SetSizeDelta({600, 100});
    RunFrames(1);
    // Both preferred widths now fit, and the remaining 600 - 400 = 200 units go before a because
    // the row aligns right.
    EXPECT_EQ(Placement(a), glm::vec4(200, 0, 300, 100));
    EXPECT_EQ(Placement(b).x, 500);
}

TEST_F(LayoutTest, AGridFillsRowsFromItsCorner)
{
    RectTransform& grid = Make("grid", nullptr, {0.5f, 0.5f}, {0, 0}, {350, 1000});
    auto& group = grid.Owner().AddComponent<GridLayoutGroup>();
    group.SetCellSize({100, 50});
    group.SetSpacing({20, 10});
    group.SetPadding({5, 5, 5, 5});
    std::vector<RectTransform*> cells;
    cells.reserve(5);
    for (int i = 0; i < 5; ++i)
        cells.push_back(&Make("cell" + std::to_string(i), &grid));
    RunFrames(1);
    // (350 - 10 + 20) / 120 = 3 columns.
    EXPECT_EQ(Placement(*cells[0]), glm::vec4(5, 5, 100, 50));
    EXPECT_EQ(Placement(*cells[2]), glm::vec4(245, 5, 100, 50));
    // The fourth cell wraps to the second row, at 5 + 50 + 10 = 65. Cells take the group's 100 x
    // 50, not the 100 x 100 that Make gave them.
    EXPECT_EQ(Placement(*cells[3]), glm::vec4(5, 65, 100, 50));
    EXPECT_EQ(group.PreferredHeight(), 10 + 50 * 2 + 10);

    group.SetStartCorner(GridLayoutGroup::Corner::UpperRight);
    RunFrames(1);
    // Columns now count from the right: 350 - 5 - 100 = 245.
    EXPECT_EQ(Placement(*cells[0]).x, 245);
}

TEST_F(LayoutTest, AFitterWrapsItsContentAndOnlyDirtyLayoutsRebuild)
{
    RectTransform& list = Make("list", nullptr, {0.5f, 1}, {0, 0}, {500, 0});
    list.SetPivot({0.5f, 1});
    auto& group = list.Owner().AddComponent<VerticalLayoutGroup>();
    group.SetChildForceExpand(true, false);
    list.Owner().AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::Fit::PreferredSize);
    auto& label = Make("label", &list).Owner().AddComponent<FakeLabel>();
    label.SetText("one line");
    RunFrames(1);
    EXPECT_EQ(list.Rect().size.y, 20);

    // The count is compared as a difference, so rebuilds made before this point do not matter.
    // Idle frames must leave it unchanged.
    long rebuilds = LayoutRebuilder::RebuildCount();
    RunFrames(30);
    EXPECT_EQ(LayoutRebuilder::RebuildCount(), rebuilds);

    label.SetText("three\nshort\nlines");
    RunFrames(1);
    EXPECT_EQ(list.Rect().size.y, 60);
    EXPECT_EQ(LayoutRebuilder::RebuildCount(), rebuilds + 1);

    auto& hidden = Make("extra", &list, {0.5f, 0.5f}, {0, 0}, {10, 10});
    hidden.Owner().AddComponent<LayoutElement>().SetPreferredHeight(40);
    RunFrames(1);
    EXPECT_EQ(list.Rect().size.y, 100);
    // An inactive child drops out of the sum, so the height returns from 60 + 40 to 60.
    hidden.Owner().SetActive(false);
    RunFrames(1);
    EXPECT_EQ(list.Rect().size.y, 60);
}

TEST_F(LayoutTest, AnImmediateRebuildNeedsNoFrame)
{
    RectTransform& row = Make("row", nullptr, {0.5f, 0.5f}, {0, 0}, {300, 100});
    row.Owner().AddComponent<HorizontalLayoutGroup>();
    RectTransform& a = Make("a", &row);
    RectTransform& b = Make("b", &row);
    // No frame runs between building the row and measuring it, so the sizes can come from this
    // call alone.
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    EXPECT_EQ(Placement(a), glm::vec4(0, 0, 150, 100));
    EXPECT_EQ(Placement(b), glm::vec4(150, 0, 150, 100));
}

} // namespace
} // namespace engine::testing_ui
