#pragma once

#include "engine/scene/component.h"
#include "engine/ui/ui_painter.h"

#include <array>
#include <glm/vec4.hpp>

namespace engine
{

class RectTransform;

// What a graphic needs to know to paint itself this frame.
struct PaintContext
{
    float alpha = 1;         // the opacity of the canvas groups above
    float screenHeight = 0;  // to turn the UI's y-up world into the painter's y-down pixels
    float unitsToPixels = 1; // the canvas scale
    glm::vec2 WorldToPixels(glm::vec2 world) const { return {world.x, screenHeight - world.y}; }
    UiRect WorldToPixels(const UiRect& world) const
    {
        return {{world.position.x, screenHeight - world.Max().y}, world.size};
    }
};

// Something the UI draws over its rectangle, in hierarchy order (children above parents). A raycast target
// takes pointer events. Colours are straight RGBA; `tint` is the pressed/highlighted colour of a selectable,
// multiplied in. Whatever changes what it shows requests a redraw.
class Graphic : public Component
{
public:
    Graphic() { SetUiRole(UiRole::Graphic); }
    glm::vec4 Colour() const { return colour_; }
    void SetColour(glm::vec4 colour);
    glm::vec4 Tint() const { return tint_; }
    void SetTint(glm::vec4 tint);
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }
    const Material* GetMaterial() const { return material_; }
    void SetMaterial(const Material* material);

    RectTransform& Rect() const;

    // Whether a world point hits this graphic; the default is its rectangle.
    virtual bool HitTest(glm::vec2 world) const;
    virtual void Paint(UiPainter& painter, const PaintContext& context) = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The colour to paint with: colour × tint × group alpha.
    glm::vec4 PaintColour(const PaintContext& context) const;
    // The rectangle's corners in painter pixels: upper-left, upper-right, lower-right, lower-left (y down).
    std::array<glm::vec2, 4> PixelCorners(const PaintContext& context) const;
    // The corners of a sub-rectangle given in local space, in the same order.
    std::array<glm::vec2, 4> PixelCorners(const PaintContext& context, const UiRect& local) const;
    // Whether the rectangle is axis-aligned on screen (no rotation), so a sprite can be drawn as a rectangle.
    bool AxisAligned() const;
    void Changed();
    void MarkLayoutDirty();

private:
    glm::vec4 colour_{1.0f};
    glm::vec4 tint_{1.0f};
    bool raycastTarget_ = true;
    const Material* material_ = nullptr;
};

} // namespace engine
