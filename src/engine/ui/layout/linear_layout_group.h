#pragma once

#include "engine/ui/layout/layout_group.h"

namespace engine
{

// Children in a row or a column, `spacing` apart. With control of a child's size the group sets it from the
// child's layout sizes (min, then towards preferred, then flexible share of what is left); force-expand
// gives every child a flexible share of at least 1.
class LinearLayoutGroup : public LayoutGroup
{
public:
    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing) { Set(spacing_, spacing); }
    void SetChildControlSize(bool width, bool height)
    {
        Set(controlWidth_, width);
        Set(controlHeight_, height);
    }
    void SetChildForceExpand(bool width, bool height)
    {
        Set(expandWidth_, width);
        Set(expandHeight_, height);
    }

    void CalculateLayoutHorizontal() override;
    void CalculateLayoutVertical() override { CalculateAlong(1); }
    void SetLayoutHorizontal() override { SetChildrenAlong(0); }
    void SetLayoutVertical() override { SetChildrenAlong(1); }

protected:
    explicit LinearLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    void CalculateAlong(int axis);
    void SetChildrenAlong(int axis);
    void ChildSizes(const RectTransform& child, int axis, float& min, float& preferred,
                    float& flexible) const;

    bool vertical_;
    float spacing_ = 0;
    bool controlWidth_ = true, controlHeight_ = true;
    bool expandWidth_ = true, expandHeight_ = true;
};

class HorizontalLayoutGroup : public LinearLayoutGroup
{
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup
{
public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

} // namespace engine
