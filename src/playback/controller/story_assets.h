#pragma once

#include "core/logging/smart_debug.h"
#include "flowchart/episode/deferred_asset.h"
#include "flowchart/episode/managed_asset_bundle.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace quillmere
{

struct DeserializationResult;

// The episode's assets by tag, gathered from every chunk: those loaded with the chunk and those loaded on
// first use. A later chunk's entry replaces an earlier one of the same key.
class StoryAssets
{
public:
    void Add(const DeserializationResult& result, const std::shared_ptr<ManagedAssetBundle>& bundle);

    // Deferred assets first, then loaded ones; none (logged) for an unknown tag. A tag whose asset is of
    // another class throws std::bad_cast.
    template <class T>
    std::shared_ptr<T> Get(const std::string& tag) const
    {
        if (auto deferred = deferredAssets_.find(tag); deferred != deferredAssets_.end())
        {
            auto typed = std::dynamic_pointer_cast<DeferredAsset<T>>(deferred->second);
            if (!typed)
                throw std::bad_cast();
            return typed->AssetObject();
        }
        if (auto loaded = bundles_.find(tag); loaded != bundles_.end() && loaded->second)
        {
            auto asset = loaded->second->template LoadAsset<T>(tag);
            if (!asset)
                throw std::bad_cast();
            return asset;
        }
        SmartDebug::LogError(std::string("Can't find asset (") + typeid(T).name() + ") with tag '" + tag +
                             "'.");
        return nullptr;
    }

    // The tag of a loaded asset object (the music playing, say); none when it has none.
    const std::string* TagOf(const void* asset) const;

    const std::map<const void*, std::string>& AssetToId() const { return assetToId_; }
    const std::map<std::string, std::shared_ptr<DeferredAssetBase>>& DeferredAssets() const
    {
        return deferredAssets_;
    }

private:
    std::map<const void*, std::string> assetToId_;
    std::map<std::string, std::shared_ptr<DeferredAssetBase>> deferredAssets_;
    std::map<std::string, std::shared_ptr<ManagedAssetBundle>> bundles_;
};

} // namespace quillmere
