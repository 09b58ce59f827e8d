#pragma once

#include "engine/reflect/type.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace quillmere
{

class ManagedAssetBundle; // the flowchart folder's loaded asset bundle

struct EpisodeGameplayInfo
{
    std::int32_t TotalCheckpoints = 0;

    static void Describe(engine::Type<EpisodeGameplayInfo>& type);
};

// "chunk.json" of one delivered chunk.
struct ChunkInfo
{
    std::string Id;
    std::string AssetSetTag;
    quillmere::EpisodeGameplayInfo EpisodeGameplayInfo;

    static void Describe(engine::Type<ChunkInfo>& type);
};

// One delivered chunk of an episode, unpacked in the cache.
class EpisodeAssets
{
public:
    EpisodeAssets(std::string flowchartJson, std::string commandMappingJson, std::string entitiesJson,
                  std::string assetsPath, std::optional<quillmere::ChunkInfo> chunkInfo,
                  std::string localization)
        : FlowchartJson(std::move(flowchartJson)),
          CommandMappingJson(std::move(commandMappingJson)),
          EntitiesJson(std::move(entitiesJson)),
          AssetsPath(std::move(assetsPath)),
          ChunkInfo(std::move(chunkInfo)),
          Localization(std::move(localization))
    {
    }

    std::string FlowchartJson;
    std::string CommandMappingJson;
    std::string EntitiesJson;
    std::string AssetsPath;
    // Absent when the chunk has no "chunk.json".
    std::optional<quillmere::ChunkInfo> ChunkInfo;
    std::string Localization;
    // Set by the content loader once it has opened the bundle.
    std::shared_ptr<ManagedAssetBundle> AssetBundle;
};

} // namespace quillmere
