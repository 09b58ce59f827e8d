#include "core/firebase/firebase_initialiser.h"
#include "core/ports/login_state.h"
#include "core/ports/referral_inbox.h"
#include "core/util/app_state_seam.h"
#include "engine/base/port.h"
#include "engine/scene/game_object.h"
#include "platform/platform.h"
#include "support/engine_fixture.h"
#include "support/fakes/fake_firebase.h"
#include "support/fakes/fake_system_services.h"
#include "support/fakes/fake_user_data_store.h"
#include "support/log_watch.h"

namespace
{

struct Login final : quillmere::LoginState
{
    bool in = false;
    bool IsAuthenticatedWithBackend() const override { return in; }
    std::string PlayerId() const override { return "P1"; }
};

struct Referrals final : quillmere::ReferralInbox
{
    std::vector<std::string> codes;
    void ReferralLinkReceived(const std::string& code) override { codes.push_back(code); }
};

class FirebaseTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        quillmere::Platform::Install({.firebase = firebase, .system = system});
        engine::Port<quillmere::LoginState>::Connect(&login);
        engine::Port<quillmere::ReferralInbox>::Connect(&referrals);
        engine::Port<quillmere::UserDataStore>::Connect(&store);
        quillmere::AppStateSeam::deepLink =
            [this](const std::string& target, const std::optional<std::string>& id)
        { links.push_back(target + "|" + id.value_or("-")); };
        quillmere::AppStateSeam::appIsLoaded = [this] { return loaded; };
        auto& object = engine::GameObject::Create("Firebase");
        object.SetActive(false);
        initialiser = &object.AddComponent<quillmere::FirebaseInitialiser>();
        initialiser->referralLinkHost = "invite.example";
        initialiser->deepLinkHost = "open.example";
        object.SetActive(true);
    }
    void TearDown() override
    {
        engine::Port<quillmere::LoginState>::Disconnect(&login);
        engine::Port<quillmere::ReferralInbox>::Disconnect(&referrals);
        engine::Port<quillmere::UserDataStore>::Disconnect(&store);
        quillmere::AppStateSeam::deepLink = {};
        quillmere::AppStateSeam::appIsLoaded = {};
        EngineTest::TearDown();
        quillmere::Platform::Clear();
    }

    std::shared_ptr<testing_support::FakeFirebase> firebase =
        std::make_shared<testing_support::FakeFirebase>();
    std::shared_ptr<testing_support::FakeSystemServices> system =
        std::make_shared<testing_support::FakeSystemServices>();
    Login login;
    Referrals referrals;
    testing_support::FakeUserDataStore store;
    std::vector<std::string> links;
    bool loaded = true;
    quillmere::FirebaseInitialiser* initialiser = nullptr;
};

TEST_F(FirebaseTest, DynamicLinks)
{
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
        links.clear();
        referrals.codes.clear();
        initialiser->OnDynamicLinkReceived(test.link);
        EXPECT_EQ(links,
                  test.deepLink ? std::vector<std::string>{test.deepLink} : std::vector<std::string>{});
        EXPECT_EQ(referrals.codes,
                  test.referral ? std::vector<std::string>{test.referral} : std::vector<std::string>{});
    }
}

TEST_F(FirebaseTest, PushMessages)
{
    testing_support::ExpectErrorLine("[FirebaseInitialiser.");
    testing_support::ExpectErrorLine("Refused to open");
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
        links.clear();
        system->opened.clear();
        initialiser->OnMessageReceived(test.data, "raw");
        EXPECT_EQ(links,
                  test.deepLink ? std::vector<std::string>{test.deepLink} : std::vector<std::string>{});
        EXPECT_EQ(system->opened,
                  test.opened ? std::vector<std::string>{test.opened} : std::vector<std::string>{});
        if (test.error)
            EXPECT_TRUE(testing_support::Logged(test.error)) << test.error;
    }
    EXPECT_EQ(system->quits, 0);
    loaded = false;
    initialiser->OnMessageReceived(
        {{"action", "deeplink"}, {"deeplinkTarget", "url"}, {"urlTarget", "https://a.b/"}}, "raw");
    EXPECT_EQ(system->quits, 1);
}

TEST_F(FirebaseTest, TokenIsStoredAfterLoginAndNeverLogged)
{
    RunFrames(2);
    EXPECT_TRUE(quillmere::FirebaseInitialiser::IsInitialised());
    RunSeconds(5);
    EXPECT_TRUE(store.updates.empty());
    login.in = true;
    RunSeconds(2);
    EXPECT_TRUE(store.updates.empty());
    RunSeconds(1.5);
    ASSERT_EQ(store.updates.size(), 1u);
    EXPECT_EQ(store.updates[0].at("fcm_android"), firebase->token);
    EXPECT_FALSE(testing_support::Logged(firebase->token));
}

TEST_F(FirebaseTest, RemoteConfigDefaultsToTheClocksVersion)
{
    initialiser->StartRoutine(quillmere::FirebaseInitialiser::InitialiseRemoteConfig());
    RunFrames(3);
    const std::string first = quillmere::FirebaseInitialiser::GetRemoteConfigValue("configVersion");
    EXPECT_EQ(quillmere::FirebaseInitialiser::GetRemoteConfigValue("configCompression"), "");
    RunSeconds(1);
    initialiser->StartRoutine(quillmere::FirebaseInitialiser::InitialiseRemoteConfig());
    RunFrames(3);
    EXPECT_NE(quillmere::FirebaseInitialiser::GetRemoteConfigValue("configVersion"), first);
    EXPECT_GT(first.size(), 17u);
}

} // namespace
