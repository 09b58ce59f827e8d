/*
 * Merges the assets of each deserialized chunk into maps that last beyond it, so that they can be
 * looked up by tag or, for loaded ones, by address.
 */
#include "playback/controller/story_assets.h"

#include "flowchart/episode/deserializer.h"

namespace quillmere
{

void StoryAssets::Add(const DeserializationResult& result, const std::shared_ptr<ManagedAssetBundle>& bundle)
{
    for (const auto& [asset, tag] : result.AssetsToIds)
    {
        assetToId_[asset] = tag;
        // Every tag shares ownership of its bundle, which therefore lives at least as long as one
        // tag refers to it.
        bundles_[tag] = bundle;
    }
    for (const auto& [tag, deferred] : result.DeferredAssets)
        deferredAssets_[tag] = deferred;
}

const std::string* StoryAssets::TagOf(const void* asset) const
{
    auto found = assetToId_.find(asset);
    return found == assetToId_.end() ? nullptr : &found->second;
}

} // namespace quillmere
