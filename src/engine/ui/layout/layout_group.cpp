/*
 * Gives layout groups their shared work: collecting the children, storing the totals and placing a
 * child along one axis. CalculateLayoutHorizontal must run before a derived group uses Children(),
 * as it alone fills the list. Axis 0 is x and 1 is y throughout.
 */
#include "engine/ui/layout/layout_group.h"

#include "engine/scene/game_object.h"
#include "engine/ui/layout/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"

namespace engine
{

RectTransform& LayoutGroup::Rect() const
{
    return static_cast<RectTransform&>(GetTransform());
}

void LayoutGroup::SetPadding(Padding padding)
{
    Set(padding_, padding);
}
void LayoutGroup::SetChildAlignment(Alignment alignment)
{
    Set(alignment_, alignment);
}

void LayoutGroup::MarkDirty()
{
    if (auto* rect = dynamic_cast<RectTransform*>(&GetTransform()))
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void LayoutGroup::CalculateLayoutHorizontal()
{
    // The list is rebuilt in child order on each pass, so inactive or ignored children drop out.
    children_.clear();
    GameObject& owner = Owner();
    for (std::size_t i = 0; i < owner.ChildCount(); ++i)
    {
        GameObject& child = owner.Child(i);
        auto* rect = dynamic_cast<RectTransform*>(&child.GetTransform());
        if (rect && child.ActiveInHierarchy() && !LayoutUtility::IgnoresLayout(*rect))
            children_.push_back(rect);
    }
}

void LayoutGroup::SetTotals(float min, float preferred, float flexible, int axis)
{
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

float LayoutGroup::AlignmentOnAxis(int axis) const
{
    int index = static_cast<int>(alignment_);
    // The alignments form a 3 by 3 table read row by row, giving 0, 0.5 or 1 on each axis: index 5
    // yields 1 along x and 0.5 along y.
    return static_cast<float>(axis == 0 ? index % 3 : index / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float required) const
{
    float withPadding = required + (axis == 0 ? padding_.Horizontal() : padding_.Vertical());
    // Width 300, content 200 and padding 10 on both sides leave 80; centred, the content starts at
    // 10 + 40 = 50. A negative surplus moves the start back, so centred content overflows on both
    // sides.
    float surplus = Rect().Size()[axis] - withPadding;
    return (axis == 0 ? padding_.left : padding_.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size)
{
    // Children of a group hang from the parent's upper-left corner.
    glm::vec2 min = child.AnchorMin(), max = child.AnchorMax();
    // With both anchors at one point, the size delta is the child's size on this axis.
    min[axis] = max[axis] = axis == 0 ? 0.0f : 1.0f;
    child.SetAnchors(min, max);
    glm::vec2 sizeDelta = child.SizeDelta();
    // A negative size leaves the child's own size, which still counts in the position below.
    if (size >= 0)
    {
        sizeDelta[axis] = size;
        child.SetSizeDelta(sizeDelta);
    }
    float extent = sizeDelta[axis];
    glm::vec2 anchored = child.AnchoredPosition();
    // Anchored positions refer to the pivot, and y points up while `position` counts down from the
    // top: position 20, height 40 and pivot 0.5 give -20 - 20 = -40.
    anchored[axis] =
        axis == 0 ? position + extent * child.Pivot().x : -position - extent * (1.0f - child.Pivot().y);
    child.SetAnchoredPosition(anchored);
}

} // namespace engine
