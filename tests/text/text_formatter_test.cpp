/*
 * Checks line breaking, alignment, line heights, paints, partial drawing and the choice of
 * fallback fonts. Text passes through two stages: Shape parses the markup into segments with a
 * paint and a glyph run each, and Format places those segments on lines within a width. Layout
 * runs both, while the tests of paints and fonts stop after Shape. Expected sizes are mostly taken
 * from the font's metrics or from a second layout, so they don't depend on exact glyph widths.
 */
#include "text/engine/raster_canvas.h"
#include "text/engine/rich_text_parser.h"
#include "text/engine/text_formatter.h"

#include <gtest/gtest.h>

using namespace quillmere;

namespace
{
// The Noto fonts must be installed in this folder for these tests to run.
std::shared_ptr<Typeface> Font(const char* file)
{
    return Typeface::FromFile(std::string("/usr/share/fonts/truetype/noto/") + file);
}

TextFormatterResult Layout(const std::string& text, float width, TextFormattingOptions options = {},
                           const char* font = "NotoSans-Regular.ttf")
{
    // The width argument replaces any maxWidth in the options, and 0 sets no limit. The size below
    // is fixed at 22, so metrics used for comparison must be asked for at 22 as well.
    options.maxWidth = width;
    return TextFormatter::Format(
        TextFormatter::Shape(text, Font(font), 22, {0, 0, 0, 1}, DisplayMode::None, true), options);
}

// Measured from start to end, so the offset that alignment adds doesn't count.
float LineLength(const TextFormatterResult& result, int line)
{
    return result.lines[static_cast<std::size_t>(line)].end -
           result.lines[static_cast<std::size_t>(line)].start;
}

TEST(TextFormatter, EmptyTextIsOneLineBox)
{
    auto result = Layout("", 300);
    auto metrics = Font("NotoSans-Regular.ttf")->Metrics(22);
    ASSERT_EQ(result.lines.size(), 1u);
    EXPECT_FLOAT_EQ(result.height, metrics.bottom - metrics.top);
    EXPECT_EQ(result.length, 1) << "the space that stands for no text";
    // The width reported is that of the label, not of the single space laid out in it.
    EXPECT_FLOAT_EQ(result.width, 300);
}

TEST(TextFormatter, WithoutAWidthEverythingIsOneLine)
{
    // With no width to wrap at, even a line break starts no new line, and the two words simply add
    // up.
    auto first = Layout("one", 0), second = Layout("two", 0), both = Layout("one\ntwo", 0);
    EXPECT_EQ(both.lines.size(), 1u);
    EXPECT_FLOAT_EQ(both.width, first.width + second.width);
}

TEST(TextFormatter, ALineAsWideAsTheLabelClosesAtOnce)
{
    // The limit is measured from "abc" itself, so the first segment fills the line exactly. The
    // line has to close there and leave "x" for a second one.
    float w = Layout("abc", 0).width;
    auto result = Layout("{b}x{/b}", 0);
    auto exact = Layout("abc{b}x{/b}", w);
    EXPECT_EQ(exact.lines.size(), 2u);
    (void)result;
}

TEST(TextFormatter, WrapsAtSpacesAndKeepsSplittingAfterAStyledWord)
{
    // The bold word makes a segment of its own, so the long remainder is a later segment that
    // starts partway along a line and must be split again and again.
    const std::string sentence = "{b}Bold{/b} and then a long sentence that must wrap over several lines";
    auto result = Layout(sentence, 150);
    ASSERT_GT(result.lines.size(), 3u);
    for (std::size_t l = 0; l < result.lines.size(); ++l)
        EXPECT_LE(LineLength(result, static_cast<int>(l)), 150.5f) << "line " << l << " runs off the label";
}

TEST(TextFormatter, OnlyAWordWiderThanTheLabelOverflows)
{
    // Gives one word a line. The long word can't be broken and sticks out, but it must not drag
    // its neighbours past the edge.
    auto result = Layout("tiny Incomprehensibilities end", 60);
    ASSERT_EQ(result.lines.size(), 3u);
    EXPECT_GT(LineLength(result, 1), 60);
    EXPECT_LE(LineLength(result, 0), 60);
    EXPECT_LE(LineLength(result, 2), 60);
}

TEST(TextFormatter, RightToLeftKeepsSourceLinesInOrderAndWrapsFromTheEnd)
{
    const char* font = "NotoSansArabic-Regular.ttf";
    std::string first = "كلمة واحدة ثم كلمات أخرى كثيرة جدا هنا";
    std::string second = "سطر";
    // Laid out by itself first, to know how long the second source line should be in the combined
    // text.
    auto alone = Layout(second, 200, {}, font);
    auto result = Layout(first + "\n" + second, 200, {.autoAlign = true}, font);
    ASSERT_TRUE(result.isRightToLeft);
    ASSERT_GE(result.lines.size(), 3u);
    // The second source line is last, right-aligned.
    EXPECT_FLOAT_EQ(result.lines.back().end, 200);
    EXPECT_FLOAT_EQ(LineLength(result, static_cast<int>(result.lines.size()) - 1),
                    alone.lines[0].end - alone.lines[0].start);
    // The top line holds the start of the text: its rightmost glyph is the first character.
    EXPECT_EQ(result.segments[0].clusters.back(), 0u);
    EXPECT_EQ(result.segments[0].line, 0);
}

TEST(TextFormatter, AlignsLines)
{
    // For a word 50 wide in a label of 200, centring starts it at 75 and right alignment at 150.
    // With autoAlign the direction of the text decides, so this left-to-right word starts at 0
    // although Right was asked for.
    float w = Layout("word", 0).width;
    EXPECT_FLOAT_EQ(Layout("word", 200, {.alignment = TextAlignment::Centre}).lines[0].start, (200 - w) / 2);
    EXPECT_FLOAT_EQ(Layout("word", 200, {.alignment = TextAlignment::Right}).lines[0].start, 200 - w);
    EXPECT_FLOAT_EQ(
        Layout("word", 200, {.alignment = TextAlignment::Right, .autoAlign = true}).lines[0].start, 0);
}

TEST(TextFormatter, LinesAreSpacedByTheLineBox)
{
    auto metrics = Font("NotoSans-Regular.ttf")->Metrics(22);
    auto result = Layout("a\nb", 100, {.lineHeight = 1.5f});
    ASSERT_EQ(result.lines.size(), 2u);
    // Metrics are measured from the baseline with y pointing down, so `top` is negative. With top
    // -20, bottom 10 and leading 2, the first baseline is at 30, and the height is 2 * 1.5 * 30 +
    // 1.5 * 2 = 93: two line boxes with one gap between them.
    EXPECT_FLOAT_EQ(result.segments[0].points[0].y, -metrics.top * 1.5f);
    EXPECT_NEAR(result.height, 2 * 1.5f * (metrics.bottom - metrics.top) + 1.5f * metrics.leading, 1e-3);
}

TEST(TextFormatter, PaintsFollowTheTags)
{
    RichTextParser::ClearProcessors();
    RichTextParser::RegisterRichTextProcessor("item", [](const FormattingTag&, TextSegment& s)
                                              { s.AddTag("color", {{{"default", "#ff0000"}}}); });
    // {item} adds red inside a segment already written as green, and "nope" is no colour, so the
    // last segment falls back to the blue passed in.
    auto shaping =
        TextFormatter::Shape("{b}B{/b}{i}I{/i}{color=#00ff00}{item}G{/item}{/color}{color=nope}N",
                             Font("NotoSans-Regular.ttf"), 22, {0, 0, 1, 1}, DisplayMode::Blur, true);
    // Shape has already run the processors, so they can go before the checks, and a failing ASSERT
    // can't leave them behind for other tests.
    RichTextParser::ClearProcessors();
    ASSERT_EQ(shaping.segments.size(), 4u);
    EXPECT_TRUE(shaping.segments[0].paint->fakeBold);
    EXPECT_FLOAT_EQ(shaping.segments[1].paint->skewX, -0.375f);
    EXPECT_EQ(shaping.segments[2].paint->colour, glm::u8vec4(0, 255, 0, 255)) << "the written colour wins";
    EXPECT_EQ(shaping.segments[3].paint->colour, glm::u8vec4(0, 0, 255, 255));
    EXPECT_FLOAT_EQ(shaping.segments[3].paint->blurSigma, 1);
}

// How far right the ink reaches, in pixels; -1 for none.
int InkRight(RasterCanvas& canvas)
{
    auto image = canvas.ToImage();
    int right = -1;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.At(x, y).a > 0)
                right = std::max(right, x);
    return right;
}

TEST(TextFormatter, DrawsAFractionOfTheGlyphs)
{
    auto result = Layout("IIIIIIIIII", 0);
    ASSERT_EQ(result.length, 10);
    // The canvas is 4 pixels larger than the text each way, so the last glyph isn't clipped. It is
    // cleared to full transparency because InkRight takes any pixel with alpha above 0 as ink.
    auto draw = [&](float fraction)
    {
        RasterCanvas canvas({static_cast<int>(result.width) + 4, static_cast<int>(result.height) + 4}, 1);
        canvas.Clear({0, 0, 0, 0});
        TextFormatter::DrawPartial(result, canvas, fraction);
        return InkRight(canvas);
    };
    // Where the sixth of ten equal letters starts. Half the text is five letters, so the ink must
    // end a little to the left of this point, within 8 pixels.
    float half = result.segments[0].points[5].x;
    EXPECT_EQ(draw(0), -1);
    EXPECT_EQ(draw(-0.5f), -1);
    EXPECT_GT(draw(1), half + 20);
    int atHalf = draw(0.5f);
    EXPECT_GT(atHalf, half - 8);
    EXPECT_LT(atHalf, half);
}
} // namespace

// A face draws only what it has: the rest of a left-to-right line goes to a system font that has it, and a
// right-to-left line is drawn whole by a font that has all of it. No character is left as an empty box.
TEST(TextFormatter, CharactersTheFaceLacksAreDrawnByAnotherFont)
{
    // The capitals in the Hindi sample stand between characters its face has, so it falls into
    // three segments. The Arabic sample stays in one segment but moves to another font as a whole.
    struct Case
    {
        const char* text;
        const char* font;
        std::size_t segments;
        // The first segment keeps the label's own face.
        bool ownFace;
    };
    // The Hindi face has no Latin capitals, the Arabic one no brackets.
    for (const Case& c : {Case{"खिलाड़ी आईडी: 4CFE16", "NotoSansDevanagari-Regular.ttf", 3, true},
                          Case{"خيال (1)", "NotoSansArabic-Regular.ttf", 1, false},
                          Case{"Player ID: 4CFE", "NotoSans-Regular.ttf", 1, true}})
    {
        auto face = Font(c.font);
        auto shaped = TextFormatter::Shape(c.text, face, 22, {0, 0, 0, 1}, DisplayMode::None, true);
        ASSERT_EQ(shaped.segments.size(), c.segments) << c.text;
        std::string joined;
        for (const auto& segment : shaped.segments)
        {
            joined += segment.segment.text;
            // Glyph 0 is the font's "missing character" glyph, usually drawn as an empty box.
            for (std::uint16_t glyph : segment.run.glyphs)
                EXPECT_NE(glyph, 0) << c.text << ": a character with no glyph in '" << segment.segment.text
                                    << "'";
        }
        // Joining the segments must give back the whole text in its source order, so the split
        // lost and repeated nothing.
        EXPECT_EQ(joined, c.text);
        // Compares the typeface objects themselves, not their names.
        EXPECT_EQ(shaped.segments.front().paint->typeface == face, c.ownFace) << c.text;
    }
}
