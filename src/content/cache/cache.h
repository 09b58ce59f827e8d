#pragma once

#include "content/cache/cache_item.h"
#include "engine/io/io_result.h"
#include "engine/reflect/json.h"
#include "engine/routine/routine.h"
#include "engine/scene/singleton.h"

#include <atomic>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine
{
class Texture;
}

namespace quillmere
{

class DownloadManager;

// The app's one on-disk store for what it fetches from the content server. Every entry has a key (a relative
// path: "data/index.json", "content/<story>/<episode>/main"), lives at `contents/<key>` under the cache
// folder and carries the version hash it was stored with; `manifest.json` lists them.
//
// A component of one object that lives for the whole run. It loads the manifest when it wakes, from
// `<data folder>/cache` (see SetDataFolder). Everything runs on the main thread, except SetRetryCount, which
// a download's worker may call.
//
// Crash safety: the manifest is written whole through a temporary file. A file entry is written whole under
// another name and moved over the old one, which keeps a second name until the new entry is saved, so a
// failed write leaves the old entry whole and listed. A folder entry that the manifest file lists as
// finalised is saved unfinalised before its folder is deleted, so what the file calls cached is always
// whole.
class Cache : public engine::Singleton<Cache>
{
public:
    using ErrorCallback = std::function<void(const std::string& error)>;
    using ProgressSink = std::function<void(float)>;

    // Where the next cache to wake keeps its folder: `<folder>/cache`.
    static void SetDataFolder(std::filesystem::path folder);

    // --- Entries ----------------------------------------------------------------------------------------
    bool IsInitialised() const { return loaded_; }
    // Ends once the manifest is loaded.
    engine::Routine WaitForInit();
    // Writes the manifest if it changed; a failure is logged and leaves it marked changed.
    engine::IoStatus Save();

    const std::filesystem::path& CacheDirectory() const { return cacheDirectory_; }
    const std::filesystem::path& ManifestPath() const { return manifestPath_; }
    // `contents/<key>`. Throws std::invalid_argument for a key that is blank, absolute, or climbs out with
    // "..".
    std::filesystem::path GetCachePath(const std::string& key) const;
    static bool IsValidKey(const std::string& key);

    // Present, finalised, and a file or folder (as the entry says) at the key's path now.
    bool IsCached(const std::string& key) const;
    // Present, finalised, there at its recorded path, and stored with exactly this hash (a blank one never
    // matches).
    bool IsCached(const std::string& key, const std::optional<std::string>& hash) const;

    // Starts a new, unfinalised entry, deleting the old one's content once the manifest file no longer lists
    // it. Null (with the error logged, the old entry untouched) when the key is invalid or the manifest could
    // not be saved first.
    CacheItem* PrepareNewItem(const std::string& key, const std::optional<std::string>& hash);
    // A folder entry: any old folder is removed, once the manifest file no longer calls it whole; whoever
    // fills it creates it. Empty on failure.
    std::filesystem::path CreateCacheDirectory(const std::string& key,
                                               const std::optional<std::string>& hash);
    // Marks the entry complete and saves the manifest; a key without an entry is ignored.
    engine::IoStatus Finalise(const std::string& key);
    // Stores a file entry and finalises it. Until the new entry is saved the old one stays whole and listed,
    // and a failed write leaves it so.
    engine::IoStatus WriteAllBytes(const std::string& key, const std::optional<std::string>& hash,
                                   std::string_view bytes);
    engine::IoStatus WriteAllText(const std::string& key, const std::optional<std::string>& hash,
                                  std::string_view text)
    {
        return WriteAllBytes(key, hash, text);
    }
    // Fails with "No entry in cache for '<key>'." when not cached. Moves the access time.
    engine::IoResult<std::string> ReadAllBytes(const std::string& key);
    engine::IoResult<std::string> ReadAllText(const std::string& key) { return ReadAllBytes(key); }
    // The entry with its access time moved to now; null when there is none.
    CacheItem* GetItem(const std::string& key);
    const CacheItem* FindItem(const std::string& key) const;
    // Entries whose key begins with the filter (a plain prefix), all when none.
    std::vector<CacheItem*> Filter(const std::optional<std::string>& filter);

    // Deletes the content of each filtered entry for which the test holds (only cached ones lose content).
    void Expire(const std::function<bool(const CacheItem&)>& test, const std::optional<std::string>& filter);
    void ExpireByAccessTime(std::chrono::system_clock::duration age,
                            const std::optional<std::string>& filter);
    // The entry stays listed but stops counting as cached.
    void DeleteItem(const std::string& key);
    void DeleteItem(CacheItem& item);
    void DeleteItems(const std::optional<std::string>& filter);

    // --- The retry budget of text fetches and resumable downloads ---------------------------------------
    static constexpr int DefaultRetryCount = 3;
    // Refills the budget; safe from any thread.
    void SetRetryCount() { retryCount_ = DefaultRetryCount; }
    int RetryCount() const { return retryCount_; }

    // --- Cached downloads --------------------------------------------------------------------------------
    // The entry's bytes; otherwise downloads them into a new entry (one more try after the dropped-connection
    // delay with `retry`).
    engine::Routine GetBytes(std::string key, std::optional<std::string> hash, std::string address,
                             std::function<void(const std::string&)> done, ErrorCallback error, bool retry);
    // One text, not cached. Retries while the connectivity probe reports a connection and the budget lasts;
    // without a connection once more when `retry` is set.
    engine::Routine GetString(std::string address, std::function<void(const std::string&)> done,
                              ErrorCallback error, bool retry);
    // The entry's text; otherwise fetched, turned into plain text by the compression (see ProcessString) and
    // stored.
    engine::Routine GetString(std::string key, std::optional<std::string> hash, std::string address,
                              std::function<void(const std::string&)> done, ErrorCallback error,
                              std::optional<std::string> compression = std::nullopt);
    // A document read as T. A cached text that does not parse is fetched again; a fetched text is stored only
    // once it has decoded and parsed, so one bad answer never replaces a good copy.
    template <class T>
    engine::Routine GetAndDeserialize(std::string key, std::optional<std::string> hash, std::string address,
                                      std::function<void(T)> done, ErrorCallback error,
                                      std::optional<std::string> compression,
                                      const engine::Registry* types = nullptr);
    template <class T>
    std::optional<T> DeserializeFromCache(const std::string& key, const engine::Registry* types = nullptr);
    // Absent: unchanged; "gzip": Base64 text of gzip data; anything else fails as unrecognised.
    static engine::IoResult<std::string> ProcessString(std::string_view text,
                                                       const std::optional<std::string>& compression);

    // A picture: from the cache (read on a worker, uploaded through the frame-budget queue), or downloaded
    // (MaxDownloadRetries + 1 tries), decoded and stored as raw pixels. The setter gets the texture on the
    // main thread.
    engine::Routine GetTexture(std::string key, std::optional<std::string> hash, std::string address,
                               std::function<void(std::shared_ptr<engine::Texture>)> setter,
                               ErrorCallback error);
    // Null (with two error lines) when the stored pixels cannot make a texture.
    std::shared_ptr<engine::Texture> LoadTextureFromCache(const std::string& key);
    // The same with the file read and premultiplied on a worker thread and only the upload on the main
    // thread, through the frame-budget queue; `done` gets the texture, or null, in a later frame.
    engine::Routine LoadTextureFromCacheAsync(std::string key,
                                              std::function<void(std::shared_ptr<engine::Texture>)> done);
    engine::Routine DownloadAndCacheTexture(std::string key, std::optional<std::string> hash,
                                            std::string address,
                                            std::function<void(std::shared_ptr<engine::Texture>)> setter,
                                            ErrorCallback error);
    // A video file's absolute path, cached or downloaded as GetTexture.
    engine::Routine GetVideo(std::string key, std::optional<std::string> hash, std::string address,
                             std::function<void(const std::filesystem::path&)> setter, ErrorCallback error);
    engine::Routine DownloadAndCacheVideo(std::string key, std::optional<std::string> hash,
                                          std::string address,
                                          std::function<void(const std::filesystem::path&)> setter,
                                          ErrorCallback error);
    std::filesystem::path LoadVideoFromCache(const std::string& key) const { return GetCachePath(key); }
    std::filesystem::path GetCachedRawVideoPath(const std::string& key,
                                                const std::optional<std::string>&) const
    {
        return GetCachePath(key);
    }

    // A GET written straight into the file; with `retry` one more try after the dropped-connection delay.
    // Exactly one of `done` and `error` is called.
    engine::Routine DownloadFile(std::string address, std::filesystem::path path, ProgressSink progress,
                                 std::function<void()> done, ErrorCallback error, bool retry);

    // --- The connectivity probe --------------------------------------------------------------------------
    // HEAD requests to the connection-test address until one answers or `timeOutbuff` seconds of game time
    // have passed; leaves the answer in IsNetConnected.
    engine::Routine CheckForInternetConnection();
    engine::Routine CheckInternetConnectivity(std::function<void(bool)> callback);
    bool IsNetConnected() const { return isNetConnected_; }
    float timeOutbuff = 20;
    // The frame rate that loading cached pictures protects.
    float minFrameRate = 10;

    // --- Resumable downloads and archives ----------------------------------------------------------------
    // Continues a partial file with a byte range on a worker thread; after a failure, while the probe reports
    // a connection, retries after the dropped-connection delay as long as the retry budget lasts. The budget
    // is refilled whenever an attempt makes the file grow. Sinks: percent (0 to 100) and minutes left, each
    // frame; any may be empty.
    engine::Routine DownloadFileResumable(std::string address, std::filesystem::path path,
                                          ProgressSink progress, ProgressSink remainingMinutes,
                                          ProgressSink percent, std::function<void()> done,
                                          ErrorCallback error);
    // An LZ4-framed tar fetched resumably into a temporary file and unpacked into `output` (which is
    // replaced).
    engine::Routine DownloadResumableTarLz(std::string address, std::filesystem::path output,
                                           std::function<void()> done, ErrorCallback error,
                                           ProgressSink progress, ProgressSink remainingMinutes,
                                           ProgressSink percent);
    // The same with a plain download (atlases); `output` is created, not cleared.
    engine::Routine DownloadTarLz(std::string address, std::filesystem::path output,
                                  std::function<void()> done, ErrorCallback error, ProgressSink progress);
    static engine::IoStatus UnpackTarLz(const std::filesystem::path& archive,
                                        const std::filesystem::path& output);
    // Where temporary archives go.
    std::filesystem::path TemporaryFolder() const { return cacheDirectory_ / "contents" / "tmp"; }
    // The manager of the most recent resumable download.
    std::shared_ptr<DownloadManager> Manager() const { return manager_; }

    // Runs queued loads of cached pictures, no more than 1 / minFrameRate seconds of a frame.
    engine::Routine SmoothedLoading();

protected:
    void OnAwake() override;
    void OnDestroyed() override;

private:
    void Load();
    engine::IoStatus SaveNow();
    // Where a new file of the key is written whole before it replaces the entry's.
    std::filesystem::path StagingPath(const std::string& key) const;
    // Moves the whole file at `staged` in place as the key's finalised entry (described further by
    // `describe`), saving the manifest when asked or when the file listed the old entry; the old entry
    // comes back, content and listing, when that save fails.
    engine::IoStatus PutInPlace(const std::string& key, const std::optional<std::string>& hash,
                                const std::filesystem::path& staged,
                                const std::function<void(CacheItem&)>& describe, bool save);
    void QueueLoad(std::function<void()> load);
    engine::Routine FetchDocument(std::string key, std::optional<std::string> hash, std::string address,
                                  std::function<bool(const std::string&)> parse, ErrorCallback error,
                                  std::optional<std::string> compression);
    bool ParseStored(const std::string& key, const std::function<bool(const std::string&)>& parse);
    engine::Routine Unpack(std::string address, std::filesystem::path archive, std::filesystem::path output,
                           std::function<void()> done, ErrorCallback error, bool succeeded,
                           std::string failure);

    static inline std::filesystem::path dataFolder_ = ".";

    CacheManifest::Entries manifest_;
    // Keys that the manifest file lists as finalised.
    std::set<std::string> finalisedOnDisk_;
    bool loaded_ = false;
    bool isDirty_ = false;
    std::mutex manifestLock_;
    std::filesystem::path cacheDirectory_;
    std::filesystem::path manifestPath_;
    std::atomic<int> retryCount_{DefaultRetryCount};
    bool isNetConnected_ = false;
    std::deque<std::function<void()>> loadingDelegates_;
    engine::RoutineHandle smoothing_;
    std::shared_ptr<DownloadManager> manager_;
};

template <class T>
std::optional<T> Cache::DeserializeFromCache(const std::string& key, const engine::Registry* types)
{
    auto text = ReadAllText(key);
    if (!text)
        return std::nullopt;
    return engine::Json::Read<T>(types ? *types : engine::Registry::Default(), *text, key);
}

template <class T>
engine::Routine Cache::GetAndDeserialize(std::string key, std::optional<std::string> hash,
                                         std::string address, std::function<void(T)> done,
                                         ErrorCallback error, std::optional<std::string> compression,
                                         const engine::Registry* types)
{
    auto parsed = std::make_shared<std::optional<T>>();
    auto parse = [parsed, types, key](const std::string& text)
    {
        *parsed = engine::Json::Read<T>(types ? *types : engine::Registry::Default(), text, key);
        return parsed->has_value();
    };
    bool failed = false;
    co_await FetchDocument(
        key, hash, address, parse,
        [&](const std::string& why) { failed = true, error ? error(why) : void(); }, compression);
    if (auto& document = *parsed; !failed && document && done)
        done(std::move(*document));
}

} // namespace quillmere
