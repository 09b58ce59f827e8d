#pragma once

#include "engine/render/rect.h"

#include <glm/vec2.hpp>
#include <memory>
#include <string>

namespace engine
{

class Texture;

// Borders for 9-slicing, in texture pixels: they keep their size when the sprite is stretched.
struct SpriteBorder
{
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    bool Empty() const { return left <= 0 && top <= 0 && right <= 0 && bottom <= 0; }
};

// A rectangle of a texture shown as a picture. `rect` is in texture pixels from the texture's top-left
// corner; `pivot` is a fraction of the rectangle (0.5, 0.5 is its centre); `pixelsPerUnit` relates texture
// pixels to units of the space it is drawn in (at the canvas' 100, a pixel is a unit).
struct Sprite
{
    std::shared_ptr<Texture> texture;
    Rect rect;
    glm::vec2 pivot{0.5f, 0.5f};
    SpriteBorder border;
    float pixelsPerUnit = 100.0f;
    // The asset's name (a bundle entry's tag), for lookups by name; empty for a picture made in code.
    std::string name;

    // A sprite covering the whole texture, pivot at its centre.
    static Sprite FromTexture(std::shared_ptr<Texture> texture);

    glm::vec2 Size() const { return rect.Size(); }
    // The rectangle in texture coordinates (0 to 1, v = 0 at the top).
    Rect UvRect() const;
};

} // namespace engine
