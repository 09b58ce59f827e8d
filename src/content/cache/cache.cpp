/*
 * Keeps content in files under a cache folder, with a manifest that maps keys to entries. Load
 * must run first, since it sets the paths and fills manifest_. New content arrives in one of two
 * ways: PutInPlace swaps a staged file in and lists it as finished, while PrepareNewItem and
 * CreateCacheDirectory list an unfinished entry that the caller fills and then passes to Finalise.
 * finalisedOnDisk_ holds the keys that the manifest file calls finished, and both ways consult it
 * before they replace content.
 */
#include "content/cache/cache.h"

#include "content/download/download_manager.h"
#include "core/logging/smart_debug.h"
#include "engine/base/log.h"
#include "engine/io/files.h"

#include <stdexcept>
#include <system_error>

namespace quillmere
{

namespace
{
bool IsBlank(const std::optional<std::string>& text)
{
    return !text || text->find_first_not_of(" \t\r\n\f\v") == std::string::npos;
}
} // namespace

void Cache::SetDataFolder(std::filesystem::path folder)
{
    dataFolder_ = std::move(folder);
}

void Cache::OnAwake()
{
    Load();
}

void Cache::OnDestroyed()
{
    if (loaded_)
        Save();
}

void Cache::Load()
{
    SmartDebug::Log("Begin cache init.");
    std::error_code ignored;
    cacheDirectory_ = std::filesystem::absolute(dataFolder_ / "cache", ignored).lexically_normal();
    manifestPath_ = cacheDirectory_ / "manifest.json";
    SmartDebug::Log("[Cache.Init] Cache directory: " + cacheDirectory_.string());
    if (auto made = engine::Files::MakeFolders(cacheDirectory_); !made)
        SmartDebug::LogError("[Cache.Init] " + made.Error());

    CacheManifest::Entries entries;
    if (engine::Files::Exists(manifestPath_))
    {
        auto text = engine::Files::ReadAll(manifestPath_);
        auto read = text ? CacheManifest::Read(*text) : std::nullopt;
        if (read)
            entries = std::move(*read);
        else
            SmartDebug::LogError("[Cache.Init] The manifest " + manifestPath_.string() +
                                 " cannot be read; starting with an empty cache.");
    }
    manifest_ = std::move(entries);
    finalisedOnDisk_.clear();
    for (auto& [key, item] : manifest_)
        if (item.IsFinalised)
            finalisedOnDisk_.insert(key);
    // An unreadable manifest is not overwritten here: with isDirty_ false, the file stays as it is
    // until a later change is saved.
    isDirty_ = false;
    loaded_ = true;
    SmartDebug::Log("Finished cache init.");
}

engine::Routine Cache::WaitForInit()
{
    co_await engine::WaitUntil{[this] { return loaded_; }};
}

engine::IoStatus Cache::Save()
{
    if (!isDirty_)
        return engine::IoStatus::Success();
    return SaveNow();
}

engine::IoStatus Cache::SaveNow()
{
    std::lock_guard lock(manifestLock_);
    if (auto made = engine::Files::MakeFolders(cacheDirectory_); !made)
    {
        SmartDebug::LogError("[Cache.Save] " + made.Error());
        return made;
    }
    auto written = engine::Files::WriteAtomic(manifestPath_, CacheManifest::Write(manifest_));
    // On a failed write finalisedOnDisk_ and isDirty_ keep their values, so the set still
    // describes the last manifest read or written and a dirty cache is tried again by the next
    // Save.
    if (!written)
    {
        SmartDebug::LogError("[Cache.Save] " + written.Error());
        return written;
    }
    finalisedOnDisk_.clear();
    for (auto& [key, item] : manifest_)
        if (item.IsFinalised)
            finalisedOnDisk_.insert(key);
    isDirty_ = false;
    engine::Log::Info("Cache saved.");
    return written;
}

// Keys are relative paths below the contents folder: "atlas/a" passes, while "/a", "a/../b" and
// "." are refused, the last because it names the contents folder itself.
bool Cache::IsValidKey(const std::string& key)
{
    if (key.find_first_not_of(" \t") == std::string::npos || key.find('\0') != std::string::npos ||
        key.find('\\') != std::string::npos)
        return false;
    std::filesystem::path path(key);
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory())
        return false;
    for (const auto& part : path)
        if (part == "..")
            return false;
    auto normal = path.lexically_normal();
    return !normal.empty() && normal != ".";
}

std::filesystem::path Cache::GetCachePath(const std::string& key) const
{
    if (!IsValidKey(key))
        throw std::invalid_argument("The cache key '" + key + "' lies outside the cache.");
    return (cacheDirectory_ / "contents" / key).lexically_normal();
}

// Needs a finished entry and content of the recorded kind on disk, so a file deleted by hand stops
// counting as cached.
bool Cache::IsCached(const std::string& key) const
{
    if (!IsValidKey(key))
        return false;
    auto* item = FindItem(key);
    if (!item || !item->IsFinalised)
        return false;
    std::error_code error;
    auto path = GetCachePath(key);
    return item->IsDirectory ? std::filesystem::is_directory(path, error)
                             : std::filesystem::is_regular_file(path, error);
}

// A missing or blank hash answers false even when the content is there, so a caller without a hash
// needs the other overload.
bool Cache::IsCached(const std::string& key, const std::optional<std::string>& hash) const
{
    auto* item = FindItem(key);
    return item && item->IsFinalised && item->ExistsLocally() && !IsBlank(hash) && item->Hash == hash;
}

const CacheItem* Cache::FindItem(const std::string& key) const
{
    auto found = manifest_.find(key);
    return found == manifest_.end() ? nullptr : &found->second;
}

// Unlike FindItem, this records a use: the access time feeds ExpireByAccessTime, and the dirty
// flag makes the next Save write.
CacheItem* Cache::GetItem(const std::string& key)
{
    auto found = manifest_.find(key);
    if (found == manifest_.end())
        return nullptr;
    found->second.AccessTime = CacheItem::Clock::now();
    isDirty_ = true;
    return &found->second;
}

// Replaces the entry with an unfinalised one, so IsCached denies the key until Finalise is called,
// which belongs after the content is written.
CacheItem* Cache::PrepareNewItem(const std::string& key, const std::optional<std::string>& hash)
{
    if (!IsValidKey(key))
    {
        SmartDebug::LogError("[Cache.PrepareNewItem] The cache key '" + key + "' lies outside the cache.");
        return nullptr;
    }
    auto path = GetCachePath(key);
    if (auto made = engine::Files::MakeFolders(path.parent_path()); !made)
    {
        SmartDebug::LogError("[Cache.PrepareNewItem] " + made.Error());
        return nullptr;
    }
    std::optional<CacheItem> old;
    if (auto* found = FindItem(key))
        old = *found;
    // Asked before the entry is replaced, since the new one is unfinalised and would answer false.
    const bool wasCached = IsCached(key);
    CacheItem* item = nullptr;
    {
        // The lock ends with this block because SaveNow takes it too.
        std::lock_guard lock(manifestLock_);
        item = &(manifest_[key] = CacheItem(key, hash, path.string()));
    }
    isDirty_ = true;
    // The manifest file must stop calling this key cached before its content changes; when it cannot, the
    // old entry stays as it was.
    if (finalisedOnDisk_.contains(key) && !SaveNow())
    {
        std::lock_guard lock(manifestLock_);
        if (old)
            manifest_[key] = *old;
        else
            manifest_.erase(key);
        return nullptr;
    }
    // The old files go last, once the manifest file no longer lists them as finished; the copy
    // supplies their path and kind.
    if (wasCached)
        DeleteItem(*old);
    return item;
}

std::filesystem::path Cache::CreateCacheDirectory(const std::string& key,
                                                  const std::optional<std::string>& hash)
{
    if (!IsValidKey(key))
    {
        SmartDebug::LogError("[Cache.CreateCacheDirectory] The cache key '" + key +
                             "' lies outside the cache.");
        return {};
    }
    // The entry is saved unfinalised before anything of the old folder is deleted, so that a crash half-way
    // through the deletion cannot leave a half-deleted folder listed as whole.
    auto* item = PrepareNewItem(key, hash);
    if (!item)
        return {};
    item->IsDirectory = true;
    // PrepareNewItem deletes nothing for an earlier entry that was never finalised, so its
    // leftover folder is removed here. The folder is not made again; the caller just gets its
    // path.
    if (engine::Files::IsFolder(item->CachePath))
        engine::Files::RemoveAll(item->CachePath);
    return item->CachePath;
}

engine::IoStatus Cache::Finalise(const std::string& key)
{
    // GetItem marks the manifest dirty, so the Save below does write; an unknown key counts as
    // success.
    auto* item = GetItem(key);
    if (!item)
        return engine::IoStatus::Success();
    item->IsFinalised = true;
    return Save();
}

// Appends to the file name, so "a/b.png" stages as "a/b.png.part" beside its final place, and the
// later move is a rename within one folder.
std::filesystem::path Cache::StagingPath(const std::string& key) const
{
    auto path = GetCachePath(key);
    path += ".part";
    return path;
}

// Takes over `staged`: it is renamed onto the entry's path or, if a step before that fails,
// removed. The order is link, rename, manifest, then dropping the link, so the old content can be
// put back until the new manifest is saved. The key must be valid, because GetCachePath throws
// otherwise.
engine::IoStatus Cache::PutInPlace(const std::string& key, const std::optional<std::string>& hash,
                                   const std::filesystem::path& staged,
                                   const std::function<void(CacheItem&)>& describe, bool save)
{
    auto fail = [&](engine::IoStatus status)
    {
        engine::Files::RemoveAll(staged);
        SmartDebug::LogError("[Cache.PutInPlace] " + status.Error());
        return status;
    };
    const auto path = GetCachePath(key);
    std::optional<CacheItem> old;
    if (auto* found = FindItem(key))
        old = *found;
    const bool listed = finalisedOnDisk_.contains(key);
    // While the manifest file lists the old content, a second name keeps it, to be put back when the new
    // entry cannot be saved.
    auto previous = path;
    previous += ".previous";
    const bool keepPrevious = listed && engine::Files::Size(path) >= 0;
    if (keepPrevious)
    {
        engine::Files::RemoveAll(previous);
        if (auto linked = engine::Files::Link(path, previous); !linked)
            return fail(linked);
    }
    if (auto moved = engine::Files::Rename(staged, path); !moved)
    {
        if (keepPrevious)
            engine::Files::RemoveAll(previous);
        return fail(moved);
    }
    CacheItem item(key, hash, path.string());
    if (describe)
        describe(item);
    item.IsFinalised = true;
    {
        std::lock_guard lock(manifestLock_);
        manifest_[key] = std::move(item);
    }
    isDirty_ = true;
    // Even without `save`, a listed key is saved, because the manifest file still describes the
    // content just replaced.
    if (listed || save)
        if (auto saved = SaveNow(); !saved)
        {
            if (!listed)
                return saved; // the new entry is listed by the next save
            // The old content goes back first and then the old entry in manifest_, to match the
            // manifest file that could not be replaced.
            if (keepPrevious)
                if (auto back = engine::Files::Rename(previous, path); !back)
                    SmartDebug::LogError("[Cache.PutInPlace] " + back.Error());
            std::lock_guard lock(manifestLock_);
            if (old)
                manifest_[key] = *old;
            return saved;
        }
    if (keepPrevious)
        engine::Files::RemoveAll(previous);
    return engine::IoStatus::Success();
}

engine::IoStatus Cache::WriteAllBytes(const std::string& key, const std::optional<std::string>& hash,
                                      std::string_view bytes)
{
    if (!IsValidKey(key))
    {
        SmartDebug::LogError("[Cache.WriteAllBytes] The cache key '" + key + "' lies outside the cache.");
        return engine::IoStatus::Failure("The cache entry '" + key + "' cannot be prepared.");
    }
    const auto staged = StagingPath(key);
    if (auto made = engine::Files::MakeFolders(staged.parent_path()); !made)
        return made;
    engine::FileWriter writer;
    auto written = writer.Open(staged, engine::FileWriter::Mode::Truncate);
    if (written)
        written = writer.Write(bytes);
    // Close runs even after a failed write, and its error is used only when writing succeeded, so
    // the first failure is the one returned.
    if (auto closed = writer.Close(true); written && !closed)
        written = closed;
    if (!written)
    {
        engine::Files::RemoveAll(staged);
        return written;
    }
    return PutInPlace(key, hash, staged, {}, true);
}

engine::IoResult<std::string> Cache::ReadAllBytes(const std::string& key)
{
    if (!IsCached(key))
        return engine::IoResult<std::string>::Failure("No entry in cache for '" + key + "'.");
    return engine::Files::ReadAll(GetItem(key)->CachePath);
}

// Plain prefix match: "atlas" selects "atlas2/x" as well as "atlas/x", and no filter selects
// everything. The pointers lead into manifest_, so an entry must not be erased while they are in
// use.
std::vector<CacheItem*> Cache::Filter(const std::optional<std::string>& filter)
{
    std::vector<CacheItem*> items;
    for (auto& [key, item] : manifest_)
        if (!filter || key.starts_with(*filter))
            items.push_back(&item);
    return items;
}

void Cache::Expire(const std::function<bool(const CacheItem&)>& test,
                   const std::optional<std::string>& filter)
{
    std::vector<std::string> keys;
    for (auto* item : Filter(filter))
        if (test(*item))
            keys.push_back(item->SimplePath);
    for (const auto& key : keys)
        DeleteItem(key);
}

void Cache::ExpireByAccessTime(std::chrono::system_clock::duration age,
                               const std::optional<std::string>& filter)
{
    auto cutoff = CacheItem::Clock::now() - age;
    // With an age of 24 hours at noon on Tuesday, an entry last used on Monday at 11:00 goes, and
    // one used on Monday exactly at noon stays.
    Expire([cutoff](const CacheItem& item) { return item.AccessTime < cutoff; }, filter);
}

void Cache::DeleteItem(const std::string& key)
{
    if (IsCached(key))
        DeleteItem(*GetItem(key));
}

// Removes the files but leaves the entry in manifest_; IsCached turns false because the content is
// gone. `item` may be a copy outside the manifest, as PrepareNewItem passes one.
void Cache::DeleteItem(CacheItem& item)
{
    isDirty_ = true;
    if (item.CachePath.empty())
        return;
    std::error_code error;
    bool there = item.IsDirectory ? std::filesystem::is_directory(item.CachePath, error)
                                  : std::filesystem::is_regular_file(item.CachePath, error);
    if (there)
        if (auto removed = engine::Files::RemoveAll(item.CachePath); !removed)
            SmartDebug::LogError("[Cache.DeleteItem] " + removed.Error());
}

void Cache::DeleteItems(const std::optional<std::string>& filter)
{
    for (auto* item : Filter(filter))
        DeleteItem(*item);
}

} // namespace quillmere
