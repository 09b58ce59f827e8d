#pragma once

#include "engine/io/io_result.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace engine
{

// Writes a ZIP file (an asset bundle) of the given entries, name and bytes, in order; wholly or not at all.
class ZipWriter
{
public:
    using Entries = std::vector<std::pair<std::string, std::string>>;
    static IoStatus Write(const std::filesystem::path& path, const Entries& entries);
};

} // namespace engine
