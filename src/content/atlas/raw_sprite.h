#pragma once

#include "core/catalogue/raw_sprite.h"

#include <memory>
#include <string>

namespace quillmere
{

// The whole of a cached picture. A texture given (a fresh download) is kept until it is first read; after
// that the sprite holds its texture only while someone shows it, and reads it from the cache again when asked
// once nobody does, so that a poster kept on a story does not pin its texture while off screen.
class CachedRawSprite : public RawSprite
{
public:
    explicit CachedRawSprite(std::string key, std::shared_ptr<engine::Texture> texture = nullptr)
        : key_(std::move(key)),
          given_(std::move(texture))
    {
    }
    engine::Rect UvRect() const override { return engine::Rect::FromSize({0, 0}, {1, 1}); }
    std::shared_ptr<engine::Texture> Texture() const override;
    const std::string& Key() const { return key_; }
    bool HoldsTexture() const { return given_ || !shown_.expired(); }

private:
    std::string key_;
    mutable std::shared_ptr<engine::Texture> given_;
    mutable std::weak_ptr<engine::Texture> shown_;
};

} // namespace quillmere
