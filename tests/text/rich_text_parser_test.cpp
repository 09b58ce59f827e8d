/*
 * Checks how marked-up text is cut into segments, each with its text, its tags and a flag for
 * starting a source line. The table of cases flattens the parsed segments into one string with
 * Describe and compares that with the expected string. Other tests look at the segments directly,
 * for the split before Indic letters and for tag processors. Processors are registered on the
 * parser class itself and outlive a test, so the test that adds them clears them before and after.
 */
#include "support/log_watch.h"
#include "text/engine/rich_text_parser.h"

#include <gtest/gtest.h>

using quillmere::RichTextParser;
using quillmere::TextSegment;

namespace
{
// A segment written as "text|tag,tag|n" (n when it starts a source line).
std::string Describe(const std::vector<TextSegment>& segments)
{
    // "{b}Hello{/b} world" comes out as "Hello|b|n /  world||": the second segment has no tags,
    // and no n because it carries on the same line. No segments at all give an empty string.
    std::string out;
    for (const auto& s : segments)
    {
        if (!out.empty())
            out += " / ";
        out += s.text + "|";
        for (std::size_t i = 0; i < s.Tags().size(); ++i)
        {
            const auto& tag = s.Tags()[i];
            out += (i ? "," : "") + tag.name;
            // Only the argument called "default" is written. A tag that has arguments but lacks
            // that one makes at() throw, which fails the test.
            if (tag.args)
                out += "=" + tag.args->at("default");
        }
        out += s.forceNewline ? "|n" : "|";
    }
    return out;
}

// With `rich` false the markup is kept as plain text.
struct Case
{
    const char* text;
    bool rich;
    const char* expected;
};

class ParserCases : public ::testing::TestWithParam<Case>
{
};

TEST_P(ParserCases, GivesTheSegments)
{
    EXPECT_EQ(Describe(RichTextParser::Parse(GetParam().text, GetParam().rich)), GetParam().expected)
        << GetParam().text;
}

// Tags are listed innermost first and their names are lowercased. A closing tag that matches
// nothing open stays in the text. A line ends at "\n" or "\r\n" but not at a lone "\r", and an
// empty line gives no segment of its own. A space before "=" loses the argument, while spaces
// after it stay part of the value.
INSTANTIATE_TEST_SUITE_P(
    Markup, ParserCases,
    ::testing::Values(
        Case{"", true, "||"}, Case{"one\n\ntwo", true, "one||n / two||n"},
        Case{"a\r\nb\rc", true, "a||n / b\rc||n"}, Case{"{b}Hello{/b} world", true, "Hello|b|n /  world||"},
        Case{"{b}{i}x{/i}{/b}", true, "x|i,b|n"}, Case{"a{/b}c", true, "a{/b}c||n"},
        Case{"\\{b}x", true, "{b}x||n"}, Case{"{Color=#ff0000}red{/color}", true, "red|color=#ff0000|n"},
        Case{"{color =#f00}x", true, "x|color|n"}, Case{"{color= #f00 }x", true, "x|color= #f00 |n"},
        Case{"{b}x{/ b }y", true, "x|b|n / y||"}, Case{"{b}x{/i}y", true, "x{/i}y|b|n"},
        Case{"{b}plain", false, "{b}plain||n"},
        // Unfinished constructs end with their line and are shown as written.
        Case{"a\\", true, "a||n"}, Case{"a{", true, "a{||n"}, Case{"a{b\nc", true, "a{b||n / c||n"},
        Case{"{b}\n{/b}", true, ""},
        // Malformed UTF-8 reads as replacement characters.
        Case{"a\xff\xc3", true, "a\xef\xbf\xbd\xef\xbf\xbd||n"}));

// The cut falls between "Riya: " and the first Devanagari letter, and the second part gains a tag.
// The next line also mixes both scripts but stays whole, so the split happens once per text and
// not once per line.
TEST(RichTextParser, SplitsOnceBeforeTheFirstIndicLetter)
{
    auto segments = RichTextParser::Parse("Riya: नमस्ते\nRaj: दोस्त", true);
    ASSERT_EQ(segments.size(), 3u);
    EXPECT_EQ(segments[0].text, "Riya: ");
    EXPECT_TRUE(segments[0].Tags().empty());
    EXPECT_EQ(segments[1].text, "नमस्ते");
    ASSERT_EQ(segments[1].Tags().size(), 1u);
    EXPECT_EQ(segments[1].Tags()[0].name, "नमस");
    EXPECT_EQ(segments[2].text, "Raj: दोस्त");
    EXPECT_TRUE(segments[2].forceNewline);
}

TEST(RichTextParser, AClosingTagAfterTheIndicSplitStillCloses)
{
    auto segments = RichTextParser::Parse("{b}Riya: नमस्ते{/b} ji", true);
    // The tag from the split is listed before "b", yet {/b} still finds and closes "b". The
    // split's own tag stays open through " ji".
    EXPECT_EQ(Describe(segments), "Riya: |b|n / नमस्ते|नमस,b| /  ji|नमस|");
}

TEST(RichTextParser, ProcessorsRewriteSegmentsAndTheirTagsAreVisited)
{
    RichTextParser::ClearProcessors();
    int visited = 0;
    RichTextParser::RegisterRichTextProcessor("item",
                                              [](const quillmere::FormattingTag& tag, TextSegment& segment)
                                              {
                                                  segment.text = "Lamp of " + tag.args->at("default");
                                                  segment.AddTag("color", {{{"default", "#ff0000"}}});
                                              });
    // The parsed text has no "color" tag. This counter moves only because the "item" processor
    // adds one, which shows that added tags are processed too.
    RichTextParser::RegisterRichTextProcessor("color", [&](const quillmere::FormattingTag&, TextSegment&)
                                              { ++visited; });
    // The second registration must be refused with this error and leave the first in force, or the
    // text below would be "?".
    testing_support::ExpectErrorLine("There is an existing processor for tag 'item'");
    RichTextParser::RegisterRichTextProcessor("item", [](const quillmere::FormattingTag&, TextSegment& s)
                                              { s.text = "?"; });

    auto segments = RichTextParser::Parse("{item=oil}x{/item}", true);
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0].text, "Lamp of oil");
    ASSERT_EQ(segments[0].Tags().size(), 2u);
    EXPECT_EQ(segments[0].Tags()[1].name, "color");
    EXPECT_EQ(visited, 1);
    // Every parse runs the processors again.
    RichTextParser::Parse("{item=oil}x", true);
    EXPECT_EQ(visited, 2);
    RichTextParser::ClearProcessors();
}

TEST(TextSegment, FindsTags)
{
    TextSegment segment;
    EXPECT_FALSE(segment.HasTag("b"));
    segment.AddTag("b");
    EXPECT_TRUE(segment.HasTag("B"));
    // HasTag ignores case, while GetTag wants the name exactly as it was added.
    EXPECT_EQ(segment.GetTag("B"), nullptr);
    EXPECT_NE(segment.GetTag("b"), nullptr);
}
} // namespace
