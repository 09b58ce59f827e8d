/*
 * Checks how the logging facade turns calls into crash log lines or non-fatal reports, and that
 * secret values are masked on the way. Plain lines and warnings end up in the fake Firebase's
 * crashLines with a time stamp, errors and exceptions in its exceptions without one. The tests
 * read these two lists, so they depend on crash reporting being ready and on knowing what was in
 * the lists beforehand. The masking rules are also tested directly, without an engine.
 */
#include "core/core_fixture.h"
#include "core/logging/secret_filter.h"
#include "core/logging/smart_debug.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace core_tests
{
namespace
{
using quillmere::LogType;
using quillmere::SmartDebug;

// Starts with an empty crash log (the platform start-up has written its own lines).
class SmartDebugTest : public CoreTest
{
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        firebase->crashLines.clear();
    }

    // Moves the real clock of the engine to exactly `seconds` since start.
    void SetRealtime(double seconds)
    {
        // The zero step keeps later frames from adding time, so after the skip the clock stands
        // still at the wanted value. The skip is the distance from the present time, and the last
        // frame brings it into effect. The tests only move forwards.
        RunFrames(1);
        Engine().Virtual()->SetStep(0);
        Engine().Virtual()->Skip(seconds - engine::Time::RealtimeSinceStartup());
        RunFrames(1);
        // A failed ASSERT leaves this helper only; the calling test goes on.
        ASSERT_DOUBLE_EQ(engine::Time::RealtimeSinceStartup(), seconds);
    }
};

TEST_F(SmartDebugTest, LinesBeforeTheCrashReportingIsReadyAreDropped)
{
    testing_support::ExpectErrorLine("early error");
    StopCrashReporting();
    SmartDebug::Log("[Test.Run] early");
    SmartDebug::LogError("[Test.Run] early error");
    // Both lists are checked because the plain line and the error would land in different ones.
    EXPECT_TRUE(firebase->crashLines.empty());
    EXPECT_TRUE(firebase->exceptions.empty());

    StartCrashReporting();
    SmartDebug::Log("[Test.Run] late");
    EXPECT_TRUE(CrashLogHas("[Test.Run] late"));
    // "early" is also part of "early error", so this one check shows that neither line was kept
    // and sent later.
    EXPECT_FALSE(CrashLogHas("early"));
}

TEST_F(SmartDebugTest, LinesCarryGroupedSecondsWithTwoDecimals)
{
    // Thousands are grouped and the decimals padded to two: 1234.5 becomes "1,234.50".
    SetRealtime(1234.5);
    SmartDebug::Log("x");
    SmartDebug::LogWarning("x");
    ASSERT_EQ(firebase->crashLines.size(), 2u);
    EXPECT_EQ(firebase->crashLines[0], "[1,234.50s] x");
    EXPECT_EQ(firebase->crashLines[1], "[1,234.50s] (WARNING) x");
    EXPECT_EQ(SmartDebug::GetMessageString("y"), "[1,234.50s] y");

    // 1234567.125 has an exact binary form, so it is a true tie between .12 and .13; .12 is
    // expected.
    SetRealtime(1234567.125);
    EXPECT_EQ(SmartDebug::GetMessageString("y"), "[1,234,567.12s] y");
}

TEST_F(SmartDebugTest, ErrorsBecomeNonFatalReportsWithoutTimeStamp)
{
    testing_support::ExpectErrorLine("(ERROR) x went wrong");
    testing_support::ExpectErrorLine("(EXCEPTION) thrown");
    SetRealtime(5);
    SmartDebug::LogError("x went wrong");
    ASSERT_EQ(firebase->exceptions.size(), 1u);
    // The report names the facade's method in front of the message, while a thrown exception is
    // recorded by its own text alone.
    EXPECT_EQ(firebase->exceptions[0], "SmartDebug.LogError: x went wrong");
    // An error is recorded once, as a report, and not as a crash line too.
    EXPECT_TRUE(firebase->crashLines.empty());

    SmartDebug::LogException(std::runtime_error("thrown"));
    ASSERT_EQ(firebase->exceptions.size(), 2u);
    EXPECT_EQ(firebase->exceptions[1], "thrown");
}

TEST_F(SmartDebugTest, LevelFormRoutesByType)
{
    testing_support::ExpectErrorLine("(ERROR) m");
    struct Case
    {
        int type;
        const char* crashLine; // without its time stamp; null: an exception record instead
    };
    // Levels 1 and 3 give plain lines and 2 a marked one; 0 and 4 both go the way of LogError.
    const Case cases[] = {{0, nullptr}, {1, "m"}, {2, "(WARNING) m"}, {3, "m"}, {4, nullptr}};
    for (const auto& c : cases)
    {
        firebase->crashLines.clear();
        firebase->exceptions.clear();
        SmartDebug::Log("m", static_cast<LogType>(c.type));
        if (c.crashLine)
        {
            // No frame runs between the logging and this call, so both texts carry the same time
            // stamp.
            EXPECT_EQ(firebase->crashLines,
                      std::vector<std::string>{SmartDebug::GetMessageString(c.crashLine)})
                << c.type;
            EXPECT_TRUE(firebase->exceptions.empty()) << c.type;
        }
        else
        {
            EXPECT_EQ(firebase->exceptions, std::vector<std::string>{"SmartDebug.LogError: m"}) << c.type;
            EXPECT_TRUE(firebase->crashLines.empty()) << c.type;
        }
    }
    try
    {
        // The cast lets a number without a level through to the call, which must answer with
        // std::out_of_range instead of choosing a route.
        SmartDebug::Log("m", static_cast<LogType>(9));
        ADD_FAILURE() << "level 9 was accepted";
    }
    catch (const std::out_of_range& error)
    {
        EXPECT_STREQ(error.what(), "type");
    }
}

TEST_F(SmartDebugTest, InitSwitchesTheEngineLogOffUnlessVerbose)
{
    SmartDebug::SetVerbose(true);
    SmartDebug::Init();
    EXPECT_TRUE(engine::Log::Enabled());

    SmartDebug::SetVerbose(false);
    SmartDebug::Init();
    EXPECT_FALSE(engine::Log::Enabled());
    // Turns the engine's log on again, so that the switch is not left off by this test.
    engine::Log::SetEnabled(true);
}

TEST_F(SmartDebugTest, SecretsNeverReachTheCrashLog)
{
    testing_support::ExpectErrorLine("[Push.Token]");
    // The four calls carry a secret in different forms: a JSON member, a header, a query parameter
    // and a labelled number.
    SmartDebug::Log(R"([Login.Done] {"SessionTicket":"T1CKET-abc","PlayFabId":"P1"})");
    SmartDebug::LogWarning("[Http.Send] X-Authorization: T1CKET-abc");
    SmartDebug::LogError("[Push.Token] token=T0KEN-xyz&x=1");
    SmartDebug::Log("[Phone.Verify] otp: 482913");
    for (const auto& line : firebase->crashLines)
    {
        EXPECT_EQ(line.find("T1CKET"), std::string::npos) << line;
        EXPECT_EQ(line.find("482913"), std::string::npos) << line;
    }
    // The error's text went to the exceptions, which the loop above does not cover.
    ASSERT_EQ(firebase->exceptions.size(), 1u);
    EXPECT_EQ(firebase->exceptions[0].find("T0KEN"), std::string::npos);
    // Masking must leave the neighbouring fields readable.
    EXPECT_TRUE(CrashLogHas(R"("PlayFabId":"P1")"));
}

TEST(SecretFilter, MasksOnlyTheValuesOfSecretKeys)
{
    struct Case
    {
        const char* line;
        const char* redacted;
    };
    // A value ends at its closing quote, at ";" or at "&", but the header's value is masked to the
    // end, "Bearer" included. A key with no separator, as in "Push token received", or with no
    // value, as in "token:", changes nothing. "footprint" contains "otp" and still keeps its
    // number, while "requestOTP" is masked.
    const Case cases[] = {
        {R"({"SessionTicket":"abc","code":200})", R"({"SessionTicket":"***","code":200})"},
        {"EntityToken = abc; next", "EntityToken = ***; next"},
        {"X-Authorization: Bearer abc", "X-Authorization: ***"},
        {"a?token=abc&b=2", "a?token=***&b=2"},
        {"requestOTP: '1234'", "requestOTP: '***'"},
        {"Push token received", "Push token received"},
        {"errorCode: 1074, footprint: 3", "errorCode: 1074, footprint: 3"},
        {"token:", "token:"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(quillmere::SecretFilter::Redact(c.line), c.redacted) << c.line;
}

} // namespace
} // namespace core_tests
