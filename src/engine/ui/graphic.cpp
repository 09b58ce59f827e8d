/*
 * Holds the look of a UI element and turns its rectangle into what hit testing and painting need.
 * The setters compare before they store, so setting the same value again requests no redraw.
 * Enabling and disabling also mark the layout, because a layout may count this element among its
 * sources.
 */
#include "engine/ui/graphic.h"

#include "engine/base/redraw.h"
#include "engine/ui/layout/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"

namespace engine
{

void Graphic::SetColour(glm::vec4 colour)
{
    if (colour == colour_)
        return;
    colour_ = colour;
    Changed();
}

void Graphic::SetTint(glm::vec4 tint)
{
    if (tint == tint_)
        return;
    tint_ = tint;
    Changed();
}

void Graphic::SetMaterial(const Material* material)
{
    if (material == material_)
        return;
    material_ = material;
    Changed();
}

RectTransform& Graphic::Rect() const
{
    return static_cast<RectTransform&>(GetTransform());
}

bool Graphic::HitTest(glm::vec2 world) const
{
    // A tilted rectangle is tested in its own space, where its sides are parallel to the axes
    // again.
    if (AxisAligned())
        return Rect().WorldRect().Contains(world);
    return Rect().Rect().Contains(Rect().WorldToLocal(world));
}

void Graphic::OnEnable()
{
    Changed();
    MarkLayoutDirty();
}

void Graphic::OnDisable()
{
    Changed();
    MarkLayoutDirty();
}

glm::vec4 Graphic::PaintColour(const PaintContext& context) const
{
    // Colour alpha 0.8, tint alpha 0.5 and group alpha 0.5 give 0.2.
    glm::vec4 colour = colour_ * tint_;
    colour.a *= context.alpha;
    return colour;
}

std::array<glm::vec2, 4> Graphic::PixelCorners(const PaintContext& context) const
{
    return PixelCorners(context, Rect().Rect());
}

std::array<glm::vec2, 4> Graphic::PixelCorners(const PaintContext& context, const UiRect& local) const
{
    const glm::mat4& m = Rect().WorldMatrix();
    auto at = [&](float x, float y) { return context.WorldToPixels(glm::vec2(m * glm::vec4(x, y, 0, 1))); };
    // Local y points up, so Max().y is the upper edge; WorldToPixels flips it afterwards.
    return {at(local.Min().x, local.Max().y), at(local.Max().x, local.Max().y),
            at(local.Max().x, local.Min().y), at(local.Min().x, local.Min().y)};
}

bool Graphic::AxisAligned() const
{
    const glm::mat4& m = Rect().WorldMatrix();
    // These terms are the y part of the local x axis and the x part of the local y axis; the
    // comparison is exact, so the slightest tilt counts as rotated.
    return m[0][1] == 0 && m[1][0] == 0;
}

void Graphic::Changed()
{
    Redraw::Request();
}

void Graphic::MarkLayoutDirty()
{
    // Unlike Rect(), this tolerates an object without a RectTransform and then does nothing.
    if (auto* rect = dynamic_cast<RectTransform*>(&GetTransform()))
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

} // namespace engine
