/*
 * Checks glyph runs against a reference tool and then on their own. TextShaper takes a text and a
 * paint and gives glyphs, advances, positions and clusters, the clusters being byte offsets into
 * the UTF-8 text. The parameterised test compares these one by one with the output of hb-shape for
 * several scripts. The others cover scaling, splitting a run, numbers inside Arabic, and how
 * Typeface loads fonts and finds one for a character. They need the Noto fonts, and the comparison
 * also needs hb-shape on the path.
 */
#include "support/assert_value.h"
#include "text/engine/text_shaper.h"
#include "text/engine/typeface.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>

using namespace quillmere;

namespace
{
const char* NotoFolder = "/usr/share/fonts/truetype/noto/";

// What the reference shaping tool gives for a text with a font at the same scale.
nlohmann::json ReferenceShape(const std::string& font, const std::string& text)
{
    // The size matches the 512 used in the test's paint, glyphs are given as numbers, and clusters
    // count UTF-8 bytes, so the values can be compared directly. Font and text stand in single
    // quotes for the shell, so a sample text must not contain one.
    std::string command =
        "hb-shape --font-size=512 --font-funcs=ot --no-glyph-names --utf8-clusters --output-format=json '" +
        font + "' '" + text + "'";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r"))
    {
        char chunk[4096];
        while (std::size_t read = fread(chunk, 1, sizeof chunk, pipe))
            output.append(chunk, read);
        pclose(pipe);
    }
    // Parsing without exceptions: if the tool is missing or prints nothing usable, the result is a
    // discarded value, which the test catches with is_array().
    return nlohmann::json::parse(output, nullptr, false);
}

struct Script
{
    const char* font;
    const char* text;
    TextDirection direction;
};

class ShapesLikeTheReference : public ::testing::TestWithParam<Script>
{
};

TEST_P(ShapesLikeTheReference, SameGlyphsAndAdvances)
{
    std::string font = std::string(NotoFolder) + GetParam().font;
    auto typeface = Typeface::FromFile(font);
    ASSERT_NE(typeface, nullptr) << font;
    TextShaper shaper(typeface);
    TextPaint paint;
    paint.typeface = typeface;
    paint.textSize = 512;
    ShapeResult result = shaper.Shape(GetParam().text, paint);
    auto reference = ReferenceShape(font, GetParam().text);
    ASSERT_TRUE(reference.is_array()) << "hb-shape is missing or failed";
    ASSERT_EQ(result.Size(), reference.size());
    // The pen position so far. The tool gives offsets relative to the pen, while the points are
    // absolute: after advances of 300 and 200, the third glyph is expected at 500 plus its own dx.
    float x = 0;
    for (std::size_t i = 0; i < result.Size(); ++i)
    {
        EXPECT_EQ(result.glyphs[i], reference[i]["g"].get<int>()) << i;
        EXPECT_EQ(result.clusters[i], reference[i]["cl"].get<unsigned>()) << i;
        EXPECT_FLOAT_EQ(result.advances[i], reference[i]["ax"].get<float>()) << i;
        EXPECT_FLOAT_EQ(result.points[i].x, x + reference[i]["dx"].get<float>()) << i;
        // The tool counts y upwards and the points count it downwards, hence the minus.
        EXPECT_FLOAT_EQ(result.points[i].y, -reference[i]["dy"].get<float>()) << i;
        x += reference[i]["ax"].get<float>();
    }
    EXPECT_FLOAT_EQ(result.length, x);
    EXPECT_EQ(result.direction, GetParam().direction);
}

// The samples hold letter groups such as "ffi", conjuncts and joined Arabic letters, where glyphs
// need not match characters one to one.
INSTANTIATE_TEST_SUITE_P(
    Scripts, ShapesLikeTheReference,
    ::testing::Values(
        Script{"NotoSans-Regular.ttf", "Affine office, the waffle!", TextDirection::LeftToRight},
        Script{"NotoSansDevanagari-Regular.ttf", "क्षत्रिय राष्ट्र में श्री", TextDirection::LeftToRight},
        Script{"NotoSansBengali-Regular.ttf", "বাংলা ভাষা ক্ষমা", TextDirection::LeftToRight},
        Script{"NotoNaskhArabic-Regular.ttf", "مرحبا بالعالم", TextDirection::RightToLeft},
        Script{"NotoSansArabic-Regular.ttf", "السلام عليكم", TextDirection::RightToLeft}));

std::shared_ptr<Typeface> Latin()
{
    return Typeface::FromFile(std::string(NotoFolder) + "NotoSans-Regular.ttf");
}

TEST(TextShaper, ScalesAdvancesToTheTextSize)
{
    auto typeface = Latin();
    TextShaper shaper(typeface);
    // The third value stretches the text sideways: 2 doubles the length at the same size.
    TextPaint big{typeface, 512}, small{typeface, 22}, wide{typeface, 22, 2};
    auto atScale = shaper.Shape("H", big);
    auto at22 = shaper.Shape("H", small);
    auto stretched = shaper.Shape("H", wide);
    EXPECT_FLOAT_EQ(at22.advances[0], atScale.advances[0] * 22 / 512);
    EXPECT_FLOAT_EQ(stretched.length, 2 * at22.length);
    auto empty = shaper.Shape("", small);
    EXPECT_TRUE(empty.glyphs.empty());
    EXPECT_EQ(empty.length, 0);
    // An empty text has no direction of its own, so it reports neither left to right nor right to
    // left.
    EXPECT_EQ(empty.direction, TextDirection::Invalid);
}

TEST(TextShaper, SplitsAtTheSpaceBetweenTwoWords)
{
    auto typeface = Latin();
    TextShaper shaper(typeface);
    auto run = shaper.Shape("ab cd", TextPaint{typeface, 22});
    // Index 2 is the space in "ab cd". This method leaves it out of both parts, so two glyphs
    // remain on each side.
    auto parts = run.Split(2, TextSplitMethod::DoNotIncludeIndex);
    ASSERT_HAS_VALUE(parts);
    EXPECT_EQ(parts->first.Size(), 2u);
    // The first part runs up to where "c" starts, so it keeps the width of the space although the
    // glyph is gone. The second part is moved back to start at 0, and the two lengths still add up
    // to the whole.
    EXPECT_FLOAT_EQ(parts->first.length, run.points[3].x);
    EXPECT_EQ(parts->second.Size(), 2u);
    EXPECT_FLOAT_EQ(parts->second.points[0].x, 0);
    EXPECT_FLOAT_EQ(parts->second.length, run.length - run.points[3].x);

    const auto withFirst = run.Split(2, TextSplitMethod::IncludeIndexInFirst);
    ASSERT_HAS_VALUE(withFirst);
    // The space now goes with one side, giving three glyphs there.
    EXPECT_EQ(withFirst->first.Size(), 3u);
    const auto withSecond = run.Split(2, TextSplitMethod::IncludeIndexInSecond);
    ASSERT_HAS_VALUE(withSecond);
    EXPECT_EQ(withSecond->second.Size(), 3u);
    // Index 4 is the final "d". Leaving it out would make the second part empty, so no split is
    // returned.
    EXPECT_FALSE(run.Split(4, TextSplitMethod::DoNotIncludeIndex))
        << "nothing would be left for the second part";
}

TEST(TextShaper, NumbersAndLatinWordsInsideArabicKeepTheirOrder)
{
    auto typeface = Typeface::FromFile(std::string(NotoFolder) + "NotoSansArabic-Regular.ttf");
    ASSERT_TRUE(typeface);
    TextShaper shaper(typeface);
    // "Code 2048 sent": Arabic, digits, then Arabic again.
    const std::string text = "أرسلنا 2048 لك";
    auto run = shaper.Shape(text, TextPaint{typeface, 22});
    EXPECT_EQ(run.direction, TextDirection::RightToLeft);
    // The digits take one byte each, so their clusters are the four offsets starting here.
    const std::size_t digits = text.find("2048");
    std::vector<std::uint32_t> digitClusters;
    for (std::uint32_t cluster : run.clusters)
        if (cluster >= digits && cluster < digits + 4)
            digitClusters.push_back(cluster);
    ASSERT_EQ(digitClusters.size(), 4u);
    // Glyphs are stored from left to right. In right-to-left text the clusters fall along the run,
    // but within the number they must rise.
    EXPECT_TRUE(std::is_sorted(digitClusters.begin(), digitClusters.end()))
        << "the number reads left to right";
    // The Arabic around it still runs right to left: its last word stands leftmost.
    EXPECT_GT(run.clusters.front(), digits + 4);
    EXPECT_LT(run.clusters.back(), digits);
    EXPECT_GT(run.length, 0);
}

TEST(TextShaper, ASignKeepsToItsNumberInsideArabic)
{
    auto typeface = Typeface::FromFile(std::string(NotoFolder) + "NotoSansArabic-Regular.ttf");
    ASSERT_TRUE(typeface);
    TextShaper shaper(typeface);
    // "+15 free", "-3 left", and a range whose dash is no sign.
    for (const std::string text : {"+15 مجانًا", "باقٍ -3", "من 3-4 أيام"})
    {
        auto run = shaper.Shape(text, TextPaint{typeface, 22});
        const std::size_t number = text.find_first_of("+-0123456789");
        // When the number ends the text, the search finds nothing and returns npos, so the end is
        // capped at the size of the text.
        const std::size_t end = std::min(text.size(), text.find_first_not_of("+-0123456789", number));
        std::vector<std::uint32_t> clusters;
        for (std::uint32_t cluster : run.clusters)
            if (cluster >= number && cluster < end)
                clusters.push_back(cluster);
        // Each sign and digit keeps a cluster of its own: three for "+15" and "3-4", two for "-3".
        EXPECT_EQ(clusters.size(), end - number) << text;
        EXPECT_TRUE(std::is_sorted(clusters.begin(), clusters.end()))
            << text << ": the sign stands on the left";
    }
}

TEST(Typeface, RefusesBytesThatAreNoFont)
{
    std::vector<std::uint8_t> junk(4096, 0x5a);
    EXPECT_EQ(Typeface::FromBytes(junk), nullptr);
    EXPECT_EQ(Typeface::FromBytes({}), nullptr);
    std::ifstream file(std::string(NotoFolder) + "NotoSans-Regular.ttf", std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), {});
    auto typeface = Typeface::FromBytes(bytes);
    ASSERT_NE(typeface, nullptr);
    EXPECT_EQ(typeface->FamilyName(), "Noto Sans");
    bytes.resize(bytes.size() / 3);
    // The first 200 bytes begin like a real font but are cut off long before the data ends, and
    // must be refused like the junk above.
    EXPECT_EQ(Typeface::FromBytes(std::span(bytes).first(200)), nullptr);
}

TEST(Typeface, MatchesASystemFontToACharacter)
{
    auto devanagari = Typeface::MatchCharacter(U'क');
    ASSERT_NE(devanagari, nullptr);
    EXPECT_NE(devanagari->FamilyName().find("Devanagari"), std::string::npos) << devanagari->FamilyName();
    auto arabic = Typeface::MatchCharacter(U'م');
    ASSERT_NE(arabic, nullptr);
    EXPECT_NE(arabic->FamilyName().find("Arabic"), std::string::npos) << arabic->FamilyName();
    // Compares pointers: asking again for the same character must give the same typeface object,
    // not a second copy of the font.
    EXPECT_EQ(Typeface::MatchCharacter(U'क'), devanagari);
}
} // namespace
