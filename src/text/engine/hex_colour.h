#pragma once

#include <glm/vec4.hpp>
#include <optional>
#include <string_view>

namespace quillmere
{

// Reads "#RGB", "#ARGB", "#RRGGBB" or "#AARRGGBB" (the "#" optional, any case, surrounding white space
// ignored; a single digit stands for itself doubled; without alpha digits the colour is opaque). Answers
// RGBA, or nothing for any other text.
// The value of one hexadecimal digit, or -1.
int HexDigit(char c);

std::optional<glm::u8vec4> ParseHexColour(std::string_view text);

// The 8-bit colour of straight RGBA floats 0..1: each channel times 255, truncated, clamped.
glm::u8vec4 ToColour8(glm::vec4 colour);

} // namespace quillmere
