#include "account/player/content_account.h"
#include "account/ports/account_screens.h"
#include "account_fixture.h"
#include "content/loader/content_loader_manager.h"
#include "engine/base/port.h"
#include "engine/scene/scene_manager.h"
#include "support/assert_value.h"

namespace account_tests
{
namespace
{

// The shell's reload overlay, as the login sees it.
struct FakeScreens final : AccountScreens
{
    int reloads = 0, hides = 0;
    void ShowAndReload(double, bool, std::function<void()>) override { ++reloads; }
    void HideOverlay() override { ++hides; }
    bool OpenHomepage() override { return true; }
};

class LoginTest : public AccountTest
{
protected:
    void SetUp() override
    {
        AccountTest::SetUp();
        // Development lines that the login writes to the console's error log.
        testing_support::ExpectErrorLine("OnLoginStatusChanged: IsLoggedIn");
        testing_support::ExpectErrorLine("ProcessPlayFabFacebookLogin: result.PlayFabId");
        testing_support::ExpectErrorLine("CallBackFunctionAfterFBLogin");
    }
};

TEST_F(LoginTest, AFirstStartLogsInAnonymouslyAndCompletesOnce)
{
    auto& login = StartAccount(false);
    int authenticated = 0, statusChanges = 0;
    auto a = login.AuthenticatedWithPlayFab.Subscribe([&] { ++authenticated; });
    auto b = login.LoginStatusChanged.Subscribe([&] { ++statusChanges; });
    RunUntil([&] { return login.IsAuthenticatedWithPlayFab(); });
    WaitInitialised();
    EXPECT_EQ(authenticated, 1);
    EXPECT_EQ(statusChanges, 0);
    EXPECT_FALSE(login.PlayFabId().empty());
    EXPECT_EQ(firebase->userId, login.PlayFabId());
    // The first check-in is rewarded, so the wallet answer is held until the reader collects or plays;
    // until then the balance is the one the login told.
    EXPECT_EQ(PlayerInfo::Instance()->Gems(), 25);
    PlayerInfo::Instance()->EpisodeStarted();
    EXPECT_EQ(PlayerInfo::Instance()->Gems(), 30);
}

TEST_F(LoginTest, AnEpisodeThatStartsLoadingAppliesTheWalletAnswerHeldForTheDailyReward)
{
    StartAccount();
    WaitInitialised();
    account_->AddComponent<ContentAccount>();
    engine::SceneManager::Register("HeldWalletGameplay", [](engine::Scene&) {});
    auto& loader = engine::GameObject::Create("Loader").AddComponent<ContentLoaderManager>();
    loader.gameplayScene = "HeldWalletGameplay";
    // The load itself goes no further here.
    testing_support::ExpectErrorLine("No content API to load the episode with.");
    // A recalled episode starts straight from the splash: no daily reward is collected first.
    ASSERT_EQ(PlayerInfo::Instance()->Gems(), 25);
    Story story;
    story.Id = "s1";
    Episode episode;
    episode.Id = "e1";
    loader.BeginLoad(story, episode);
    EXPECT_EQ(PlayerInfo::Instance()->Gems(), 30);
    engine::GameObject::Destroy(loader.Owner());
    RunFrames(2);
}

TEST_F(LoginTest, TheAnonymousLoginRetriesOnceForCode400AndThenGivesUp)
{
    testing_support::ExpectErrorLine("Couldn't connect to destination host");
    struct Case
    {
        int status;
        int failures;
        bool authenticated;
    };
    for (const Case& c : {Case{400, 2, false}, Case{400, 1, true}, Case{500, 1, false}})
    {
        SCOPED_TRACE(c.status);
        Fail("LoginWithAndroidDeviceID", c.failures, c.status);
        auto& login = StartAccount(false);
        RunSeconds(6);
        EXPECT_EQ(login.IsAuthenticatedWithPlayFab(), c.authenticated);
        services_->ClearFaults();
        Restart();
    }
}

TEST_F(LoginTest, AnInteractiveLoginLinksTheAnonymousAccount)
{
    FakeScreens screens;
    engine::Port<AccountScreens>::Connect(&screens);
    auto& login = StartAccount();
    WaitInitialised();
    const std::string anonymous = login.PlayFabId();
    int statusChanges = 0;
    auto subscription = login.LoginStatusChanged.Subscribe([&] { ++statusChanges; });
    const int hidesBefore = screens.hides;
    std::optional<bool> outcome;
    login.StartRoutine(login.FacebookLogin([&](bool ok) { outcome = ok; }));
    RunUntil([&] { return outcome.has_value(); });
    EXPECT_EQ(outcome, true);
    EXPECT_EQ(statusChanges, 1);
    EXPECT_EQ(login.PlayFabId(), anonymous);
    const auto& profile = login.PlayerProfile();
    ASSERT_HAS_VALUE(profile);
    EXPECT_EQ(profile->displayName, "Rob");
    EXPECT_EQ(profile->avatarUrl, "http://graph.example/reader-1/picture");
    EXPECT_FALSE(AnyLogHas(social->token));
    // The reload behind the overlay is let go once the new player's state is in, not by the login itself.
    EXPECT_EQ(screens.reloads, 1);
    EXPECT_EQ(screens.hides, hidesBefore);
    ASSERT_TRUE(RunUntil([&] { return screens.hides == hidesBefore + 1; }, 1200));
    EXPECT_TRUE(PlayerInfo::Instance()->IsInitialised());
    engine::Port<AccountScreens>::Disconnect(&screens);
}

// The overlay and the scene reload as the shell does them: the reload ends only once the overlay is hidden.
class RecordingScreens final : public AccountScreens
{
public:
    void ShowAndReload(double, bool hideOnReload, std::function<void()> completion) override
    {
        ++reloads;
        hidden = hideOnReload;
        pending = std::move(completion);
    }
    void HideOverlay() override
    {
        hidden = true;
        if (auto completion = std::exchange(pending, {}))
            completion();
    }
    bool OpenHomepage() override { return true; }
    int reloads = 0;
    bool hidden = true;
    std::function<void()> pending;
};

TEST_F(LoginTest, AnInteractiveLoginsReloadEndsWithoutTheScreenThatAskedForIt)
{
    RecordingScreens screens;
    engine::Port<AccountScreens>::Connect(&screens);
    auto& login = StartAccount();
    WaitInitialised();
    std::optional<bool> outcome;
    // Whoever asked for the login may go with the reloaded scene: the player's state, initialised again
    // after the login, lets the reload end.
    login.StartRoutine(login.FacebookLogin([&](bool ok) { outcome = ok; }));
    RunUntil([&] { return outcome.has_value(); });
    EXPECT_EQ(outcome, true);
    EXPECT_EQ(screens.reloads, 1);
    EXPECT_FALSE(screens.hidden);
    ASSERT_TRUE(RunUntil([&] { return screens.hidden; }, 1200));
    EXPECT_FALSE(screens.pending);
    engine::Port<AccountScreens>::Disconnect(&screens);
}

TEST_F(LoginTest, SwitchingToAnotherAccountEmptiesTheOldPlayersDataAndMovesTheAnalyticsId)
{
    // The social login already belongs to an account of its own.
    {
        BackendClient other(
            BackendSettings{services_->BackendUrl(), services_->TitleId(), services_->CaFile(), 5}, types_);
        bool done = false;
        other.LoginWithFacebook(
            {.accessToken = social->token, .createAccount = true}, [&](const LoginResult&) { done = true; },
            [&](const BackendError&) { done = true; });
        RunUntil([&] { return done; });
    }
    auto& login = StartAccount();
    WaitInitialised();
    const std::string anonymous = login.PlayFabId();
    InternetConnection::SetOffline(); // holds the writes back until the switch
    PlayerInfo::PlayerData()->UpdateUserData({{"story.s1", "the anonymous reader's place"}});
    InternetConnection::Reset();

    std::optional<bool> outcome;
    login.StartRoutine(login.FacebookLogin([&](bool ok) { outcome = ok; }));
    RunUntil([&] { return outcome.has_value(); });
    EXPECT_EQ(outcome, true);
    EXPECT_NE(login.PlayFabId(), anonymous);
    EXPECT_EQ(login.AnonymisedId(), login.PlayFabId());
    RunFrames(2);
    EXPECT_EQ(firebase->userId, login.PlayFabId());
    WaitInitialised();
    RunSeconds(3);
    EXPECT_EQ(PlayerInfo::PlayerData()->GetDataIfInCache("story.s1", "none"), "none");

    BackendClient other(
        BackendSettings{services_->BackendUrl(), services_->TitleId(), services_->CaFile(), 5}, types_);
    bool done = false;
    other.LoginWithFacebook(
        {.accessToken = social->token}, [&](const LoginResult&) { done = true; },
        [&](const BackendError&) { done = true; });
    RunUntil([&] { return done; });
    std::optional<GetUserDataResult> held;
    other.GetUserData({}, [&](const GetUserDataResult& result) { held = result; }, {});
    RunUntil([&] { return held.has_value(); });
    ASSERT_HAS_VALUE(held);
    EXPECT_FALSE(held->data.Contains("story.s1")); // the other player's place never reached this account
}

TEST_F(LoginTest, ABackendFailureOfASocialLoginLeavesTheSdkAndKeepsTheSession)
{
    RecordingScreens screens;
    engine::Port<AccountScreens>::Connect(&screens);
    auto& login = StartAccount();
    WaitInitialised();
    const std::string anonymous = login.PlayFabId();
    Fail("LinkFacebookAccount");
    Fail("LoginWithFacebook");
    testing_support::ExpectErrorLine("Error when linking facebook account");
    std::optional<bool> outcome;
    login.StartRoutine(login.FacebookLogin([&](bool ok) { outcome = ok; }));
    RunUntil([&] { return outcome.has_value(); });
    EXPECT_EQ(outcome, false);
    EXPECT_FALSE(social->IsLoggedIn());
    EXPECT_EQ(login.PlayFabId(), anonymous);
    EXPECT_TRUE(login.IsAuthenticatedWithPlayFab());
    // With the session kept, the failed login ends its reload itself.
    EXPECT_EQ(screens.reloads, 1);
    EXPECT_TRUE(screens.hidden);
    engine::Port<AccountScreens>::Disconnect(&screens);
}

TEST_F(LoginTest, ALogoutReturnsToANewAnonymousAccountAndAFailedOneShowsThePopup)
{
    testing_support::ExpectErrorLine("LoginStatusChanged");
    auto& login = StartAccount();
    WaitInitialised();
    // The splash that told the start-up's connection test goes with its scene.
    engine::Port<StartupProgress>::Disconnect(&startup);
    std::optional<bool> outcome;
    login.StartRoutine(login.FacebookLogin([&](bool ok) { outcome = ok; }));
    RunUntil([&] { return outcome.has_value(); });
    WaitInitialised();
    const std::string linked = login.PlayFabId();
    auto& player = *PlayerInfo::Instance();
    PlayerInfo::PlayerData()->UpdateUserData({{"story.s1", "the linked reader's place"}});
    RunUntil([] { return PlayerInfo::PlayerData()->UnconfirmedCount() == 0; });
    EXPECT_EQ(player.Gems(), 30); // 25 to start and 5 for the day
    EXPECT_EQ(player.DisplayName(), "Rob");

    bool loggedOut = false;
    login.Logout([&] { loggedOut = true; });
    EXPECT_FALSE(login.LastLoginInfoPayload());
    EXPECT_FALSE(backend_->IsClientLoggedIn()); // the old session is forgotten at once
    RunUntil([&] { return loggedOut && login.IsAuthenticatedWithPlayFab(); });
    WaitInitialised();
    RunSeconds(2);
    EXPECT_NE(login.PlayFabId(), linked); // the device was unlinked by the link
    EXPECT_EQ(social->logOuts, 1);
    // A logout that worked shows no popup, and nothing of the linked reader stays.
    EXPECT_FALSE(InternetConnection::IsOfflineMode());
    EXPECT_FALSE(AnyLogHas("when in offline mode"));
    EXPECT_EQ(PlayerInfo::PlayerData()->GetDataIfInCache("story.s1", "none"), "none");
    EXPECT_EQ(player.Gems(), 25); // the new account's; the day's reward went to the linked one
    EXPECT_EQ(player.DisplayName(), std::nullopt);
    EXPECT_EQ(firebase->userId, login.PlayFabId());

    testing_support::ExpectErrorLine("Tried to get player inventory when in offline mode");
    testing_support::ExpectErrorLine("failing on purpose");
    Fail("LoginWithAndroidDeviceID");
    loggedOut = false;
    login.Logout([&] { loggedOut = true; });
    RunUntil([&] { return loggedOut; });
    EXPECT_FALSE(login.IsAuthenticatedWithPlayFab());
    EXPECT_TRUE(InternetConnection::IsOfflineMode());
}

} // namespace
} // namespace account_tests
