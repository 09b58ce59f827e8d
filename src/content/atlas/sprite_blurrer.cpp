/*
 * Blurs sprites on the GPU by drawing the texture through the blur material into one reused render
 * target and copying the result out, so earlier results stay unchanged.
 */
#include "content/atlas/sprite_blurrer.h"

#include "engine/render/material.h"
#include "engine/render/render_target.h"
#include "engine/render/texture.h"

namespace quillmere
{

SpriteBlurrer::SpriteBlurrer(glm::ivec2 size)
    : target_(engine::RenderTarget::Create(size)),
      material_(engine::Material::Create("Unlit/Blur"))
{
    if (material_)
        material_->SetInt("_Radius", 10);
}

SpriteBlurrer::~SpriteBlurrer() = default;

engine::Sprite SpriteBlurrer::Blur(const engine::Sprite& sprite)
{
    // After Dispose target_ is null, so this returns an empty sprite.
    if (!target_ || !material_ || !sprite.texture)
        return {};
    target_->Clear();
    target_->Blit(*sprite.texture, material_.get());
    return engine::Sprite::FromTexture(target_->CopyToTexture());
}

void SpriteBlurrer::Dispose()
{
    target_.reset();
}

} // namespace quillmere
