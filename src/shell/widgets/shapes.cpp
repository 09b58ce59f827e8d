/*
 * Draws a ring pixel by pixel into a texture, once for each radius and stroke in use, and shares
 * the sprite among its holders.
 */
#include "shell/widgets/shapes.h"

#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace quillmere
{

std::shared_ptr<const engine::Sprite> RingSprite(int radius, int stroke)
{
    // Weak pointers let a sprite go with its last holder. Its entry stays behind, expired, and the
    // next call for that size fills it again.
    static std::map<std::pair<int, int>, std::weak_ptr<const engine::Sprite>> made;
    auto& slot = made[{radius, stroke}];
    if (auto shared = slot.lock())
        return shared;
    int side = radius * 2;
    engine::Image image = engine::Image::Filled(side, side, {255, 255, 255, 0});
    float outer = float(radius);
    float inner = float(radius - stroke);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
        {
            float distance =
                std::hypot(static_cast<float>(x) + 0.5f - outer, static_cast<float>(y) + 0.5f - outer);
            // The first factor fades the outer edge and the second the inner one, each across one
            // pixel. With radius 72 and stroke 14, a distance of 72 gives 0.5 * 1, an alpha of
            // 127.
            float coverage = std::clamp(outer - distance + 0.5f, 0.0f, 1.0f) *
                             std::clamp(distance - inner + 0.5f, 0.0f, 1.0f);
            image.Set(x, y, {255, 255, 255, static_cast<std::uint8_t>(coverage * 255)});
        }
    auto sprite = std::make_shared<const engine::Sprite>(
        engine::Sprite::FromTexture(engine::Texture::FromImage(image)));
    slot = sprite;
    return sprite;
}

} // namespace quillmere
