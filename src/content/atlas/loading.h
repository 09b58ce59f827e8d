#pragma once

#include "content/atlas/raw_sprite.h"
#include "content/atlas/texture_loader.h"
#include "engine/render/sprite.h"
#include "engine/routine/routine.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace quillmere
{

// Pictures, atlases and videos through the cache. Each routine calls its setter (or result) or its error
// callback, never both; with `save` the manifest is saved after a download.
class Loading
{
public:
    using ErrorCallback = std::function<void(const std::string&)>;

    static engine::Routine GetCachedSprite(std::string address, std::function<void(engine::Sprite)> setter,
                                           ErrorCallback error, std::string key,
                                           std::optional<std::string> hash, bool save);
    // A cached key's picture is read and premultiplied on a worker thread and answers in a later frame,
    // with its texture; a picture that cannot be read answers through `error` alone.
    static engine::Routine GetCachedRawSprite(std::string address,
                                              std::function<void(std::shared_ptr<RawSprite>)> setter,
                                              ErrorCallback error, std::string key,
                                              std::optional<std::string> hash, bool save);
    static engine::Routine GetCachedRawVideo(std::string address,
                                             std::function<void(const std::filesystem::path&)> setter,
                                             ErrorCallback error, std::string key,
                                             std::optional<std::string> hash, bool save);
    static engine::Sprite CreateSpriteFromTexture(std::shared_ptr<engine::Texture> texture)
    {
        return engine::Sprite::FromTexture(std::move(texture));
    }

    // A texture atlas as a ready loader: from the cache, else downloaded into a new folder entry; one more
    // try after the dropped-connection delay.
    static engine::Routine GetTextures(std::string key, std::optional<std::string> hash, std::string address,
                                       std::function<void(std::shared_ptr<TextureLoader>)> result,
                                       ErrorCallback error, std::function<void(float)> progress);
    // One try of it.
    static engine::Routine GetTexturesOnce(std::string key, std::optional<std::string> hash,
                                           std::string address,
                                           std::function<void(std::shared_ptr<TextureLoader>)> result,
                                           ErrorCallback error, std::function<void(float)> progress);
};

} // namespace quillmere
