/*
 * Exercises the local Firebase service: dependency check, remote configuration, push messages and
 * dynamic links. Its answers arrive in later frames, so the tests start something, run frames, and
 * then look at what the callbacks stored. Remote values go through three steps, namely defaults,
 * fetch and activation, and RemoteValue is read once activation has completed. Push messages and
 * links are injected as text, which the service either refuses at once or passes to its
 * subscribers.
 */
#include "platform/local/local_firebase.h"
#include "platform/local/stand_in_secret.h"
#include "platform_fixture.h"
#include "support/log_watch.h"

#include <optional>

namespace platform_tests
{
namespace
{
using quillmere::LocalFirebase;

class FirebaseTest : public PlatformTest
{
protected:
    // Builds a new service on the test's data folder. With no path it has no remote configuration
    // file to fetch from.
    std::unique_ptr<LocalFirebase> Make(std::optional<std::filesystem::path> remoteConfig = std::nullopt)
    {
        return std::make_unique<LocalFirebase>(LocalFirebase::Settings{dataFolder_, std::move(remoteConfig)},
                                               std::make_shared<quillmere::StandInSecret>(dataFolder_));
    }

    // Fetches and activates as start-up does; answers whether the fetch succeeded.
    bool FetchAndActivate(LocalFirebase& firebase)
    {
        // Empty means not answered yet, which is different from an answer of false. The check
        // after the call therefore tests whether an answer came, not whether the fetch succeeded.
        std::optional<bool> fetched;
        bool activated = false;
        firebase.FetchRemoteConfig(
            [&](bool succeeded)
            {
                fetched = succeeded;
                // Activation follows a failed fetch too, so callers can check that a failure
                // leaves the earlier values or the defaults in force.
                firebase.ActivateRemoteConfig([&] { activated = true; });
            });
        EXPECT_FALSE(fetched) << "completions arrive in a later frame";
        RunUntil([&] { return activated; }, 10);
        return fetched.value_or(false);
    }
};

TEST_F(FirebaseTest, DependencyCheckAnswersAvailable)
{
    auto firebase = Make();
    std::optional<quillmere::DependencyStatus> status;
    firebase->CheckAndFixDependencies([&](quillmere::DependencyStatus s) { status = s; });
    RunUntil([&] { return status.has_value(); }, 5);
    EXPECT_EQ(status, quillmere::DependencyStatus::Available);
}

TEST_F(FirebaseTest, RemoteConfigurationFromItsFile)
{
    struct Case
    {
        const char* name;
        std::optional<std::string> file; // none: no file given
        std::string version;
        bool fetched;
        bool error;
    };
    // A missing file makes the fetch fail without an error line, while a file that is malformed or
    // holds an array also logs one. In both situations the default stays. The number 7 is read as
    // the text "7".
    const Case cases[] = {
        {"no file given", std::nullopt, "default", false, false},
        {"values", R"({"configVersion": "42", "configCompression": "gzip"})", "42", true, false},
        {"a number is its text", R"({"configVersion": 7})", "7", true, false},
        {"malformed", R"({"configVersion": )", "default", false, true},
        {"not an object", R"(["configVersion"])", "default", false, true},
    };
    testing_support::ExpectErrorLine("cannot be read");
    for (auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::optional<std::filesystem::path> path;
        if (c.file)
        {
            Write("remote.json", *c.file);
            path = dataFolder_ / "remote.json";
        }
        auto firebase = Make(path);
        firebase->SetRemoteDefaults({{"configVersion", "default"}, {"configCompression", ""}});
        EXPECT_EQ(FetchAndActivate(*firebase), c.fetched);
        EXPECT_EQ(firebase->RemoteValue("configVersion"), c.version);
        // An unknown key answers with empty text and does not fail.
        EXPECT_EQ(firebase->RemoteValue("unknown"), "");
        EXPECT_EQ(testing_support::Logged("cannot be read"), c.error);
    }
}

// Both fetches go through the same service: the first puts "42" in use, then the file is spoiled,
// and the second must fail without falling back to a default or an empty value.
TEST_F(FirebaseTest, AFailedFetchKeepsTheValuesInUse)
{
    testing_support::ExpectErrorLine("cannot be read");
    Write("remote.json", R"({"configVersion": "42"})");
    auto firebase = Make(dataFolder_ / "remote.json");
    ASSERT_TRUE(FetchAndActivate(*firebase));
    Write("remote.json", "not json");
    EXPECT_FALSE(FetchAndActivate(*firebase));
    EXPECT_EQ(firebase->RemoteValue("configVersion"), "42");
}

TEST_F(FirebaseTest, PushMessagesWaitForAListener)
{
    testing_support::ExpectErrorLine("push message is ignored");
    auto firebase = Make();
    // Refused in turn: JSON that breaks off, an array, and an object whose "data" is text and not
    // an object.
    EXPECT_FALSE(firebase->InjectPushMessage("{\"action\": "));
    EXPECT_FALSE(firebase->InjectPushMessage("[1, 2]"));
    EXPECT_FALSE(firebase->InjectPushMessage(R"({"data": "deeplink"})"));
    // When there is a "data" object, its members are what listeners receive, with the number 2
    // turned into "2". The message after it has no "data", so its top-level members are delivered
    // instead. The raw text is passed along unchanged.
    const std::string raw = R"({"data": {"action": "deeplink", "deeplinkTarget": "content", "count": 2}})";
    EXPECT_TRUE(firebase->InjectPushMessage(raw));
    EXPECT_TRUE(firebase->InjectPushMessage(R"({"action": "other"})"));
    // These frames pass with nobody subscribed. Both messages must still be waiting afterwards and
    // then arrive in the order they were injected.
    RunFrames(5);

    std::vector<std::map<std::string, std::string>> received;
    std::vector<std::string> raws;
    auto subscription = firebase->PushMessageReceived.Subscribe(
        [&](const std::map<std::string, std::string>& data, const std::string& text)
        {
            received.push_back(data);
            raws.push_back(text);
        });
    RunUntil([&] { return received.size() == 2; }, 5);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].at("deeplinkTarget"), "content");
    EXPECT_EQ(received[0].at("count"), "2");
    EXPECT_EQ(raws[0], raw);
    EXPECT_EQ(received[1].at("action"), "other");
}

TEST_F(FirebaseTest, DynamicLinksMustBeWebAddresses)
{
    testing_support::ExpectErrorLine("is ignored");
    auto firebase = Make();
    std::vector<std::string> links;
    auto subscription =
        firebase->DynamicLinkReceived.Subscribe([&](const std::string& link) { links.push_back(link); });
    // Refused in turn: empty text, a path with no scheme, a scheme other than the web's, an
    // address with no host, and a host containing a space. None of them may reach the subscriber.
    for (const char* bad :
         {"", "content/s42", "ftp://links.example.com/x", "https://", "https://a b.example.com/"})
        EXPECT_FALSE(firebase->InjectDynamicLink(bad)) << bad;
    EXPECT_TRUE(firebase->InjectDynamicLink("https://links.example.com/content/s42"));
    RunFrames(3);
    EXPECT_EQ(links, std::vector<std::string>{"https://links.example.com/content/s42"});
}

} // namespace
} // namespace platform_tests
