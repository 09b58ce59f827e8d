/*
 * Holds the settings of a cell grid and joins it to the layout passes. Setters go through the
 * base's Set, which marks the layout only on a real change; both placement passes share SetCells.
 */
#pragma once

#include "engine/ui/layout/layout_group.h"

namespace engine
{

// Children in cells of one size, filled row by row (or column by column) from a chosen corner.
class GridLayoutGroup : public LayoutGroup
{
public:
    // The order matters: the placement code derives the side from the numeric value.
    enum class Corner
    {
        UpperLeft,
        UpperRight,
        LowerLeft,
        LowerRight
    };
    // The direction in which cells fill before wrapping.
    enum class Axis
    {
        Horizontal,
        Vertical
    };
    enum class Constraint
    {
        Flexible,
        FixedColumnCount,
        FixedRowCount
    };

    void SetCellSize(glm::vec2 size) { Set(cellSize_, size); }
    void SetSpacing(glm::vec2 spacing) { Set(spacing_, spacing); }
    void SetStartCorner(Corner corner) { Set(corner_, corner); }
    void SetStartAxis(Axis axis) { Set(axis_, axis); }
    void SetConstraint(Constraint constraint, int count = 2)
    {
        Set(constraint_, constraint);
        // Cell counts are divided by this number, so it is kept at 1 or more.
        Set(count_, count < 1 ? 1 : count);
    }
    glm::vec2 CellSize() const { return cellSize_; }

    void CalculateLayoutHorizontal() override;
    void CalculateLayoutVertical() override;
    void SetLayoutHorizontal() override { SetCells(0); }
    void SetLayoutVertical() override { SetCells(1); }

private:
    void SetCells(int axis);

    glm::vec2 cellSize_{100.0f};
    glm::vec2 spacing_{0.0f};
    Corner corner_ = Corner::UpperLeft;
    Axis axis_ = Axis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    // Columns or rows, depending on constraint_; Flexible ignores it.
    int count_ = 2;
};

} // namespace engine
