#pragma once

#include "engine/ui/ui_rect.h"

namespace engine
{
class RectTransform;
}

namespace quillmere
{

// The world and screen rectangles of a UI rectangle, by their lower-left corner and size.
class RectTransformExtensions
{
public:
    // From the world corners: the lower-left one, and the spans to the upper-right (x) and upper-left (y).
    static engine::UiRect GetWorldRect(const engine::RectTransform& rect);
    // The size scaled by the transform's overall scale, centred on its world position.
    static engine::UiRect GetScreenRect(const engine::RectTransform& rect);
};

} // namespace quillmere
