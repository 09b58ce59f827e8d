#pragma once

#include "core/catalogue/raw_sprite.h"
#include "engine/render/rect.h"

#include <memory>
#include <string>

namespace engine
{
class Texture;
}

namespace quillmere
{

// The whole of a cached picture, read from the cache on first use when no texture was given.
class CachedRawSprite : public RawSprite
{
public:
    explicit CachedRawSprite(std::string key, std::shared_ptr<engine::Texture> texture = nullptr)
        : key_(std::move(key)),
          texture_(std::move(texture))
    {
    }
    engine::Rect UvRect() const override { return engine::Rect::FromSize({0, 0}, {1, 1}); }
    std::shared_ptr<engine::Texture> Texture() const override;
    const std::string& Key() const { return key_; }
    bool HoldsTexture() const { return static_cast<bool>(texture_); }

private:
    std::string key_;
    mutable std::shared_ptr<engine::Texture> texture_;
};

} // namespace quillmere
