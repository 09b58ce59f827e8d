#pragma once

#include "engine/io/io_result.h"

#include <filesystem>
#include <string_view>

namespace engine
{

// Unpacks POSIX tar archives, plain or inside one LZ4 frame, streaming: memory does not grow with the
// archive. Every entry lands under the destination at its relative name; folders are made as needed and
// existing files are overwritten.
//
// The whole unpack fails, before anything is written, when an entry's name is absolute, climbs out of the
// destination with "..", or the entry is anything but a file or a folder (links, devices, pipes), and when
// the archive is damaged or not of the kind asked for. Error texts name the archive and the entry.
class Archive
{
public:
    static IoStatus ExtractTarLz4(const std::filesystem::path& archive,
                                  const std::filesystem::path& destination);
    static IoStatus ExtractTar(const std::filesystem::path& archive,
                               const std::filesystem::path& destination);

    // The same from bytes in memory; `name` stands for the archive in error texts.
    static IoStatus ExtractTarLz4(std::string_view bytes, const std::filesystem::path& destination,
                                  std::string_view name);
    static IoStatus ExtractTar(std::string_view bytes, const std::filesystem::path& destination,
                               std::string_view name);
};

} // namespace engine
