/*
 * Passes UI drawing on to the renderer, turning rectangles into the corner pairs it takes. Clips
 * go straight to the renderer's own state, so pushes and pops have to be paired by the caller.
 */
#include "engine/ui/renderer_painter.h"

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine
{

void RendererPainter::Quad(const Texture* texture, const std::array<glm::vec2, 4>& positions,
                           const std::array<glm::vec2, 4>& uvs, glm::vec4 colour, const Material* material)
{
    renderer_.DrawQuad(texture, positions, uvs, colour, material);
}

void RendererPainter::SpriteRect(const Sprite& sprite, UiRect destination, glm::vec4 colour, bool sliced,
                                 float unitsToPixels, const Material*)
{
    // The density is changed on a copy, so the caller's sprite keeps its own: 100 pixels per unit
    // at a scale of 2 becomes 50.
    Sprite scaled = sprite;
    // Borders are given in canvas units; the renderer measures them in the pixels it draws in.
    if (unitsToPixels > 0)
        scaled.pixelsPerUnit = sprite.pixelsPerUnit / unitsToPixels;
    renderer_.DrawSprite(scaled, Rect{destination.Min(), destination.Max()}, colour,
                         sliced ? SpriteDrawMode::Sliced : SpriteDrawMode::Simple);
}

void RendererPainter::PushClip(UiRect rect, float cornerRadius)
{
    renderer_.PushClip(Rect{rect.Min(), rect.Max()}, cornerRadius);
}

void RendererPainter::PopClip()
{
    renderer_.PopClip();
}

} // namespace engine
