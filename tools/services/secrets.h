#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quillmere::services
{

// `bytes` bytes from the system's secure source, as lowercase hexadecimal.
std::string RandomHex(int bytes);
// A number below `limit` from the same source.
std::uint32_t RandomBelow(std::uint32_t limit);
// SHA-256 as lowercase hexadecimal: how tickets and one-time codes are kept at rest.
std::string Sha256Hex(std::string_view text);

} // namespace quillmere::services
