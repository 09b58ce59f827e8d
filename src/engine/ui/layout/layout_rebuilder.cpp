/*
 * Queues layout roots and rebuilds them one axis at a time. Marking climbs from a changed
 * rectangle through the layout groups around it and stores the topmost one; RebuildDirty empties
 * the queue and passes each root to the immediate rebuild. There Calculate gathers sizes from the
 * children up, then Control sets rectangles from the root down. The queue, the flag and the
 * counter are one static state without a lock, so the calls belong on one thread.
 */
#include "engine/ui/layout/layout_rebuilder.h"

#include "engine/scene/game_object.h"
#include "engine/ui/layout/layout_source.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <vector>

namespace engine
{
namespace
{
struct RebuildState
{
    std::vector<Handle<RectTransform>> dirty;
    bool rebuilding = false;
    long rebuilds = 0;
};

RebuildState& State()
{
    static RebuildState state;
    return state;
}

// The cast goes sideways from the component, since LayoutSource and LayoutController do not derive
// from Component.
template <class T>
std::vector<T*> Live(const GameObject& object)
{
    std::vector<T*> found;
    for (auto& component : object.Components())
        if (auto* match = dynamic_cast<T*>(component.get()); match && component->IsActiveAndEnabled())
            found.push_back(match);
    return found;
}

bool HasLayoutGroup(const GameObject& object)
{
    for (LayoutController* controller : Live<LayoutController>(object))
        if (!controller->ControlsSelf())
            return true;
    return false;
}

template <class F>
void ForChildRects(GameObject& object, F&& f)
{
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
    {
        GameObject& child = object.Child(i);
        if (!child.ActiveInHierarchy())
            continue;
        if (auto* rect = dynamic_cast<RectTransform*>(&child.GetTransform()))
            f(*rect);
    }
}

// Stops at an object with neither a source nor a group, so a layout nested below a plain object is
// not reached from here.
void Calculate(RectTransform& rect, int axis)
{
    GameObject& object = rect.Owner();
    auto sources = Live<LayoutSource>(object);
    if (sources.empty() && !HasLayoutGroup(object))
        return;
    ForChildRects(object, [axis](RectTransform& child) { Calculate(child, axis); });
    for (LayoutSource* source : sources)
        axis == 0 ? source->CalculateLayoutHorizontal() : source->CalculateLayoutVertical();
}

void Control(RectTransform& rect, int axis)
{
    GameObject& object = rect.Owner();
    auto controllers = Live<LayoutController>(object);
    if (controllers.empty())
        return;
    // Self controllers (a fitter) size the rectangle before a group places the children in it.
    for (int pass = 0; pass < 2; ++pass)
        for (LayoutController* controller : controllers)
            if (controller->ControlsSelf() == (pass == 0))
                axis == 0 ? controller->SetLayoutHorizontal() : controller->SetLayoutVertical();
    ForChildRects(object, [axis](RectTransform& child) { Control(child, axis); });
}
} // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect)
{
    auto& state = State();
    // Controllers resize rectangles during a rebuild, and those changes come back here through
    // RectTransform::Changed; such marks are dropped.
    if (state.rebuilding || rect.Owner().IsDestroyed())
        return;
    RectTransform* root = &rect;
    // A text in a row inside a column climbs to the column; the first parent without a group ends
    // the climb.
    while (RectTransform* parent = root->ParentRect())
    {
        if (!HasLayoutGroup(parent->Owner()))
            break;
        root = parent;
    }
    if (root == &rect && Live<LayoutController>(rect.Owner()).empty())
        return;
    for (auto& handle : state.dirty)
        if (handle.Get() == root)
            return;
    state.dirty.emplace_back(root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root)
{
    auto& state = State();
    // Put back at the end, so that a nested call does not clear the flag for the outer one.
    bool outer = state.rebuilding;
    state.rebuilding = true;
    // The x axis is calculated and set before y starts, so heights can depend on final widths.
    for (int axis = 0; axis < 2; ++axis)
    {
        Calculate(root, axis);
        Control(root, axis);
    }
    state.rebuilding = outer;
    ++state.rebuilds;
}

void LayoutRebuilder::RebuildDirty()
{
    auto& state = State();
    // A rebuild may mark others (a fitter that resizes a parent's child): go on until none is left.
    for (int round = 0; round < 8 && !state.dirty.empty(); ++round)
    {
        auto dirty = std::move(state.dirty);
        state.dirty.clear();
        std::erase_if(dirty, [](auto& h) { return !h || !h->Owner().ActiveInHierarchy(); });
        // Rebuilding one root may destroy a later one, so each handle is resolved again here.
        for (auto& handle : dirty)
            if (RectTransform* rect = handle.Get())
                ForceRebuildLayoutImmediate(*rect);
    }
}

std::size_t LayoutRebuilder::DirtyCount()
{
    return State().dirty.size();
}

long LayoutRebuilder::RebuildCount()
{
    return State().rebuilds;
}

} // namespace engine
