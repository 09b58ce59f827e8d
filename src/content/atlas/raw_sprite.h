#pragma once

#include "engine/render/rect.h"

#include <memory>
#include <string>

namespace engine
{
class Texture;
}

namespace quillmere
{

// A texture and the rectangle of it to show, in texture coordinates (0 to 1).
class RawSprite
{
public:
    virtual ~RawSprite() = default;
    virtual engine::Rect UvRect() = 0;
    virtual std::shared_ptr<engine::Texture> Texture() = 0;
};

class ImmediateRawSprite : public RawSprite
{
public:
    ImmediateRawSprite(engine::Rect uvRect, std::shared_ptr<engine::Texture> texture)
        : uvRect_(uvRect),
          texture_(std::move(texture))
    {
    }
    engine::Rect UvRect() override { return uvRect_; }
    std::shared_ptr<engine::Texture> Texture() override { return texture_; }

private:
    engine::Rect uvRect_;
    std::shared_ptr<engine::Texture> texture_;
};

// The whole of a cached picture, read from the cache on first use when no texture was given.
class CachedRawSprite : public RawSprite
{
public:
    explicit CachedRawSprite(std::string key, std::shared_ptr<engine::Texture> texture = nullptr)
        : key_(std::move(key)),
          texture_(std::move(texture))
    {
    }
    engine::Rect UvRect() override { return engine::Rect::FromSize({0, 0}, {1, 1}); }
    std::shared_ptr<engine::Texture> Texture() override;
    const std::string& Key() const { return key_; }
    bool HoldsTexture() const { return static_cast<bool>(texture_); }

private:
    std::string key_;
    std::shared_ptr<engine::Texture> texture_;
};

} // namespace quillmere
