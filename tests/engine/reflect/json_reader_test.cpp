/*
 * Pins down the rules by which JsonReader fills described C++ objects from parsed JSON: how keys
 * find members, what null and missing keys do, how numbers and enumerations convert, and how
 * errors are worded. Read fills a fresh value from text, and Failure runs the same path on a
 * Record and returns the error message. Most of the checks run through tables of input and
 * expected result; the test for lists and nested records reads over an object that already has
 * contents.
 */
#include "engine/reflect/json_reader.h"
#include "engine/reflect/reflect_error.h"
#include "sample_types.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace engine
{
namespace
{
using namespace samples;

class JsonReaderTest : public testing::Test
{
protected:
    void SetUp() override { RegisterSamples(registry); }

    // The value starts out value-initialised, so a member that the text does not set shows its
    // default. The converter list is empty, which leaves only the built-in conversions.
    template <class T>
    T Read(std::string_view text, MemberSelection selection = MemberSelection::All)
    {
        T value{};
        JsonReader(registry, {}, selection).Read(JsonValue::Parse(text).View(), value);
        return value;
    }

    // Gives "no error" when the text is accepted, so a case that should fail shows up as a plain
    // mismatch of strings.
    std::string Failure(std::string_view text)
    {
        try
        {
            Read<Record>(text);
        }
        catch (const ReadError& error)
        {
            return error.what();
        }
        return "no error";
    }

    Registry registry;
};

TEST_F(JsonReaderTest, KeysFindMembersExactlyFirstThenIgnoringCase)
{
    struct Case
    {
        std::string_view json;
        std::string name;
        std::string Name;
    };
    // Record has both name and Name. "NAME" matches neither exactly, so it goes to name; "nAmE"
    // does too, while "Name" finds its own member. The key with a trailing space is not trimmed
    // and matches nothing, and unknown keys are passed over with all they contain.
    for (const Case& c : {Case{R"({"name": "a"})", "a", ""}, Case{R"({"Name": "a"})", "", "a"},
                          Case{R"({"NAME": "a"})", "a", ""}, // the first member in order among equals
                          Case{R"({"nAmE": "a", "Name": "b"})", "a", "b"},
                          Case{R"({"name ": "a", "unknown": {"deep": [1]}})", "", ""}})
    {
        Record record = Read<Record>(c.json);
        EXPECT_EQ(record.name, c.name) << c.json;
        EXPECT_EQ(record.Name, c.Name) << c.json;
    }
}

TEST_F(JsonReaderTest, InheritedMembersRenamesAndTheMemberSelection)
{
    constexpr std::string_view json =
        R"({"ITEMID": 7, "_Duration": 2.5, "Caption": "c", "label": "ignored", "cache": 9,
            "_secret": 1, "_parentName": "p", "_hidden": 3, "shown": 4})";
    // "ITEMID" and "_Duration" reach their members only because case is ignored when there is no
    // exact match.
    Wait all = Read<Wait>(json);
    EXPECT_EQ(all.itemId, 7);
    EXPECT_FLOAT_EQ(all.duration, 2.5f);
    EXPECT_EQ(all.label, "c"); // only by its rename
    EXPECT_EQ(all.cache, 0);   // ignored for JSON
    EXPECT_EQ(all.secret_, 0); // private to the base
    EXPECT_EQ(all.parentName_, "p");
    EXPECT_EQ(all.hidden_, 3);
    EXPECT_EQ(all.shown_, 4);

    // The same text again, so the differences come from the selection alone: parentName_ and
    // hidden_ now keep their defaults.
    Wait publicOnly = Read<Wait>(json, MemberSelection::Public);
    EXPECT_EQ(publicOnly.itemId, 7);
    EXPECT_EQ(publicOnly.parentName_, "");
    EXPECT_EQ(publicOnly.hidden_, 0);
    EXPECT_EQ(publicOnly.shown_, 4); // renamed, so it takes part

    // An inherited member of a base that does not start at the object's address.
    Shifted shifted = Read<Shifted>(R"({"a": 1, "b": 2})");
    EXPECT_EQ(shifted.a, 1);
    EXPECT_EQ(shifted.b, 2);
}

TEST_F(JsonReaderTest, NullAndMissingKeepTheDefaultWhileEmptyAndBlankAreValues)
{
    struct Case
    {
        std::string_view json;
        // Being optional, it can tell a note that was never set from one that was read as an empty
        // string.
        std::optional<std::string> note;
    };
    for (const Case& c : {Case{R"({})", std::nullopt}, Case{R"({"note": null})", std::nullopt},
                          Case{R"({"note": ""})", ""}, Case{R"({"note": "  "})", "  "}})
        EXPECT_EQ(Read<Record>(c.json).note, c.note) << c.json;

    // These defaults are 1 and -1, so a null that was stored as zero would be noticed.
    Wait wait = Read<Wait>(R"({"_duration": null, "itemId": null})");
    EXPECT_FLOAT_EQ(wait.duration, 1);
    EXPECT_EQ(wait.itemId, -1);
}

TEST_F(JsonReaderTest, EnumerationsByNameOrNumber)
{
    struct Case
    {
        std::string_view json;
        Compare compare;
    };
    // Names match in any case, and a number may also come as a string: "2" gives LessThan, just as
    // a plain 1 gives NotEquals.
    for (const Case& c :
         {Case{R"({"compare": "NotEquals"})", Compare::NotEquals},
          Case{R"({"compare": "lessthan"})", Compare::LessThan},
          Case{R"({"compare": 1})", Compare::NotEquals}, Case{R"({"compare": "2"})", Compare::LessThan},
          // A number without a name is kept as it is; a scoped enum holds any value of its int.
          Case{R"({"compare": 7})", Compare(7)}}) // NOLINT(clang-analyzer-optin.core.EnumCastOutOfRange)
        EXPECT_EQ(Read<Record>(c.json).compare, c.compare) << c.json;

    EXPECT_EQ(Read<Record>(R"({"tiny": "HIGH"})").tiny, Tiny::High);
    // Low is -1, so a number for an enumeration has to keep its sign.
    EXPECT_EQ(Read<Record>(R"({"tiny": -1})").tiny, Tiny::Low);
    EXPECT_EQ(Failure(R"({"compare": "Bigger"})"),
              R"("Bigger" is not a value of Samples.Compare (at compare))");
    // true is neither a name nor a number and is refused instead of being taken as 1.
    EXPECT_NE(Failure(R"({"compare": true})").find("Expected a name or number"), std::string::npos);
}

TEST_F(JsonReaderTest, IntegersWrapToTheirWidth)
{
    struct Case
    {
        std::string_view json;
        std::int32_t count;
    };
    // The low 32 bits are kept: 4294967297 is 2^32 + 1 and gives 1, and 18446744073709551615 has
    // all 64 bits set and gives -1. A number written with a point or an exponent is accepted if it
    // is whole, as with 3.0 and 1e3.
    for (const Case& c : {Case{"4294967297", 1}, Case{"2147483648", std::numeric_limits<std::int32_t>::min()},
                          Case{"-2147483649", std::numeric_limits<std::int32_t>::max()}, Case{"-1", -1},
                          Case{"18446744073709551615", -1}, Case{"3.0", 3}, Case{"1e3", 1000}})
        EXPECT_EQ(Read<Record>(R"({"count": )" + std::string(c.json) + "}").count, c.count) << c.json;

    // The same rule at other widths: 300 - 256 = 44 in 8 bits, 2^63 becomes the lowest 64-bit
    // value, and -1 becomes the highest unsigned one.
    Record record = Read<Record>(R"({"small": 300, "wide": 9223372036854775808, "huge": -1})");
    EXPECT_EQ(record.small, 44);
    EXPECT_EQ(record.wide, std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(record.huge, std::numeric_limits<std::uint64_t>::max());

    // Wrapping has limits: a fraction, a quoted number, a boolean, and a whole number far beyond
    // 64 bits are all errors.
    for (std::string_view bad : {"1.5", "\"5\"", "true", "1e30"})
        EXPECT_NE(Failure(R"({"count": )" + std::string(bad) + "}"), "no error") << bad;
}

TEST_F(JsonReaderTest, NumbersBeyondAFloatBecomeInfinite)
{
    // 1e300 is above the largest float, about 3.4e38, but fits a double, so only ratio becomes
    // infinite.
    Record record = Read<Record>(R"({"ratio": 1e300, "precise": 1e300, "flag": true})");
    EXPECT_EQ(record.ratio, std::numeric_limits<float>::infinity());
    EXPECT_EQ(record.precise, 1e300);
    EXPECT_TRUE(record.flag);
    EXPECT_EQ(Read<Record>(R"({"ratio": -1e39})").ratio, -std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(Read<Record>(R"({"ratio": 2})").ratio, 2);
}

TEST_F(JsonReaderTest, ListsAreReplacedAndRecordsReadInPlace)
{
    Record record;
    // The old contents differ from the defaults, so leftovers would show. The three points become
    // two, and the null element gives a new {0, 0} and not the old {9, 9}; origin is read in
    // place, so it keeps x = 5 and takes y = 2.
    record.points = {{9, 9}, {9, 9}, {9, 9}};
    record.origin = {5, 6};
    JsonReader(registry).Read(
        JsonValue::Parse(R"({"points": [{"x": 1}, null], "origin": {"y": 2}, "corner": {"X": 3}})").View(),
        record);
    EXPECT_EQ(record.points, (std::vector<Point>{{1, 0}, {0, 0}}));
    EXPECT_EQ(record.origin, (Point{5, 2}));
    EXPECT_EQ(record.corner, (Point{3, 0}));
}

TEST_F(JsonReaderTest, ErrorsSayWhatAndWhere)
{
    struct Case
    {
        std::string_view json;
        std::string_view message;
    };
    // List positions count from 0 and stand in brackets, so the second point's y is points[1].y.
    // An error at the root has no path, and its message ends without the "(at ...)" part.
    for (const Case& c : {
             Case{R"({"points": [{"x": 1}, {"y": "two"}]})",
                  R"(Expected an integer, got "two" (at points[1].y))"},
             Case{R"({"flag": 1})", "Expected true or false, got 1 (at flag)"},
             Case{R"({"name": 5})", "Expected a string, got 5 (at name)"},
             Case{R"({"origin": [1, 2]})", "Expected an object (Samples.Point), got [1,2] (at origin)"},
             Case{R"({"position": [1, 2, 3]})", "No converter reads vec3 (at position)"},
             Case{R"([1])", "Expected an object (Samples.Record), got [1]"},
         })
        EXPECT_EQ(Failure(c.json), c.message) << c.json;

    Wait wait;
    EXPECT_THROW(JsonReader(registry).Read(JsonValue::Parse(R"({"next": {}})").View(), wait), ReadError);
}

TEST_F(JsonReaderTest, DamagedTextNamesItsPlace)
{
    try
    {
        // The line break puts the damage on the second line. The parse itself throws, before a
        // reader is involved.
        JsonValue::Parse("{\n  \"a\": tru}");
        FAIL();
    }
    catch (const ReadError& error)
    {
        EXPECT_NE(std::string(error.what()).find("line 2"), std::string::npos) << error.what();
    }
}

} // namespace
} // namespace engine
