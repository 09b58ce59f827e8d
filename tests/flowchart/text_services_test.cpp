/*
 * Checks how displayed text is made: picking variations from bracketed sections, passing text
 * through substitution handlers, reading and writing CSV cells, and replacing texts from a
 * language table. The localization tests combine several of these, since their table is CSV text
 * and its keys can also be used as {$KEY} placeholders. Variation history and the list of handlers
 * are static, so the first is cleared before each variation test and a local handler is
 * unregistered before it goes away.
 */
#include "engine/scene/game_object.h"
#include "flowchart/runtime/text/csv_support.h"
#include "flowchart/runtime/text/localizable.h"
#include "flowchart/runtime/text/localization.h"
#include "flowchart/runtime/text/string_substituter.h"
#include "flowchart/runtime/text/text_variation_handler.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

using verdel::TextVariationHandler;

namespace
{

// Each call to SelectVariations counts as one showing and moves the history on, so the returned
// list is the sequence a reader would meet.
std::vector<std::string> Showings(const std::string& line, int times)
{
    std::vector<std::string> shown;
    shown.reserve(static_cast<std::size_t>(times));
    for (int i = 0; i < times; ++i)
        shown.push_back(TextVariationHandler::SelectVariations(line));
    return shown;
}

class VariationTest : public ::testing::Test
{
protected:
    // Identical sections share their history, so without this a test could start partway through a
    // sequence that another one began.
    void SetUp() override { TextVariationHandler::ClearHistory(); }
};

TEST_F(VariationTest, EachTypeWalksItsAlternatives)
{
    using V = std::vector<std::string>;
    // With three alternatives and five showings, a plain section stays on its last, & starts again
    // from the first, and ! gives nothing once all have been shown.
    EXPECT_EQ(Showings("x[a|b|c]y", 5), (V{"xay", "xby", "xcy", "xcy", "xcy"}));
    EXPECT_EQ(Showings("[&a|b|c]", 5), (V{"a", "b", "c", "a", "b"}));
    EXPECT_EQ(Showings("[!a|b|c]", 5), (V{"a", "b", "c", "", ""}));
    // The ~ pick is random, so the check is for membership and not for an order.
    for (const std::string& shown : Showings("[~a|b]", 10))
        EXPECT_TRUE(shown == "a" || shown == "b");
}

TEST_F(VariationTest, SectionsWithoutBarsAndUnclosedBracketsAreSafe)
{
    // A section without a bar yields no text at all, whatever its marker. The angle brackets
    // around it make that visible as <>.
    for (const char* line : {"[abc]", "[&abc]", "[!abc]", "[~abc]", "[]"})
        EXPECT_EQ(Showings(std::string("<") + line + ">", 2), (std::vector<std::string>{"<>", "<>"})) << line;
    // An opening bracket with no partner stays as plain text, and a stray closing one does not
    // keep the later section from being resolved.
    EXPECT_EQ(TextVariationHandler::SelectVariations("open [a|b"), "open [a|b");
    EXPECT_EQ(TextVariationHandler::SelectVariations("stray ] then [a|b]"), "stray ] then a");
}

TEST_F(VariationTest, IdenticalSectionsShareOneKeyAndNestedOnesVaryOnTheirOwn)
{
    // Both sections take the first one's pick, and the stored index moves on by two a showing.
    EXPECT_EQ(Showings("[a|b|c|d] [a|b|c|d]", 2), (std::vector<std::string>{"a a", "c c"}));
    // The outer section first picks its nested one, which resolves to 1; the second showing moves
    // the outer section on to z.
    EXPECT_EQ(Showings("[[&1|2]|z]", 2), (std::vector<std::string>{"1", "z"}));
}

struct Appender : verdel::ISubstitutionHandler
{
    // Reports a change on every call, so the depth limit is what ends the passes.
    bool SubstituteStrings(std::string& text) override
    {
        ++calls;
        text += "!";
        return true;
    }
    int calls = 0;
};

TEST(StringSubstituterTest, StopsAfterTheRecursionDepth)
{
    Appender handler;
    verdel::StringSubstituter::RegisterHandler(handler);
    // The repeated registration adds nothing: three passes make 3 calls and not 6, taking hi to
    // hi!, hi!! and hi!!!.
    verdel::StringSubstituter::RegisterHandler(handler);
    verdel::StringSubstituter three(3);
    EXPECT_EQ(three.SubstituteStrings(std::string("hi")), "hi!!!");
    EXPECT_EQ(handler.calls, 3);
    verdel::StringSubstituter none(0);
    EXPECT_EQ(none.SubstituteStrings(std::string("hi")), "hi");
    // The handler is a local object, and the static list must not refer to it after the test
    // returns.
    verdel::StringSubstituter::UnregisterHandler(handler);
}

TEST(CsvSupportTest, CellsRoundTripAndAreUnquotedOnce)
{
    // Holds the three things that need escaping. Quotes are doubled, the comma is covered by the
    // surrounding quotes, and the line break becomes a backslash and an n, which keeps a cell on
    // one line.
    const std::string text = "say \"hi\", then\nleave";
    const std::string escaped = verdel::CSVSupport::Escape(text);
    EXPECT_EQ(escaped, "\"say \"\"hi\"\", then\\nleave\"");
    EXPECT_EQ(verdel::CSVSupport::Unescape(escaped), text);
    // A comma inside quotes does not split the cell, both line endings close a row, the last one
    // adds no empty row, and outer spaces are kept. The cell around q still has one pair of
    // quotes, which a second unquoting would remove.
    const auto rows = verdel::CSVSupport::Parse("a,\"b, \"\"c\"\"\",\"\"\"q\"\"\"\r\n d ,e\n");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"a", "b, \"c\"", "\"q\""}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{" d ", "e"}));
}

// The same field answers GetStandardText and is overwritten by SetStandardText, so once a
// translation is written the authored text is no longer held here.
class Line : public engine::Component, public verdel::ILocalizable
{
public:
    Line(std::string id, std::string text) : id_(std::move(id)), text(std::move(text)) {}
    std::string GetStandardText() const override { return text; }
    void SetStandardText(const std::string& value) override { text = value; }
    std::string GetDescription() const override { return {}; }
    std::string GetStringId() const override { return id_; }
    std::string id_;
    std::string text;
};

class LocalizationTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        auto& object = engine::GameObject::Create("Story");
        hello = &object.AddComponent<Line>("SAY.ep.1.Ann", "Hello");
        bye = &object.AddComponent<Line>("SAY.ep.2.Ann", "Bye");
        localization = &object.AddComponent<verdel::Localization>();
        // The rows cover the awkward cells: a comma and doubled quotes inside quotes, a line break
        // written as two characters, an empty German cell, and a last row shorter than the header.
        localization->SetLocalizationFile(std::make_shared<engine::TextAsset>(
            engine::TextAsset{"table", "Key,Description,Standard,fr,de\n"
                                       "SAY.ep.1.Ann,,Hello,Bonjour,\"Hallo, \"\"du\"\"\"\n"
                                       "SAY.ep.2.Ann,,Bye,Salut\\nà plus,\n"
                                       "NAME,,\"Ann, the first\",Anne,Anna\n"
                                       "short,row\n"}));
        // Called last, when both lines exist on the object and the table has been set.
        localization->Init();
    }
    Line* hello = nullptr;
    Line* bye = nullptr;
    verdel::Localization* localization = nullptr;
};

TEST_F(LocalizationTest, AKnownLanguageWritesItsColumnAndSkipsEmptyCells)
{
    // German comes first so that bye still has its authored text when the empty cell is met; after
    // French it would hold the French one.
    localization->SetActiveLanguage("de");
    EXPECT_EQ(hello->text, "Hallo, \"du\"");
    EXPECT_EQ(bye->text, "Bye");
    localization->SetActiveLanguage("fr");
    EXPECT_EQ(bye->text, "Salut\nà plus");
    // NAME belongs to no component and is reached through the placeholder alone. Both uses are
    // replaced, and the unknown key is left as written.
    std::string line = "{$NAME} and {$NAME}, not {$MISSING}";
    EXPECT_TRUE(localization->SubstituteStrings(line));
    EXPECT_EQ(line, "Anne and Anne, not {$MISSING}");
}

TEST_F(LocalizationTest, AnUnknownLanguageFallsBackToStandardTextsOnlyForReferences)
{
    // The edit tells the two calls apart: an unknown language writes nothing by default, but with
    // the second argument true it puts the standard text back. References use the standard text in
    // either case.
    hello->text = "edited";
    localization->SetActiveLanguage("xx");
    EXPECT_EQ(hello->text, "edited");
    EXPECT_EQ(verdel::Localization::GetLocalizedString("NAME"), "Ann, the first");
    localization->SetActiveLanguage("xx", true);
    EXPECT_EQ(hello->text, "Hello");
}

TEST_F(LocalizationTest, ShortOrMissingTablesLeaveTextsAsAuthored)
{
    // The header names neither a standard nor a language column, so the extra cells in the row
    // belong to nothing. Even the forced call leaves the text alone, and the lookup gives no
    // value.
    localization->SetLocalizationFile(
        std::make_shared<engine::TextAsset>(engine::TextAsset{"t", "Key,Description\nSAY.ep.1.Ann,,x,y\n"}));
    localization->SetActiveLanguage("fr", true);
    EXPECT_EQ(hello->text, "Hello");
    EXPECT_FALSE(verdel::Localization::GetLocalizedString("SAY.ep.1.Ann"));
}

} // namespace
