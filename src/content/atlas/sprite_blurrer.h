#pragma once

#include "engine/render/sprite.h"

#include <glm/vec2.hpp>
#include <memory>

namespace engine
{
class Material;
class RenderTarget;
} // namespace engine

namespace quillmere
{

// Makes blurred copies of sprites on the GPU, through the blur material at a radius of 10.
class SpriteBlurrer
{
public:
    explicit SpriteBlurrer(glm::ivec2 size);
    ~SpriteBlurrer();
    SpriteBlurrer(const SpriteBlurrer&) = delete;
    SpriteBlurrer& operator=(const SpriteBlurrer&) = delete;

    // A new sprite of the target's size with the blurred texture; an empty one when the GPU refused.
    engine::Sprite Blur(const engine::Sprite& sprite);
    void Dispose();

private:
    std::unique_ptr<engine::RenderTarget> target_;
    std::shared_ptr<engine::Material> material_;
};

} // namespace quillmere
