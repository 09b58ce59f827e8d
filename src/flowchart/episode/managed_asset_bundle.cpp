/*
 * Tracks whether the bundle has been unloaded and logs the failures: the load templates in the
 * class ask RefuseUnloaded before they touch the bundle, and Unload sets the flag that makes it
 * refuse from then on.
 */
#include "flowchart/episode/managed_asset_bundle.h"

namespace quillmere
{

bool ManagedAssetBundle::RefuseUnloaded() const
{
    if (!unloaded_)
        return false;
    engine::Log::Error("LoadAsset: Can't load asset from an unloaded asset bundle.");
    return true;
}

void ManagedAssetBundle::LogMissing(const std::string& tag, const char* type) const
{
    engine::Log::Error("[ManagedAssetBundle.LoadAsset] Couldn't load asset with tag '" + tag + "' of type '" +
                       type + "' from assetbundle '" + bundle_->Name() + "'");
}

void ManagedAssetBundle::Unload()
{
    if (unloaded_)
    {
        engine::Log::Error("[ManagedAssetBundle.Unload] Tried to unload an already unloaded asset bundle.");
        return;
    }
    // Set once and not cleared here, so the bundle is told to unload at most once.
    unloaded_ = true;
    bundle_->Unload(true);
}

} // namespace quillmere
