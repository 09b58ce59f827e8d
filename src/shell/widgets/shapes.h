#pragma once

#include <memory>

namespace engine
{
struct Sprite;
}

namespace quillmere
{

// A white anti-aliased ring to tint, `radius` units out and `stroke` units wide; shared while shown.
std::shared_ptr<const engine::Sprite> RingSprite(int radius, int stroke);

} // namespace quillmere
