/*
 * Opens ZIP files as bundles and turns their entries into typed assets through a process-wide
 * table of loaders. A direct load goes from LoadErased through ReadBytes and MakeAsset to Keep; a
 * background load reads on a disk worker, then posts to the main thread to store the result. The
 * loader table, the list of bundles and each bundle's zip handle have a mutex of their own. The
 * map of loaded assets has none, so it must be touched on the main thread only.
 */
#include "engine/io/asset_bundle.h"

#include "engine/base/heap.h"
#include "engine/base/log.h"
#include "engine/base/main_thread.h"
#include "engine/io/worker_pool.h"

#include <zip.h>

namespace engine
{
namespace
{
// `load` does the whole job; the other three may be empty. The two-step route is taken only when
// both `prepare` and `finish` are set.
struct LoaderEntry
{
    AssetBundle::Loader load;
    AssetBundle::Release release;
    AssetBundle::Prepare prepare;
    AssetBundle::Finish finish;
};

std::mutex registryMutex;

// A static inside the function is built on first use, so a loader registered during static
// initialisation finds the table ready. Callers must hold registryMutex, as the reference outlives
// this call.
std::map<std::type_index, LoaderEntry>& Loaders()
{
    static std::map<std::type_index, LoaderEntry> loaders{
        {typeid(TextAsset),
         {[](const std::string& name, std::string bytes) -> std::shared_ptr<void>
          { return std::make_shared<TextAsset>(TextAsset{name, std::move(bytes)}); },
          {}}}};
    return loaders;
}

// Answers a copy, so the loader runs after the lock is gone and may itself register or look up
// loaders without a deadlock.
std::optional<LoaderEntry> FindLoader(std::type_index type)
{
    std::lock_guard lock(registryMutex);
    auto found = Loaders().find(type);
    if (found == Loaders().end())
        return std::nullopt;
    return found->second;
}

std::mutex bundlesMutex;
// Weak, so the list does not keep a bundle alive; Adopt sweeps out the expired ones.
std::vector<std::weak_ptr<AssetBundle>> bundles;

std::string ZipErrorText(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // Copied before zip_error_fini, which frees the text the error owns.
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}
} // namespace

struct AssetBundle::Archive
{
    zip_t* zip = nullptr;
    ~Archive()
    {
        // zip_discard closes without trying to write anything back. The handle is null when
        // zip_open failed.
        if (zip)
            zip_discard(zip);
    }
};

AssetBundle::AssetBundle(std::filesystem::path path, std::unique_ptr<Archive> archive)
    : path_(std::move(path)),
      name_(path_.filename().string()),
      archive_(std::move(archive))
{
}

// Defaulted here and not in the header, because the unique_ptr can delete an Archive only where
// that type is complete.
AssetBundle::~AssetBundle() = default;

void AssetBundle::RegisterErased(std::type_index type, Loader load, Release release, Prepare prepare,
                                 Finish finish)
{
    std::lock_guard lock(registryMutex);
    // Registering a type again replaces its loader; assets already made stay as they are.
    Loaders()[type] = {std::move(load), std::move(release), std::move(prepare), std::move(finish)};
}

IoResult<std::unique_ptr<AssetBundle::Archive>> AssetBundle::OpenArchive(const std::filesystem::path& path)
{
    using Result = IoResult<std::unique_ptr<Archive>>;
    int code = 0;
    auto archive = std::make_unique<Archive>();
    // ZIP_CHECKCONS adds consistency checks on opening, so some damage is found now and not at the
    // first read.
    archive->zip = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive->zip)
        return Result::Failure("asset bundle '" + path.string() +
                               "' cannot be opened: " + ZipErrorText(code));
    return Result(std::move(archive));
}

std::shared_ptr<AssetBundle> AssetBundle::Adopt(const std::filesystem::path& path,
                                                std::unique_ptr<Archive> archive)
{
    // The constructor is private, out of reach of make_shared, hence the plain `new`. The
    // shared_ptr must exist before LoadErasedAsync can call shared_from_this.
    std::shared_ptr<AssetBundle> bundle(new AssetBundle(path, std::move(archive)));
    std::lock_guard lock(bundlesMutex);
    std::erase_if(bundles, [](const std::weak_ptr<AssetBundle>& kept) { return kept.expired(); });
    bundles.push_back(bundle);
    return bundle;
}

IoResult<std::shared_ptr<AssetBundle>> AssetBundle::LoadFromFile(const std::filesystem::path& path)
{
    using Result = IoResult<std::shared_ptr<AssetBundle>>;
    auto archive = OpenArchive(path);
    if (!archive)
        return Result::Failure(archive.Error());
    return Result(Adopt(path, std::move(*archive)));
}

std::shared_ptr<AssetBundleLoad>
AssetBundle::LoadFromFileAsync(const std::filesystem::path& path,
                               std::function<void(const IoResult<std::shared_ptr<AssetBundle>>&)> done)
{
    auto load = std::make_shared<AssetBundleLoad>();
    auto scope = std::make_shared<PendingWork::Scope>();
    WorkerPool::Disk().Run(
        [load, scope, path, done = std::move(done)]
        {
            // Held by shared_ptr because the result contains a unique_ptr, which would make the
            // lambda below impossible to copy.
            auto archive = std::make_shared<IoResult<std::unique_ptr<Archive>>>(OpenArchive(path));
            MainThread::Post(
                [load, scope, path, done, archive]
                {
                    using Result = IoResult<std::shared_ptr<AssetBundle>>;
                    // Adoption waits for the main thread. The result and the flag are set before
                    // `done` runs, so the callback sees a finished load.
                    load->result_ = *archive ? Result(Adopt(path, std::move(**archive)))
                                             : Result::Failure(archive->Error());
                    load->done_ = true;
                    scope->End();
                    if (done)
                        done(load->result_);
                });
        });
    return load;
}

bool AssetBundle::IsLoaded() const
{
    std::lock_guard lock(archiveMutex_);
    return archive_ != nullptr;
}

bool AssetBundle::Contains(const std::string& name) const
{
    std::lock_guard lock(archiveMutex_);
    // A name ending in '/' is a folder entry in a ZIP, not an asset.
    if (!archive_ || name.empty() || name.back() == '/')
        return false;
    return zip_name_locate(archive_->zip, name.c_str(), 0) >= 0;
}

std::vector<std::string> AssetBundle::Names() const
{
    std::lock_guard lock(archiveMutex_);
    std::vector<std::string> names;
    if (!archive_)
        return names;
    auto count = zip_get_num_entries(archive_->zip, 0);
    for (zip_int64_t i = 0; i < count; ++i)
    {
        const char* name = zip_get_name(archive_->zip, static_cast<zip_uint64_t>(i), 0);
        // The test for an empty name comes before back(), which must not be called on an empty
        // view.
        if (name && *name && std::string_view(name).back() != '/')
            names.emplace_back(name);
    }
    return names;
}

IoResult<std::string> AssetBundle::ReadBytes(const std::string& name) const
{
    using Result = IoResult<std::string>;
    auto where = "asset bundle '" + path_.string() + "', entry '" + name + "': ";
    // Held for the whole read, since a worker and the main thread may use the same zip handle.
    // Reads of one bundle thus take turns, and Unload waits for one under way.
    std::lock_guard lock(archiveMutex_);
    if (!archive_)
        return Result::Failure(where + "the bundle is unloaded");
    auto index = zip_name_locate(archive_->zip, name.c_str(), 0);
    zip_stat_t info;
    if (index < 0 || zip_stat_index(archive_->zip, static_cast<zip_uint64_t>(index), 0, &info) != 0)
        return Result::Failure(where + "no such entry");
    auto* file = zip_fopen_index(archive_->zip, static_cast<zip_uint64_t>(index), 0);
    if (!file)
        return Result::Failure(where + zip_strerror(archive_->zip));
    std::string bytes;
    char buffer[65536];
    zip_int64_t got = 0;
    while ((got = zip_fread(file, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, static_cast<std::size_t>(got));
    // Copied before zip_fclose, which frees the file together with its error text.
    std::string error = got < 0 ? zip_file_strerror(file) : "";
    zip_fclose(file);
    if (got < 0)
        return Result::Failure(where + "damaged: " + error);
    // Catches an entry that ends early without a read error: 60 bytes against a recorded 100
    // fails. The size is compared only when libzip marks it as known.
    if ((info.valid & ZIP_STAT_SIZE) && bytes.size() != info.size)
        return Result::Failure(where + "damaged: the entry is shorter than its recorded size");
    return bytes;
}

std::shared_ptr<void> AssetBundle::MakeAsset(std::type_index type, const std::string& name,
                                             const IoResult<std::string>& bytes)
{
    // Another load of the same entry may have finished while these bytes were being read; its
    // asset is answered, so all callers share one object.
    if (auto found = loaded_.find({name, type}); found != loaded_.end())
        return found->second;
    if (!bytes)
    {
        Log::Error(bytes.Error());
        return nullptr;
    }
    auto loader = FindLoader(type);
    if (!loader)
    {
        Log::Error("asset bundle '" + path_.string() + "', entry '" + name + "': no loader for the type " +
                   type.name());
        return nullptr;
    }
    return Keep(type, name, loader->load(name, *bytes));
}

std::shared_ptr<void> AssetBundle::Keep(std::type_index type, const std::string& name,
                                        std::shared_ptr<void> asset)
{
    // A null is not stored, so the next load tries the entry again.
    if (!asset)
    {
        Log::Error("asset bundle '" + path_.string() + "', entry '" + name + "': cannot be read as " +
                   type.name());
        return nullptr;
    }
    loaded_[{name, type}] = asset;
    return asset;
}

std::shared_ptr<void> AssetBundle::LoadErased(std::type_index type, const std::string& name)
{
    if (auto found = loaded_.find({name, type}); found != loaded_.end())
        return found->second;
    // A missing entry answers null without a log line, unlike one that is there but cannot be
    // read.
    if (!Contains(name))
        return nullptr;
    return MakeAsset(type, name, ReadBytes(name));
}

std::shared_ptr<AssetLoad> AssetBundle::LoadErasedAsync(std::type_index type, const std::string& name)
{
    auto load = std::make_shared<AssetLoad>();
    load->type_ = type;
    auto finish = [load](std::shared_ptr<void> asset)
    {
        load->asset_ = std::move(asset);
        load->done_ = true;
    };
    // Nothing to read: the asset is already kept, or there is no such entry. The load comes back
    // already done, with the asset or with null.
    if (auto found = loaded_.find({name, type}); found != loaded_.end() || !Contains(name))
    {
        finish(found != loaded_.end() ? found->second : nullptr);
        return load;
    }
    auto scope = std::make_shared<PendingWork::Scope>();
    // Keeps the bundle alive until the posted step has run, even if the caller lets go of it.
    auto self = shared_from_this();
    auto loader = FindLoader(type);
    WorkerPool::Disk().Run(
        [self, type, name, scope, finish, loader]
        {
            auto bytes = std::make_shared<IoResult<std::string>>(self->ReadBytes(name));
            // A two-step loader does its first step here; the main thread is left the upload.
            std::shared_ptr<void> prepared;
            // A failed read is not staged, so it goes to MakeAsset, which logs the error. The
            // staged route moves the bytes out, so it must not fall back to MakeAsset afterwards.
            const bool staged = loader && loader->prepare && loader->finish && *bytes;
            if (staged)
                prepared = loader->prepare(name, std::move(**bytes));
            MainThread::Post(
                [self, type, name, scope, finish, bytes, loader, staged, prepared = std::move(prepared)]
                {
                    scope->End();
                    // The bundle was unloaded during the read. Storing the asset now would put it
                    // in a map that Unload has already emptied.
                    if (!self->IsLoaded())
                        return finish(nullptr);
                    if (!staged)
                        return finish(self->MakeAsset(type, name, *bytes));
                    // A second load of the entry got here first; its asset is handed out and the
                    // prepared half is dropped without `finish`.
                    if (auto found = self->loaded_.find({name, type}); found != self->loaded_.end())
                        return finish(found->second);
                    finish(self->Keep(type, name, loader->finish(name, prepared)));
                });
        });
    return load;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects)
{
    // Declared outside the locked block, so the zip is closed after the mutex is released.
    std::unique_ptr<Archive> closing;
    {
        std::lock_guard lock(archiveMutex_);
        closing = std::move(archive_);
    }
    // Taken out first, so a release callback that looks at this bundle finds no kept assets. The
    // clear() follows because a moved-from map is not guaranteed to be empty.
    auto assets = std::move(loaded_);
    loaded_.clear();
    if (!unloadAllLoadedObjects)
        return;
    // The second half of the key is the asset's type, which picks the release function. Types
    // without one merely lose the bundle's reference.
    for (auto& [key, asset] : assets)
        if (auto loader = FindLoader(key.second); loader && loader->release)
            loader->release(asset.get());
    if (!assets.empty())
        Heap::RequestRelease();
}

void AssetBundle::UnloadAll(bool unloadAllLoadedObjects)
{
    // Walks a list of strong references with bundlesMutex already released, so a release callback
    // may open or drop bundles meanwhile.
    for (auto& bundle : AllLoaded())
        bundle->Unload(unloadAllLoadedObjects);
}

std::vector<std::shared_ptr<AssetBundle>> AssetBundle::AllLoaded()
{
    std::vector<std::shared_ptr<AssetBundle>> live;
    std::lock_guard lock(bundlesMutex);
    for (auto& kept : bundles)
        if (auto bundle = kept.lock(); bundle && bundle->IsLoaded())
            live.push_back(bundle);
    return live;
}

} // namespace engine
