/*
 * Serves bytes, texts, pictures and videos from the cache when the entry is there with the wanted
 * hash, and otherwise fetches them over HTTP and stores them. Binary content is first written
 * whole to a file beside the entry, then PutInPlace swaps it in; documents go through
 * FetchDocument, which stores a text only after the caller's parser has accepted it. The routines
 * wait frame by frame on the main thread, and only LoadTextureFromCacheAsync hands file work to a
 * worker. Text fetches share `retryCount_` and read `isNetConnected_` right after a probe, while
 * cached pictures and videos take turns in `loadingDelegates_`.
 */
#include "content/cache/cache.h"
#include "core/logging/smart_debug.h"
#include "core/settings/settings.h"
#include "engine/base/log.h"
#include "engine/base/main_thread.h"
#include "engine/base/time.h"
#include "engine/io/base64.h"
#include "engine/io/files.h"
#include "engine/io/gzip.h"
#include "engine/io/http.h"
#include "engine/io/worker_pool.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"

#include <fmt/format.h>
#include <variant>

namespace quillmere
{

namespace
{
// The texture format code of straight RGBA with 8 bits a channel, as the manifest records it.
constexpr int Rgba32Format = 4;

// With `file` set the answer's body goes to that path, so callers then look at the response for
// success only; without it the body stays in memory.
engine::HttpOperation Get(const std::string& address,
                          std::optional<std::filesystem::path> file = std::nullopt)
{
    engine::HttpRequest request;
    request.url = address;
    request.timeoutSeconds = 0;
    request.outputFile = std::move(file);
    return engine::Http::Send(std::move(request));
}

// Calling an empty std::function throws std::bad_function_call, so an optional error callback is
// reported through here.
void Call(const Cache::ErrorCallback& error, const std::string& why)
{
    if (error)
        error(why);
}
} // namespace

// The layers come off in the order Base64, then gzip, because the gzip bytes travel as text. A
// failure of either step is returned as it is, and the name is compared exactly, so "GZIP" fails
// as unrecognised.
engine::IoResult<std::string> Cache::ProcessString(std::string_view text,
                                                   const std::optional<std::string>& compression)
{
    if (!compression)
        return std::string(text);
    if (*compression != "gzip")
        return engine::IoResult<std::string>::Failure("Unrecognised compression type '" + *compression + "'");
    auto packed = engine::Base64::Decode(text);
    if (!packed)
        return engine::IoResult<std::string>::Failure(packed.Error());
    return engine::Gzip::Decompress(*packed);
}

engine::Routine Cache::DownloadFile(std::string address, std::filesystem::path path, ProgressSink progress,
                                    std::function<void()> done, ErrorCallback error, bool retry)
{
    // `again` is true on the first pass only, and only with `retry`. With it set, a first failure
    // waits and goes round, and a second one finds `again` false and reports the error, so there
    // are two requests at most.
    for (bool again = retry;; again = false)
    {
        auto operation = Get(address, path);
        while (!operation.IsDone())
        {
            if (progress)
                progress(operation.Progress());
            co_await engine::EndOfFrame{};
        }
        const auto& response = operation.Response();
        if (response.ok)
        {
            // The waiting loop stops as soon as the operation is done, so the last value it
            // reported may be below 1. Progress here is a fraction, unlike the 0 to 100 of the
            // resumable download.
            if (progress)
                progress(1);
            if (done)
                done();
            co_return;
        }
        SmartDebug::LogError("[Cache.DownloadFile('" + address + "')] Error: " + response.error);
        if (!again)
        {
            Call(error, response.error);
            co_return;
        }
        SmartDebug::Log("Retrying Cache.DownloadFile()");
        co_await engine::WaitSeconds{Settings::DroppedConnectionDelay()};
    }
}

engine::Routine Cache::GetBytes(std::string key, std::optional<std::string> hash, std::string address,
                                std::function<void(const std::string&)> done, ErrorCallback error, bool retry)
{
    // A cached entry whose file cannot be read is no error yet: control falls through to the
    // download.
    if (IsCached(key, hash))
    {
        auto bytes = ReadAllBytes(key);
        if (bytes)
        {
            if (done)
                done(*bytes);
            co_return;
        }
    }
    // The key is tested first because GetCachePath throws for an invalid one. The folder has to
    // exist before the transfer opens its file in it.
    if (!IsValidKey(key) || !engine::Files::MakeFolders(GetCachePath(key).parent_path()))
    {
        Call(error, "The cache entry '" + key + "' cannot be prepared.");
        co_return;
    }
    // Downloaded beside the entry, which it replaces only once it is whole.
    const auto staged = StagingPath(key);
    bool succeeded = false;
    // `error` is handed down, so a failed download has already been reported when this returns and
    // only the staged file is left to remove. Capturing `succeeded` by reference works because
    // this routine stays suspended until the download ends.
    co_await DownloadFile(address, staged, {}, [&] { succeeded = true; }, error, retry);
    if (!succeeded)
    {
        engine::Files::RemoveAll(staged);
        co_return;
    }
    if (auto stored = PutInPlace(key, hash, staged, {}, true); !stored)
    {
        Call(error, stored.Error());
        co_return;
    }
    // The download went straight to disk, so the bytes are read back from the stored entry. This
    // also means that `done` runs only after the entry has been finalised and the manifest saved.
    auto bytes = ReadAllBytes(key);
    if (!bytes)
        Call(error, bytes.Error());
    else if (done)
        done(*bytes);
}

// Two limits apply after a failure. Online, each failure takes one from the shared budget:
// starting at 3, it goes to 2 and 1 with a new request each time, and the third failure reaches 0
// and is reported. Offline, `retry` grants a single further request. This overload does not refill
// the budget, so the caller decides when a fresh one starts.
engine::Routine Cache::GetString(std::string address, std::function<void(const std::string&)> done,
                                 ErrorCallback error, bool retry)
{
    for (;;)
    {
        auto operation = Get(address);
        co_await engine::WaitUntil{[operation] { return operation.IsDone(); }};
        const auto& response = operation.Response();
        if (response.ok)
        {
            if (done)
                done(response.body);
            co_return;
        }
        auto why = response.error;
        SmartDebug::LogError(fmt::format("[Cache.GetString('{}')] Error: {}", address, why));
        // The probe has to finish before the branch below, since it is what sets
        // `isNetConnected_`; it can hold this routine for many seconds when there is no
        // connection.
        co_await CheckForInternetConnection();
        if (isNetConnected_)
        {
            if (--retryCount_ <= 0)
            {
                Call(error, why);
                co_return;
            }
            // A failure while online gives back the one offline try, even to a caller that passed
            // false, so a connection that drops later still gets its extra request.
            retry = true;
        }
        else if (!retry)
        {
            Call(error, why);
            co_return;
        }
        else
            retry = false;
        SmartDebug::Log("[Cache.GetString('" + address + "')] Retrying Cache.GetString()");
        co_await engine::WaitSeconds{Settings::DroppedConnectionDelay()};
    }
}

engine::Routine Cache::GetString(std::string key, std::optional<std::string> hash, std::string address,
                                 std::function<void(const std::string&)> done, ErrorCallback error,
                                 std::optional<std::string> compression)
{
    engine::Log::Info("<color=yellow>Path </color>" + key);
    // The parser given here accepts every text, so a cached copy is never refetched as unreadable.
    // For a fetched text `done` runs inside that parser, before the text is stored, so it must not
    // expect to find the new entry in the cache.
    co_await FetchDocument(
        key, hash, address,
        [done](const std::string& text)
        {
            if (done)
                done(text);
            return true;
        },
        error, std::move(compression));
}

// True means that `parse` has accepted the text and, through its side effects, already delivered
// it, so the caller must not deliver it again.
bool Cache::ParseStored(const std::string& key, const std::function<bool(const std::string&)>& parse)
{
    auto text = ReadAllText(key);
    if (!text)
        return false;
    if (parse(*text))
        return true;
    SmartDebug::LogError("[Cache.GetAndDeserialize] The cached copy of '" + key +
                         "' cannot be read; fetching it again.");
    // The entry stops counting as cached, so if the fetch that follows fails, the next request
    // goes to the server instead of parsing the same text again.
    DeleteItem(key);
    return false;
}

// A fetched text passes through decoding, parsing and storing in that order, and a failure in
// either of the first two ends the routine before the store is touched.
engine::Routine Cache::FetchDocument(std::string key, std::optional<std::string> hash, std::string address,
                                     std::function<bool(const std::string&)> parse, ErrorCallback error,
                                     std::optional<std::string> compression)
{
    if (IsCached(key, hash) && ParseStored(key, parse))
        co_return;
    // Failures of earlier fetches may have used up the shared budget; without the refill this one
    // could give up at its first failure.
    SetRetryCount();
    std::optional<std::string> body;
    co_await GetString(address, [&](const std::string& text) { body = text; }, error, true);
    // GetString has already called `error` when no body arrived. An empty answer still sets
    // `body`, so it goes on to the decoding and parsing.
    if (!body)
        co_return;
    auto text = ProcessString(*body, compression);
    if (!text)
    {
        SmartDebug::LogError(text.Error());
        Call(error, text.Error());
        co_return;
    }
    // Only a text that parsed replaces the stored copy.
    if (!parse(*text))
    {
        auto why = "The document '" + key + "' from " + address + " cannot be read.";
        SmartDebug::LogError(why);
        Call(error, why);
        co_return;
    }
    // The caller already has its document at this point, so a failed write is only logged and
    // `error` is not called. The next request then fetches the document again if no matching entry
    // exists.
    if (auto stored = WriteAllText(key, hash, *text); !stored)
        SmartDebug::LogError("[Cache.GetAndDeserialize] " + stored.Error());
}

// --- Pictures and videos -----------------------------------------------------------------------------------

void Cache::QueueLoad(std::function<void()> load)
{
    // The load is queued before the routine is started, so that SmoothedLoading finds work and
    // does not end at once. While one is running, new loads simply join its queue.
    loadingDelegates_.push_back(std::move(load));
    if (!smoothing_.IsRunning())
        smoothing_ = StartRoutine(SmoothedLoading());
}

engine::Routine Cache::SmoothedLoading()
{
    auto frameStart = engine::Time::RealtimeSinceStartup();
    // Seconds of loading allowed per frame: a `minFrameRate` of 10 gives 0.1. The floor of 0.001
    // keeps zero or a negative rate from dividing by zero or making the budget negative. It is
    // worked out at each check, so a changed rate takes effect at once.
    auto budget = [this] { return 1.0 / std::max(0.001f, minFrameRate); };
    while (!loadingDelegates_.empty())
    {
        // Taken off the queue before it runs, so a load may queue another one without disturbing
        // this step.
        auto load = std::move(loadingDelegates_.front());
        loadingDelegates_.pop_front();
        load();
        // The time is checked after a load, never before, so each frame makes progress even when
        // one load alone exceeds the budget. A long load is not interrupted.
        if (engine::Time::RealtimeSinceStartup() - frameStart >= budget())
        {
            co_await engine::NextFrame{};
            frameStart = engine::Time::RealtimeSinceStartup();
        }
    }
    // Nothing suspends between finding the queue empty and this line, so no load can slip in
    // unseen. The next QueueLoad starts a new routine.
    smoothing_.Reset();
}

namespace
{
// What the manifest says of a stored picture, taken on the main thread for a read on another one.
struct StoredPicture
{
    // These are copies, so the worker does not depend on the manifest entry, which the main thread
    // may change or remove during the read.
    std::filesystem::path path;
    int width = 0, height = 0, format = 0;
};

// The stored straight pixels, premultiplied and measured; otherwise why they cannot make a texture.
// Thread-safe: it reads the file alone, never the manifest.
std::variant<engine::PreparedPicture, std::string> ReadStoredPicture(const StoredPicture& stored)
{
    auto bytes = engine::Files::ReadAll(stored.path);
    if (!bytes)
        return bytes.Error();
    // The sides are checked before the product, since a negative one would turn into a huge
    // unsigned number. The cast makes the multiplication run in std::size_t, not int. A 512 x 256
    // picture must have exactly 524288 bytes; a file cut short or one with extra bytes is refused.
    if (stored.format != Rgba32Format || stored.width <= 0 || stored.height <= 0 ||
        stored.width > engine::MaximumPictureSide || stored.height > engine::MaximumPictureSide ||
        bytes->size() != static_cast<std::size_t>(stored.width) * stored.height * 4)
        return fmt::format("The stored pixels do not make a {} x {} texture of format {}.", stored.width,
                           stored.height, stored.format);
    engine::Image image;
    image.width = stored.width;
    image.height = stored.height;
    image.pixels.assign(bytes->begin(), bytes->end());
    // Drops the first copy of the pixels before the preparation starts, so a large picture is not
    // held twice while it is premultiplied.
    bytes->clear();
    bytes->shrink_to_fit();
    return engine::PreparePicture(std::move(image));
}

void LogUnloadable(const std::string& key, const std::string& why)
{
    SmartDebug::LogError("Exception when loading texture from cache path '" + key + "'");
    SmartDebug::LogError(why);
}
} // namespace

// Reads, premultiplies and uploads within the call, so the calling frame bears the whole cost. The
// hash is not asked about: whatever version is stored gets loaded, and GetItem marks it as just
// used.
std::shared_ptr<engine::Texture> Cache::LoadTextureFromCache(const std::string& key)
{
    auto* item = IsCached(key) ? GetItem(key) : nullptr;
    if (!item)
    {
        LogUnloadable(key, "No entry in cache for '" + key + "'.");
        return nullptr;
    }
    auto prepared =
        ReadStoredPicture({item->CachePath, item->TextureWidth, item->TextureHeight, item->TextureFormat});
    if (auto* why = std::get_if<std::string>(&prepared))
    {
        LogUnloadable(key, *why);
        return nullptr;
    }
    if (auto texture = engine::Texture::FromPrepared(std::get<engine::PreparedPicture>(prepared)))
        return texture;
    LogUnloadable(key, "The texture cannot be made.");
    return nullptr;
}

// Works in three stages: the worker prepares the pixels, a post brings them to the main thread,
// and a queued load uploads them. The stages share their state through shared pointers, so it
// outlives this routine if that is stopped early. `done` is called without a test and must hold a
// function.
engine::Routine Cache::LoadTextureFromCacheAsync(std::string key,
                                                 std::function<void(std::shared_ptr<engine::Texture>)> done)
{
    auto* item = IsCached(key) ? GetItem(key) : nullptr;
    if (!item)
    {
        LogUnloadable(key, "No entry in cache for '" + key + "'.");
        done(nullptr);
        co_return;
    }
    // The file is read, premultiplied and measured on a worker; only the upload waits in the frame-budget
    // queue on the main thread.
    using Prepared = std::variant<engine::PreparedPicture, std::string>;
    auto result = std::make_shared<std::optional<Prepared>>();
    // Opened before the work is handed over and ended only once the result is in place on the main
    // thread, so the pending work covers both the read and the post.
    auto scope = std::make_shared<engine::PendingWork::Scope>();
    engine::WorkerPool::Disk().Run(
        [stored =
             StoredPicture{item->CachePath, item->TextureWidth, item->TextureHeight, item->TextureFormat},
         result, scope]
        {
            auto prepared = std::make_shared<Prepared>(ReadStoredPicture(stored));
            // `result` is written on the main thread only, the same thread that polls it below, so
            // it needs no lock. Passing `prepared` by pointer carries the pixels across without
            // copying them.
            engine::MainThread::Post(
                [result, scope, prepared]
                {
                    *result = std::move(*prepared);
                    scope->End();
                });
        });
    co_await engine::WaitUntil{[result] { return result->has_value(); }};
    if (auto* why = std::get_if<std::string>(&**result))
    {
        LogUnloadable(key, *why);
        done(nullptr);
        co_return;
    }
    // Two levels of emptiness: an empty optional means that the upload has not run yet, and a null
    // texture inside it means that it ran and failed. A plain pointer could not tell the two
    // apart, and the wait below would never end after a failure.
    auto uploaded = std::make_shared<std::optional<std::shared_ptr<engine::Texture>>>();
    QueueLoad(
        [result, uploaded]
        {
            *uploaded = engine::Texture::FromPrepared(std::get<engine::PreparedPicture>(**result));
            // Frees the prepared pixels as soon as the upload is over, without waiting for the
            // routine to resume.
            result->reset();
        });
    co_await engine::WaitUntil{[uploaded] { return uploaded->has_value(); }};
    if (!**uploaded)
        LogUnloadable(key, "The texture cannot be made.");
    done(**uploaded);
}

engine::Routine Cache::GetTexture(std::string key, std::optional<std::string> hash, std::string address,
                                  std::function<void(std::shared_ptr<engine::Texture>)> setter,
                                  ErrorCallback error)
{
    auto result = std::make_shared<std::optional<std::shared_ptr<engine::Texture>>>();
    // Once the entry counts as cached this branch is final: a picture that fails to load is
    // reported through `error`, and no download follows.
    if (IsCached(key, hash))
    {
        co_await LoadTextureFromCacheAsync(key, [result](std::shared_ptr<engine::Texture> texture)
                                           { *result = std::move(texture); });
        if (const auto& loaded = *result; loaded && *loaded)
            setter(*loaded);
        else
            Call(error, "The cached picture '" + key + "' cannot be loaded.");
        co_return;
    }
    // The reason is kept until the download routine has ended, so that exactly one of `setter` and
    // `error` is called, here at the end.
    std::optional<std::string> failure;
    co_await DownloadAndCacheTexture(
        key, hash, address, [&](std::shared_ptr<engine::Texture> texture) { *result = std::move(texture); },
        [&](const std::string& why) { failure = why; });
    if (const auto& downloaded = *result; downloaded && *downloaded)
        setter(*downloaded);
    else
        Call(error, failure.value_or("The picture '" + key + "' cannot be loaded."));
}

engine::Routine Cache::DownloadAndCacheTexture(std::string key, std::optional<std::string> hash,
                                               std::string address,
                                               std::function<void(std::shared_ptr<engine::Texture>)> setter,
                                               ErrorCallback error)
{
    // The first try is not a retry, hence the + 1: a setting of 3 allows four requests.
    auto attempts = Settings::MaxDownloadRetries() + 1;
    for (int attempt = 0; attempt < attempts; ++attempt)
    {
        auto operation = Get(address);
        co_await engine::WaitUntil{[operation] { return operation.IsDone(); }};
        const auto& response = operation.Response();
        std::optional<engine::Image> image;
        if (response.ok)
        {
            auto bytes =
                std::span(reinterpret_cast<const std::uint8_t*>(response.body.data()), response.body.size());
            image = engine::DecodeImage(bytes, address);
        }
        // An answer that arrives but does not decode as a picture counts as a failed try, just
        // like a transport error, and is requested again.
        if (!image)
        {
            SmartDebug::LogError(fmt::format("{} || {} || {}", response.ok ? "not a picture" : response.error,
                                             address, response.status));
            co_await engine::WaitSeconds{Settings::DroppedConnectionDelay()};
            continue;
        }
        // The old copy is replaced only once a sound picture is in hand.
        auto straight = image->ToStraight();
        // A view into `straight`, not a copy, so `straight` must stay alive and unchanged until
        // the file is written.
        auto pixels =
            std::string_view(reinterpret_cast<const char*>(straight.pixels.data()), straight.pixels.size());
        // Making the texture first proves the pixels usable before they replace anything. A
        // failure here leaves the loop, since it is not the transfer that failed, and ends in the
        // common error below.
        auto texture = engine::Texture::FromImage(straight);
        if (!texture || !IsValidKey(key))
            break;
        const auto staged = StagingPath(key);
        auto written = engine::Files::MakeFolders(staged.parent_path());
        if (written)
            written = engine::Files::WriteAtomic(staged, pixels);
        // The size and format recorded here are what ReadStoredPicture later checks the file
        // against, so they must describe `straight` exactly. With `save` false the manifest is
        // written at once only if the file still lists an old entry; otherwise it waits for a
        // later Save.
        if (written)
            written = PutInPlace(
                key, hash, staged,
                [&straight](CacheItem& item)
                {
                    item.TextureWidth = straight.width;
                    item.TextureHeight = straight.height;
                    item.TextureFormat = Rgba32Format;
                },
                false);
        if (!written)
        {
            engine::Files::RemoveAll(staged);
            SmartDebug::LogError("[Cache.DownloadAndCacheTexture] " + written.Error());
            Call(error, written.Error());
            co_return;
        }
        setter(texture);
        co_return;
    }
    Call(error, "The picture " + address + " cannot be downloaded.");
}

engine::Routine Cache::GetVideo(std::string key, std::optional<std::string> hash, std::string address,
                                std::function<void(const std::filesystem::path&)> setter, ErrorCallback error)
{
    auto result = std::make_shared<std::optional<std::filesystem::path>>();
    if (IsCached(key, hash))
    {
        // The file itself is not read here. The load only yields the path, but it goes through the
        // queue, so the video waits its turn behind the pictures already there.
        QueueLoad([this, key, hash, result] { *result = GetCachedRawVideoPath(key, hash); });
        co_await engine::WaitUntil{[result] { return result->has_value(); }};
        if (const auto& path = *result)
            setter(*path);
        co_return;
    }
    std::optional<std::string> failure;
    co_await DownloadAndCacheVideo(
        key, hash, address, [&](const std::filesystem::path& path) { *result = path; },
        [&](const std::string& why) { failure = why; });
    if (const auto& path = *result)
        setter(*path);
    else
        Call(error, failure.value_or("The video '" + key + "' cannot be loaded."));
}

engine::Routine Cache::DownloadAndCacheVideo(std::string key, std::optional<std::string> hash,
                                             std::string address,
                                             std::function<void(const std::filesystem::path&)> setter,
                                             ErrorCallback error)
{
    // Must come before GetCachePath, which throws for such a key; here the caller gets an ordinary
    // error.
    if (!IsValidKey(key))
    {
        Call(error, "The cache key '" + key + "' lies outside the cache.");
        co_return;
    }
    auto partial = GetCachePath(key);
    // Appends to the file name without a separator, so "clip.mp4" becomes "clip.mp4.part" in the
    // same folder. An unfinished transfer therefore never sits at the path that IsCached looks at.
    partial += ".part";
    engine::Files::MakeFolders(partial.parent_path());
    auto attempts = Settings::MaxDownloadRetries() + 1;
    for (int attempt = 0; attempt < attempts; ++attempt)
    {
        auto operation = Get(address, partial);
        co_await engine::WaitUntil{[operation] { return operation.IsDone(); }};
        const auto& response = operation.Response();
        if (!response.ok)
        {
            engine::Log::Warning(fmt::format("{} || {} || {}", response.error, address, response.status));
            co_await engine::WaitSeconds{Settings::DroppedConnectionDelay()};
            continue;
        }
        // A storage failure ends the routine without another request, because the download itself
        // was whole.
        if (auto stored = PutInPlace(key, hash, partial, {}, false); !stored)
        {
            Call(error, stored.Error());
            co_return;
        }
        setter(GetCachePath(key));
        co_return;
    }
    engine::Files::RemoveAll(partial);
    Call(error, "The video " + address + " cannot be downloaded.");
}

// --- The connectivity probe --------------------------------------------------------------------------------

engine::Routine Cache::CheckInternetConnectivity(std::function<void(bool)> callback)
{
    engine::HttpRequest request;
    request.method = engine::HttpMethod::Head;
    request.url = Settings::ConnectionTestUrl();
    request.timeoutSeconds = 15;
    auto operation = engine::Http::Send(std::move(request));
    co_await engine::WaitUntil{[operation] { return operation.IsDone(); }};
    const auto& response = operation.Response();
    // A reply with a status and no error text counts as connected; `ok` is not consulted. The
    // callback gets false when the request ends with no status, for instance after the 15 seconds
    // run out.
    if (callback)
        callback(response.status != 0 && response.error.empty());
}

// Leaves its answer in the shared `isNetConnected_`, which is cleared first so that an old success
// cannot pass for a new one. Callers read it straight after awaiting, before another probe can
// clear it.
engine::Routine Cache::CheckForInternetConnection()
{
    auto start = engine::Time::GameTime();
    isNetConnected_ = false;
    engine::Log::Info(fmt::format("Time CheckForInternetConnection startTime{}", start));
    for (;;)
    {
        auto elapsed = engine::Time::GameTime() - start;
        // The limit is tested only between probes. With the default of 20, a probe begun at 19
        // seconds may still use its own 15, so the wait can reach about 34. A limit of zero or
        // less sends no request and leaves the answer false.
        if (elapsed >= timeOutbuff)
        {
            engine::Log::Info(fmt::format("Time CheckForInternetConnection deltaTime{}", elapsed));
            co_return;
        }
        co_await CheckInternetConnectivity([this](bool connected) { isNetConnected_ = connected; });
        if (isNetConnected_)
            co_return;
        // A request can fail at once when there is no network; the pause keeps the loop from
        // sending a stream of them.
        co_await engine::WaitSeconds{0.05};
    }
}

} // namespace quillmere
