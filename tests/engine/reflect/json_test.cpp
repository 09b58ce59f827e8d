/*
 * Checks the Json functions that go between text and C++ objects in one call. A struct is written,
 * read back and written again without loss; text that is damaged or of the wrong type gives an
 * empty optional and a log line naming the file. Lists work at the top level, and calls without a
 * registry use the default one.
 */
#include "engine/reflect/json.h"
#include "sample_types.h"
#include "support/assert_value.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

namespace engine
{
namespace
{
using namespace samples;

// Every kind with a built-in written form.
struct Saved
{
    // The two names differ only in case, so the round trip works only if exact matches come first.
    std::string name;
    std::string Name;
    std::int32_t count = 0;
    std::uint64_t huge = 0;
    float ratio = 0;
    Compare compare = Compare::Equals;
    Tiny tiny = Tiny::Low;
    std::optional<std::string> note;
    std::optional<Point> corner;
    std::vector<Point> points;

    static void Describe(Type<Saved>& type)
    {
        type.Member("name", &Saved::name)
            .Member("Name", &Saved::Name)
            .Member("count", &Saved::count)
            .Member("huge", &Saved::huge)
            .Member("ratio", &Saved::ratio)
            .Member("compare", &Saved::compare)
            .Member("tiny", &Saved::tiny)
            .Member("note", &Saved::note)
            .Member("corner", &Saved::corner)
            .Member("points", &Saved::points);
    }
};

class JsonTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterSamples(registry);
        registry.Register<Saved>("Samples.Saved");
    }
    Registry registry;
};

TEST_F(JsonTest, RecordsRoundTripInMemberOrder)
{
    Saved saved;
    saved.Name = "N";
    saved.count = -3;
    // The highest 64-bit unsigned value, which neither a signed integer nor a double can hold
    // exactly.
    saved.huge = 18446744073709551615u;
    // Has to be written as 0.1; widened to a double, it would print as 0.10000000149011612.
    saved.ratio = 0.1f;
    saved.compare = Compare::LessThan;
    // A value without a name, on purpose: it is written as its number. Tiny has a fixed underlying type, so
    // the cast is well defined.
    saved.tiny = Tiny(5); // NOLINT(clang-analyzer-optin.core.EnumCastOutOfRange)
    saved.note = "";
    saved.points = {{1, 2}};
    const std::string text = Json::Write(registry, saved);
    // The empty note is written because it holds a value, while corner holds none and its key is
    // left out.
    EXPECT_EQ(text, R"({"name":"","Name":"N","count":-3,"huge":18446744073709551615,"ratio":0.1,)"
                    R"("compare":"LessThan","tiny":5,"note":"","points":[{"x":1,"y":2}]})");

    std::optional<Saved> back = Json::Read<Saved>(registry, text, "saved.json");
    ASSERT_HAS_VALUE(back);
    EXPECT_EQ(back->Name, "N");
    EXPECT_EQ(back->huge, saved.huge);
    EXPECT_EQ(back->ratio, 0.1f);
    EXPECT_EQ(back->compare, Compare::LessThan);
    EXPECT_EQ(back->tiny, Tiny(5));
    EXPECT_EQ(back->note, "");
    EXPECT_EQ(back->corner, std::nullopt);
    EXPECT_EQ(back->points, saved.points);
    // Writing the copy again also covers the members not compared one by one, such as count.
    EXPECT_EQ(Json::Write(registry, *back), text);
}

TEST_F(JsonTest, BadTextLogsAnErrorNamingTheFile)
{
    testing_support::ExpectErrorLine("Could not read ");
    // This text fails in the parser, so its message gives a line. The next one parses but has the
    // wrong type, so its message gives a path.
    EXPECT_EQ(Json::Read<Point>(registry, R"({"x": 1,)", "settings.json"), std::nullopt);
    EXPECT_TRUE(testing_support::Logged("Could not read settings.json: Damaged JSON: parse error at line 1"));
    EXPECT_EQ(Json::Read<Point>(registry, R"({"x": "one"})", "points.json"), std::nullopt);
    EXPECT_TRUE(
        testing_support::Logged(R"(Could not read points.json: Expected an integer, got "one" (at x))"));
    // Empty text is an error, not a Point with default values.
    EXPECT_EQ(Json::Read<Point>(registry, "", "empty.json"), std::nullopt);
    EXPECT_TRUE(testing_support::Logged("Could not read empty.json"));
}

TEST_F(JsonTest, TopLevelListsAndTheDefaultRegistry)
{
    auto points = Json::Read<std::vector<Point>>(registry, R"([{"X": 1}, {"y": 2}])", "points.json");
    ASSERT_HAS_VALUE(points);
    EXPECT_EQ(points, (std::vector<Point>{{1, 0}, {0, 2}}));

    RegisterSamples(Registry::Default());
    EXPECT_EQ(Json::Read<Point>(R"({"x": 4})", "point.json"), (Point{4, 0}));
    // The 2 is the indent: each member gets its own line, two spaces in, unlike the compact form
    // written without it.
    EXPECT_EQ(Json::Write(Point{1, 2}, 2), "{\n  \"x\": 1,\n  \"y\": 2\n}");
}

} // namespace
} // namespace engine
