#pragma once

#include "engine/render/image.h"
#include "engine/render/vertex.h"

#include <glm/vec2.hpp>
#include <memory>

namespace engine
{

class Material;
class Texture;

// An offscreen RGBA target backed by a texture, optionally with a depth buffer. Its texture's first row holds
// what was drawn at the top (see Renderer::SetTarget), so it shows upright wherever a texture would. Clear,
// Blit and the read-backs leave the previously bound target and viewport as they were.
class RenderTarget
{
public:
    // Logs an error and answers null when the GPU cannot make a target of that size.
    static std::unique_ptr<RenderTarget> Create(glm::ivec2 size, bool depth = false);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    glm::ivec2 Size() const { return size_; }
    const std::shared_ptr<Texture>& ColourTexture() const { return texture_; }
    unsigned FramebufferName() const { return framebuffer_; }

    // Clears colour (and depth) to the colour given, transparent by default.
    void Clear(Colour colour = colours::Transparent);

    // Draws `source` stretched over the whole target through `material` (the default material when null): the
    // default composes over what is there, "Unlit/Blur" replaces it with the blurred source.
    void Blit(const Texture& source, const Material* material = nullptr);

    // The target's pixels, premultiplied, first row at the top.
    Image ReadPixels() const;
    // A new texture of the target's size holding a copy of its pixels (a GPU copy, no read-back).
    std::shared_ptr<Texture> CopyToTexture() const;

private:
    RenderTarget(glm::ivec2 size, std::shared_ptr<Texture> texture, unsigned framebuffer, unsigned depth);
    void BlitPass(unsigned texture, glm::ivec2 textureSize, const Material& material, int pass);

    glm::ivec2 size_;
    std::shared_ptr<Texture> texture_;
    unsigned framebuffer_;
    unsigned depth_;
    unsigned generation_;
    std::unique_ptr<RenderTarget> scratch_;
};

} // namespace engine
