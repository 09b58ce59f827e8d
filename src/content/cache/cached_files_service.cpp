#include "content/cache/cached_files_service.h"

#include "content/cache/cache.h"

namespace quillmere
{

namespace
{
constexpr const char* NoCache = "The content cache is not running.";
}

engine::Routine CachedFilesService::GetText(std::string key, std::optional<std::string> hash,
                                            std::string address, std::optional<std::string> compression,
                                            std::function<void(std::string)> done,
                                            std::function<void(std::string error)> failed)
{
    Cache* cache = Cache::Instance();
    if (!cache)
    {
        if (failed)
            failed(NoCache);
        co_return;
    }
    co_await cache->GetString(
        std::move(key), std::move(hash), std::move(address),
        [&](const std::string& text)
        {
            if (done)
                done(text);
        },
        [&](const std::string& error)
        {
            if (failed)
                failed(error);
        },
        std::move(compression));
}

engine::Routine CachedFilesService::GetBytes(std::string key, std::optional<std::string> hash,
                                             std::string address,
                                             std::function<void(std::vector<std::uint8_t>)> done,
                                             std::function<void(std::string error)> failed, bool retry)
{
    Cache* cache = Cache::Instance();
    if (!cache)
    {
        if (failed)
            failed(NoCache);
        co_return;
    }
    co_await cache->GetBytes(
        std::move(key), std::move(hash), std::move(address),
        [&](const std::string& bytes)
        {
            if (done)
                done(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
        },
        [&](const std::string& error)
        {
            if (failed)
                failed(error);
        },
        retry);
}

} // namespace quillmere
