/*
 * Registers with the asset bundles a loader that turns an entry's name and bytes into an
 * AudioClip.
 */
#include "engine/media/media_assets.h"

#include "engine/io/asset_bundle.h"
#include "engine/media/audio_clip.h"

namespace engine
{

void RegisterMediaAssets()
{
    AssetBundle::RegisterLoader<AudioClip>([](const std::string& name, std::string bytes)
                                           { return AudioClip::FromBytes(name, std::move(bytes)); });
}

} // namespace engine
