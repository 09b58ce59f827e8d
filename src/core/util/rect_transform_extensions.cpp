/*
 * Reduces a UI transform to a plain rectangle, either from its world corners or from its scaled
 * size.
 */
#include "core/util/rect_transform_extensions.h"

#include "engine/ui/rect_transform.h"

namespace quillmere
{

engine::UiRect RectTransformExtensions::GetWorldRect(const engine::RectTransform& rect)
{
    const auto corners = rect.GetWorldCorners();
    const glm::vec2 lowerLeft(corners[0]);
    return {lowerLeft, {corners[2].x - lowerLeft.x, corners[1].y - lowerLeft.y}};
}

engine::UiRect RectTransformExtensions::GetScreenRect(const engine::RectTransform& rect)
{
    // A scaled size of (40, 20) at position (100, 50) gives a lower-left corner of (80, 40).
    const glm::vec2 size = rect.Size() * glm::vec2(rect.LossyScale());
    return {glm::vec2(rect.Position()) - size * 0.5f, size};
}

} // namespace quillmere
