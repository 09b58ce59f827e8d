#include "engine/render/picture_assets.h"

#include "engine/io/asset_bundle.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

#include <cstdint>
#include <span>

namespace engine
{

void RegisterPictureAssets()
{
    AssetBundle::RegisterLoader<Sprite>(
        [](const std::string& name, std::string bytes) -> std::shared_ptr<Sprite>
        {
            auto texture = Texture::FromEncoded(
                std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), name);
            if (!texture)
                return nullptr;
            auto sprite = std::make_shared<Sprite>(Sprite::FromTexture(std::move(texture)));
            sprite->name = name;
            return sprite;
        },
        [](Sprite& sprite) { sprite.texture.reset(); });
}

} // namespace engine
