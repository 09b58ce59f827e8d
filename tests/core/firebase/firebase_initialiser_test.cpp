/*
 * Drives the Firebase start-up component against the fake Firebase and checks readiness, deep
 * links, push messages, the push token and the remote config values. Links and messages go
 * straight to the component's handlers. Their effects are read back from the run state's waiting
 * deep link, the recorded referral codes, and the pages and quits noted by the fake system
 * services. The component under test is created last in the set-up, once the settings, the ports
 * and the run state it works with are in place.
 */
#include "core/app/app_manager.h"
#include "core/core_fixture.h"
#include "core/firebase/firebase_initialiser.h"
#include "core/ports/referral_inbox.h"
#include "engine/base/port.h"
#include "engine/scene/game_object.h"
#include "support/fakes/fake_login_state.h"
#include "support/fakes/fake_user_data_store.h"
#include "support/log_watch.h"

namespace core_tests
{
namespace
{

// Keeps the codes in order of arrival, repeats included, so a test can also check that none came.
struct Referrals final : quillmere::ReferralInbox
{
    std::vector<std::string> codes;
    void ReferralLinkReceived(const std::string& code) override { codes.push_back(code); }
};

// A platform start-up of its own (the fixture's is replaced), whose push token request succeeds, beside
// the run state that takes its deep links.
class FirebaseTest : public CoreTest
{
protected:
    // The base goes first, because it creates the settings component and the platform fakes that
    // are changed here.
    void SetUp() override
    {
        CoreTest::SetUp();
        // Retires the initialiser that CoreTest::SetUp started with a failing token request, so
        // that the one created below takes its place.
        StopCrashReporting();
        // The two hosts decide how a link is read: invite.example carries referral codes,
        // open.example carries deep links. The configUri comes back later as a remote config
        // value.
        ChangeSettings(
            [](quillmere::SettingsValues& values)
            {
                values.referralLinkHost = "invite.example";
                values.deepLinkHost = "open.example";
                values.configUri = "https://cdn.example/config.json";
            });
        // The ports are given the addresses of members of this fixture, so TearDown has to
        // disconnect them before those members are destroyed.
        engine::Port<quillmere::LoginState>::Connect(&login);
        engine::Port<quillmere::ReferralInbox>::Connect(&referrals);
        engine::Port<quillmere::UserDataStore>::Connect(&userData);
        app = &engine::GameObject::Create("App").AddComponent<quillmere::AppManager>();
        // With the app marked as loaded, a push message that opens a page does not quit it.
        // PushMessages switches this off to get the other behaviour.
        app->SetAppIsLoaded(true);
        // StartCrashReporting set this to false on the same shared fake, so it must be set again
        // after the base set-up and before the new component starts.
        firebase->tokenSucceeds = true;
        // Nothing here waits for readiness; a test that depends on it runs frames itself.
        initialiser = &engine::GameObject::Create("Firebase").AddComponent<quillmere::FirebaseInitialiser>();
    }
    // Takes the fakes off the ports first, while the engine still stands, then lets the base take
    // the rest down.
    void TearDown() override
    {
        engine::Port<quillmere::LoginState>::Disconnect(&login);
        engine::Port<quillmere::ReferralInbox>::Disconnect(&referrals);
        engine::Port<quillmere::UserDataStore>::Disconnect(&userData);
        CoreTest::TearDown();
    }

    // The waiting deep link as "target|secondary", consumed; none while none waits.
    std::vector<std::string> TakeDeepLink()
    {
        // Returns a list of no or one entry, so one comparison covers both "no link" and "this
        // link".
        if (!app->IsDeepLinked())
            return {};
        // A missing second part shows as "-": the leaderboard link gives "leaderboard|-", a
        // content link gives "content|s42".
        std::string link =
            app->DeepLinkTarget().value_or("?") + "|" + app->DeepLinkSecondaryTarget().value_or("-");
        // Consuming the link lets the next row of a table start with none waiting.
        app->ConsumeDeepLink();
        return {link};
    }

    testing_support::FakeLoginState login;
    Referrals referrals;
    testing_support::FakeUserDataStore userData;
    quillmere::AppManager* app = nullptr;
    quillmere::FirebaseInitialiser* initialiser = nullptr;
};

TEST_F(FirebaseTest, ReadinessSetsTheSplashScreenAndAFailedCheckNeverComes)
{
    RunUntil([] { return quillmere::FirebaseInitialiser::IsInitialised(); });
    EXPECT_EQ(quillmere::Analytics::CurrentScreen(), "splash-loader");

    // Both the component and the screen name it set are cleared, so the checks below cannot pass
    // on what the first start left behind.
    StopCrashReporting();
    quillmere::Analytics::Reset();
    // Has to be set before the component is created, since the check belongs to its start-up.
    firebase->status = quillmere::DependencyStatus::UnavailableMissing;
    testing_support::ExpectErrorLine("Could not resolve all Firebase dependencies: ");
    engine::GameObject::Create("Again").AddComponent<quillmere::FirebaseInitialiser>();
    // Something that must not happen cannot be waited for with RunUntil, so a fixed number of
    // frames is run instead.
    RunFrames(5);
    EXPECT_FALSE(quillmere::FirebaseInitialiser::IsInitialised());
    EXPECT_FALSE(quillmere::Analytics::CurrentScreen());
}

TEST_F(FirebaseTest, DynamicLinks)
{
    // A null means that nothing of that kind may arrive. A content link needs an id, so "/content"
    // alone gives nothing, while "/leaderboard" stands by itself. A slash after the id makes no
    // difference, and an unknown host or a text that is no link is ignored.
    struct Case
    {
        const char* link;
        const char* deepLink;
        const char* referral;
    } cases[] = {
        {"https://open.example/content/s42", "content|s42", nullptr},
        {"https://open.example/content/s42/", "content|s42", nullptr},
        {"https://open.example/leaderboard", "leaderboard|-", nullptr},
        {"https://open.example/content", nullptr, nullptr},
        {"https://open.example/", nullptr, nullptr},
        {"https://invite.example/ABC123", nullptr, "ABC123"},
        {"https://invite.example/ABC123/more", nullptr, "ABC123/"},
        {"https://elsewhere.example/content/s1", nullptr, nullptr},
        {"not a link", nullptr, nullptr},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.link);
        // The recorder is shared by the rows, so it is emptied here; the deep link is cleared by
        // TakeDeepLink.
        referrals.codes.clear();
        initialiser->OnDynamicLinkReceived(test.link);
        EXPECT_EQ(TakeDeepLink(),
                  test.deepLink ? std::vector<std::string>{test.deepLink} : std::vector<std::string>{});
        EXPECT_EQ(referrals.codes,
                  test.referral ? std::vector<std::string>{test.referral} : std::vector<std::string>{});
    }
}

TEST_F(FirebaseTest, PushMessages)
{
    testing_support::ExpectErrorLine("[FirebaseInitialiser.");
    testing_support::ExpectErrorLine("Refused to open");
    // Each row gives the message's data and what must follow: a waiting deep link, an opened page
    // or a fragment of a log line. The target "content" needs deeplinkContentId while "bookshelf"
    // does not. For "url", the https address is opened and the file address is refused with an
    // error. Empty data has no effect.
    struct Case
    {
        std::map<std::string, std::string> data;
        const char* deepLink;
        const char* opened;
        const char* error;
    } cases[] = {
        {{{"action", "deeplink"}, {"deeplinkTarget", "content"}, {"deeplinkContentId", "s7"}},
         "content|s7",
         nullptr,
         nullptr},
        {{{"action", "deeplink"}, {"deeplinkTarget", "bookshelf"}}, "bookshelf|-", nullptr, nullptr},
        {{{"action", "deeplink"}, {"deeplinkTarget", "url"}, {"urlTarget", "https://example.org/news"}},
         nullptr,
         "https://example.org/news",
         nullptr},
        {{{"action", "deeplink"}, {"deeplinkTarget", "url"}, {"urlTarget", "file:///etc/passwd"}},
         nullptr,
         nullptr,
         "Refused to open"},
        {{{"action", "deeplink"}, {"deeplinkTarget", "content"}}, nullptr, nullptr, "'deeplinkContentId'"},
        {{{"action", "deeplink"}}, nullptr, nullptr, "'deeplinkTarget'"},
        {{{"action", "survey"}}, nullptr, nullptr, "Unsupported action 'survey' received. Ignoring."},
        {{}, nullptr, nullptr, nullptr},
    };
    for (const auto& test : cases)
    {
        system->opened.clear();
        initialiser->OnMessageReceived(test.data, "raw");
        EXPECT_EQ(TakeDeepLink(),
                  test.deepLink ? std::vector<std::string>{test.deepLink} : std::vector<std::string>{});
        EXPECT_EQ(system->opened,
                  test.opened ? std::vector<std::string>{test.opened} : std::vector<std::string>{});
        if (test.error)
            EXPECT_TRUE(testing_support::Logged(test.error)) << test.error;
    }
    // The rows above ran with the app loaded, so the page opened among them did not quit it.
    EXPECT_EQ(system->quits, 0);
    // A message that started the app opens the page, then quits: with the app not yet loaded, and with no
    // run state at all.
    app->SetAppIsLoaded(false);
    initialiser->OnMessageReceived(
        {{"action", "deeplink"}, {"deeplinkTarget", "url"}, {"urlTarget", "https://a.b/"}}, "raw");
    EXPECT_EQ(system->quits, 1);
    // From here on `app` must not be used, which rules out TakeDeepLink as well.
    engine::GameObject::Destroy(app->Owner());
    initialiser->OnMessageReceived(
        {{"action", "deeplink"}, {"deeplinkTarget", "url"}, {"urlTarget", "https://a.b/"}}, "raw");
    EXPECT_EQ(system->quits, 2);
    // The list was last emptied for the final table row, which opens nothing, so these two are the
    // pages of the two messages above.
    EXPECT_EQ(system->opened.size(), 2u);
}

TEST_F(FirebaseTest, TokenIsStoredAfterLoginAndNeverLogged)
{
    RunFrames(2);
    EXPECT_TRUE(quillmere::FirebaseInitialiser::IsInitialised());
    // Five seconds without a login show that the token waits for the login and not just for
    // readiness.
    RunSeconds(5);
    EXPECT_TRUE(userData.updates.empty());
    login.in = true;
    // Brackets the moment of the write: nothing 2 seconds after the login, exactly one update
    // after 3.5 seconds.
    RunSeconds(2);
    EXPECT_TRUE(userData.updates.empty());
    RunSeconds(1.5);
    ASSERT_EQ(userData.updates.size(), 1u);
    EXPECT_EQ(userData.updates[0].at("fcm_android"), firebase->token);
    EXPECT_TRUE(testing_support::Logged(
        "[FirebaseInitialiser.RegisterTokenWithPlayFab] Updating playfab user data."));
    // The token is searched for in the test log and in the crash log, since a line may reach
    // either.
    EXPECT_FALSE(testing_support::Logged(firebase->token));
    EXPECT_FALSE(CrashLogHas(firebase->token));
}

TEST_F(FirebaseTest, RemoteConfigDefaultsToTheBuildSettingAndTheClocksVersion)
{
    initialiser->StartRoutine(quillmere::FirebaseInitialiser::InitialiseRemoteConfig());
    RunFrames(3);
    const std::string first = quillmere::FirebaseInitialiser::GetRemoteConfigValue("configVersion");
    EXPECT_EQ(quillmere::FirebaseInitialiser::GetRemoteConfigValue("configCompression"), "");
    EXPECT_EQ(quillmere::FirebaseInitialiser::GetRemoteConfigValue("configUri"),
              "https://cdn.example/config.json");
    // Lets the clock move on, so that the version taken at the second initialisation has to differ
    // from the first.
    RunSeconds(1);
    initialiser->StartRoutine(quillmere::FirebaseInitialiser::InitialiseRemoteConfig());
    RunFrames(3);
    EXPECT_NE(quillmere::FirebaseInitialiser::GetRemoteConfigValue("configVersion"), first);
    // The text depends on the clock, so only its length is checked: at least 18 characters.
    EXPECT_GT(first.size(), 17u);
}

} // namespace
} // namespace core_tests
