#pragma once

#include "engine/ui/ui_rect.h"

#include <array>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine
{

class Material;
class Texture;
struct Sprite;

// Where the UI draws: window pixels, y growing downwards. The renderer serves it in the app; tests may
// record.
class UiPainter
{
public:
    virtual ~UiPainter() = default;
    // Positions and uvs in matching order (triangles 0, 1, 2 and 2, 3, 0). A null texture draws plain colour.
    virtual void Quad(const Texture* texture, const std::array<glm::vec2, 4>& positions,
                      const std::array<glm::vec2, 4>& uvs, glm::vec4 colour, const Material* material) = 0;
    // A sprite stretched (or 9-sliced) over `destination`; `unitsToPixels` scales its sliced borders.
    virtual void SpriteRect(const Sprite& sprite, UiRect destination, glm::vec4 colour, bool sliced,
                            float unitsToPixels, const Material* material) = 0;
    virtual void PushClip(UiRect rect, float cornerRadius) = 0;
    virtual void PopClip() = 0;
};

} // namespace engine
