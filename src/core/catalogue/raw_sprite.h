#pragma once

#include "engine/render/rect.h"

#include <memory>
#include <utility>

namespace engine
{
class Texture;
}

namespace quillmere
{

// A sprite of a texture: the texture and the sprite's rectangle in normalised texture coordinates (0 to 1,
// v = 0 at the top). The content folder's texture loader derives its atlas sprites from it.
class RawSprite
{
public:
    virtual ~RawSprite() = default;
    virtual std::shared_ptr<engine::Texture> Texture() const = 0;
    virtual engine::Rect UvRect() const = 0;
};

// A sprite that holds the rectangle and the texture it was given.
class ImmediateRawSprite final : public RawSprite
{
public:
    ImmediateRawSprite(engine::Rect uvRect, std::shared_ptr<engine::Texture> texture)
        : uvRect_(uvRect),
          texture_(std::move(texture))
    {
    }
    std::shared_ptr<engine::Texture> Texture() const override { return texture_; }
    engine::Rect UvRect() const override { return uvRect_; }

private:
    engine::Rect uvRect_;
    std::shared_ptr<engine::Texture> texture_;
};

} // namespace quillmere
