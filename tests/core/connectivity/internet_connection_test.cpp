/*
 * Tests the connection monitor, which sends a small request to a test address at intervals, and
 * the offline and fatal modes built on its results. The monitor is a component, but its status,
 * flags and event are reached through static functions, so every test starts by putting them back
 * to a known state. Results enter through OnTestResult(), either from real requests to a loopback
 * server or straight from a test. Changes go out through InternetStatusChanged(), which the
 * gameplay and homepage handlers answer in different ways.
 */
#include "core/connectivity/internet_connection.h"
#include "core/connectivity/internet_handlers.h"
#include "core/core_fixture.h"
#include "core/ports/offline_header.h"
#include "engine/base/port.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "support/fakes/fake_connectivity_popups.h"
#include "support/log_watch.h"
#include "support/loopback_server.h"

namespace core_tests
{
namespace
{

using quillmere::InternetConnection;

// Keeps whether the offline header is up and counts how often the reset prompt was opened.
class FakeHeader final : public quillmere::OfflineHeader
{
public:
    bool shown = false;
    int prompts = 0;
    void OfflineHeaderSetActive(bool value) override { shown = value; }
    void OpenResetPrompt() override { ++prompts; }
};

// The monitor's tests ask a loopback server, which answers "/" and nothing else.
class InternetConnectionTest : public CoreTest
{
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        testing_support::ExpectErrorLine("FatalInternetConnectionPopup Show");
        server.ServeFile("/", "ok", "text/plain");
        // The address is set before the monitor is created, so that its first request already goes
        // to the loopback server.
        TestAddress("/");
        engine::Port<quillmere::ConnectivityPopups>::Connect(&popups);
        // Each test starts from a monitor that has not yet found the internet, as at a start.
        InternetConnection::OnTestResult(false);
        monitor = &engine::GameObject::Create("Connectivity").AddComponent<InternetConnection>();
        InternetConnection::Init();
        // The offline and fatal flags are static and may be left over from the previous test.
        InternetConnection::Reset();
    }
    void TearDown() override
    {
        engine::Port<quillmere::ConnectivityPopups>::Disconnect(&popups);
        // Only one test connects the header; disconnecting it here also covers that test if it
        // stops early.
        engine::Port<quillmere::OfflineHeader>::Disconnect(&header);
        CoreTest::TearDown();
    }

    void TestAddress(const std::string& path)
    {
        ChangeSettings([&](quillmere::SettingsValues& values)
                       { values.connectionTestUrl = server.Url(path); });
    }
    void FinishTest()
    {
        // This waits only for a test already under way; with none running the condition holds at
        // once, so time has to pass first for a new one to begin.
        RunUntil([&] { return !monitor->IsInternetCheckingProcess(); });
    }

    testing_support::LoopbackServer server;
    testing_support::FakeConnectivityPopups popups;
    FakeHeader header;
    InternetConnection* monitor = nullptr;
};

TEST_F(InternetConnectionTest, TestsRaiseOnlyChangesEveryFifteenSecondsOrAtOnceWhenTheNetworkGoes)
{
    std::vector<bool> changes;
    auto subscription = InternetConnection::InternetStatusChanged().Subscribe(
        [&](quillmere::InternetStatusArgs& args) { changes.push_back(args.isConnected); });
    FinishTest();
    // The set-up left the status at no connection, so the first success counts as a change.
    EXPECT_EQ(changes, std::vector<bool>{true});
    EXPECT_EQ(server.RequestCount("/"), 1);
    // HEAD asks for the status without a body.
    EXPECT_EQ(server.Requests()[0].method, "HEAD");

    RunSeconds(14);
    EXPECT_EQ(server.RequestCount("/"), 1);
    // 14 and 1.5 seconds make 15.5, just past the interval of 15.
    RunSeconds(1.5);
    FinishTest();
    EXPECT_EQ(server.RequestCount("/"), 2);
    EXPECT_EQ(changes, std::vector<bool>{true}) << "a second success raises nothing";

    // The device loses its network: the next frame tests, and an error status counts as no connection.
    TestAddress("/missing");
    system->reachability = quillmere::Reachability::NotReachable;
    // The last test has only just finished, so the interval cannot be what starts one within a
    // single frame; the lost network is.
    RunFrames(1);
    EXPECT_TRUE(monitor->IsInternetCheckingProcess());
    FinishTest();
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_TRUE(testing_support::Logged("[InternetConnection].CheckConnectionInInfinite connected=False"));
}

TEST_F(InternetConnectionTest, WarningShowsOnceAndYieldsToFatal)
{
    // Init() already ran in the set-up, and running it again must not activate the popups a second
    // time.
    EXPECT_EQ(popups.activated, 1);
    InternetConnection::Init();
    EXPECT_EQ(popups.activated, 1);

    InternetConnection::ShowPopup();
    EXPECT_TRUE(popups.warning);
    // Showing the warning also turns the offline mode on; the two go together until a reset.
    EXPECT_TRUE(InternetConnection::IsOfflineMode());
    InternetConnection::ShowPopup();
    EXPECT_TRUE(testing_support::Logged("[InternetConnection.ShowPopup] Already shown popup."));
    EXPECT_EQ(popups.warningShows, 1);

    // The fatal popup replaces the warning that is up.
    InternetConnection::ShowFatalPopup();
    EXPECT_TRUE(popups.fatal);
    EXPECT_FALSE(popups.warning);
    EXPECT_TRUE(InternetConnection::IsFatal());
    InternetConnection::ShowFatalPopup();
    EXPECT_TRUE(testing_support::Logged("[InternetConnection.ShowFatalPopup] Already showing."));

    InternetConnection::Reset();
    EXPECT_FALSE(popups.fatal || InternetConnection::IsFatal() || InternetConnection::IsOfflineMode());
}

TEST_F(InternetConnectionTest, FatalFlagAloneStillShowsTheFatalPopup)
{
    // Sets both flags without showing anything. The fatal flag holds back the warning, but the
    // fatal popup must go by whether it is up and not by the flag, or the player would be left
    // with no popup at all.
    InternetConnection::SetOffline();
    InternetConnection::SetFatalOffline();
    InternetConnection::ShowPopup();
    EXPECT_FALSE(popups.warning);
    InternetConnection::ShowFatalPopup();
    EXPECT_TRUE(popups.fatal);
}

TEST_F(InternetConnectionTest, RetryClearsBothFlagsBeforeTheFirstSceneLoads)
{
    engine::SceneManager::Register("Initial Scene", [](engine::Scene&) {});
    InternetConnection::ShowFatalPopup();
    // No frame runs between the tap and the checks, so the flags and the popup must be cleared
    // while the tap is handled and not once the scene has loaded.
    popups.RetryTapped.Raise();
    EXPECT_FALSE(InternetConnection::IsFatal());
    EXPECT_FALSE(InternetConnection::IsOfflineMode());
    EXPECT_FALSE(popups.fatal);
}

TEST_F(InternetConnectionTest, TheFatalPopupsRetryWorksBeforeTheLanguagesAreIn)
{
    // A start that fails before its languages arrive never initialises the popups.
    engine::GameObject::Destroy(monitor->Owner());
    RunFrames(1);
    // Init() is not called for this monitor, so the retry has to work without it.
    monitor = &engine::GameObject::Create("Connectivity").AddComponent<InternetConnection>();
    engine::SceneManager::Register("Initial Scene", [](engine::Scene&) {});
    InternetConnection::ShowFatalPopup();
    popups.RetryTapped.Raise();
    EXPECT_FALSE(InternetConnection::IsFatal());
    EXPECT_FALSE(popups.fatal);
}

TEST_F(InternetConnectionTest, OnlyChangesAreRaised)
{
    int raised = 0;
    auto subscription = InternetConnection::InternetStatusChanged().Subscribe([&](auto&) { ++raised; });
    InternetConnection::OnTestResult(false);
    // The status was already false after the set-up, so a further failure is no change.
    EXPECT_EQ(raised, 0);
    InternetConnection::OnTestResult(true);
    InternetConnection::OnTestResult(true);
    EXPECT_EQ(raised, 1);

    // An unhandled homepage event is raised once more.
    auto marker = InternetConnection::InternetStatusChanged().Subscribe([](auto& args)
                                                                        { args.SubcriberName = "homepage"; });
    InternetConnection::OnTestResult(false);
    // The count was 1; the change raises it to 2 and the single repeat to 3. The marker writes the
    // name again during the repeat, which must not cause another one.
    EXPECT_EQ(raised, 3);
}

TEST_F(InternetConnectionTest, ARequestThatFailedAloneEndsTheOfflineModeAtATestSoonAfter)
{
    std::vector<bool> changes;
    auto subscription = InternetConnection::InternetStatusChanged().Subscribe(
        [&](quillmere::InternetStatusArgs& args) { changes.push_back(args.isConnected); });
    FinishTest();
    // The offline mode is now on although the last test succeeded, as when a single request fails.
    // The next success is no change of status, yet it has to be raised, or nothing would end the
    // offline mode.
    InternetConnection::ShowPopup();
    EXPECT_TRUE(InternetConnection::IsOfflineMode());
    RunSeconds(1.5);
    FinishTest();
    EXPECT_EQ(server.RequestCount("/"), 2) << "tested a second after the failure, not 15 s later";
    EXPECT_EQ(changes, (std::vector<bool>{true, true})) << "raised as a reconnect";
    EXPECT_FALSE(InternetConnection::IsOfflineMode() || popups.warning);

    // Once on line, a passing test raises nothing; a fatal failure still waits for the retry.
    RunSeconds(16);
    FinishTest();
    EXPECT_EQ(changes.size(), 2u);
    InternetConnection::ShowFatalPopup();
    // 16 seconds is past the interval, so a test has succeeded by now and still leaves the fatal
    // state alone.
    RunSeconds(16);
    FinishTest();
    EXPECT_TRUE(InternetConnection::IsOfflineMode() && InternetConnection::IsFatal() && popups.fatal);
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(InternetConnectionTest, ScreenListeners)
{
    auto& gameplay =
        engine::GameObject::Create("Gameplay").AddComponent<quillmere::GameplayInternetHandler>();
    // A success has to come first, because the set-up left the status at no connection and a
    // failure alone would raise nothing.
    InternetConnection::OnTestResult(true);
    InternetConnection::OnTestResult(false);
    EXPECT_TRUE(InternetConnection::IsOfflineMode());
    // During gameplay the offline mode is entered without a popup, while the homepage below shows
    // both the warning and the header.
    EXPECT_FALSE(popups.warning);
    InternetConnection::OnTestResult(true);
    EXPECT_FALSE(InternetConnection::IsOfflineMode());
    // The gameplay handler goes before the homepage one is made, so that only one of them answers
    // the results that follow.
    engine::GameObject::Destroy(gameplay.Owner());

    engine::Port<quillmere::OfflineHeader>::Connect(&header);
    engine::GameObject::Create("Homepage").AddComponent<quillmere::HomepageInternetHandler>();
    InternetConnection::OnTestResult(false);
    EXPECT_TRUE(popups.warning && header.shown && InternetConnection::IsOfflineMode());
    InternetConnection::OnTestResult(true);
    EXPECT_FALSE(popups.warning || header.shown || InternetConnection::IsOfflineMode());

    InternetConnection::OnTestResult(false);
    // With the fatal flag set, the returning connection opens the reset prompt and leaves the
    // header up, instead of quietly ending the offline mode as it did just before.
    InternetConnection::SetFatalOffline();
    InternetConnection::OnTestResult(true);
    EXPECT_EQ(header.prompts, 1);
    EXPECT_TRUE(header.shown);
}

} // namespace
} // namespace core_tests
