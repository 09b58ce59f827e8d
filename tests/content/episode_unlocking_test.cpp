/*
 * Checks how the purchase routines of ContentApi report back: which answers lead to a play notice,
 * which to a failure, and when the wallet is refreshed. The fixture connects fake ownership and
 * language ports, and Purchase runs a single unlock and counts its callbacks. The episode ids
 * match the catalogue of the base fixture, so the local backend decides about price and gems. The
 * last test swaps that backend for a loopback server with canned replies, to feed in answers
 * without a usable verdict.
 */
#include "content/ports/episode_ownership.h"
#include "engine/base/port.h"
#include "episode_fixture.h"
#include "support/fakes/fake_current_language.h"

#include <set>

namespace content_tests
{
namespace
{

using Kind = services::FaultRule::Kind;

// Its finished set decides whether an unlock may go ahead, since an episode needs its predecessor
// finished; the counters record the refreshes asked for.
class FakeOwnership final : public EpisodeOwnership
{
public:
    bool IsFinishedEpisode(const Episode& episode) const override { return finished.contains(episode.Id); }
    void RefreshWallet() override { ++wallets; }
    engine::Routine RefreshOwnership(std::function<void()> play) override
    {
        // The play callback comes a frame late, and after the count, so a test sees it only if the
        // caller keeps this routine running.
        co_await engine::NextFrame{};
        ++ownerships;
        if (play)
            play();
    }
    void EpisodeStarted() override {}
    std::set<std::string> finished;
    int wallets = 0;
    int ownerships = 0;
};

// Whether a line logged after the first `from` lines holds the fragment.
bool LoggedSince(std::size_t from, const std::string& fragment)
{
    // Earlier lines stay in the log, so a caller takes its size before the call under test and
    // passes that as from.
    const auto& lines = testing_support::LoggedLines();
    for (std::size_t i = from; i < lines.size(); ++i)
        if (lines[i].find(fragment) != std::string::npos)
            return true;
    return false;
}

// The notices one unlocking call gave.
struct Notices
{
    int plays = 0;
    int failures = 0;
};

class UnlockingTest : public EpisodeTest
{
protected:
    void SetUp() override
    {
        EpisodeTest::SetUp();
        engine::Port<EpisodeOwnership>::Connect(&ownership);
        engine::Port<CurrentLanguage>::Connect(&language);
        story.Episodes.resize(3);
        story.Episodes[0].Id = "e1";
        story.Episodes[0].Title.Set("en", "The Letter");
        story.Episodes[1].Id = "e2";
        story.Episodes[2].Id = "e3";
    }
    void TearDown() override
    {
        engine::Port<EpisodeOwnership>::Disconnect(&ownership);
        engine::Port<CurrentLanguage>::Disconnect(&language);
        EpisodeTest::TearDown();
    }

    // Takes an index into story.Episodes, so 1 means e2. The callbacks write to a local, so Run
    // has to bring the routine to its end before this returns.
    Notices Purchase(int episode, bool sponsored = false)
    {
        Notices notices;
        Run(api->PurchaseContent(
            story, story.Episodes[std::size_t(episode)], sponsored, [&] { ++notices.plays; },
            [&] { ++notices.failures; }));
        return notices;
    }

    FakeOwnership ownership;
    testing_support::FakeCurrentLanguage language;
};

// The rows depend on their order, because an unlock persists at the backend. The third unlocks e3
// as sponsored, without the price the second could not pay, and so the fourth finds it already
// purchased. Answers that unlock nothing give a play notice here too; only the success line sets
// them apart.
TEST_F(UnlockingTest, EveryAnswerThatSaysWhetherItUnlockedRefreshesAndThenNotifiesPlay)
{
    struct Case
    {
        int episode;
        bool sponsored;
        bool success;
        const char* line;
    } cases[] = {
        {1, false, false, "Tried to purchase free item."},
        {2, false, false, "Not enough gems to purchase content."},
        {2, true, true, "Successfully purchased episodeId: e3"},
        {2, false, false, "Tried to purchase already purchased item."},
    };
    // With e1 and e2 finished the predecessor check lets e2 and e3 through, so the backend's
    // verdict is what gets tested.
    ownership.finished = {"e1", "e2"};
    for (const Case& c : cases)
    {
        const std::size_t from = testing_support::LoggedLines().size();
        const int wallets = ownership.wallets;
        auto notices = Purchase(c.episode, c.sponsored);
        EXPECT_EQ(notices.plays, 1) << c.line;
        EXPECT_EQ(notices.failures, 0) << c.line;
        EXPECT_EQ(ownership.wallets, wallets + 1) << c.line;
        EXPECT_TRUE(LoggedSince(from, c.line)) << c.line;
        // The success line is for an unlock alone.
        EXPECT_EQ(LoggedSince(from, "Successfully purchased"), c.success) << c.line;
    }
}

// Nothing is in finished, so e2 is turned down because of e1, with a toast and without an
// ownership refresh. e1 has no predecessor and goes through with the same empty set.
TEST_F(UnlockingTest, OnlyAnUnfinishedPreviousEpisodeRefusesAndTheFirstEpisodeNeverDoes)
{
    testing_support::ExpectErrorLine("Please finish The Letter first");
    auto refused = Purchase(1);
    EXPECT_EQ(refused.failures, 1);
    EXPECT_EQ(refused.plays, 0);
    EXPECT_EQ(system->toasts, std::vector<std::string>{"Please finish The Letter first."});
    EXPECT_EQ(ownership.ownerships, 0);

    auto first = Purchase(0);
    EXPECT_EQ(first.plays, 1);
    EXPECT_EQ(first.failures, 0);
}

TEST_F(UnlockingTest, OfflineAndCallErrorsFailAndSeveralEpisodesGiveOnePlayNotice)
{
    InternetConnection::SetOffline();
    Notices offline;
    // Started directly instead of through Purchase, because the failure must have come before a
    // single frame runs.
    auto handle = api->StartRoutine(api->PurchaseContent(
        story, story.Episodes[0], false, [&] { ++offline.plays; }, [&] { ++offline.failures; }));
    // In the same frame as the call.
    EXPECT_EQ(offline.failures, 1);
    EXPECT_FALSE(handle.IsRunning());
    InternetConnection::Reset();

    const std::size_t from = testing_support::LoggedLines().size();
    Notices several;
    // The finished set is empty here, yet e2 and e3 are unlocked: the call for several episodes
    // does not insist on finished predecessors. Three unlocks end in a single play notice.
    Run(api->PurchaseMultipleContents(
        {"e1", "e2", "e3"}, [&] { ++several.plays; }, [&] { ++several.failures; }));
    EXPECT_EQ(several.plays, 1);
    EXPECT_EQ(several.failures, 0);
    for (const char* id : {"e1", "e2", "e3"})
        EXPECT_TRUE(LoggedSince(
            from,
            std::string("[ContentApi.PurchaseMultipleContents] Successfully purchased episodeId: ") + id))
            << id;

    testing_support::ExpectErrorLine("Error when trying to purchase content: ");
    Fault("purchaseContent", Kind::Fail, 1);
    auto failed = Purchase(0);
    EXPECT_EQ(failed.failures, 1);
    EXPECT_EQ(failed.plays, 0);
}

// A backend whose function answers carry no "purchased": the caller hears of a failure, not nothing.
TEST_F(UnlockingTest, AnUnusableAnswerFails)
{
    server.Handle("POST", "/Client/LoginWithAndroidDeviceID",
                  [](const testing_support::LoopbackRequest&)
                  {
                      return testing_support::LoopbackReply{
                          .body = R"({"code": 200, "status": "OK", "data": {"SessionTicket": "t",
                                      "PlayFabId": "p1", "NewlyCreated": false}})",
                          .contentType = "application/json"};
                  });
    // Captured by reference in the handler below, so the loop can change the reply without
    // installing the handler anew.
    std::string result = R"("FunctionResult": {"contentId": "e1"})";
    server.Handle("POST", "/Client/ExecuteCloudScript",
                  [&result](const testing_support::LoopbackRequest&)
                  {
                      return testing_support::LoopbackReply{
                          .body = R"({"code": 200, "status": "OK", "data": {"FunctionName": "purchaseContent",
                                      "Revision": 7, )" +
                                  result + R"(, "Logs": [{"Message": "no verdict"}]}})",
                          .contentType = "application/json"};
                  });
    engine::Registry types;
    RegisterBackendTypes(types);
    auto backend =
        std::make_shared<BackendClient>(BackendSettings{server.Url(""), "QM01", std::nullopt, 5}, types);
    Platform::Install({.firebase = firebase, .system = system, .backend = backend});
    bool loggedIn = false;
    backend->LoginWithAndroidDeviceID(
        {.androidDeviceId = "device-2", .createAccount = true}, [&](const LoginResult&) { loggedIn = true; },
        [&](const BackendError&) { loggedIn = true; });
    ASSERT_TRUE(RunUntil([&] { return loggedIn; }));

    testing_support::ExpectErrorLine("Error when purchasing content: Bad results.");
    testing_support::ExpectErrorLine("Error when purchasing content: result null.");
    // Three ways to lack a verdict: an object without "purchased", a string that is no JSON, and
    // null. Each must end in one failure notice, and the wallet must stay unrefreshed.
    for (const char* answer : {R"("FunctionResult": {"contentId": "e1"})", R"("FunctionResult": "not json")",
                               R"("FunctionResult": null)"})
    {
        result = answer;
        auto notices = Purchase(0);
        EXPECT_EQ(notices.failures, 1) << answer;
        EXPECT_EQ(notices.plays, 0) << answer;
    }
    EXPECT_EQ(ownership.wallets, 0);
}

} // namespace
} // namespace content_tests
