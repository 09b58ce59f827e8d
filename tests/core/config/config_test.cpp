/*
 * Tests the three jobs of Config: building download addresses, reading the configuration document,
 * and choosing the quick start for a player. Addresses come from a root, a path, a hash and a
 * compression, and building one can change the resource it is built for. Reading fills in defaults
 * for absent keys and reports a bad document through the log function it is given. The quick start
 * is chosen from the player's stored gender and age, which a fake store supplies, and the choice
 * is then kept.
 */
#include "core/config/config.h"
#include "core/core_types.h"
#include "core/logging/smart_debug.h"
#include "engine/base/port.h"
#include "engine/reflect/json.h"
#include "support/assert_value.h"
#include "support/fakes/fake_user_data_store.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

namespace core_tests
{
namespace
{

using quillmere::CacheableUri;
using quillmere::Config;

class ConfigTest : public ::testing::Test
{
protected:
    void SetUp() override { testing_support::RegisterCoreTypesOnce(); }
};

// One address to build and what must come of it. The last field is checked on the resource after
// the call, because building the address may clear its compression.
struct AddressCase
{
    const char* root;
    const char* path;
    std::optional<std::string> hash;
    std::optional<std::string> compression;
    const char* expected;
    bool logsError;
    bool staysCompressed;
};

TEST_F(ConfigTest, BuildsDownloadAddresses)
{
    // With gzip the suffix goes on the path, ahead of any query, and the hash is added as v:
    // index.json?lang=en with hash H1 becomes index.json.gz?lang=en&v=H1. A hash of only spaces
    // counts as none, and a space in the path is written as %20.
    const AddressCase cases[] = {
        {"https://cdn.example/", "data/index.json", std::nullopt, std::nullopt,
         "https://cdn.example/data/index.json", false, false},
        {"https://cdn.example/", "data/index.json", "H1", "gzip",
         "https://cdn.example/data/index.json.gz?v=H1", false, true},
        {"https://cdn.example/", "data/index.json?lang=en", "H1", "gzip",
         "https://cdn.example/data/index.json.gz?lang=en&v=H1", false, true},
        {"https://cdn.example/", "data/index.json", "  ", std::nullopt, "https://cdn.example/data/index.json",
         false, false},
        {"https://cdn.example/", "data/index.json", std::nullopt, "", "https://cdn.example/data/index.json",
         true, false},
        {"https://cdn.example/", "config-dev/config.json", std::nullopt, "zip",
         "https://cdn.example/config-dev/config.json.gz", true, true},
        {"https://cdn.example/", "data/my index.json", std::nullopt, std::nullopt,
         "https://cdn.example/data/my%20index.json", false, false},
        // A root with a port keeps it once a hash or a suffix is applied.
        {"http://127.0.0.1:8080/", "data/index.json", "H2", "gzip",
         "http://127.0.0.1:8080/data/index.json.gz?v=H2", false, true},
        {"http://127.0.0.1:8080/", "data/index.json", std::nullopt, std::nullopt,
         "http://127.0.0.1:8080/data/index.json", false, false},
        // No separator is added between the root and the path.
        {"https://cdn.example/root", "data.json", std::nullopt, std::nullopt,
         "https://cdn.example/rootdata.json", false, false},
    };
    testing_support::ExpectErrorLine("[Config.GetUri] Unrecognised compression format");
    for (const auto& test : cases)
    {
        SCOPED_TRACE(std::string(test.root) + test.path);
        Config config;
        config.RootUri = test.root;
        // Made anew for each case and not const, since the call below can alter it.
        CacheableUri resource(test.path, test.hash, false, test.compression);
        // Log lines pile up over the whole loop, so the count before the call is what ties a new
        // line to this case.
        const auto before = testing_support::LoggedLines().size();
        EXPECT_EQ(config.GetAbsoluteUri(resource), test.expected);
        EXPECT_EQ(testing_support::LoggedLines().size() > before, test.logsError);
        EXPECT_EQ(resource.Compression.has_value(), test.staysCompressed);
    }
    EXPECT_TRUE(testing_support::Logged(
        "Unrecognised compression format '' for URI 'https://cdn.example/data/index.json'"));
}

TEST_F(ConfigTest, ConfigurationAddressIsBuiltWithoutRootAndMalformedOnesAreRefused)
{
    // The configuration is fetched before any root is known, because the root is itself read from
    // the configuration. Its full address is therefore given as the path, and the port must
    // survive the added suffix and hash.
    CacheableUri config("https://cdn.example:8443/config.json", "638000000000000000", false, "gzip");
    EXPECT_EQ(Config::GetUri(config, std::nullopt),
              "https://cdn.example:8443/config.json.gz?v=638000000000000000");

    testing_support::ExpectErrorLine("[Config.GetUri] Malformed URI");
    // An address that cannot be parsed is reported in the log and does not throw.
    CacheableUri broken("not an address", "H", false, "gzip");
    EXPECT_EQ(Config::GetUri(broken, std::nullopt), "");
}

TEST_F(ConfigTest, ReadsTheDocumentWithDefaultsAndRenamedKeys)
{
    // Some keys differ from the fields they fill: Language fills Languages, QuickStartDefault
    // fills DefaultQuickStart, and MinAndroidOptionalBuildNumber fills MinOptionalBuildNumber. A
    // mode may be given by name or by number.
    const auto config = engine::Json::Read<Config>(R"({
        "rootUri": "https://cdn.example/",
        "Index": {"Uri": "data/index.json", "Hash": "abc", "Compression": "gzip"},
        "Language": {"Uri": "data/languages.json"},
        "Catalogue": {"Uri": "data/catalogue.json"},
        "LinkUris": {"privacy": "https://example.org/privacy", "terms": "https://example.org/terms"},
        "Textures": {"bookshelf": {"Android": {"Uri": "textures/bookshelf/"}}},
        "QuickStartDefault": {"Mode": "ForcePlay", "ForcePlayStoryId": "s1"},
        "QuickStartFilterGroups": [{"Mode": 2, "Filter": {"Female": false, "MinimumAge": 18}}],
        "MinAndroidOptionalBuildNumber": 120,
        "LoadingScreenPoster": {"Type": "Story", "StoryId": "s1"}
    })",
                                                   "config.json");
    ASSERT_HAS_VALUE(config);
    EXPECT_EQ(config->RootUri, "https://cdn.example/");
    EXPECT_EQ(config->Index.Hash, "abc");
    EXPECT_EQ(config->Languages.Uri, "data/languages.json");
    EXPECT_EQ(config->Catalogue.Uri, "data/catalogue.json");
    // Links keep the order they have in the document.
    EXPECT_EQ(config->LinkUris.At(0).first, "privacy");
    EXPECT_EQ(config->Textures.Find("bookshelf")->Android.Uri, "textures/bookshelf/");
    EXPECT_EQ(config->DefaultQuickStart.Mode, quillmere::QuickStartMode::ForcePlay);
    ASSERT_EQ(config->QuickStartFilterGroups.size(), 1u);
    EXPECT_FALSE(config->QuickStartFilterGroups[0].Filter.Female);
    // The filter names only Female, and Male stays true: a gender is let in unless the document
    // shuts it out.
    EXPECT_TRUE(config->QuickStartFilterGroups[0].Filter.Male);
    // This and the interval and expiry age below are absent from the document, so they show the
    // defaults.
    EXPECT_EQ(config->MinBuildNumber, -1);
    EXPECT_EQ(config->MinOptionalBuildNumber, 120);
    EXPECT_EQ(config->AutoplayInterval, -1);
    EXPECT_EQ(config->ContentExpiryAge, 2);
    EXPECT_EQ(config->LoadingScreenPoster.Type, quillmere::PosterType::Story);
}

TEST_F(ConfigTest, MalformedDocumentIsReportedThroughTheAppsLogNotThrown)
{
    testing_support::ExpectErrorLine("Could not read config.json");
    // This is sound JSON of the wrong shape, so the message can name the value and where it
    // stands. The second document is cut short and is only reported as damaged. Both give an empty
    // result.
    EXPECT_FALSE(engine::Json::Read<Config>(R"({"LinkUris": [1, 2]})", "config.json",
                                            quillmere::SmartDebug::LogError));
    EXPECT_TRUE(testing_support::Logged(
        "(ERROR) Could not read config.json: Expected an object, got [1,2] (at LinkUris)"));
    EXPECT_FALSE(engine::Json::Read<Config>("{", "config.json", quillmere::SmartDebug::LogError));
    EXPECT_TRUE(testing_support::Logged("(ERROR) Could not read config.json: Damaged JSON"));
}

// Adds a store holding the player's answers and a configuration with two filter groups. The groups
// overlap for nobody by age, as one ends at 17 and the other starts at 18.
class QuickStartTest : public ConfigTest
{
protected:
    void SetUp() override
    {
        ConfigTest::SetUp();
        engine::Port<quillmere::UserDataStore>::Connect(&store);
        auto read = engine::Json::Read<Config>(R"({
            "QuickStartDefault": {"ForcePlayStoryId": "default"},
            "QuickStartFilterGroups": [
                {"ForcePlayStoryId": "teen-girls", "Filter": {"Male": false, "MinimumAge": 13, "MaximumAge": 17}},
                {"ForcePlayStoryId": "adults", "Filter": {"MinimumAge": 18}}
            ]})",
                                               "config.json");
        // If reading fails, this leaves SetUp() before the empty result is used, and the test body
        // is not run.
        ASSERT_HAS_VALUE(read);
        config = std::move(*read);
    }
    void TearDown() override { engine::Port<quillmere::UserDataStore>::Disconnect(&store); }

    testing_support::FakeUserDataStore store;
    Config config;
};

TEST_F(QuickStartTest, ChoosesTheFirstMatchingGroup)
{
    struct Case
    {
        const char* gender;
        const char* age;
        const char* expected;
    } cases[] = {
        {"female", "15", "teen-girls"}, {"male", "15", "default"},     {"male", "18", "adults"},
        {"female", "40+", "adults"},    {"other", "13", "teen-girls"}, {"male", "99", "adults"},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(std::string(test.gender) + " " + test.age);
        store.cached = {{"gender", test.gender}, {"age", test.age}};
        // QuickStart() keeps its first answer inside the object, so each player needs a copy that
        // has not been asked yet.
        Config fresh = config;
        EXPECT_EQ(fresh.QuickStart().ForcePlayStoryId, test.expected);
    }
}

TEST_F(QuickStartTest, MissingAgeGivesTheDefaultForTheWholeProcess)
{
    testing_support::ExpectErrorLine(
        "[Config.GetMatchingQuickStartInfo] Couldn't get player gender/age data.");
    store.cached = {{"gender", "female"}};
    EXPECT_EQ(config.QuickStart().ForcePlayStoryId, "default");
    store.cached["age"] = "15";
    // A female of 15 would now match the first group, but the default chosen while the age was
    // missing stays. The stored answers must therefore be in place before the first call.
    EXPECT_EQ(config.QuickStart().ForcePlayStoryId, "default");

    Config malformed = config;
    store.cached["age"] = "fifteen";
    EXPECT_EQ(malformed.QuickStart().ForcePlayStoryId, "default");
}

} // namespace
} // namespace core_tests
