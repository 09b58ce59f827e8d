/*
 * Registers the fields of the two chunk types with the engine's reflection, under names that are
 * independent of the C++ identifiers and must match the data.
 */
#include "core/catalogue/episode_assets.h"

namespace quillmere
{

void EpisodeGameplayInfo::Describe(engine::Type<EpisodeGameplayInfo>& type)
{
    type.Member("TotalCheckpoints", &EpisodeGameplayInfo::TotalCheckpoints);
}

void ChunkInfo::Describe(engine::Type<ChunkInfo>& type)
{
    type.Member("Id", &ChunkInfo::Id)
        .Member("AssetSetTag", &ChunkInfo::AssetSetTag)
        .Member("EpisodeGameplayInfo", &ChunkInfo::EpisodeGameplayInfo);
}

} // namespace quillmere
