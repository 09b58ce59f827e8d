/*
 * Gets pictures, videos and sets of textures through the cache, as routines that answer by
 * callback. Each fetch first asks Need for the cache and stops if there is none. A result goes to
 * the setter or result callback, a failure to the error callback, and either may be left empty.
 * GetTextures wraps GetTexturesOnce to give a failed load a second attempt.
 */
#include "content/atlas/loading.h"

#include "content/cache/cache.h"
#include "core/settings/settings.h"
#include "engine/render/texture.h"

namespace quillmere
{

namespace
{
// A null answer has already been reported through `error`, so callers just return.
Cache* Need(const Loading::ErrorCallback& error)
{
    auto* cache = Cache::Instance();
    if (!cache && error)
        error("There is no cache.");
    return cache;
}

// The picture through the cache into `into`; none, reported through `error`, when it cannot be had.
engine::Routine FetchTexture(Cache& cache, std::string key, std::optional<std::string> hash,
                             std::string address, Loading::ErrorCallback error,
                             std::shared_ptr<engine::Texture>* into)
{
    // The callbacks write to this local and to the caller's `into` while the routine is suspended,
    // so the caller must await it and keep the target alive.
    std::optional<std::string> failure;
    co_await cache.GetTexture(
        key, hash, address, [into](std::shared_ptr<engine::Texture> got) { *into = std::move(got); },
        [&](const std::string& why) { failure = why; });
    // The picture itself decides success: if none arrived and the cache gave no reason either, the
    // general message stands in.
    if (!*into && error)
        error(failure.value_or("The picture '" + key + "' cannot be loaded."));
}
} // namespace

engine::Routine Loading::GetCachedSprite(std::string address, std::function<void(engine::Sprite)> setter,
                                         ErrorCallback error, std::string key,
                                         std::optional<std::string> hash, bool save)
{
    auto* cache = Need(error);
    if (!cache)
        co_return;
    std::shared_ptr<engine::Texture> texture;
    co_await FetchTexture(*cache, key, hash, address, error, &texture);
    // FetchTexture has already reported the failure; reporting it here would call `error` twice.
    if (!texture)
        co_return;
    if (setter)
        setter(CreateSpriteFromTexture(texture));
    if (save)
        cache->Save();
}

engine::Routine Loading::GetCachedRawSprite(std::string address,
                                            std::function<void(std::shared_ptr<RawSprite>)> setter,
                                            ErrorCallback error, std::string key,
                                            std::optional<std::string> hash, bool save)
{
    auto* cache = Need(error);
    if (!cache)
        co_return;
    // A cached picture is read off the main thread too: the sprite arrives with its texture.
    const bool cached = cache->IsCached(key, hash);
    std::shared_ptr<engine::Texture> texture;
    co_await FetchTexture(*cache, key, hash, address, error, &texture);
    if (!texture)
        co_return;
    // `cached` was read before the fetch, which may itself add the entry. A picture that was
    // already there leaves nothing new to save.
    if (save && !cached)
        cache->Save();
    if (setter)
        setter(std::make_shared<CachedRawSprite>(key, texture));
}

engine::Routine Loading::GetCachedRawVideo(std::string address,
                                           std::function<void(const std::filesystem::path&)> setter,
                                           ErrorCallback error, std::string key,
                                           std::optional<std::string> hash, bool save)
{
    auto* cache = Need(error);
    if (!cache)
        co_return;
    // A video already in the cache is answered with its path alone, with no fetch and no save.
    if (cache->IsCached(key, hash))
    {
        if (setter)
            setter(cache->GetCachedRawVideoPath(key, hash));
        co_return;
    }
    std::optional<std::filesystem::path> path;
    std::optional<std::string> failure;
    co_await cache->GetVideo(
        key, hash, address, [&](const std::filesystem::path& got) { path = got; },
        [&](const std::string& why) { failure = why; });
    // The path is set only by the success callback, so an empty one means failure even when no
    // reason was given.
    if (!path)
    {
        if (error)
            error(failure.value_or("The video '" + key + "' cannot be loaded."));
        co_return;
    }
    if (save)
        cache->Save();
    if (setter)
        setter(*path);
}

engine::Routine Loading::GetTexturesOnce(std::string key, std::optional<std::string> hash,
                                         std::string address,
                                         std::function<void(std::shared_ptr<TextureLoader>)> result,
                                         ErrorCallback error, std::function<void(float)> progress)
{
    auto* cache = Need(error);
    if (!cache)
        co_return;
    std::optional<std::string> failure;
    // Only notes the reason, so that the branches below can share the single report at the end.
    auto failed = [&](const std::string& why) { failure = why; };
    if (cache->IsCached(key, hash))
    {
        auto loader = std::make_shared<TextureLoader>(cache->GetCachePath(key));
        co_await loader->InitFromDisk(failed);
        if (progress)
            progress(1);
        if (!failure)
        {
            if (result)
                result(loader);
            co_return;
        }
    }
    else
    {
        // An empty path is how the cache says that it could not make the directory.
        auto directory = cache->CreateCacheDirectory(key, hash);
        if (directory.empty())
            failure = "The cache entry '" + key + "' cannot be prepared.";
        else
        {
            auto loader = std::make_shared<TextureLoader>(directory);
            co_await loader->InitByDownload(address, failed, {});
            if (!failure)
            {
                // The entry is finalised only after a complete download, and the loader is handed
                // out only once that has succeeded.
                if (auto finalised = cache->Finalise(key); !finalised)
                    failure = finalised.Error();
                else
                {
                    if (result)
                        result(loader);
                    co_return;
                }
            }
        }
    }
    // The successful paths have returned above, so `failure` holds a reason whenever this point is
    // reached.
    if (error)
        error(*failure);
}

engine::Routine Loading::GetTextures(std::string key, std::optional<std::string> hash, std::string address,
                                     std::function<void(std::shared_ptr<TextureLoader>)> result,
                                     ErrorCallback error, std::function<void(float)> progress)
{
    bool failed = false;
    // The first attempt's error is only noted, not passed on, so the caller hears of a failure
    // only if the second attempt fails too. The arguments are copied rather than moved because
    // that attempt needs them again.
    co_await GetTexturesOnce(
        key, hash, address, result, [&](const std::string&) { failed = true; }, progress);
    if (!failed)
        co_return;
    if (progress)
        progress(0.5f);
    // The pause gives a dropped connection time to come back before the one retry, which reports
    // to the caller's own `error`.
    co_await engine::WaitSeconds{Settings::DroppedConnectionDelay()};
    co_await GetTexturesOnce(key, hash, address, result, error, {});
}

} // namespace quillmere
