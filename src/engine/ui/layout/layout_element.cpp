/*
 * Stores size overrides for one object and works out which of its layout sources decides each
 * size. The LayoutUtility functions all go through Property, which compares the active sources by
 * priority. Changes to an element only mark the layout, and the values are read when sizes are
 * next asked for.
 */
#include "engine/ui/layout/layout_element.h"

#include "engine/scene/game_object.h"
#include "engine/ui/layout/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace engine
{

void LayoutElement::Set(float& field, float value)
{
    if (field == value)
        return;
    field = value;
    MarkDirty();
}

void LayoutElement::SetIgnoreLayout(bool ignore)
{
    if (ignoreLayout_ == ignore)
        return;
    ignoreLayout_ = ignore;
    MarkDirty();
}

void LayoutElement::SetLayoutPriority(int priority)
{
    if (priority_ == priority)
        return;
    priority_ = priority;
    MarkDirty();
}

void LayoutElement::MarkDirty()
{
    // These sizes matter to the layout that places this object, so the parent is marked; an object
    // without a parent rectangle marks itself.
    if (auto* rect = dynamic_cast<RectTransform*>(&GetTransform()))
        LayoutRebuilder::MarkLayoutForRebuild(rect->ParentRect() ? *rect->ParentRect() : *rect);
}

namespace
{
float Property(const RectTransform& rect, float (LayoutSource::*read)() const, float fallback)
{
    float value = fallback;
    // Starts far below ordinary priorities, so the first source with a say replaces the fallback.
    int priority = -1 << 30;
    for (auto& component : rect.Owner().Components())
    {
        auto* source = dynamic_cast<LayoutSource*>(component.get());
        if (!source || !component->IsActiveAndEnabled())
            continue;
        float candidate = (source->*read)();
        int p = source->LayoutPriority();
        // A negative size is skipped before its priority counts, so a high-priority source without
        // an opinion does not hide a lower one.
        if (candidate < 0 || p < priority)
            continue;
        // A higher priority wins even with a smaller size; equal priorities take the larger. Sizes
        // 80 at priority 0 and 50 at 1 give 50, but both at 1 give 80.
        if (p > priority)
        {
            value = candidate;
            priority = p;
        }
        else
            value = std::max(value, candidate);
    }
    return value;
}
} // namespace

float LayoutUtility::MinSize(const RectTransform& rect, int axis)
{
    return Property(rect, axis == 0 ? &LayoutSource::MinWidth : &LayoutSource::MinHeight, 0);
}

float LayoutUtility::PreferredSize(const RectTransform& rect, int axis)
{
    // The preferred size never falls below the minimum: minimum 50 and preferred 30 give 50.
    return std::max(
        MinSize(rect, axis),
        Property(rect, axis == 0 ? &LayoutSource::PreferredWidth : &LayoutSource::PreferredHeight, 0));
}

float LayoutUtility::FlexibleSize(const RectTransform& rect, int axis)
{
    return Property(rect, axis == 0 ? &LayoutSource::FlexibleWidth : &LayoutSource::FlexibleHeight, 0);
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect)
{
    // One active element that opts out is enough, whatever its priority.
    for (auto* element : rect.Owner().GetComponents<LayoutElement>())
        if (element->IsActiveAndEnabled() && element->IgnoreLayout())
            return true;
    return false;
}

} // namespace engine
