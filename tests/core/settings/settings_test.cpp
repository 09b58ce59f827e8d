/*
 * Pins down how the settings component compares versions, loads its values and reports facts that
 * come from elsewhere. A settings file is first turned into a set of values by Read, and only
 * Apply puts that set into the live component, so a refused file cannot leave it half changed.
 * Build number, script revision and app version are fetched through the same static getters but
 * come from a file, the loaded configuration and the platform. The fixture adds type registration
 * to the shared core fixture, which supplies the component and the fake services.
 */
#include "core/config/data_manager.h"
#include "core/core_fixture.h"
#include "core/core_types.h"
#include "core/settings/settings.h"
#include "core/settings/setup.h"
#include "engine/io/resources.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "support/assert_value.h"
#include "support/log_watch.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <stdexcept>

namespace core_tests
{
namespace
{
using quillmere::Settings;
using quillmere::SettingsValues;

TEST(VersionComparison, FirstDifferenceDecidesAndOneExtraPartAboveZeroIsHigher)
{
    // True means "not above 1.13.3", so older and blank versions pass too. In "1.13.3.0.7" the
    // first extra part is 0 and settles the matter, and the 7 after it is not looked at.
    for (const char* playable : {"1.13.3", "1.13.2", "1.12.99", "1.9.10", "1.13", "1", "1.13.3.0",
                                 "release-1.13.3", "", "   ", "1.13.3.0.7", "0.99"})
        EXPECT_TRUE(Settings::MatchesMinimumVersion(playable)) << playable;
    for (const char* tooNew : {"1.13.4", "1.13.10", "1.14", "2", "2.0.0", "1.13.3.1"})
        EXPECT_FALSE(Settings::MatchesMinimumVersion(tooNew)) << tooNew;
}

TEST(VersionComparison, VersionTextsSplitIntoNumbers)
{
    EXPECT_EQ(Settings::VersionStringToInts("1.13.3"), (std::vector<int>{1, 13, 3}));
    // Each part between dots gives one number and its letters are dropped: "v2" gives 2 and
    // "0-beta4" gives 4, so there are two entries, not three.
    EXPECT_EQ(Settings::VersionStringToInts("v2.0-beta4"), (std::vector<int>{2, 4}));
    EXPECT_TRUE(Settings::VersionStringToInts("  ").empty());
    EXPECT_EQ(Settings::CompatibleVeskVersionInts(), (std::vector<int>{1, 13, 3}));
    // An empty part, a part without digits and a number too large for an int are errors, unlike a
    // wholly blank text, which gives an empty list.
    for (const char* malformed : {"1..3", ".1", "1.", "beta", "1.99999999999"})
    {
        EXPECT_THROW(Settings::VersionStringToInts(malformed), std::invalid_argument) << malformed;
        EXPECT_THROW(Settings::MatchesMinimumVersion(malformed), std::invalid_argument) << malformed;
    }
}

class SettingsTest : public CoreTest
{
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        testing_support::RegisterCoreTypesOnce();
    }
};

TEST_F(SettingsTest, ANewComponentHoldsTheDefaults)
{
    EXPECT_EQ(Settings::Instance(), settings);
    EXPECT_EQ(Settings::SaveProgressInterval(), 30);
    EXPECT_EQ(Settings::FadeDuration(), 0.5f);
    EXPECT_EQ(Settings::TweenTime(), 0.5f);
    EXPECT_EQ(Settings::TweenDistance(), 100);
    EXPECT_EQ(Settings::MaxDownloadRetries(), 2);
    EXPECT_EQ(Settings::DroppedConnectionDelay(), 1);
    // Searching backwards from position 0 can only match at the very start, so this is a test for
    // the prefix.
    EXPECT_EQ(Settings::ConnectionTestUrl().rfind("https://", 0), 0u);
    EXPECT_FALSE(Settings::AutoClickerEnabled());
    EXPECT_EQ(Settings::DeepLinkHost(), "");
    EXPECT_STREQ(Settings::ConfigVersionKey, "configVersion");
}

TEST_F(SettingsTest, ASettingsFileReplacesTheValuesItNames)
{
    auto values = SettingsValues::Read(R"({"ConfigUri": "http://127.0.0.1:8080/config.json",
                                           "saveProgressInterval": 5, "maxDownloadRetries": 0,
                                           "referralLinkHost": "invite.example", "deepLinkHost": "open.example"})",
                                       "local.json");
    // Stops the test here when the file was refused, since the next line dereferences the result.
    ASSERT_HAS_VALUE(values);
    settings->Apply(*values);
    EXPECT_EQ(Settings::ConfigUri(), "http://127.0.0.1:8080/config.json");
    EXPECT_EQ(Settings::SaveProgressInterval(), 5);
    EXPECT_EQ(Settings::MaxDownloadRetries(), 0);
    // The file does not name this value or the connection test address, so both keep their
    // defaults.
    EXPECT_EQ(Settings::TweenDistance(), 100);
    EXPECT_EQ(Settings::ConnectionTestUrl(), SettingsValues().connectionTestUrl);
    EXPECT_EQ(Settings::ReferralLinkHost(), "invite.example");
    EXPECT_EQ(Settings::DeepLinkHost(), "open.example");
}

TEST_F(SettingsTest, AMalformedSettingsFileIsReportedAndChangesNothing)
{
    // Must come before the reads, because an error line nobody announced fails the test.
    testing_support::ExpectErrorLine("bad.json");
    EXPECT_FALSE(SettingsValues::Read(R"({"tweenTime": "slow"})", "bad.json"));
    // A count of 0 retries is accepted elsewhere, so the lower bound is 0 here, while the save
    // interval below must be above 0.
    EXPECT_FALSE(SettingsValues::Read(R"({"maxDownloadRetries": -1})", "bad.json"));
    EXPECT_FALSE(SettingsValues::Read(R"({"saveProgressInterval": 0})", "bad.json"));
    EXPECT_FALSE(SettingsValues::Read("{", "bad.json"));
    EXPECT_TRUE(testing_support::Logged("maxDownloadRetries is out of range"));
    EXPECT_EQ(Settings::SaveProgressInterval(), 30);
}

TEST_F(SettingsTest, TheBuildNumberIsReadOnce)
{
    // The trailing newline is tolerated. The second write goes unnoticed because the first
    // successful read is kept.
    WriteBuildNumber("417\n");
    EXPECT_EQ(Settings::BuildNumber(), 417);
    WriteBuildNumber("418");
    EXPECT_EQ(Settings::BuildNumber(), 417);
}

TEST_F(SettingsTest, AMissingOrMalformedBuildNumberIsABuildFault)
{
    EXPECT_THROW(Settings::BuildNumber(), std::runtime_error);
    // Digits followed by a letter are refused as a whole, not read as 12. A failed read is not
    // kept either, so the valid file written next is picked up.
    WriteBuildNumber("12a");
    EXPECT_THROW(Settings::BuildNumber(), std::runtime_error);
    WriteBuildNumber("12");
    EXPECT_EQ(Settings::BuildNumber(), 12);
}

TEST_F(SettingsTest, TheShippedBuildNumberIsAWholeNumber)
{
    // QM_SOURCE_DIR where the test environment carries it, else from this file's place.
    const char* source = std::getenv("QM_SOURCE_DIR");
    // Four steps up from this file: settings, core, tests, then the source root that holds assets.
    auto root = source
                    ? std::filesystem::path(source)
                    : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
    engine::Resources::SetRoot(root / "assets");
    EXPECT_GE(Settings::BuildNumber(), 0);
}

TEST_F(SettingsTest, TheScriptRevisionIsTheLoadedConfigurations)
{
    // No data manager exists yet, so there is no configuration to ask.
    EXPECT_THROW(Settings::CloudScriptRevision(), std::logic_error);
    auto& data = engine::GameObject::Create("Data").AddComponent<quillmere::DataManager>();
    data.Config = std::make_shared<quillmere::Config>();
    data.Config->PfScriptRevision = 41;
    EXPECT_EQ(Settings::CloudScriptRevision(), 41);
}

TEST_F(SettingsTest, TheVersionIsThePlatformsAndTheFrameRateIsFixed)
{
    system->appVersion = "2.4.1";
    EXPECT_EQ(Settings::Version(), "2.4.1");
    engine::EngineOptions options;
    // Starts from a value other than 60, so that the result can only come from OnLoad.
    options.maximumFramesPerSecond = 0;
    quillmere::Setup::OnLoad(options);
    EXPECT_EQ(options.maximumFramesPerSecond, 60);
}

} // namespace
} // namespace core_tests
