/*
 * Runs each chunk's files through one shared deserializer, then adds the result to the collected
 * assets and flowcharts.
 */
#include "playback/controller/chunk_loader.h"

#include "core/logging/smart_debug.h"
#include "engine/reflect/registry.h"
#include "flowchart/runtime/flowchart.h"

namespace quillmere
{

engine::Routine ChunkLoader::Load(std::shared_ptr<EpisodeAssets> assets, CommandMapping overrides,
                                  engine::CancellationToken cancel, engine::Progress<float> progress,
                                  std::shared_ptr<std::optional<DeserializationResult>> result)
{
    // Created on the first load and kept, so a registry set by SetTypes after that has no effect
    // on it.
    if (!deserializer_)
        deserializer_ = std::make_unique<Deserializer>(types_ ? *types_ : engine::Registry::Default());
    std::optional<DeserializationResult> built;
    co_await deserializer_->Deserialize(
        ChunkFiles{assets->FlowchartJson, assets->EntitiesJson, assets->CommandMappingJson,
                   std::move(overrides), assets->AssetBundle},
        [&built](DeserializationResult r) { built = std::move(r); }, cancel, std::move(progress));
    // Checked before anything is stored: a cancelled chunk adds no assets and no flowchart, even
    // if a result had already been built.
    if (cancel.IsCancellationRequested())
    {
        SmartDebug::Log("[GameplayManager.InitBundleContent] Loading cancelled.");
        co_return;
    }
    if (!built)
    {
        SmartDebug::LogError("[GameplayManager.InitBundleContent] Deserialization result was null.");
        co_return;
    }
    // Assets and flowchart are read from built first, because the last step moves it into the
    // caller's result.
    assets_.Add(*built, assets->AssetBundle);
    if (built->Flowchart)
        flowcharts_.emplace_back(built->Flowchart);
    *result = std::move(built);
}

std::vector<verdel::Flowchart*> ChunkLoader::Flowcharts() const
{
    // Handles whose flowchart has been destroyed are left out, so the pointers are valid when
    // returned.
    std::vector<verdel::Flowchart*> live;
    for (const auto& flowchart : flowcharts_)
        if (flowchart)
            live.push_back(flowchart.Get());
    return live;
}

} // namespace quillmere
