#pragma once

#include "engine/base/log.h"
#include "engine/io/asset_bundle.h"

#include <memory>
#include <string>
#include <typeinfo>

namespace quillmere
{

// One loaded chunk bundle. Once unloaded it loads nothing more: each load logs and answers none.
class ManagedAssetBundle
{
public:
    explicit ManagedAssetBundle(std::shared_ptr<engine::AssetBundle> bundle) : bundle_(std::move(bundle)) {}

    const std::shared_ptr<engine::AssetBundle>& AssetBundle() const { return bundle_; }
    bool IsUnloaded() const { return unloaded_; }
    const std::string& Name() const { return bundle_->Name(); }

    // The asset, or none with an error naming the tag, the class and the bundle.
    template <class T>
    std::shared_ptr<T> LoadAsset(const std::string& tag)
    {
        if (RefuseUnloaded())
            return nullptr;
        auto asset = bundle_->LoadAsset<T>(tag);
        if (!asset)
            LogMissing(tag, typeid(T).name());
        return asset;
    }
    // None (with a log line) on an unloaded bundle.
    template <class T>
    std::shared_ptr<engine::AssetLoad> LoadAssetAsync(const std::string& tag)
    {
        if (RefuseUnloaded())
            return nullptr;
        return bundle_->LoadAssetAsync<T>(tag);
    }

    template <class T>
    void Forget(const std::string& tag)
    {
        bundle_->Forget<T>(tag);
    }

    // Unloads the bundle with every object loaded from it.
    void Unload();

private:
    bool RefuseUnloaded() const;
    void LogMissing(const std::string& tag, const char* type) const;

    std::shared_ptr<engine::AssetBundle> bundle_;
    bool unloaded_ = false;
};

} // namespace quillmere
