#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillmere::utf8
{

inline constexpr char32_t Replacement = 0xFFFD;

struct Decoded
{
    char32_t codePoint;
    std::size_t length; // bytes consumed, at least 1
};

// Decodes the code point at `at`; a malformed or truncated sequence, an overlong form or a surrogate reads
// as one replacement character for its first byte, so that any bytes decode.
Decoded Next(std::string_view text, std::size_t at);
void Append(std::string& out, char32_t codePoint);
// The text with every malformed sequence replaced.
std::string Sanitised(std::string_view text);
// Byte offset of code point `index` (the length when past the end).
std::size_t ByteOffset(std::string_view text, std::size_t index);
std::size_t CodePointCount(std::string_view text);

} // namespace quillmere::utf8
