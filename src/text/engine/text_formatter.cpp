/*
 * Turns a string into placed glyphs and paints them, in three steps. Shape parses the markup, cuts
 * each segment into runs of one font and shapes every run with its own paint; Format breaks the
 * shaped runs into lines, aligns them and gives each glyph a position; Draw and DrawPartial put
 * the placed glyphs on a canvas. A new width or alignment therefore needs Format alone, while a
 * new font, size, colour or display mode needs Shape again. Lines are broken by glyph id, so the
 * list of break glyphs travels with the shaping result.
 */
#include "text/engine/text_formatter.h"

#include "text/engine/hex_colour.h"
#include "text/engine/raster_canvas.h"
#include "text/engine/rich_text_parser.h"

#include <algorithm>
#include <cmath>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace quillmere
{
namespace
{
constexpr float ItalicSkew = -0.375f;
constexpr float BlurSigma = 1.0f;

bool IsBreak(std::uint16_t glyph, const std::vector<std::uint16_t>& breaks)
{
    return std::find(breaks.begin(), breaks.end(), glyph) != breaks.end();
}
// A word wider than the whole line overflows it alone: the text after it goes on below.
std::optional<std::pair<ShapeResult, ShapeResult>> SplitAtFirstBreak(const ShapeResult& run,
                                                                     const std::vector<std::uint16_t>& breaks)
{
    // A break at glyph 0 is passed over, since no word stands before it.
    for (std::size_t i = 1; i < run.Size(); ++i)
        if (IsBreak(run.glyphs[i], breaks))
            return run.Split(i, TextSplitMethod::DoNotIncludeIndex);
    return std::nullopt;
}
// A part of a segment's text and the face that draws it.
struct FontRun
{
    std::size_t begin = 0;
    std::size_t end = 0;
    std::shared_ptr<Typeface> typeface;
};

// A face draws the characters it has. Left-to-right text hands each character the face lacks to the system
// font that has it (a Latin id in a Hindi line), so the segment becomes runs of one face each. Right-to-left
// text is reordered as a whole, so it stays one run, in a font that has all of it when the face lacks some
// (brackets in an Arabic line).
std::vector<FontRun> FontRuns(const std::string& text, const std::shared_ptr<Typeface>& face)
{
    struct Character
    {
        std::size_t begin;
        char32_t value;
    };
    std::vector<Character> characters;
    bool rightToLeft = false, complete = true;
    for (std::int32_t i = 0, length = static_cast<std::int32_t>(text.size()); i < length;)
    {
        const std::size_t begin = static_cast<std::size_t>(i);
        UChar32 c = 0;
        // NOLINTNEXTLINE(bugprone-inc-dec-in-conditions): ICU's step; its && orders the reads
        U8_NEXT(text.data(), i, length, c);
        if (c < 0)
            continue;
        const auto direction = u_charDirection(c);
        rightToLeft = rightToLeft || direction == U_RIGHT_TO_LEFT || direction == U_RIGHT_TO_LEFT_ARABIC;
        // White space and control characters do not count as lacking, so a face without a tab can
        // still be complete.
        const bool drawn = u_isUWhiteSpace(c) || u_iscntrl(c) || face->HasCharacter(static_cast<char32_t>(c));
        complete = complete && drawn;
        characters.push_back({begin, static_cast<char32_t>(c)});
    }
    if (complete)
        return {{0, text.size(), face}};
    if (rightToLeft)
    {
        std::u32string all;
        for (const Character& character : characters)
            if (!u_isUWhiteSpace(static_cast<UChar32>(character.value)))
                all.push_back(character.value);
        // unique drops only neighbouring duplicates, so the characters are sorted first.
        std::sort(all.begin(), all.end());
        all.erase(std::unique(all.begin(), all.end()), all.end());
        auto whole = Typeface::MatchCharacters(all);
        return {{0, text.size(), whole ? whole : face}};
    }
    std::vector<FontRun> runs;
    for (const Character& character : characters)
    {
        std::shared_ptr<Typeface> drawer = face;
        // White space stays with the main face, whose glyph ids BreakGlyphs lists, so wrapping can
        // still find it. A fallback is taken only if it really has the character; otherwise the
        // main face keeps it.
        if (!u_isUWhiteSpace(static_cast<UChar32>(character.value)) && !face->HasCharacter(character.value))
            if (auto fallback = Typeface::MatchCharacter(character.value);
                fallback && fallback->HasCharacter(character.value))
                drawer = fallback;
        // A new run opens when the font changes, and its start becomes the end of the one before.
        // A three-byte Devanagari letter followed by "ab" in another font gives runs 0 to 3 and 3
        // to 5.
        if (runs.empty() || runs.back().typeface != drawer)
            runs.push_back({character.begin, character.begin, drawer});
        runs.back().end = text.size();
        if (!runs.empty() && runs.size() > 1)
            runs[runs.size() - 2].end = runs.back().begin;
    }
    return runs;
}
} // namespace

// Starts from the label's colour and lets the tags change it. Where the first colour tag has no
// value, or one that does not parse, the label's colour stays; an outer colour tag is not tried.
TextPaint TextFormatter::PaintForSegment(const TextSegment& segment, std::shared_ptr<Typeface> typeface,
                                         float fontSize, glm::vec4 colour, DisplayMode mode)
{
    TextPaint paint;
    paint.typeface = std::move(typeface);
    paint.textSize = fontSize;
    paint.colour = ToColour8(colour);
    if (mode == DisplayMode::Blur)
        paint.blurSigma = BlurSigma;
    paint.fakeBold = segment.HasTag("b");
    if (segment.HasTag("i"))
        paint.skewX = ItalicSkew;
    // The first "color" tag is the innermost written one; tags that processors add come after it.
    if (const FormattingTag* tag = segment.GetTag("color"); tag && tag->args)
        if (auto value = tag->args->find("default"); value != tag->args->end())
            if (auto parsed = ParseHexColour(value->second))
                paint.colour = *parsed;
    return paint;
}

// One segment can give several shaped ones, one for each font run. The shaper passed in serves its
// own face; a run in another face gets a shaper of its own.
std::vector<ShapedSegment> TextFormatter::ShapeSegments(const std::vector<TextSegment>& segments,
                                                        TextShaper& shaper, float fontSize, glm::vec4 colour,
                                                        DisplayMode mode)
{
    std::vector<ShapedSegment> shaped;
    shaped.reserve(segments.size());
    for (const auto& segment : segments)
    {
        const auto runs = FontRuns(segment.text, shaper.GetTypeface());
        for (std::size_t r = 0; r < runs.size(); ++r)
        {
            const FontRun& run = runs[r];
            TextSegment part = segment;
            if (runs.size() > 1)
            {
                part.text = segment.text.substr(run.begin, run.end - run.begin);
                part.sourceOffset = segment.sourceOffset + run.begin;
                // Only the first part keeps the forced newline; otherwise BreakLines would start a
                // new line at every change of font.
                part.forceNewline = segment.forceNewline && r == 0;
            }
            auto paint = std::make_shared<const TextPaint>(
                PaintForSegment(part, run.typeface, fontSize, colour, mode));
            ShapedSegment out{std::move(part), paint, {}};
            if (run.typeface == shaper.GetTypeface())
                shaper.Shape(out.segment.text, 0, 0, *paint, out.run);
            else
                TextShaper(run.typeface).Shape(out.segment.text, 0, 0, *paint, out.run);
            shaped.push_back(std::move(out));
        }
    }
    return shaped;
}

// Shapes a space and a tab to learn their glyph ids, as the shaped runs are searched by glyph and
// not by character.
std::vector<std::uint16_t> TextFormatter::BreakGlyphs(const std::shared_ptr<Typeface>& typeface,
                                                      const TextPaint& paint)
{
    TextShaper shaper(typeface);
    std::vector<std::uint16_t> glyphs;
    for (std::string_view breakable : {" ", "\t"})
    {
        ShapeResult result = shaper.Shape(breakable, paint);
        if (!result.glyphs.empty())
            glyphs.push_back(result.glyphs.front());
    }
    return glyphs;
}

TextShapingResult TextFormatter::Shape(std::string_view text, const std::shared_ptr<Typeface>& typeface,
                                       float fontSize, glm::vec4 colour, DisplayMode mode, bool richText)
{
    TextShapingResult result;
    // Empty text is shaped as one space, so it still makes a line of full height.
    result.text = text.empty() ? std::string(" ") : std::string(text);
    result.fontSize = fontSize;
    result.typeface = typeface;
    result.colour = colour;
    // Without a face nothing is shaped, and Format then gives no lines and a height of 0.
    if (!typeface)
        return result;
    TextShaper shaper(typeface);
    result.segments =
        ShapeSegments(RichTextParser::Parse(result.text, richText), shaper, fontSize, colour, mode);
    TextPaint plain;
    plain.typeface = typeface;
    plain.textSize = fontSize;
    result.metrics = typeface->Metrics(fontSize);
    result.breakGlyphs = BreakGlyphs(typeface, plain);
    return result;
}

// Walks the glyphs while they fit and remembers the last break among them. With advances 5, 5, 3,
// 5, 5, a break at glyph 2 and 15 available, the sum reaches 13 and the next glyph would make 18,
// so the run splits at 2.
std::optional<std::pair<ShapeResult, ShapeResult>>
TextFormatter::SplitShaperResult(const ShapeResult& run, float available,
                                 const std::vector<std::uint16_t>& breaks)
{
    float sum = 0;
    std::optional<std::size_t> at;
    for (std::size_t i = 0; i < run.Size(); ++i)
    {
        if (sum + run.advances[i] > available)
            break;
        sum += run.advances[i];
        if (IsBreak(run.glyphs[i], breaks))
            at = i;
    }
    if (!at || *at == 0)
        return std::nullopt;
    return run.Split(*at, TextSplitMethod::DoNotIncludeIndex);
}

// Fills lines greedily: used is the width taken on the current line, and the rest of a split run
// goes round the loop again. With width 100 and 60 used, a run of 70 is first split within 40, and
// what remains is tried against the full 100.
std::vector<TextLine> TextFormatter::BreakLines(const std::vector<ShapedSegment>& segments, float width,
                                                const std::vector<std::uint16_t>& breaks)
{
    std::vector<TextLine> lines;
    TextLine current;
    float used = 0;
    // Starts at -1, so the first forced newline makes it 0; the max in place covers pieces that
    // come before one.
    int sourceLine = -1;
    auto close = [&]
    {
        lines.push_back(std::move(current));
        current = {};
        used = 0;
    };
    auto place = [&](ShapeResult run, const ShapedSegment& from)
    {
        // The first piece fixes the source line, by which Format groups right-to-left lines.
        if (current.pieces.empty())
            current.sourceLine = std::max(sourceLine, 0);
        current.pieces.push_back({from.paint, std::move(run), from.segment.sourceOffset});
    };
    for (const auto& segment : segments)
    {
        if (segment.segment.forceNewline)
        {
            if (!current.pieces.empty())
                close();
            ++sourceLine;
        }
        ShapeResult run = segment.run;
        while (used + run.length > width)
        {
            if (auto parts = SplitShaperResult(run, width - used, breaks))
            {
                place(std::move(parts->first), segment);
                close();
                run = std::move(parts->second);
                continue;
            }
            // What does not fit after earlier text starts the next line and is split again there; only a
            // word wider than the whole line overflows.
            if (used > 0)
            {
                // This sets used to 0, so the same run is tried again with the whole width and
                // cannot come back to this branch.
                close();
                continue;
            }
            // Nothing is used yet and no break fits, so the first word goes on a line by itself.
            if (auto parts = SplitAtFirstBreak(run, breaks))
            {
                place(std::move(parts->first), segment);
                close();
                run = std::move(parts->second);
                continue;
            }
            break;
        }
        used += run.length;
        place(std::move(run), segment);
        // A full or overflowing line ends at once, so the next segment starts below it.
        if (used >= width)
            close();
    }
    if (!current.pieces.empty())
        lines.push_back(std::move(current));
    return lines;
}

TextFormatterResult TextFormatter::Format(const TextShapingResult& shaping,
                                          const TextFormattingOptions& options)
{
    TextFormatterResult result;
    std::vector<TextLine> lines;
    if (options.maxWidth > 0)
        lines = BreakLines(shaping.segments, options.maxWidth, shaping.breakGlyphs);
    else if (!shaping.segments.empty())
    {
        TextLine single;
        for (const auto& segment : shaping.segments)
            single.pieces.push_back({segment.paint, segment.run, segment.segment.sourceOffset});
        lines.push_back(std::move(single));
    }

    // Breaking walks right-to-left runs in visual order, so each source line's wrapped lines come out last
    // first; the source lines themselves are in order.
    if (!lines.empty() && !lines.front().pieces.empty() &&
        lines.front().pieces.front().run.direction == TextDirection::RightToLeft)
    {
        result.isRightToLeft = true;
        for (auto begin = lines.begin(); begin != lines.end();)
        {
            auto end = std::find_if(begin, lines.end(),
                                    [&](const TextLine& l) { return l.sourceLine != begin->sourceLine; });
            std::reverse(begin, end);
            begin = end;
        }
    }

    TextAlignment alignment = options.autoAlign
                                  ? (result.isRightToLeft ? TextAlignment::Right : TextAlignment::Left)
                                  : options.alignment;
    const float lh = options.lineHeight;
    const FontMetrics& m = shaping.metrics;
    float y = 0;
    float minStart = 0, maxEnd = 0;
    bool any = false;
    for (std::size_t l = 0; l < lines.size(); ++l)
    {
        float lineLength = 0;
        for (const auto& piece : lines[l].pieces)
            lineLength += piece.run.length;
        // With maxWidth 100 and a line of 60, centred text starts at 20 and right-aligned text at
        // 40. With maxWidth 0 they start at -30 and -60, so x can be negative.
        float x = alignment == TextAlignment::Centre  ? (options.maxWidth - lineLength) * 0.5f
                  : alignment == TextAlignment::Right ? options.maxWidth - lineLength
                                                      : 0;
        if (y > 0)
            y += lh * m.leading;
        float start = x;
        for (const auto& piece : lines[l].pieces)
        {
            TextFormatterResult::ResultSegment out;
            out.glyphs = piece.run.glyphs;
            out.clusters = piece.run.clusters;
            out.advances = piece.run.advances;
            out.paint = piece.paint;
            out.sourceOffset = piece.sourceOffset;
            out.line = static_cast<int>(l);
            out.points.reserve(piece.run.points.size());
            // top is measured from the baseline, so subtracting it leads from the line's top to
            // its baseline. With top -10, bottom 3, leading 2 and lineHeight 1, the first baseline
            // is at 10, the line is 13 high and the second line starts at 15.
            for (glm::vec2 p : piece.run.points)
                out.points.push_back({x + p.x, y + p.y - m.top * lh});
            x += piece.run.length;
            result.length += static_cast<int>(out.glyphs.size());
            result.segments.push_back(std::move(out));
        }
        float top = y;
        y += lh * (m.bottom - m.top);
        result.lines.push_back({top, y, start, x});
        // The first line sets both bounds, as the initial zeros would widen a text that starts
        // right of 0 or ends left of it.
        minStart = any ? std::min(minStart, start) : start;
        maxEnd = any ? std::max(maxEnd, x) : x;
        any = true;
    }
    // A given width is reported as it is, even when a word overflows it.
    result.width = options.maxWidth > 0 ? options.maxWidth : (any ? maxEnd - minStart : 0);
    result.height = y;
    return result;
}

void TextFormatter::Draw(const TextFormatterResult& result, RasterCanvas& canvas, DisplayMode mode,
                         glm::vec4 background, glm::vec2 offset)
{
    for (const auto& segment : result.segments)
    {
        if (!segment.paint)
            continue;
        // The copy beneath differs only in colour and keeps the paint's blur. That blur was set at
        // shaping, so mode here only decides whether the copy is drawn.
        if (mode == DisplayMode::Blur)
        {
            TextPaint under = *segment.paint;
            under.colour = ToColour8(background);
            canvas.DrawGlyphs(under, segment.glyphs, segment.points, offset);
        }
        canvas.DrawGlyphs(*segment.paint, segment.glyphs, segment.points, offset);
    }
}

// Shows a share of the glyphs by count, not by width. With 8 glyphs in two segments of 4 and a
// fraction of 0.75, the first segment is drawn whole and then floor(0.25 × 8) = 2 glyphs of the
// second.
void TextFormatter::DrawPartial(const TextFormatterResult& result, RasterCanvas& canvas, float fraction,
                                glm::vec2 offset)
{
    // Written as a negation so that a NaN is turned away too.
    if (result.length <= 0 || !(fraction > 0))
        return;
    const float n = static_cast<float>(result.length);
    float shown = 0;
    for (const auto& segment : result.segments)
    {
        if (!segment.paint)
            continue;
        std::size_t k = segment.glyphs.size();
        float share = static_cast<float>(k) / n;
        // Summed shares can round to just above 1, so a fraction of 1 is tested by itself to draw
        // every glyph.
        if (fraction == 1 || fraction >= shown + share)
        {
            canvas.DrawGlyphs(*segment.paint, segment.glyphs, segment.points, offset);
            shown += share;
            continue;
        }
        auto m = static_cast<std::size_t>(
            std::clamp(std::floor((fraction - shown) * n), 0.0f, static_cast<float>(k)));
        std::span<const std::uint16_t> glyphs(segment.glyphs);
        std::span<const glm::vec2> points(segment.points);
        // Right-to-left glyphs stand in visual order, so reading begins at the end of the array
        // and the last m are shown.
        if (result.isRightToLeft)
            canvas.DrawGlyphs(*segment.paint, glyphs.subspan(k - m), points.subspan(k - m), offset);
        else
            canvas.DrawGlyphs(*segment.paint, glyphs.first(m), points.first(m), offset);
        return;
    }
}

} // namespace quillmere
