/*
 * Turns images into quads for the painter. The setters call Changed() only when a value differs,
 * except SetFillMethod, which does so on every call. Paint chooses between a partial fill, a
 * 9-sliced sprite and one stretched quad. Partial fills are worked out in the rectangle's own
 * units with y up, and become window pixels only as each quad is handed over.
 */
#include "engine/ui/ui_image.h"

#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine
{
namespace
{
constexpr float Pi = 3.14159265358979f;

// Maps a point of the drawn rectangle to the sprite's uv, with v counted from the top. In a 100 ×
// 50 rectangle at the origin with uv 0 to 1, the point (25, 50) gives (0.25, 0). An empty side
// gives 0 instead of a division by zero.
struct UvMap
{
    UiRect local;
    Rect uv;
    glm::vec2 At(glm::vec2 p) const
    {
        float x = local.size.x > 0 ? (p.x - local.position.x) / local.size.x : 0;
        float y = local.size.y > 0 ? (local.Max().y - p.y) / local.size.y : 0;
        return {uv.min.x + x * uv.Width(), uv.min.y + y * uv.Height()};
    }
};

// Follows a ray from `centre` to the nearest edge it heads for. From (50, 50) in a 100 × 100
// rectangle, 45 degrees ends at (100, 100). Directions within 1e-6 of an axis skip the edges
// parallel to it: from a centre on the bottom edge, a ray at 180 degrees has a tiny downward part,
// which would otherwise stop it at once.
glm::vec2 RayToEdge(glm::vec2 centre, float degrees, const UiRect& r)
{
    glm::vec2 d{std::cos(degrees * Pi / 180), std::sin(degrees * Pi / 180)};
    float t = 1e30f;
    if (d.x > 1e-6f)
        t = std::min(t, (r.Max().x - centre.x) / d.x);
    if (d.x < -1e-6f)
        t = std::min(t, (r.Min().x - centre.x) / d.x);
    if (d.y > 1e-6f)
        t = std::min(t, (r.Max().y - centre.y) / d.y);
    if (d.y < -1e-6f)
        t = std::min(t, (r.Min().y - centre.y) / d.y);
    return centre + d * std::max(t, 0.0f);
}
} // namespace

void UiImage::SetSprite(std::shared_ptr<const Sprite> sprite)
{
    if (sprite == sprite_)
        return;
    sprite_ = std::move(sprite);
    Changed();
    // The sprite also sets the preferred size, so the layout has to run again.
    MarkLayoutDirty();
}

void UiImage::SetOverrideSprite(std::shared_ptr<const Sprite> sprite)
{
    if (sprite == override_)
        return;
    override_ = std::move(sprite);
    Changed();
}

const Sprite* UiImage::ActiveSprite() const
{
    return override_ ? override_.get() : sprite_.get();
}

void UiImage::SetType(Type type)
{
    if (type == type_)
        return;
    type_ = type;
    Changed();
}

void UiImage::SetFillMethod(FillMethod method, int origin, bool clockwise)
{
    fillMethod_ = method;
    fillOrigin_ = std::clamp(origin, 0, 3);
    clockwise_ = clockwise;
    Changed();
}

void UiImage::SetFillAmount(float amount)
{
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount == fillAmount_)
        return;
    fillAmount_ = amount;
    Changed();
}

void UiImage::SetPreserveAspect(bool preserve)
{
    if (preserve == preserveAspect_)
        return;
    preserveAspect_ = preserve;
    Changed();
}

glm::vec2 UiImage::SpriteUnits() const
{
    // A 200 pixel wide sprite at 50 pixels per unit is 400 units wide. A zero result makes
    // SetNativeSize do nothing and DrawnRect ignore the aspect.
    const Sprite* sprite = ActiveSprite();
    if (!sprite || sprite->pixelsPerUnit <= 0)
        return {0, 0};
    return sprite->Size() * (100.0f / sprite->pixelsPerUnit);
}

void UiImage::SetNativeSize()
{
    glm::vec2 size = SpriteUnits();
    if (size.x <= 0 || size.y <= 0)
        return;
    Rect().SetAnchors(Rect().AnchorMin(), Rect().AnchorMin());
    Rect().SetSizeDelta(size);
}

float UiImage::PreferredWidth() const
{
    return SpriteUnits().x;
}
float UiImage::PreferredHeight() const
{
    return SpriteUnits().y;
}

UiRect UiImage::DrawnRect() const
{
    UiRect r = Rect().Rect();
    glm::vec2 sprite = SpriteUnits();
    if (!preserveAspect_ || sprite.x <= 0 || sprite.y <= 0 || r.size.x <= 0 || r.size.y <= 0)
        return r;
    // The smaller ratio fits both sides: a 200 × 100 sprite in a 100 × 100 rectangle is scaled by
    // 0.5 to 100 × 50. The pivot shares out the spare room, so a pivot of 0.5 leaves 25 units
    // below and above.
    float scale = std::min(r.size.x / sprite.x, r.size.y / sprite.y);
    glm::vec2 size = sprite * scale;
    return {r.position + (r.size - size) * Rect().Pivot(), size};
}

void UiImage::Paint(UiPainter& painter, const PaintContext& context)
{
    glm::vec4 colour = PaintColour(context);
    if (colour.a <= 0)
        return;
    UiRect local = DrawnRect();
    const Sprite* sprite = ActiveSprite();
    // A full fill needs no cutting and goes on to the stretched quad below, as does a sliced image
    // whose sprite has no border.
    if (type_ == Type::Filled && fillAmount_ < 1)
    {
        PaintFilled(painter, context, local);
        return;
    }
    if (type_ == Type::Sliced && sprite && !sprite->border.Empty())
    {
        // SpriteRect takes an upright rectangle, so two opposite corners are enough. They are
        // sorted by min and max because y points down in pixels.
        auto corners = PixelCorners(context, local);
        UiRect pixels =
            UiRect::FromMinMax(glm::min(corners[0], corners[2]), glm::max(corners[0], corners[2]));
        painter.SpriteRect(*sprite, pixels, colour, true, context.unitsToPixels, GetMaterial());
        return;
    }
    engine::Rect uv = sprite ? sprite->UvRect() : engine::Rect{{0, 0}, {1, 1}};
    painter.Quad(sprite ? sprite->texture.get() : nullptr, PixelCorners(context, local),
                 {uv.min, glm::vec2(uv.max.x, uv.min.y), uv.max, glm::vec2(uv.min.x, uv.max.y)}, colour,
                 GetMaterial());
}

void UiImage::PaintFilled(UiPainter& painter, const PaintContext& context, const UiRect& local)
{
    if (fillAmount_ <= 0)
        return;
    const Sprite* sprite = ActiveSprite();
    const Texture* texture = sprite ? sprite->texture.get() : nullptr;
    UvMap map{local, sprite ? sprite->UvRect() : engine::Rect{{0, 0}, {1, 1}}};
    glm::vec4 colour = PaintColour(context);
    // The uvs come from the same local points as the positions, so a partial fill uncovers the
    // picture in place and does not squeeze it.
    auto quad = [&](glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d)
    {
        const glm::mat4& m = Rect().WorldMatrix();
        auto px = [&](glm::vec2 p) { return context.WorldToPixels(glm::vec2(m * glm::vec4(p, 0, 1))); };
        painter.Quad(texture, {px(a), px(b), px(c), px(d)}, {map.At(a), map.At(b), map.At(c), map.At(d)},
                     colour, GetMaterial());
    };
    if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical)
    {
        int axis = fillMethod_ == FillMethod::Horizontal ? 0 : 1;
        UiRect part = local;
        // At a fill of 0.25, a 200 wide rectangle keeps 50 units. An odd origin moves that part to
        // the far end, here starting at 150, and origins 2 and 3 act as 0 and 1.
        part.size[axis] *= fillAmount_;
        if (fillOrigin_ % 2 == 1)
            part.position[axis] = local.Max()[axis] - part.size[axis];
        quad({part.Min().x, part.Max().y}, part.Max(), {part.Max().x, part.Min().y}, part.Min());
        return;
    }
    glm::vec2 lo = local.Min(), hi = local.Max(), mid = local.Centre();
    glm::vec2 centre = mid;
    float start = 0, range = 360;
    if (fillMethod_ == FillMethod::Radial90)
    {
        // Each corner goes with the angle where its quarter begins, counter-clockwise from the x
        // axis: the lower left covers 0 to 90 degrees, the upper left 270 to 360.
        const glm::vec2 corners[] = {lo, {lo.x, hi.y}, hi, {hi.x, lo.y}};
        const float from[] = {0, 270, 180, 90};
        centre = corners[fillOrigin_];
        start = from[fillOrigin_];
        range = 90;
    }
    else if (fillMethod_ == FillMethod::Radial180)
    {
        const glm::vec2 edges[] = {{mid.x, lo.y}, {lo.x, mid.y}, {mid.x, hi.y}, {hi.x, mid.y}};
        const float from[] = {0, 270, 180, 90};
        centre = edges[fillOrigin_];
        start = from[fillOrigin_];
        range = 180;
    }
    else
    {
        const float from[] = {270, 0, 90, 180};
        start = from[fillOrigin_] + (clockwise_ ? 360.0f : 0.0f);
        range = 360;
    }
    float sign = clockwise_ ? -1.0f : 1.0f;
    // A clockwise fan starts at the far end of its range and turns back: from the lower left
    // corner it goes from 90 down to 0.
    if (range < 360 && clockwise_)
        start += range;
    float sweep = range * fillAmount_;
    // Break the fan at the rectangle's corners, so that each slice lies against one edge.
    std::vector<float> steps{0, sweep};
    for (glm::vec2 corner : {lo, glm::vec2(lo.x, hi.y), hi, glm::vec2(hi.x, lo.y)})
    {
        glm::vec2 d = corner - centre;
        // For Radial90 one corner is the centre itself and has no direction.
        if (glm::length(d) < 1e-4f)
            continue;
        float angle = std::atan2(d.y, d.x) * 180 / Pi;
        // Angle from the start, measured in the direction of the sweep. fmod keeps the sign, hence
        // the shift into 0 to 360. In a square filled to 0.75 clockwise from the lower left, the
        // sweep is 67.5 and the opposite corner lies at 45, so the steps are 0, 45 and 67.5.
        float phi = std::fmod(sign * (angle - start), 360.0f);
        if (phi < 0)
            phi += 360;
        if (phi > 0 && phi < sweep)
            steps.push_back(phi);
    }
    std::sort(steps.begin(), steps.end());
    for (std::size_t i = 0; i + 1 < steps.size(); ++i)
    {
        glm::vec2 a = RayToEdge(centre, start + sign * steps[i], local);
        glm::vec2 b = RayToEdge(centre, start + sign * steps[i + 1], local);
        // A triangle passed as a quad: with the last point repeated, the second triangle has no
        // area.
        quad(centre, a, b, b);
    }
}

void RawImage::SetTexture(std::shared_ptr<Texture> texture)
{
    if (texture == texture_)
        return;
    texture_ = std::move(texture);
    Changed();
}

void RawImage::SetUvRect(UiRect uv)
{
    if (uv == uv_)
        return;
    uv_ = uv;
    Changed();
}

void RawImage::Paint(UiPainter& painter, const PaintContext& context)
{
    glm::vec4 colour = PaintColour(context);
    if (colour.a <= 0)
        return;
    // The uvs start at the top left, as v = 0 is the top, and go round in the same order as the
    // pixel corners.
    glm::vec2 a = uv_.Min(), b = uv_.Max();
    painter.Quad(texture_.get(), PixelCorners(context), {a, glm::vec2(b.x, a.y), b, glm::vec2(a.x, b.y)},
                 colour, GetMaterial());
}

} // namespace engine
