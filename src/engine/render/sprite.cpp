/*
 * Builds a sprite from a whole texture and maps a sprite's pixel rectangle to texture coordinates.
 */
#include "engine/render/sprite.h"

#include "engine/render/texture.h"

namespace engine
{

Sprite Sprite::FromTexture(std::shared_ptr<Texture> texture)
{
    Sprite sprite;
    // The size must be read before the pointer is moved away.
    if (texture)
        sprite.rect = Rect{{0.0f, 0.0f}, glm::vec2(texture->Size())};
    sprite.texture = std::move(texture);
    return sprite;
}

Rect Sprite::UvRect() const
{
    if (!texture)
        return {{0.0f, 0.0f}, {1.0f, 1.0f}};
    glm::vec2 size(texture->Size());
    return {rect.min / size, rect.max / size};
}

} // namespace engine
