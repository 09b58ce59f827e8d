#pragma once

#include "engine/render/rect.h"
#include "engine/render/vertex.h"
#include "engine/scene/component.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine
{

struct Sprite;

// The named sorting layers, drawn in the order they were added; "Default" is always the first.
class SortingLayers
{
public:
    static void Add(const std::string& name);
    // The layer's place in the drawing order; an unknown name counts as "Default".
    static int Order(const std::string& name);
    static const std::vector<std::string>& Names();
    // Back to "Default" alone (tests).
    static void Reset();
};

// Draws a sprite in the world at its object's transform: one world unit is `pixelsPerUnit` sprite pixels,
// the sprite's pivot at the object's position. Renderers draw by sorting layer, then order in layer, then z
// (farther first), then the order in which they were enabled.
class SpriteRenderer : public Component
{
public:
    void OnEnable() override;
    void OnDisable() override;

    const std::shared_ptr<const Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Sprite> sprite);
    Colour GetColour() const { return colour_; }
    void SetColour(Colour colour);
    bool FlipX() const { return flipX_; }
    bool FlipY() const { return flipY_; }
    void SetFlip(bool x, bool y);
    const std::string& SortingLayerName() const { return sortingLayer_; }
    void SetSortingLayerName(const std::string& name);
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);

    // The four corners in the world (bottom-left first, counter-clockwise); all at the position without a
    // sprite.
    std::array<glm::vec2, 4> WorldCorners() const;
    // The world rectangle that holds the corners.
    Rect WorldBounds() const;
    // Whether a world point falls on the drawn quad.
    bool Contains(glm::vec2 world) const;

    // Every enabled renderer, in drawing order.
    static std::vector<SpriteRenderer*> InDrawingOrder();

private:
    std::shared_ptr<const Sprite> sprite_;
    Colour colour_{1, 1, 1, 1};
    bool flipX_ = false;
    bool flipY_ = false;
    std::string sortingLayer_ = "Default";
    int sortingOrder_ = 0;
    std::uint64_t enableOrder_ = 0;
};

} // namespace engine
