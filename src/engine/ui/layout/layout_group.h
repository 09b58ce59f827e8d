#pragma once

#include "engine/scene/component.h"
#include "engine/ui/alignment.h"
#include "engine/ui/layout/layout_source.h"

#include <glm/vec2.hpp>
#include <vector>

namespace engine
{

class RectTransform;

struct Padding
{
    float left = 0, right = 0, top = 0, bottom = 0;
    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
};

// Places the active children of its object (those not ignoring layout) and reports its own sizes to the
// layout above. Positions along y count from the top edge downwards, as one reads.
class LayoutGroup : public Component, public LayoutSource, public LayoutController
{
public:
    const Padding& GetPadding() const { return padding_; }
    void SetPadding(Padding padding);
    Alignment ChildAlignment() const { return alignment_; }
    void SetChildAlignment(Alignment alignment);

    float MinWidth() const override { return totalMin_[0]; }
    float PreferredWidth() const override { return totalPreferred_[0]; }
    float FlexibleWidth() const override { return totalFlexible_[0]; }
    float MinHeight() const override { return totalMin_[1]; }
    float PreferredHeight() const override { return totalPreferred_[1]; }
    float FlexibleHeight() const override { return totalFlexible_[1]; }

    void CalculateLayoutHorizontal() override;

    void OnEnable() override { MarkDirty(); }
    void OnDisable() override { MarkDirty(); }

protected:
    RectTransform& Rect() const;
    const std::vector<RectTransform*>& Children() const { return children_; }
    void SetTotals(float min, float preferred, float flexible, int axis);
    float TotalMin(int axis) const { return totalMin_[axis]; }
    float TotalPreferred(int axis) const { return totalPreferred_[axis]; }
    float TotalFlexible(int axis) const { return totalFlexible_[axis]; }
    float AlignmentOnAxis(int axis) const;
    // The offset from the start edge of content needing `required` units (padding excluded) along an axis.
    float StartOffset(int axis, float required) const;
    // Places a child `position` units from the parent's left (x) or top (y) edge, with a size when one is
    // given.
    static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size = -1);
    void MarkDirty();
    template <class T>
    void Set(T& field, const T& value)
    {
        if (field == value)
            return;
        field = value;
        MarkDirty();
    }

private:
    Padding padding_;
    Alignment alignment_ = Alignment::UpperLeft;
    std::vector<RectTransform*> children_;
    glm::vec2 totalMin_{0}, totalPreferred_{0}, totalFlexible_{0};
};

inline bool operator==(const Padding& a, const Padding& b)
{
    return a.left == b.left && a.right == b.right && a.top == b.top && a.bottom == b.bottom;
}

} // namespace engine
