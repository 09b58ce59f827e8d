/*
 * Adapts the UI's painter interface to a renderer, so that UI code can draw without depending on
 * it directly.
 */
#pragma once

#include "engine/ui/ui_painter.h"

namespace engine
{

class Renderer;

// Paints the UI through the renderer (y-down pixels of the current target).
class RendererPainter final : public UiPainter
{
public:
    explicit RendererPainter(Renderer& renderer) : renderer_(renderer) {}
    void Quad(const Texture* texture, const std::array<glm::vec2, 4>& positions,
              const std::array<glm::vec2, 4>& uvs, glm::vec4 colour, const Material* material) override;
    void SpriteRect(const Sprite& sprite, UiRect destination, glm::vec4 colour, bool sliced,
                    float unitsToPixels, const Material* material) override;
    void PushClip(UiRect rect, float cornerRadius) override;
    void PopClip() override;

private:
    // Held by reference and not owned: the renderer must outlive this painter, and the painter
    // can't be pointed at another one.
    Renderer& renderer_;
};

} // namespace engine
