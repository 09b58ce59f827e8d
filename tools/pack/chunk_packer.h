#pragma once

#include <filesystem>
#include <string>

namespace quillmere::pack
{

class AppChunkReader;

// One packed chunk: its archive (chunk.json, flowchart.json, command-mapping.json, entities.json and the
// asset bundle assets.bytes, unpacked by the app into the chunk's folder).
struct PackedChunk
{
    std::string archive;
};

// Checks a chunk folder of the source (its JSON files and assets/), has `reader` read it as the app would
// after the episode's earlier chunks, and packs it. `chunkId` is "intro", "main", "main1" or "main2". SVG
// assets are rasterised at their own size. Throws PackError.
PackedChunk PackChunk(const std::filesystem::path& folder, const std::string& chunkId,
                      AppChunkReader& reader);

// Checks an episode's translation table: a header of at least three columns (key, description, standard
// text, then one column a language) and rows of as many cells. Throws PackError.
void CheckLocalisation(const std::filesystem::path& file, const std::string& text);

} // namespace quillmere::pack
