#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillmere::pack
{

// A file of an archive: its name inside the archive and its bytes.
using ArchiveEntry = std::pair<std::string, std::string>;

// A tar archive in an LZ4 frame, entries in the order given, owned by root with the time 0 and mode 0644,
// so that the same entries always give the same bytes.
std::string TarLz4(const std::vector<ArchiveEntry>& entries);
// A ZIP file of the entries, stored uncompressed, in the order given, dated 1980-01-01.
std::string Zip(const std::vector<ArchiveEntry>& entries);
// The SHA-256 of the bytes in lower-case hexadecimal.
std::string Sha256(std::string_view bytes);

} // namespace quillmere::pack
