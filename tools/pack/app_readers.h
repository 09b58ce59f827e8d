#pragma once

#include <filesystem>
#include <string>

namespace quillmere::pack
{

// Reads the written configuration, index and item catalogue with the app's own readers, so that a root the
// app would refuse at start-up is never published. A refusal throws PackError naming `source` (the file the
// documents were made from) and the app's reason.
void CheckWithAppReaders(const std::filesystem::path& source, const std::string& config,
                         const std::string& index, const std::string& catalogue);

} // namespace quillmere::pack
