/*
 * Lets an object state its own layout sizes by hand. The setters store a value and mark the layout
 * if it changed, and the getters hand it to LayoutUtility, which weighs it against the object's
 * other sources.
 */
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/layout/layout_source.h"

namespace engine
{

// Overrides the sizes that an object's other components give the layout (priority 1), or leaves the object
// out of its parent's layout altogether. A negative value has no say.
class LayoutElement : public Component, public LayoutSource
{
public:
    bool IgnoreLayout() const { return ignoreLayout_; }
    void SetIgnoreLayout(bool ignore);
    void SetMinWidth(float value) { Set(minWidth_, value); }
    void SetMinHeight(float value) { Set(minHeight_, value); }
    void SetPreferredWidth(float value) { Set(preferredWidth_, value); }
    void SetPreferredHeight(float value) { Set(preferredHeight_, value); }
    void SetFlexibleWidth(float value) { Set(flexibleWidth_, value); }
    void SetFlexibleHeight(float value) { Set(flexibleHeight_, value); }
    void SetLayoutPriority(int priority);

    // Returned as stored, negative values included; the reader of the sources skips those.
    float MinWidth() const override { return minWidth_; }
    float PreferredWidth() const override { return preferredWidth_; }
    float FlexibleWidth() const override { return flexibleWidth_; }
    float MinHeight() const override { return minHeight_; }
    float PreferredHeight() const override { return preferredHeight_; }
    float FlexibleHeight() const override { return flexibleHeight_; }
    int LayoutPriority() const override { return priority_; }

    // A disabled element is passed over when sizes are read, so switching it either way can change
    // the result.
    void OnEnable() override { MarkDirty(); }
    void OnDisable() override { MarkDirty(); }

private:
    void Set(float& field, float value);
    void MarkDirty();

    bool ignoreLayout_ = false;
    // All sizes start at -1, so a new element overrides nothing until a setter is called.
    float minWidth_ = -1, minHeight_ = -1;
    float preferredWidth_ = -1, preferredHeight_ = -1;
    float flexibleWidth_ = -1, flexibleHeight_ = -1;
    // Beats sources of lower priority; against an equal one the larger size wins.
    int priority_ = 1;
};

} // namespace engine
