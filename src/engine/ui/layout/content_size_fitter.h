#pragma once

#include "engine/scene/component.h"
#include "engine/ui/layout/layout_source.h"

namespace engine
{

// Sizes its own rectangle to the minimum or preferred size that its object's layout sources report (a group
// around children, a label around its text).
class ContentSizeFitter : public Component, public LayoutController
{
public:
    enum class Fit
    {
        Unconstrained,
        MinSize,
        PreferredSize
    };

    Fit HorizontalFit() const { return fit_[0]; }
    Fit VerticalFit() const { return fit_[1]; }
    void SetHorizontalFit(Fit fit) { SetFit(0, fit); }
    void SetVerticalFit(Fit fit) { SetFit(1, fit); }

    void SetLayoutHorizontal() override { Apply(0); }
    void SetLayoutVertical() override { Apply(1); }
    bool ControlsSelf() const override { return true; }

    void OnEnable() override { MarkDirty(); }
    void OnDisable() override { MarkDirty(); }

private:
    void SetFit(int axis, Fit fit);
    void Apply(int axis);
    void MarkDirty();

    Fit fit_[2] = {Fit::Unconstrained, Fit::Unconstrained};
};

} // namespace engine
