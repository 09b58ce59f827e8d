#pragma once

namespace engine
{

class RectTransform;

// What a component tells the layout of its object's size. A negative value has no say; among the components
// of an object the highest priority with a say wins, and the largest value within a priority. The calculate
// calls come first, children before parents, so that a group can sum its children.
class LayoutSource
{
public:
    virtual ~LayoutSource() = default;
    virtual void CalculateLayoutHorizontal() {}
    virtual void CalculateLayoutVertical() {}
    virtual float MinWidth() const { return -1; }
    virtual float PreferredWidth() const { return -1; }
    virtual float FlexibleWidth() const { return -1; }
    virtual float MinHeight() const { return -1; }
    virtual float PreferredHeight() const { return -1; }
    virtual float FlexibleHeight() const { return -1; }
    virtual int LayoutPriority() const { return 0; }
};

// A component that sets rectangles: its own (a self controller, run first) or its children's. Horizontal
// comes before vertical, parents before children.
class LayoutController
{
public:
    virtual ~LayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    virtual bool ControlsSelf() const { return false; }
};

// Reads the layout sizes of a rectangle's object along an axis (0 = x, 1 = y).
class LayoutUtility
{
public:
    static float MinSize(const RectTransform& rect, int axis);
    // Never below the minimum.
    static float PreferredSize(const RectTransform& rect, int axis);
    static float FlexibleSize(const RectTransform& rect, int axis);
    // Whether a layout element on the object asks to be left out of its parent's layout.
    static bool IgnoresLayout(const RectTransform& rect);
};

} // namespace engine
