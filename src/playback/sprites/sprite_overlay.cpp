/*
 * Shared helpers, without state of their own, for putting pictures over the story: a canvas root,
 * child rectangles, the conversion from story coordinates to anchored positions, and a ring around
 * a picture. The conversion reads the rectangle's current size and pivot, so a picture needs its
 * sprite and native size before its position is calculated. The canvas root comes back inactive,
 * and the caller switches it on when its components are ready.
 */
#include "playback/sprites/sprite_overlay.h"

#include "core/util/canvas_group_extensions.h"
#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "text/widgets/theme.h"

#include <limits>

namespace quillmere
{

engine::GameObject& SpriteOverlay::MakeCanvas(const std::string& name)
{
    auto& root = engine::GameObject::CreateWith<engine::RectTransform>(name);
    root.SetActive(false);
    root.AddComponent<engine::Canvas>().SetSortOrder(40);
    root.AddComponent<engine::CanvasScaler>().SetReferenceResolution({1080, 1920});
    root.AddComponent<engine::CanvasGroup>();
    return root;
}

engine::RectTransform& SpriteOverlay::Child(const std::string& name, engine::GameObject& parent)
{
    auto& object = engine::GameObject::CreateWith<engine::RectTransform>(name, &parent);
    return static_cast<engine::RectTransform&>(object.GetTransform());
}

bool SpriteOverlay::IsRelative(float coordinate)
{
    // The lower bound is the smallest negative float, so 0 and -0 count as relative while -0.01 is
    // already absolute. NaN fails both comparisons and is treated as absolute.
    return coordinate >= -std::numeric_limits<float>::denorm_min() && coordinate <= 1;
}

float SpriteOverlay::CalculateCoord(float coordinate, float length, float pivot, float container)
{
    if (!IsRelative(coordinate))
        return coordinate;
    // With length 200, pivot 0.5 and container 1080, a coordinate of 0 gives 100, 0.5 gives 540
    // and 1 gives 980.
    return coordinate * container + (pivot - coordinate) * length;
}

glm::vec2 SpriteOverlay::CalculatePosition(const engine::RectTransform& rect, glm::vec2 position,
                                           glm::vec2 container)
{
    const glm::vec2 size = rect.Size();
    // Each axis is judged on its own, so (0.5, 300) is centred across and 300 units up.
    return {CalculateCoord(position.x, size.x, rect.Pivot().x, container.x),
            CalculateCoord(position.y, size.y, rect.Pivot().y, container.y)};
}

void SpriteOverlay::SetPicture(engine::UiImage& image, std::shared_ptr<engine::Sprite> sprite)
{
    image.SetSprite(std::move(sprite));
    image.SetColour(glm::vec4(1));
    // The native size is read from the sprite, so the sprite has to be set first.
    image.SetNativeSize();
}

engine::UiImage& SpriteOverlay::AddRing(engine::GameObject& picture, float margin)
{
    auto& rect = Child("Ring", picture);
    rect.Stretch();
    // On a stretched rectangle these offsets push every edge outwards: a margin of 8 around a
    // picture 200 wide makes a ring 216 wide, and it follows later size changes.
    rect.SetOffsetMin(glm::vec2(-margin));
    rect.SetOffsetMax(glm::vec2(margin));
    auto& ring = rect.Owner().AddComponent<engine::UiImage>();
    ring.SetSprite(widgets::CurrentTheme().Outline(int(widgets::Theme::Grid * 2), 8));
    ring.SetType(engine::UiImage::Type::Sliced);
    ring.SetColour(widgets::CurrentTheme().colours.accent);
    ring.SetRaycastTarget(false);
    return ring;
}

void SpriteOverlay::Show(engine::CanvasGroup& group, bool show)
{
    CanvasGroupExtensions::Show(group, show, false);
}

} // namespace quillmere
