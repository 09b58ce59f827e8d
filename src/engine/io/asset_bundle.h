#pragma once

#include "engine/io/io_result.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine
{

// The text of an entry, as a bundle's built-in asset type.
struct TextAsset
{
    std::string name;
    std::string text;
};

class AssetBundle;

// A bundle being opened in the background. Read on the main thread.
class AssetBundleLoad
{
public:
    bool IsDone() const { return done_; }
    // Only once done.
    const IoResult<std::shared_ptr<AssetBundle>>& Result() const { return result_; }

private:
    friend class AssetBundle;
    bool done_ = false;
    IoResult<std::shared_ptr<AssetBundle>> result_ =
        IoResult<std::shared_ptr<AssetBundle>>::Failure("loading");
};

// An asset being read in the background; its loader runs on the main thread. Read on the main thread.
class AssetLoad
{
public:
    bool IsDone() const { return done_; }
    // None while loading, or when the asset could not be loaded as T.
    template <class T>
    std::shared_ptr<T> Get() const
    {
        return type_ == std::type_index(typeid(T)) ? std::static_pointer_cast<T>(asset_) : nullptr;
    }

private:
    friend class AssetBundle;
    bool done_ = false;
    std::type_index type_ = typeid(void);
    std::shared_ptr<void> asset_;
};

// A ZIP file whose entries are assets: an entry's name is the asset's tag, its bytes a picture, a sound or a
// text. Assets are made from the bytes by the loader registered for their type, and kept by the bundle
// until it is unloaded. A bundle is used on the main thread; the background loads hand over there.
class AssetBundle : public std::enable_shared_from_this<AssetBundle>
{
public:
    using Loader = std::function<std::shared_ptr<void>(const std::string& name, std::string bytes)>;
    using Release = std::function<void(void*)>;
    // The two halves of a loader whose work is mostly off the GPU: `prepare` runs on a worker (a picture's
    // decoding), `finish` on the main thread (its upload). Either answers null when the entry cannot be read.
    using Prepare = std::function<std::shared_ptr<void>(const std::string& name, std::string bytes)>;
    using Finish =
        std::function<std::shared_ptr<void>(const std::string& name, std::shared_ptr<void> prepared)>;

    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    // A damaged or missing file fails with an error naming it.
    static IoResult<std::shared_ptr<AssetBundle>> LoadFromFile(const std::filesystem::path& path);
    // Opens the file on a worker; `done` runs on the main thread, after which the operation is done.
    static std::shared_ptr<AssetBundleLoad>
    LoadFromFileAsync(const std::filesystem::path& path,
                      std::function<void(const IoResult<std::shared_ptr<AssetBundle>>&)> done = {});

    // How assets of type T are made. `release` (optional) frees what an asset holds (a texture on the GPU)
    // when its bundle is unloaded with its loaded objects, even if someone still holds the asset.
    template <class T>
    static void
    RegisterLoader(std::function<std::shared_ptr<T>(const std::string& name, std::string bytes)> load,
                   std::function<void(T&)> release = {})
    {
        Release erased;
        if (release)
            erased = [release = std::move(release)](void* asset) { release(*static_cast<T*>(asset)); };
        RegisterErased(
            typeid(T),
            [load = std::move(load)](const std::string& name, std::string bytes) -> std::shared_ptr<void>
            { return load(name, std::move(bytes)); }, std::move(erased));
    }

    // How assets of type T are made in two steps: `prepare` makes a P from the entry's bytes, on a worker for
    // the background loads (it must not touch the GPU or the scene); `make` turns it into the asset on the
    // main thread. A load on the main thread runs both there.
    template <class T, class P>
    static void
    RegisterLoader(std::function<std::shared_ptr<P>(const std::string& name, std::string bytes)> prepare,
                   std::function<std::shared_ptr<T>(const std::string& name, P& prepared)> make,
                   std::function<void(T&)> release = {})
    {
        Release erased;
        if (release)
            erased = [release = std::move(release)](void* asset) { release(*static_cast<T*>(asset)); };
        Prepare first = [prepare](const std::string& name, std::string bytes) -> std::shared_ptr<void>
        { return prepare(name, std::move(bytes)); };
        Finish second = [make](const std::string& name,
                               std::shared_ptr<void> prepared) -> std::shared_ptr<void>
        { return prepared ? make(name, *static_cast<P*>(prepared.get())) : nullptr; };
        Loader whole = [first, second](const std::string& name, std::string bytes)
        { return second(name, first(name, std::move(bytes))); };
        RegisterErased(typeid(T), std::move(whole), std::move(erased), std::move(first), std::move(second));
    }

    const std::filesystem::path& Path() const { return path_; }
    // The file's name, unless given another.
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    bool IsLoaded() const;

    bool Contains(const std::string& name) const;
    std::vector<std::string> Names() const;
    IoResult<std::string> ReadBytes(const std::string& name) const;

    // The asset, loaded once and kept; none when the bundle holds no such entry or is unloaded. An entry
    // that its loader cannot read logs an error naming the bundle and the entry.
    template <class T>
    std::shared_ptr<T> LoadAsset(const std::string& name)
    {
        return std::static_pointer_cast<T>(LoadErased(typeid(T), name));
    }
    // Lets go of a loaded asset, which lives on only with whoever holds it; the next load makes it anew. For
    // a picture that was copied where it is shown, so that its texture need not stay.
    template <class T>
    void Forget(const std::string& name)
    {
        loaded_.erase({name, std::type_index(typeid(T))});
    }
    // Reads the entry on a worker and makes the asset on the main thread (prepared on the worker first, for
    // the types whose loader comes in two steps).
    template <class T>
    std::shared_ptr<AssetLoad> LoadAssetAsync(const std::string& name)
    {
        return LoadErasedAsync(typeid(T), name);
    }

    // Closes the file. With `unloadAllLoadedObjects`, also drops every asset loaded from the bundle and
    // releases what they hold; without, the assets live on with whoever holds them.
    void Unload(bool unloadAllLoadedObjects);
    static void UnloadAll(bool unloadAllLoadedObjects);
    static std::vector<std::shared_ptr<AssetBundle>> AllLoaded();

private:
    struct Archive;
    AssetBundle(std::filesystem::path path, std::unique_ptr<Archive> archive);
    static IoResult<std::unique_ptr<Archive>> OpenArchive(const std::filesystem::path& path);
    static std::shared_ptr<AssetBundle> Adopt(const std::filesystem::path& path,
                                              std::unique_ptr<Archive> archive);
    static void RegisterErased(std::type_index type, Loader load, Release release, Prepare prepare = {},
                               Finish finish = {});
    // Keeps an asset made from an entry, or logs why the entry could not be read as one.
    std::shared_ptr<void> Keep(std::type_index type, const std::string& name, std::shared_ptr<void> asset);
    std::shared_ptr<void> LoadErased(std::type_index type, const std::string& name);
    std::shared_ptr<void> MakeAsset(std::type_index type, const std::string& name,
                                    const IoResult<std::string>& bytes);
    std::shared_ptr<AssetLoad> LoadErasedAsync(std::type_index type, const std::string& name);

    std::filesystem::path path_;
    std::string name_;
    mutable std::mutex archiveMutex_;
    std::unique_ptr<Archive> archive_;
    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<void>> loaded_;
};

} // namespace engine
