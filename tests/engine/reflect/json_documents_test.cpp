/*
 * Checks how documents with free-form parts, such as string-keyed maps, raw JSON values and
 * optionals, are read into a described struct and written back. Some tests call JsonReader and
 * JsonWriter directly; others go through Json::Read, which turns a failure into an empty optional
 * plus a line in the engine log or in a callback. The fixture's registry knows the sample types
 * and Document, while one test uses the default registry instead. Parsing that leaves out a member
 * is compared with plain parsing.
 */
#include "engine/reflect/json.h"
#include "engine/reflect/ordered_map.h"
#include "engine/reflect/reflect_error.h"
#include "sample_types.h"
#include "support/assert_value.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

namespace engine
{
namespace
{
using namespace samples;

// A document with the free-form parts the app's files and the backend's records have.
struct Document
{
    OrderedMap<std::string> titles;
    OrderedMap<Point> corners;
    OrderedMap<OrderedMap<int>> nested;
    // The default is a string rather than null, so a test can tell a skipped null from one that
    // was stored.
    JsonValue extra = JsonValue("none");
    std::optional<JsonValue> maybe;
    std::optional<OrderedMap<JsonValue>> body;

    // The order of these calls is the order of the keys in written text, which the tests compare
    // as whole strings.
    static void Describe(Type<Document>& type)
    {
        type.Member("Titles", &Document::titles)
            .Member("Corners", &Document::corners)
            .Member("Nested", &Document::nested)
            .Member("Extra", &Document::extra)
            .Member("Maybe", &Document::maybe)
            .Member("Body", &Document::body);
    }
};

class JsonDocumentsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterSamples(registry);
        registry.Register<Document>("Samples.Document");
    }

    // The fixed name "doc.json" is part of the error lines that the tests look for.
    std::optional<Document> Read(std::string_view text)
    {
        return Json::Read<Document>(registry, text, "doc.json");
    }

    Registry registry;
};

TEST_F(JsonDocumentsTest, MapsKeepDocumentOrderAndExactKeys)
{
    // Json::Read hands back a new object, so this test calls JsonReader itself to read over a
    // document that already has an entry.
    Document document;
    document.titles.Set("old", "gone");
    JsonReader(registry).Read(JsonValue::Parse(R"({
        "titles": {"hi": "Prem", "en": "Love", "En": "other", "hi": "Pyaar", "ar": null},
        "corners": {"b": {"X": 1}, "a": {"y": 2}},
        "nested": {"z": {"two": 2, "one": 1}, "y": {}}
    })")
                                  .View(),
                              document);

    // Replaced, not merged; a key given twice keeps its first place and its last value; null is an entry.
    EXPECT_EQ(document.titles,
              (OrderedMap<std::string>{{"hi", "Pyaar"}, {"en", "Love"}, {"En", "other"}, {"ar", ""}}));
    EXPECT_EQ(document.titles.At(0).first, "hi");
    // Inside the map's values, "X" and "y" find the members of Point whatever their case, and the
    // coordinate left out stays 0.
    EXPECT_EQ(document.corners, (OrderedMap<Point>{{"b", {1, 0}}, {"a", {0, 2}}}));
    ASSERT_EQ(document.nested.Size(), 2u);
    EXPECT_EQ(*document.nested.Find("z"), (OrderedMap<int>{{"two", 2}, {"one", 1}}));
    EXPECT_TRUE(document.nested.Find("y")->Empty());

    // Written back as objects in the same order.
    const JsonValue written = JsonWriter(registry).Write(document);
    EXPECT_EQ(written.View().Find("Titles").Dump(), R"({"hi":"Pyaar","en":"Love","En":"other","ar":""})");
    EXPECT_EQ(written.View().Find("Nested").Dump(), R"({"z":{"two":2,"one":1},"y":{}})");
    // A map can also be the root of a document, with no struct around it, in both directions.
    EXPECT_EQ(Json::Write(registry, OrderedMap<int>{{"b", 1}, {"a", 2}}), R"({"b":1,"a":2})");
    EXPECT_EQ(Json::Read<OrderedMap<int>>(registry, R"({"b": 1, "a": 2})", "top.json"),
              (OrderedMap<int>{{"b", 1}, {"a", 2}}));
}

TEST_F(JsonDocumentsTest, NullOrMissingMapsAndValuesKeepTheirDefaults)
{
    // Both texts must give the same document: a null member counts as if it were not there.
    for (std::string_view text : {R"({})", R"({"Titles": null, "Extra": null, "Maybe": null, "Body": null})"})
    {
        const auto document = Read(text);
        ASSERT_HAS_VALUE(document) << text;
        EXPECT_TRUE(document->titles.Empty()) << text;
        EXPECT_EQ(document->extra, JsonValue("none")) << text;
        EXPECT_FALSE(document->maybe) << text;
        EXPECT_FALSE(document->body) << text;
    }
}

TEST_F(JsonDocumentsTest, UntypedValuesAreKeptAsTheyCameAndWrittenBackAsTheyAre)
{
    // Has no spaces and lists the members in described order, so the written result can be
    // compared with it character by character.
    constexpr std::string_view text =
        R"({"Titles":{},"Corners":{},"Nested":{},"Extra":{"b":[1,2.5,"x",null],"a":{"deep":true}},)"
        R"("Maybe":-3,"Body":{"count":7,"list":[],"name":"n","nothing":null}})";
    const auto document = Read(text);
    ASSERT_HAS_VALUE(document);
    EXPECT_EQ(document->extra.View().Find("b")[2].AsString(), "x");
    ASSERT_HAS_VALUE(document->maybe);
    EXPECT_EQ(document->maybe->Dump(), "-3");
    ASSERT_HAS_VALUE(document->body);
    // Within a map null is kept as an entry, unlike a null member, which leaves the default alone.
    EXPECT_TRUE(document->body->Find("nothing")->View().IsNull());
    EXPECT_EQ(Json::Write(registry, *document), text);

    // Empty maps are still written as {}; only the optionals Maybe and Body, which hold no value,
    // lose their keys.
    Document empty;
    EXPECT_EQ(Json::Write(registry, empty), R"({"Titles":{},"Corners":{},"Nested":{},"Extra":"none"})")
        << "empty optionals stay out";
}

// Only members of the outermost object are left out. The same key inside "b", or in an object
// within a top-level array, stays.
TEST(JsonValueParsing, LeavingOutAMemberKeepsTheRestAndEveryCheck)
{
    const auto parsed = JsonValue::ParseLeavingOut(
        R"({"a": 1, "skip": [1, {"skip": 2}, [[]]], "b": {"skip": 3}, "skip": "again", "c": [true]})",
        "skip");
    // Both top-level "skip" members go, the one with nested lists and the later string, so the end
    // of a left-out value has to be found by its depth.
    EXPECT_EQ(parsed, JsonValue::Parse(R"({"a": 1, "b": {"skip": 3}, "c": [true]})"));
    EXPECT_EQ(JsonValue::ParseLeavingOut("[1, {\"skip\": 2}]", "skip"),
              JsonValue::Parse("[1, {\"skip\": 2}]"));
    EXPECT_EQ(JsonValue::ParseLeavingOut(R"({"skip": {}})", "skip"), JsonValue::Object());

    // Damage anywhere, the left-out member included, gives the message a plain parse gives.
    for (std::string_view bad : {R"({"skip": [1, }, "a": 2})", R"({"a": 1} x)", "", R"({"skip": tru})"})
    {
        // Runs one parse and turns its outcome into text, so two ways of parsing can be compared
        // as strings. "parsed" stands for success; an exception other than ReadError passes
        // through and fails the test.
        auto message = [&](auto parse)
        {
            try
            {
                (void)parse();
            }
            catch (const ReadError& error)
            {
                return std::string(error.what());
            }
            return std::string("parsed");
        };
        const std::string plain = message([&] { return JsonValue::Parse(bad); });
        // Without this check a text that both ways accept would give "parsed" twice and the
        // comparison below would pass without testing any error.
        EXPECT_NE(plain, "parsed") << bad;
        EXPECT_EQ(message([&] { return JsonValue::ParseLeavingOut(bad, "skip"); }), plain) << bad;
    }
}

TEST_F(JsonDocumentsTest, ErrorsNameThePathThroughMaps)
{
    struct Case
    {
        std::string_view json;
        std::string_view line;
    };
    testing_support::ExpectErrorLine("Could not read doc.json");
    // A path joins member names and map keys with dots: a bad x under key "a" of Corners is
    // reported at Corners.a.x.
    for (const Case& c : {
             Case{R"({"Titles": ["en"]})",
                  R"(Could not read doc.json: Expected an object, got ["en"] (at Titles))"},
             Case{R"({"Titles": {"en": 5}})",
                  "Could not read doc.json: Expected a string, got 5 (at Titles.en)"},
             Case{R"({"Corners": {"a": {"x": "one"}}})",
                  R"(Could not read doc.json: Expected an integer, got "one" (at Corners.a.x))"},
             Case{R"({"Nested": {"z": {"one": 1.5}}})",
                  "Could not read doc.json: Expected an integer, got 1.5 (at Nested.z.one)"},
         })
    {
        EXPECT_FALSE(Read(c.json)) << c.json;
        EXPECT_TRUE(testing_support::Logged(std::string(c.line))) << c.json;
    }
}

// Collect is a plain function with no object to hold its results, so they gather here. The vector
// outlives each test, so a test clears it before counting lines.
std::vector<std::string> reported;
void Collect(std::string_view line)
{
    // Makes a string of its own, so the stored line does not depend on how long the caller's text
    // lives.
    reported.emplace_back(line);
}

TEST_F(JsonDocumentsTest, AReportTakesTheFailureInPlaceOfTheEngineLog)
{
    reported.clear();
    EXPECT_FALSE(Json::Read<Document>(registry, R"({"Titles": 1})", "app.json", &Collect));
    EXPECT_FALSE(Json::Read<Document>(registry, "{", "app.json", &Collect));
    // Two failed reads, one line each: the first parses but has the wrong type, the second is
    // damaged text.
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported[0], "Could not read app.json: Expected an object, got 1 (at Titles)");
    EXPECT_TRUE(reported[1].starts_with("Could not read app.json: Damaged JSON")) << reported[1];
    // The file name is in both reports, so finding it in the log would mean that a failure was
    // sent to both places.
    EXPECT_FALSE(testing_support::Logged("app.json"));
}

TEST_F(JsonDocumentsTest, APartOfAParsedDocumentReadsThroughTheDefaultRegistry)
{
    // The default registry is shared by the whole process, so this registration outlasts the test.
    RegisterSamples(Registry::Default());
    const JsonValue whole =
        JsonValue::Parse(R"({"sizes": {"intro": "10", "main": "20"}, "point": {"x": 1}})");
    // Reads from a view into the parsed document, so the text is not parsed again, and the second
    // argument only names the part in errors.
    EXPECT_EQ(Json::Read<OrderedMap<std::string>>(whole.View().Find("sizes"), "sizes"),
              (OrderedMap<std::string>{{"intro", "10"}, {"main", "20"}}));
    EXPECT_EQ(Json::Read<Point>(whole.View().Find("point"), "point"), (Point{1, 0}));

    reported.clear();
    // The same part fails as integers because a quoted "10" is not converted. The path starts at
    // the part, so it says intro and not sizes.intro.
    EXPECT_FALSE(Json::Read<OrderedMap<int>>(whole.View().Find("sizes"), "episode sizes", &Collect));
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], R"(Could not read episode sizes: Expected an integer, got "10" (at intro))");
}

} // namespace
} // namespace engine
