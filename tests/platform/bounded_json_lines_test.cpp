/*
 * Checks that JSON-lines files stay within a byte limit while they are being written, and that the
 * local analytics and crash services leave the expected records in the data folder. The tests
 * append numbered records and then read the file back from disk, so they judge what was stored and
 * not what the writer remembers. The numbers reveal which lines survived: a gap would mean that a
 * line was lost from the middle.
 */
#include "engine/reflect/json_value.h"
#include "platform/local/bounded_json_lines.h"
#include "platform/local/local_firebase.h"
#include "platform/local/local_product_analytics.h"
#include "platform/local/stand_in_secret.h"
#include "platform_fixture.h"
#include "support/log_watch.h"

namespace platform_tests
{
namespace
{
using quillmere::BoundedJsonLines;

class BoundedJsonLinesTest : public PlatformTest
{
protected:
    // The "index" of every line, checking that each is a whole JSON object with its time first.
    std::vector<std::int64_t> Indexes(const std::filesystem::path& path)
    {
        std::vector<std::int64_t> indexes;
        for (auto& line : Lines(path))
        {
            auto record = engine::JsonValue::Parse(line);
            EXPECT_EQ(record.View().MemberAt(0).key, "time");
            indexes.push_back(static_cast<std::int64_t>(record.View().Find("index").AsDouble()));
        }
        return indexes;
    }
};

// Writes 300 records, reopens the file and writes 100 more, checking the size after each append so
// that the limit holds at every step and not just at the end.
TEST_F(BoundedJsonLinesTest, StaysUnderItsLimitAndKeepsTheNewestLines)
{
    auto path = dataFolder_ / "events.jsonl";
    constexpr std::int64_t limit = 4096;
    {
        BoundedJsonLines file(path, limit);
        for (int i = 0; i < 300; ++i)
        {
            auto record = engine::JsonValue::Object();
            record.Set("index", i);
            // The padding runs through 0, 9, 18 and so on up to 54 characters (i = 6 gives 6 * 9),
            // so lines differ in length and making room cannot rely on a fixed line size.
            record.Set("padding", engine::JsonValue(std::string_view(
                                      std::string(static_cast<std::size_t>(i % 7 * 9), 'x'))));
            file.Append(record);
            ASSERT_LE(std::filesystem::file_size(path), static_cast<std::uintmax_t>(limit)) << "after " << i;
        }
    }
    // A later run goes on from the file as it stands.
    BoundedJsonLines again(path, limit);
    for (int i = 300; i < 400; ++i)
    {
        auto record = engine::JsonValue::Object();
        record.Set("index", i);
        again.Append(record);
        ASSERT_LE(std::filesystem::file_size(path), static_cast<std::uintmax_t>(limit));
    }
    auto indexes = Indexes(path);
    // Rules out a file that is cut down to almost nothing whenever it fills, and makes the call to
    // back() below valid.
    ASSERT_GT(indexes.size(), 10u);
    EXPECT_EQ(indexes.back(), 399);
    // With 399 last and each index one above its predecessor, the survivors are an unbroken tail
    // of what was written, such as 350 to 399.
    for (std::size_t i = 1; i < indexes.size(); ++i)
        EXPECT_EQ(indexes[i], indexes[i - 1] + 1) << "lines are dropped only from the front";
}

// The text alone has 1000 characters against a limit of 256, so dropping older lines could not
// make room. The record is refused with a log line, and the small record already in the file
// stays.
TEST_F(BoundedJsonLinesTest, DropsARecordTooLongForTheFile)
{
    auto path = dataFolder_ / "events.jsonl";
    BoundedJsonLines file(path, 256);
    auto small = engine::JsonValue::Object();
    small.Set("index", 1);
    file.Append(small);
    auto huge = engine::JsonValue::Object();
    huge.Set("index", 2);
    huge.Set("text", engine::JsonValue(std::string_view(std::string(1000, 'y'))));
    file.Append(huge);
    EXPECT_TRUE(testing_support::Logged("too long"));
    EXPECT_EQ(Indexes(path), std::vector<std::int64_t>{1});
}

TEST_F(BoundedJsonLinesTest, ServicesWriteTheirFilesInTheDataFolder)
{
    quillmere::LocalFirebase firebase({dataFolder_, std::nullopt, 2048},
                                      std::make_shared<quillmere::StandInSecret>(dataFolder_));
    for (int i = 0; i < 200; ++i)
    {
        firebase.LogEvent("episode_started", {{"episode", "e" + std::to_string(i)}});
        firebase.CrashLog("[Story.Play] line " + std::to_string(i));
    }
    // Switching collection off stops analytics events only: the exception recorded afterwards must
    // still become the last line of the crash log.
    firebase.SetAnalyticsCollectionEnabled(false);
    firebase.LogEvent("not_collected", {});
    firebase.RecordException("SmartDebug.LogError: broken");

    EXPECT_LE(std::filesystem::file_size(dataFolder_ / "analytics.jsonl"), 2048u);
    auto analytics = Lines(dataFolder_ / "analytics.jsonl");
    EXPECT_NE(analytics.back().find("\"e199\""), std::string::npos);
    EXPECT_EQ(Read(dataFolder_ / "analytics.jsonl").find("not_collected"), std::string::npos);
    auto crashes = Lines(dataFolder_ / "crash-log.jsonl");
    EXPECT_NE(crashes.back().find("\"exception\""), std::string::npos);

    quillmere::LocalProductAnalytics product(dataFolder_);
    // An event tracked before Initialise is discarded, not held back, so its name must be missing
    // from the file at the end.
    product.Track("too_early");
    product.Initialise();
    // The properties keep their types in the file: text, whole number, fraction and truth value
    // are stored as JSON values of their kind.
    product.Track("vote", {{"story", std::string("s1")}, {"count", 3}, {"share", 0.5}, {"first", true}});
    auto tracked = engine::JsonValue::Parse(Lines(dataFolder_ / "product-analytics.jsonl").back());
    auto properties = tracked.View().Find("properties");
    EXPECT_EQ(properties.Find("story").AsString(), "s1");
    EXPECT_EQ(properties.Find("count").AsDouble(), 3);
    EXPECT_TRUE(properties.Find("first").AsBool());
    EXPECT_EQ(Read(dataFolder_ / "product-analytics.jsonl").find("too_early"), std::string::npos);
}

} // namespace
} // namespace platform_tests
