/*
 * Resizes its own rectangle from the sizes that LayoutUtility reads off the object's layout
 * sources. Axis 0 is the width and 1 the height, each with its own fit. A changed fit only marks
 * the layout; the size is set when the layout pass calls Apply.
 */
#include "engine/ui/layout/content_size_fitter.h"

#include "engine/ui/layout/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"

namespace engine
{

void ContentSizeFitter::SetFit(int axis, Fit fit)
{
    if (fit_[axis] == fit)
        return;
    fit_[axis] = fit;
    MarkDirty();
}

void ContentSizeFitter::Apply(int axis)
{
    auto* rect = dynamic_cast<RectTransform*>(&GetTransform());
    // An unconstrained axis keeps the size it has.
    if (!rect || fit_[axis] == Fit::Unconstrained)
        return;
    float size = fit_[axis] == Fit::MinSize ? LayoutUtility::MinSize(*rect, axis)
                                            : LayoutUtility::PreferredSize(*rect, axis);
    rect->SetSizeWithCurrentAnchors(axis, size);
}

void ContentSizeFitter::MarkDirty()
{
    if (auto* rect = dynamic_cast<RectTransform*>(&GetTransform()))
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

} // namespace engine
