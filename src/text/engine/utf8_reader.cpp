/*
 * Converts between UTF-8 bytes and code points, one at a time. Sanitised, ByteOffset and
 * CodePointCount each walk the text by the length Next returns, so they agree on where characters
 * begin even in malformed text. Since that length is at least 1, their loops end.
 */
#include "text/engine/utf8_reader.h"

namespace quillmere::utf8
{

// Needs at < text.size(): the lead byte is read before any bounds check.
Decoded Next(std::string_view text, std::size_t at)
{
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    if (lead < 0x80)
        return {lead, 1};
    std::size_t length = lead >= 0xF0 && lead <= 0xF4  ? 4
                         : lead >= 0xE0                ? 3
                         : lead >= 0xC2 && lead < 0xE0 ? 2
                                                       : 0;
    if (length == 0 || at + length > text.size())
        return {Replacement, 1};
    // The mask keeps the lead byte's payload bits. For E2 82 AC the length is 3 and the mask 0x0F,
    // so value starts at 2, becomes 0x82 and ends as 0x20AC.
    char32_t value = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i)
    {
        unsigned char next = byte(at + i);
        if ((next & 0xC0) != 0x80)
            return {Replacement, 1};
        value = (value << 6) | (next & 0x3F);
    }
    // Indexed by length: the lowest value that needs so many bytes. E0 80 80 decodes to 0, below
    // 0x800, and is refused as overlong.
    static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < smallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return {Replacement, 1};
    return {value, length};
}

void Append(std::string& out, char32_t c)
{
    if (c < 0x80)
        out += static_cast<char>(c);
    else if (c < 0x800)
    {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else if (c < 0x10000)
    {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string Sanitised(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();)
    {
        auto d = Next(text, at);
        // A U+FFFD really present in the text decodes to the same code point but with length 3, so
        // the length tells it from a bad byte.
        if (d.codePoint == Replacement && d.length == 1)
            Append(out, Replacement);
        else
            out.append(text.substr(at, d.length));
        at += d.length;
    }
    return out;
}

std::size_t ByteOffset(std::string_view text, std::size_t index)
{
    std::size_t at = 0;
    for (std::size_t i = 0; i < index && at < text.size(); ++i)
        at += Next(text, at).length;
    return at;
}

std::size_t CodePointCount(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++count)
        at += Next(text, at).length;
    return count;
}

} // namespace quillmere::utf8
