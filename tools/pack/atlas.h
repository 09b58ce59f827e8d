#pragma once

#include "archives.h"
#include "pictures.h"

#include <filesystem>
#include <string>
#include <vector>

namespace quillmere::pack
{

// One picture of an atlas, found again by its id and type ("<story id>", "bookshelf").
struct AtlasSprite
{
    std::string id;
    std::string type;
    Picture picture;
};

// The files of an atlas folder: "manifest.json" and the ETC1 files ("bin0.pkm", ...) it names, each at most
// 2048 x 2048 with sides that are multiples of 4. Sprites keep their order and start on 4-pixel blocks; a
// rectangle's y counts from the top. The ETC1 files are made by the system's etc1tool in `workFolder`.
std::vector<ArchiveEntry> BuildAtlas(const std::vector<AtlasSprite>& sprites,
                                     const std::filesystem::path& workFolder);

} // namespace quillmere::pack
