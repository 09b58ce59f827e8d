/*
 * Turns UTF-8 text into positioned glyphs with HarfBuzz, and cuts such a run in two at a glyph.
 * Shape lets HarfBuzz guess the direction, asks ICU for the visual runs when the guess is right to
 * left, then shapes run after run with one pen moving across them all. The HarfBuzz buffer belongs
 * to the shaper and is overwritten by the next call, so glyphs are copied into the result at once.
 * Split works on the result alone and relies on its four arrays having the same length.
 */
#include "text/engine/text_shaper.h"

#include "text/engine/typeface_internals.h"

#include <stdexcept>
#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>
#include <vector>

namespace quillmere
{

struct TextShaper::Buffer
{
    hb_buffer_t* buffer = hb_buffer_create();
    ~Buffer() { hb_buffer_destroy(buffer); }
};

TextShaper::TextShaper(std::shared_ptr<Typeface> typeface) : typeface_(std::move(typeface))
{
    if (!typeface_)
        throw std::invalid_argument("typeface");
    buffer_ = std::make_unique<Buffer>();
}

// Defined here because the unique_ptr can only delete Buffer where its definition is known.
TextShaper::~TextShaper() = default;

ShapeResult TextShaper::Shape(std::string_view utf8, float startX, float startY, const TextPaint& paint)
{
    ShapeResult result;
    Shape(utf8, startX, startY, paint, result);
    return result;
}

namespace
{
// The directional runs of a right-to-left paragraph, in visual order from the left: byte ranges of the
// UTF-8 text, each with its own direction (digits and Latin words inside Arabic text run left to right).
struct BidiRun
{
    std::size_t begin = 0;
    std::size_t end = 0;
    bool rightToLeft = true;
};

// The text as the directional analysis reads it: a plus or minus sign written straight before a digit
// counts as part of the number, so that "+15" keeps its sign on its left inside right-to-left text (alone,
// the sign would take the paragraph's direction and land on the number's far side). Same length.
icu::UnicodeString SignsWithTheirNumbers(icu::UnicodeString text)
{
    // Stops one unit short, since a sign in last place has no digit after it. "-5" is analysed as
    // "05", while in "--5" only the second sign changes: the first is tested while its neighbour
    // is still a sign. Sign and zero each take one UTF-16 unit, so run indexes found in the
    // analysed text hold for the real one.
    for (int32_t i = 0; i + 1 < text.length(); ++i)
    {
        const UChar sign = text.charAt(i);
        const bool isSign = sign == u'+' || sign == u'-' || sign == u'\u2212';
        if (isSign && u_charDirection(text.char32At(i + 1)) == U_EUROPEAN_NUMBER)
            text.setCharAt(i, u'0');
    }
    return text;
}

// Gives nothing when the analysis fails or finds a single run; the caller then shapes the whole
// text in the guessed direction. For three Hebrew letters, a space and "15" it gives bytes 7 to 9
// left to right, then bytes 0 to 7 right to left.
std::vector<BidiRun> RightToLeftRuns(std::string_view utf8)
{
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(icu::StringPiece(utf8));
    const icu::UnicodeString analysed = SignsWithTheirNumbers(text);
    UErrorCode status = U_ZERO_ERROR;
    UBiDi* bidi = ubidi_openSized(text.length(), 0, &status);
    std::vector<BidiRun> runs;
    // The paragraph level is fixed to right-to-left to agree with HarfBuzz's guess. ICU keeps a
    // pointer to the text instead of copying it, so `analysed` has to live until the analysis is
    // closed.
    if (U_SUCCESS(status))
        ubidi_setPara(bidi, analysed.getBuffer(), analysed.length(), UBIDI_RTL, nullptr, &status);
    const int count = U_SUCCESS(status) ? ubidi_countRuns(bidi, &status) : 0;
    if (U_SUCCESS(status) && count > 1)
    {
        // UTF-16 index to UTF-8 byte offset.
        std::vector<std::size_t> bytes(static_cast<std::size_t>(text.length()) + 1, utf8.size());
        // The table has one entry past the last unit, preset to the text's byte size, so a run
        // that ends with the text finds its end too. For "é1" it holds 0, 2 and 3.
        std::size_t byte = 0;
        for (int32_t i = 0; i < text.length();)
        {
            bytes[static_cast<std::size_t>(i)] = byte;
            const UChar32 c = text.char32At(i);
            const int32_t units = U16_LENGTH(c);
            // The second half of a surrogate pair gets its character's first byte, so no entry
            // points into the middle of a character.
            for (int32_t k = 1; k < units && i + k < text.length(); ++k)
                bytes[static_cast<std::size_t>(i) + static_cast<std::size_t>(k)] = byte;
            byte += static_cast<std::size_t>(U8_LENGTH(c));
            i += units;
        }
        for (int i = 0; i < count; ++i)
        {
            int32_t start = 0, length = 0;
            const UBiDiDirection direction = ubidi_getVisualRun(bidi, i, &start, &length);
            const auto first = static_cast<std::size_t>(start);
            runs.push_back(
                {bytes[first], bytes[first + static_cast<std::size_t>(length)], direction == UBIDI_RTL});
        }
    }
    if (bidi)
        ubidi_close(bidi);
    return runs;
}
} // namespace

void TextShaper::Shape(std::string_view utf8, float startX, float startY, const TextPaint& paint,
                       ShapeResult& result)
{
    // Clearing comes before the test for empty text, so a reused result never keeps glyphs of the
    // previous run.
    result.glyphs.clear();
    result.clusters.clear();
    result.points.clear();
    result.advances.clear();
    result.length = 0;
    result.direction = TextDirection::Invalid;
    if (utf8.empty())
        return;

    hb_buffer_t* buffer = buffer_->buffer;
    hb_buffer_clear_contents(buffer);
    hb_buffer_add_utf8(buffer, utf8.data(), static_cast<int>(utf8.size()), 0, static_cast<int>(utf8.size()));
    hb_buffer_guess_segment_properties(buffer);
    const hb_direction_t guessed = hb_buffer_get_direction(buffer);
    result.direction = static_cast<TextDirection>(guessed);

    // A right-to-left paragraph shapes each of its directional runs apart, in visual order, so that numbers
    // and Latin words inside it keep their own order.
    std::vector<BidiRun> runs;
    if (guessed == HB_DIRECTION_RTL)
        runs = RightToLeftRuns(utf8);
    if (runs.empty())
        runs.push_back({0, utf8.size(), guessed == HB_DIRECTION_RTL});

    // HarfBuzz answers in units of 1/512 of the text size: at size 22 an advance of 256 becomes
    // 11, and with a textScaleX of 0.5 it becomes 5.5. The horizontal stretch applies to x values
    // only.
    const float s = paint.textSize / static_cast<float>(FontSizeScale);
    const float sh = s * paint.textScaleX;
    float x = startX, y = startY;
    for (std::size_t r = 0; r < runs.size(); ++r)
    {
        const BidiRun& run = runs[r];
        // With a single run the buffer still holds the whole text and its guessed properties from
        // above, so it is shaped as it stands.
        if (runs.size() > 1)
        {
            hb_buffer_clear_contents(buffer);
            // The whole text is given as context; only the run is shaped, its clusters still offsets in the
            // text.
            hb_buffer_add_utf8(buffer, utf8.data(), static_cast<int>(utf8.size()),
                               static_cast<unsigned>(run.begin), static_cast<int>(run.end - run.begin));
            hb_buffer_guess_segment_properties(buffer);
            // Set after the guess, to overrule it: a run of punctuation alone would be guessed
            // left to right even where ICU places it right to left.
            hb_buffer_set_direction(buffer, run.rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        }
        hb_shape(typeface_->Internals().hbFont, buffer, nullptr, 0);

        unsigned count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
        for (unsigned i = 0; i < count; ++i)
        {
            const auto& p = positions[i];
            // After shaping, `codepoint` holds a glyph index of the font and no longer a
            // character.
            result.glyphs.push_back(static_cast<std::uint16_t>(infos[i].codepoint));
            result.clusters.push_back(infos[i].cluster);
            // HarfBuzz measures offsets upwards and the canvas downwards, hence the minus. The
            // offset moves only this glyph; the pen moves by the advance.
            result.points.push_back(
                {x + sh * static_cast<float>(p.x_offset), y - s * static_cast<float>(p.y_offset)});
            result.advances.push_back(sh * static_cast<float>(p.x_advance));
            x += sh * static_cast<float>(p.x_advance);
            y += s * static_cast<float>(p.y_advance);
        }
    }
    result.length = x;
}

// With glyphs at x 0, 10 and 15 and a length of 25, dropping index 1 cuts at 15: the first part
// keeps one glyph and a length of 15, which still spans the dropped glyph, and the second has one
// glyph at 0 and a length of 10.
std::optional<std::pair<ShapeResult, ShapeResult>> ShapeResult::Split(std::size_t index,
                                                                      TextSplitMethod method) const
{
    std::size_t secondStart = 0, firstEnd = 0;
    switch (method)
    {
    case TextSplitMethod::IncludeIndexInFirst:
        secondStart = index + 1;
        firstEnd = index + 1;
        break;
    case TextSplitMethod::IncludeIndexInSecond:
        secondStart = index;
        firstEnd = index;
        break;
    case TextSplitMethod::DoNotIncludeIndex:
        secondStart = index + 1;
        firstEnd = index;
        break;
    default:
        return std::nullopt;
    }
    // The first part may be empty, as when index 0 goes to the second, but the second needs a
    // glyph to take the cut position from.
    if (secondStart >= glyphs.size() || firstEnd > glyphs.size())
        return std::nullopt;
    float cut = points[secondStart].x;

    std::pair<ShapeResult, ShapeResult> parts;
    auto& [first, second] = parts;
    auto take = [](auto& to, const auto& from, std::size_t begin, std::size_t end)
    {
        to.assign(from.begin() + static_cast<std::ptrdiff_t>(begin),
                  from.begin() + static_cast<std::ptrdiff_t>(end));
    };
    take(first.glyphs, glyphs, 0, firstEnd);
    take(first.clusters, clusters, 0, firstEnd);
    take(first.points, points, 0, firstEnd);
    take(first.advances, advances, 0, firstEnd);
    first.length = cut;
    first.direction = direction;

    take(second.glyphs, glyphs, secondStart, glyphs.size());
    // Clusters aren't shifted as the points are: in both parts they still count bytes from the
    // start of the text that was shaped.
    take(second.clusters, clusters, secondStart, glyphs.size());
    take(second.points, points, secondStart, glyphs.size());
    take(second.advances, advances, secondStart, glyphs.size());
    for (auto& point : second.points)
        point.x -= cut;
    second.length = length - cut;
    second.direction = direction;
    return parts;
}

} // namespace quillmere
