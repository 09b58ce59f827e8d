/*
 * Reports the space a grid of equal cells needs and then places the children in it. The passes
 * build on each other: the horizontal calculation collects the children, the horizontal placement
 * sets their widths, and the vertical steps read the grid's final width to find how many columns
 * fit. Positions on both axes are set in the last step, SetCells(1).
 */
#include "engine/ui/layout/grid_layout_group.h"

#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{
int CeilDivide(int a, int b)
{
    // Rounds up for a not negative and b at least 1: 7 children in rows of 3 need 3 rows, and 0
    // children need 0.
    return (a + b - 1) / b;
}
} // namespace

void GridLayoutGroup::CalculateLayoutHorizontal()
{
    // The base call refills Children(), which this and the later passes count.
    LayoutGroup::CalculateLayoutHorizontal();
    int n = static_cast<int>(Children().size());
    // A flexible grid can shrink to one column but prefers a nearly square shape: 10 children ask
    // for 4 columns, the root 3.16 rounded up.
    int minColumns = 1, preferredColumns = 1;
    if (constraint_ == Constraint::FixedColumnCount)
        minColumns = preferredColumns = count_;
    else if (constraint_ == Constraint::FixedRowCount)
        minColumns = preferredColumns = CeilDivide(n, count_);
    else
        preferredColumns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
    float padding = GetPadding().Horizontal();
    // Each column brings one spacing and the last has no gap after it, so one is taken off: 3
    // columns of 100 with spacing 10 and padding 20 need 20 + 330 - 10 = 340. The -1 gives
    // flexible size no say.
    SetTotals(padding + (cellSize_.x + spacing_.x) * static_cast<float>(minColumns) - spacing_.x,
              padding + (cellSize_.x + spacing_.x) * static_cast<float>(preferredColumns) - spacing_.x, -1,
              0);
}

void GridLayoutGroup::CalculateLayoutVertical()
{
    int n = static_cast<int>(Children().size());
    int rows = 1;
    if (constraint_ == Constraint::FixedColumnCount)
        rows = CeilDivide(n, count_);
    else if (constraint_ == Constraint::FixedRowCount)
        rows = count_;
    else
    {
        float width = Rect().Size().x;
        // Adding one spacing makes up for the missing gap after the last column: width 320 without
        // padding, cells of 100 and spacing 10 give 330 / 110 = 3. The 0.001 keeps a rounding
        // error from losing a column that just fits.
        int columns = std::max(
            1, static_cast<int>(std::floor((width - GetPadding().Horizontal() + spacing_.x + 0.001f) /
                                           (cellSize_.x + spacing_.x))));
        rows = CeilDivide(n, columns);
    }
    float space =
        GetPadding().Vertical() + (cellSize_.y + spacing_.y) * static_cast<float>(rows) - spacing_.y;
    SetTotals(space, space, -1, 1);
}

void GridLayoutGroup::SetCells(int axis)
{
    int n = static_cast<int>(Children().size());
    if (n == 0)
        return;
    // Only widths and anchors are set here, because the cell positions also depend on the height,
    // which is not settled until the vertical pass.
    if (axis == 0)
    {
        for (RectTransform* child : Children())
        {
            glm::vec2 size = child->SizeDelta();
            size.x = cellSize_.x;
            child->SetAnchors({0, 1}, {0, 1});
            child->SetSizeDelta(size);
        }
        return;
    }
    glm::vec2 size = Rect().Size();
    int columns = 1, rows = 1;
    auto fit = [&](int a)
    {
        float padding = a == 0 ? GetPadding().Horizontal() : GetPadding().Vertical();
        return std::max(1, static_cast<int>(std::floor((size[a] - padding + spacing_[a] + 0.001f) /
                                                       (cellSize_[a] + spacing_[a]))));
    };
    if (constraint_ == Constraint::FixedColumnCount)
    {
        columns = count_;
        rows = CeilDivide(n, columns);
    }
    else if (constraint_ == Constraint::FixedRowCount)
    {
        rows = count_;
        columns = CeilDivide(n, rows);
    }
    else
    {
        columns = fit(0);
        rows = fit(1);
    }
    // perMainAxis is the number of children before the grid wraps. The actual counts leave out
    // empty columns and rows, so that alignment moves the filled block: 3 children where 4 columns
    // fit are aligned as a block 3 wide.
    int perMainAxis, actualColumns, actualRows;
    if (axis_ == Axis::Horizontal)
    {
        perMainAxis = columns;
        actualColumns = std::clamp(columns, 1, n);
        actualRows = std::clamp(rows, 1, CeilDivide(n, perMainAxis));
    }
    else
    {
        perMainAxis = rows;
        actualRows = std::clamp(rows, 1, n);
        actualColumns = std::clamp(columns, 1, CeilDivide(n, perMainAxis));
    }
    const auto columnsShown = static_cast<float>(actualColumns), rowsShown = static_cast<float>(actualRows);
    glm::vec2 required{columnsShown * cellSize_.x + (columnsShown - 1) * spacing_.x,
                       rowsShown * cellSize_.y + (rowsShown - 1) * spacing_.y};
    glm::vec2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    // Relies on the order of Corner: the remainder tells left from right, the quotient upper from
    // lower. LowerLeft is 2, giving 0 and 1.
    int cornerX = static_cast<int>(corner_) % 2, cornerY = static_cast<int>(corner_) / 2;
    for (int i = 0; i < n; ++i)
    {
        // With 3 per row, child 5 lands in column 2 of row 1, both counted from 0.
        int x = axis_ == Axis::Horizontal ? i % perMainAxis : i / perMainAxis;
        int y = axis_ == Axis::Horizontal ? i / perMainAxis : i % perMainAxis;
        // Starting from the right mirrors the column: of 3 columns, 0 becomes 2. Rows are mirrored
        // likewise below.
        if (cornerX == 1)
            x = actualColumns - 1 - x;
        if (cornerY == 1)
            y = actualRows - 1 - y;
        SetChildAlongAxis(*Children()[i], 0, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(x),
                          cellSize_.x);
        SetChildAlongAxis(*Children()[i], 1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(y),
                          cellSize_.y);
    }
}

} // namespace engine
