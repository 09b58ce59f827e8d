/*
 * Tells the asset bundles how to turn an entry's bytes into a Sprite in two steps, with a
 * PreparedPicture handed from the first to the second. The third function undoes a load by
 * dropping the sprite's hold on its texture, while the sprite itself stays.
 */
#include "engine/render/picture_assets.h"

#include "engine/io/asset_bundle.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

#include <cstdint>
#include <span>

namespace engine
{

void RegisterPictureAssets()
{
    // Decoded and made ready wherever the load runs (a worker, for the background loads), uploaded on the
    // main thread.
    AssetBundle::RegisterLoader<Sprite, PreparedPicture>(
        [](const std::string& name, std::string bytes) -> std::shared_ptr<PreparedPicture>
        {
            auto image = DecodeImage(
                std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), name);
            // The decoded image is moved into the preparation step; null stands for data that
            // could not be decoded.
            return image ? std::make_shared<PreparedPicture>(PreparePicture(std::move(*image))) : nullptr;
        },
        [](const std::string& name, PreparedPicture& picture) -> std::shared_ptr<Sprite>
        {
            auto texture = Texture::FromPrepared(picture);
            if (!texture)
                return nullptr;
            auto sprite = std::make_shared<Sprite>(Sprite::FromTexture(std::move(texture)));
            sprite->name = name;
            return sprite;
        },
        [](Sprite& sprite) { sprite.texture.reset(); });
}

} // namespace engine
