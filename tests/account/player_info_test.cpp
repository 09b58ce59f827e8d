/*
 * Tests the player state built at start-up: statistics, owned content, repeated initialisation and
 * balances. Each case starts an account, waits for initialisation and then feeds the player fresh
 * data, either directly, through the store's cache or through the backend, and checks both the
 * resulting values and how often events and callbacks fire. The offline cases block the login as
 * well, so what they see comes from the device alone.
 */
#include "account_fixture.h"
#include "core/catalogue/story.h"

namespace account_tests
{
namespace
{

class PlayerInfoTest : public AccountTest
{
protected:
    void SetUp() override
    {
        AccountTest::SetUp();
        testing_support::ExpectErrorLine("OnLoginStatusChanged");
    }
};

TEST_F(PlayerInfoTest, StatisticsTakeTheLowestVersionAndAMissingOneIsZero)
{
    StartAccount();
    WaitInitialised();
    auto& player = *PlayerInfo::Instance();
    int storiesEvents = 0;
    auto subscription = player.StoriesPlayedUpdated.Subscribe([&](int) { ++storiesEvents; });
    // GemsSpent appears with versions 3 and 2, and the lower version wins, giving 25 and not 40.
    // StoriesPlayed is missing from the list, yet it is set to 0 and its event still fires once.
    player.ProcessStatistics(
        std::vector<StatisticValue>{{"GemsSpent", 40, 3}, {"GemsSpent", 25, 2}, {"ReferralsMade", 4, 0}});
    EXPECT_EQ(player.GemsSpent(), 25);
    EXPECT_EQ(player.ReferralsMade(), 4);
    EXPECT_EQ(player.StoriesPlayed(), 0);
    EXPECT_EQ(storiesEvents, 1);
}

TEST_F(PlayerInfoTest, OwnershipFollowsTheBackendAndAnswersPlayCallbackOnceOnEveryPath)
{
    StartAccount();
    WaitInitialised();
    auto& player = *PlayerInfo::Instance();
    // A free episode is accessible without being owned, so the two checks below ask different
    // questions.
    Episode free{.Id = "e1", .IsFree = true};
    Episode paid{.Id = "e2"};
    Story story;
    EXPECT_FALSE(player.OwnsEpisode(story, paid));
    EXPECT_TRUE(player.CanAccessEpisode(story, free));

    int calls = 0, updates = 0;
    auto subscription = player.OwnContentUpdated.Subscribe([&] { ++updates; });
    player.StartRoutine(player.GetContentOwnershipData([&] { ++calls; })); // nothing owned yet
    RunSeconds(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(updates, 0);

    // The backend grants an episode; the store's copy was seeded without it.
    PlayerInfo::PlayerData()->SetCachedData({}, {{"ContentOwnership", {.value = R"({"e0": 1})"}}});
    auto& observer = Observer();
    // Set by success and failure alike, so the wait ends either way; a failed purchase then shows
    // up in the ownership checks.
    bool done = false;
    observer.ExecuteCloudScript(
        {.functionName = "purchaseContent",
         .functionParameter =
             []
         {
             auto p = engine::JsonValue::Object();
             p.Set("contentId", "e2");
             return p;
         }(),
         .specificRevision = 7},
        [&](const ExecuteCloudScriptResult&) { done = true; }, [&](const BackendError&) { done = true; });
    RunUntil([&] { return done; });
    player.StartRoutine(player.GetContentOwnershipData([&] { ++calls; }));
    RunUntil([&] { return updates == 1; });
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(player.OwnsEpisode(story, paid));
    // The cached copy was seeded with e0 alone, so finding e2 in it proves that the backend's
    // answer replaced it.
    EXPECT_NE(PlayerInfo::PlayerData()->GetReadOnlyDataIfInCache("ContentOwnership").value_or("").find("e2"),
              std::string::npos);

    testing_support::ExpectErrorLine("could not be read");
    // Text that cannot be parsed still answers the callback, and the owned content becomes an
    // empty list instead of keeping the earlier e2.
    PlayerInfo::PlayerData()->SetCachedData({}, {{"ContentOwnership", {.value = "{broken"}}});
    player.StartRoutine(player.GetContentOwnershipData([&] { ++calls; }));
    RunFrames(2);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(player.OwnedContent(), std::vector<std::string>{});
}

TEST_F(PlayerInfoTest, ARepeatedInitialisationDoesNotSeedTheLoginPayloadAgain)
{
    StartAccount();
    WaitInitialised();
    auto& player = *PlayerInfo::Instance();
    int finished = 0;
    // Subscribed after the first initialisation, so the count covers the requests below: the first
    // starts one run and the other two share the next, which makes 2.
    auto subscription = player.PlayerDataUpdated.Subscribe([&] { ++finished; });
    // This value is newer than the login's data. Seeding the login payload a second time would
    // overwrite it.
    PlayerInfo::PlayerData()->UpdateUserData({{"story.s1", "this run's place"}});
    player.RequestInitialisation();
    player.RequestInitialisation();
    player.RequestInitialisation(); // served by one further run
    WaitInitialised();
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(PlayerInfo::PlayerData()->GetDataIfInCache("story.s1", ""), "this run's place");
}

TEST_F(PlayerInfoTest, AnOfflineStartInitialisesWithoutTheBackend)
{
    testing_support::ExpectErrorLine("Tried to get player inventory when in offline mode");
    testing_support::ExpectErrorLine("Couldn't connect to destination host");
    InternetConnection::SetOffline();
    // An offline device: not even the login gets through, so nothing the backend holds can show.
    Fail("LoginWithAndroidDeviceID", -1, 400);
    StartAccount(false);
    WaitInitialised();
    auto& player = *PlayerInfo::Instance();
    EXPECT_EQ(player.OwnedContent(), std::vector<std::string>{});
    player.GetInventory(false, nullptr);
    EXPECT_EQ(player.Gems(), 0);
    // The zero above is a placeholder and not a balance of zero; this flag tells the two apart.
    EXPECT_FALSE(player.BalancesKnown());
}

TEST_F(PlayerInfoTest, AnOfflineStartShowsTheBalancesTheBackendToldLastOnThisDevice)
{
    testing_support::ExpectErrorLine("Couldn't connect to destination host");
    StartAccount();
    WaitInitialised();
    auto& online = *PlayerInfo::Instance();
    ASSERT_TRUE(online.BalancesKnown());
    online.EpisodeStarted(); // the held daily reward
    // Read after the reward has been released, so these are the last figures known before the
    // restart.
    const int gems = online.Gems();
    const int keys = online.Keys();
    // With zero gems the comparison after the restart would pass even if nothing had been
    // remembered.
    ASSERT_GT(gems, 0);

    Restart();
    InternetConnection::SetOffline();
    Fail("LoginWithAndroidDeviceID", -1, 400);
    StartAccount(false);
    WaitInitialised();
    auto& offline = *PlayerInfo::Instance();
    EXPECT_TRUE(offline.BalancesKnown());
    EXPECT_EQ(offline.Gems(), gems);
    EXPECT_EQ(offline.Keys(), keys);
}

} // namespace
} // namespace account_tests
