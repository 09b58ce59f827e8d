/*
 * Turns hexadecimal text and float colours into 8-bit RGBA. The parser trims the text, picks the
 * layout from the digit count alone, and gathers the channels alpha first before answering with
 * alpha last.
 */
#include "text/engine/hex_colour.h"

#include <algorithm>

namespace quillmere
{
namespace
{
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
} // namespace

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<glm::u8vec4> ParseHexColour(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '#')
        text.remove_prefix(1);
    std::size_t n = text.size();
    if (n != 3 && n != 4 && n != 6 && n != 8)
        return std::nullopt;
    int digits[8];
    for (std::size_t i = 0; i < n; ++i)
    {
        digits[i] = HexDigit(text[i]);
        if (digits[i] < 0)
            return std::nullopt;
    }
    int channels[4] = {255, 0, 0, 0}; // A, R, G, B
    bool hasAlpha = n == 4 || n == 8;
    bool single = n == 3 || n == 4;
    std::size_t count = hasAlpha ? 4 : 3;
    for (std::size_t c = 0; c < count; ++c)
    {
        // Doubling a digit d is d * 16 + d, so "f" gives 255 and "8" gives 136.
        int value = single ? digits[c] * 17 : digits[2 * c] * 16 + digits[2 * c + 1];
        // Without alpha digits the first value is red, so the index moves up one and slot 0 keeps
        // its 255.
        channels[hasAlpha ? c : c + 1] = value;
    }
    return glm::u8vec4(channels[1], channels[2], channels[3], channels[0]);
}

glm::u8vec4 ToColour8(glm::vec4 colour)
{
    // Clamping comes before the cast, which is undefined for floats out of range; 0.5 gives 127.5,
    // stored as 127.
    auto channel = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f); };
    return {channel(colour.r), channel(colour.g), channel(colour.b), channel(colour.a)};
}

} // namespace quillmere
