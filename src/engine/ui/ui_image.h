#pragma once

#include "engine/ui/graphic.h"
#include "engine/ui/layout/layout_source.h"

#include <memory>

namespace engine
{

class Texture;
struct Sprite;

// A sprite over the rectangle: stretched, 9-sliced, or filled part way (a progress bar, a radial timer). With
// no sprite it is a plain colour. Its preferred layout size is the sprite's size in canvas units.
class UiImage : public Graphic, public LayoutSource
{
public:
    enum class Type
    {
        Simple,
        Sliced,
        Filled
    };
    enum class FillMethod
    {
        Horizontal,
        Vertical,
        Radial90,
        Radial180,
        Radial360
    };

    const std::shared_ptr<const Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Sprite> sprite);
    // Shown in place of the sprite while set (a selectable's sprite swap).
    void SetOverrideSprite(std::shared_ptr<const Sprite> sprite);
    const Sprite* ActiveSprite() const;

    Type GetType() const { return type_; }
    void SetType(Type type);
    FillMethod GetFillMethod() const { return fillMethod_; }
    // The origin: for Horizontal 0 = left, 1 = right; Vertical 0 = bottom, 1 = top; Radial90 the corner
    // 0 = lower left, 1 = upper left, 2 = upper right, 3 = lower right; Radial180 the edge 0 = bottom, 1 =
    // left, 2 = top, 3 = right; Radial360 the start 0 = bottom, 1 = right, 2 = top, 3 = left.
    void SetFillMethod(FillMethod method, int origin = 0, bool clockwise = true);
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve);
    // Sizes the rectangle to the sprite (canvas units: texture pixels × 100 / pixels per unit).
    void SetNativeSize();

    void Paint(UiPainter& painter, const PaintContext& context) override;

    float PreferredWidth() const override;
    float PreferredHeight() const override;
    float MinWidth() const override { return 0; }
    float MinHeight() const override { return 0; }

private:
    glm::vec2 SpriteUnits() const;
    UiRect DrawnRect() const;
    void PaintFilled(UiPainter& painter, const PaintContext& context, const UiRect& local);

    std::shared_ptr<const Sprite> sprite_, override_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    int fillOrigin_ = 0;
    bool clockwise_ = true;
    float fillAmount_ = 1;
    bool preserveAspect_ = false;
};

// A texture (or a part of it, by its uv rectangle: 0 to 1, v = 0 at the top) stretched over the rectangle.
class RawImage : public Graphic
{
public:
    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> texture);
    UiRect UvRect() const { return uv_; }
    void SetUvRect(UiRect uv);
    void Paint(UiPainter& painter, const PaintContext& context) override;

private:
    std::shared_ptr<Texture> texture_;
    UiRect uv_{{0, 0}, {1, 1}};
};

} // namespace engine
