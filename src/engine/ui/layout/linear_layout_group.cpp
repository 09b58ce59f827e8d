/*
 * Sums the sizes of children into the group's totals, then shares the group's real size among
 * them. Each axis is handled either along the group's direction, where sizes add up, or across it,
 * where the largest child counts. The calculate call for an axis must come before the set call,
 * which reads the totals it stored. ChildSizes serves both steps, so they see the children by the
 * same rules.
 */
#include "engine/ui/layout/linear_layout_group.h"

#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace engine
{

void LinearLayoutGroup::CalculateLayoutHorizontal()
{
    LayoutGroup::CalculateLayoutHorizontal();
    CalculateAlong(0);
}

// A child whose size is not controlled reports its current sizeDelta as both minimum and
// preferred, so it neither shrinks nor grows; expanding then widens only its slot.
void LinearLayoutGroup::ChildSizes(const RectTransform& child, int axis, float& min, float& preferred,
                                   float& flexible) const
{
    bool control = axis == 0 ? controlWidth_ : controlHeight_;
    bool expand = axis == 0 ? expandWidth_ : expandHeight_;
    if (control)
    {
        min = LayoutUtility::MinSize(child, axis);
        preferred = LayoutUtility::PreferredSize(child, axis);
        flexible = LayoutUtility::FlexibleSize(child, axis);
    }
    else
    {
        min = preferred = child.SizeDelta()[axis];
        flexible = 0;
    }
    if (expand)
        flexible = std::max(flexible, 1.0f);
}

void LinearLayoutGroup::CalculateAlong(int axis)
{
    float padding = axis == 0 ? GetPadding().Horizontal() : GetPadding().Vertical();
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
    // True when the axis is not the group's direction: x for a column, y for a row.
    bool across = vertical_ != (axis == 1);
    for (RectTransform* child : Children())
    {
        float min, preferred, flexible;
        ChildSizes(*child, axis, min, preferred, flexible);
        if (across)
        {
            totalMin = std::max(min + padding, totalMin);
            totalPreferred = std::max(preferred + padding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        }
        else
        {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    // The loop added a gap after every child, one too many. Padding 10, spacing 4 and children of
    // 20 and 30 give 68, less 4 is 64.
    if (!across && !Children().empty())
    {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    SetTotals(totalMin, std::max(totalMin, totalPreferred), totalFlexible, axis);
}

void LinearLayoutGroup::SetChildrenAlong(int axis)
{
    float size = Rect().Size()[axis];
    bool control = axis == 0 ? controlWidth_ : controlHeight_;
    float alignment = AlignmentOnAxis(axis);
    float padding = axis == 0 ? GetPadding().Horizontal() : GetPadding().Vertical();
    bool across = vertical_ != (axis == 1);
    if (across)
    {
        float inner = size - padding;
        for (RectTransform* child : Children())
        {
            float min, preferred, flexible;
            ChildSizes(*child, axis, min, preferred, flexible);
            float required = std::clamp(inner, min, flexible > 0 ? size : preferred);
            float start = StartOffset(axis, required);
            // An uncontrolled child keeps its size and is placed in its slot: with alignment 0.5,
            // a child of 60 in a slot of 100 starts 20 in.
            if (control)
                SetChildAlongAxis(*child, axis, start, required);
            else
                SetChildAlongAxis(*child, axis, start + (required - child->SizeDelta()[axis]) * alignment);
        }
        return;
    }
    float position = axis == 0 ? GetPadding().left : GetPadding().top;
    float flexibleMultiplier = 0;
    // Size 200 with preferred 140 leaves 60; flexible shares of 1 and 2 make the multiplier 20, so
    // the children gain 20 and 40. Without flexible shares the whole block is aligned instead.
    float surplus = size - TotalPreferred(axis);
    if (surplus > 0)
    {
        if (TotalFlexible(axis) == 0)
            position = StartOffset(axis, TotalPreferred(axis) - padding);
        else
            flexibleMultiplier = surplus / TotalFlexible(axis);
    }
    // Between the totals, all children grow from minimum to preferred by the same fraction: totals
    // of 100 and 200 in a size of 150 give 0.5. Below the minimum it stays 0 and the children
    // overflow. Equal totals would divide by zero, and then either end gives the same sizes.
    float lerp = 0;
    if (TotalMin(axis) != TotalPreferred(axis))
        lerp = std::clamp((size - TotalMin(axis)) / (TotalPreferred(axis) - TotalMin(axis)), 0.0f, 1.0f);
    for (RectTransform* child : Children())
    {
        float min, preferred, flexible;
        ChildSizes(*child, axis, min, preferred, flexible);
        float childSize = min + (preferred - min) * lerp + flexible * flexibleMultiplier;
        if (control)
            SetChildAlongAxis(*child, axis, position, childSize);
        else
            SetChildAlongAxis(*child, axis, position + (childSize - child->SizeDelta()[axis]) * alignment);
        position += childSize + spacing_;
    }
}

} // namespace engine
