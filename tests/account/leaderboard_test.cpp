/*
 * Tests LeaderboardApi on two levels: its merge and address functions as plain calls, and the
 * component itself against the in-process services. The fixture seeds other players, adds a
 * picture cache and, where a test asks for it, takes the reader through the social login. Creating
 * the component is enough to start the requests, so the tests mostly wait for its boards or the
 * reader's avatar to appear. Positions in backend rows count from 0, while the published Rank
 * counts from 1.
 */
#include "account/leaderboard/leaderboard_api.h"
#include "account_fixture.h"
#include "content/cache/cache.h"
#include "engine/io/http.h"
#include "secrets.h"

#include <string>
#include <vector>

namespace account_tests
{
namespace
{

PlayerLeaderboardEntry Row(const std::string& id, int position, int value)
{
    return {.playFabId = id, .position = position, .statValue = value};
}

std::vector<PlayerLeaderboardEntry> Top(int count)
{
    // Scores fall by ten a row: for Top(10), p0 has 1000, p3 has 970, p8, the ninth, has 920 and
    // p9 has 910.
    std::vector<PlayerLeaderboardEntry> rows;
    rows.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        rows.push_back(Row("p" + std::to_string(i), i, 1000 - 10 * i));
    return rows;
}

TEST(LeaderboardMerge, TheOwnEntryIsMergedOnlyWhenTheListLacksIt)
{
    struct Case
    {
        const char* what;
        std::vector<PlayerLeaderboardEntry> list;
        PlayerLeaderboardEntry own;
        std::size_t size;
        int ownPosition; // of the last row
        bool merged;
    };
    // In a full list the own row takes the tenth place and p9 drops out. With 920 it ties p8 at
    // position 8 and so gets 9 instead of 41. Behind four friends it is appended at position 4,
    // although 0 was answered; in an empty list it keeps its 17.
    const std::vector<Case> cases = {
        // The 9th has 920: a tie takes the 9th's rank + 1, anything else the answered one.
        {"ten, own ties the ninth", Top(10), Row("me", 41, 920), 10, 9, true},
        {"ten, own below the ninth", Top(10), Row("me", 41, 5), 10, 41, true},
        {"four friends", Top(4), Row("me", 0, 9999), 5, 4, true},
        {"already listed", Top(10), Row("p3", 3, 970), 10, 9, false},
        {"empty list", {}, Row("me", 17, 3), 1, 17, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        bool merged = false;
        const auto list = LeaderboardApi::MergeOwnEntry(c.list, c.own, merged);
        // A wrong size ends the test here, before back() could be called on an empty list.
        ASSERT_EQ(list.size(), c.size);
        EXPECT_EQ(merged, c.merged);
        EXPECT_EQ(list.back().position, c.ownPosition);
        // The rows ahead of the last must keep their order, whether or not a merge took place.
        for (std::size_t i = 0; i + 1 < list.size(); ++i)
            EXPECT_EQ(list[i].playFabId, c.list[i].playFabId);
        // The input's back() is read only when nothing was merged, so the empty list never gets
        // there.
        EXPECT_EQ(list.back().playFabId, c.merged ? c.own.playFabId : c.list.back().playFabId);
    }
}

// The port goes only together with a plain http scheme, which is matched in capitals too; an
// address that is already https keeps its port 8443.
TEST(LeaderboardMerge, TheLookupIsAskedOverHttpsWithoutThePort)
{
    struct Case
    {
        std::string url, expected;
    };
    for (const auto& c : std::vector<Case>{
             {"http://graph.example:8080/u1/picture",
              "https://graph.example/u1/picture?redirect=false&type=small"},
             {"HTTP://graph.example/u1/picture?x=1#f",
              "https://graph.example/u1/picture?x=1#f?redirect=false&type=small"},
             {"https://graph.example:8443/u1/picture",
              "https://graph.example:8443/u1/picture?redirect=false&type=small"},
         })
        EXPECT_EQ(LeaderboardApi::AvatarQueryAddress(c.url, "small"), c.expected) << c.url;
}

// Twelve other players, the first four of them friends of the reader; the reader has spent nothing.
class LeaderboardTest : public AccountDisplayTest
{
protected:
    // The base SetUp asks for this before it starts the services. GemsSpent runs from 500 down to
    // 390, so a reader with 0 comes thirteenth, outside the top ten. Player 2 has an empty name,
    // to test the dashes.
    std::string PlayersDocument() const override
    {
        std::string players = "[";
        for (int i = 0; i < 12; ++i)
            players += std::string(i ? "," : "") + R"({"PlayFabId": "other)" + std::to_string(i) +
                       R"(", "DisplayName": )" +
                       (i == 2 ? std::string("\"\"") : "\"Reader " + std::to_string(i) + "\"") +
                       R"(, "Friend": )" + (i < 4 ? "true" : "false") + R"(, "Statistics": {"GemsSpent": )" +
                       std::to_string(500 - 10 * i) + "}}";
        return players + "]";
    }

    void SetUp() override
    {
        // The base goes first because it creates folder_ and services_, which the lines below use.
        AccountDisplayTest::SetUp();
        engine::Http::SetExtraCaFile(services_->CaFile());
        Cache::SetDataFolder(folder_ / "app");
        cache_ = &engine::GameObject::Create("Cache").AddComponent<Cache>();
        RunUntil([this] { return cache_->IsInitialised(); });
        // Development lines of the login, and the wallet read that a logout's reload meets offline.
        testing_support::ExpectErrorLine("LoginStatusChanged");
        testing_support::ExpectErrorLine("Tried to get player inventory when in offline mode");
        testing_support::ExpectErrorLine("ProcessPlayFabFacebookLogin: result.PlayFabId");
        testing_support::ExpectErrorLine("CallBackFunctionAfterFBLogin");
    }

    // Logged in with the social network, whose avatar lookup is the services' own.
    PlayfabFacebookAuth& SocialLogin()
    {
        auto& login = StartAccount();
        // StartAccount has set a placeholder host. It must be replaced before the social login,
        // which builds the profile's avatar address from it.
        login.graphHost = services_->AvatarUrl();
        WaitInitialised();
        std::optional<bool> outcome;
        login.StartRoutine(login.FacebookLogin([&](bool ok) { outcome = ok; }));
        RunUntil([&] { return outcome.has_value(); });
        // An outcome still empty after the wait fails here too, since an empty optional does not
        // equal true.
        EXPECT_EQ(outcome, true);
        return login;
    }

    LeaderboardApi& Boards() { return engine::GameObject::Create("Main").AddComponent<LeaderboardApi>(); }

    // Path of a person's picture, named by the first 16 hex digits of the id's SHA-256. As a fault
    // target it makes the picture download fail while the lookup before it still answers.
    std::string PictureTarget(const std::string& id) const
    {
        return "/avatars/" + services::Sha256Hex(id).substr(0, 16) + ".png";
    }

    Cache* cache_ = nullptr;
};

TEST_F(LeaderboardTest, BothBoardsArePublishedWithTheReaderMergedInAndDroppedOnLogout)
{
    auto& login = SocialLogin();
    auto& boards = Boards();
    RunUntil([&] { return boards.GlobalLeaderboardEntries() && boards.FriendLeaderboardEntries(); });

    // The reference is kept because the avatar is filled into this same published row later on. It
    // is not read after the logout, which drops the board.
    const auto& global = *boards.GlobalLeaderboardEntries();
    // Nine of the twelve others and the reader, whose position 12 becomes Rank 13.
    ASSERT_EQ(global.size(), 10u);
    EXPECT_EQ(global[0].PlayerName, "Reader 0");
    EXPECT_EQ(global[0].Rank, 1);
    EXPECT_EQ(global[0].GemsSpent, 500);
    EXPECT_EQ(global[2].PlayerName, "---");
    EXPECT_TRUE(global[9].IsCurrentPlayer);
    EXPECT_EQ(global[9].Rank, 13);
    EXPECT_EQ(global[9].PlayerName, "Rob");
    EXPECT_FALSE(global[8].IsCurrentPlayer);

    const auto& friends = *boards.FriendLeaderboardEntries();
    // The four friends and the reader, whose position 4 becomes Rank 5.
    ASSERT_EQ(friends.size(), 5u);
    EXPECT_TRUE(friends[4].IsCurrentPlayer);
    EXPECT_EQ(friends[4].Rank, 5);

    // The reader's avatar comes through the lookup and is kept in the cache.
    RunUntil([&] { return global[9].DisplayPicture.has_value(); });
    EXPECT_TRUE(cache_->IsCached("leaderboard/" + login.PlayFabId()));

    bool loggedOut = false;
    login.Logout([&] { loggedOut = true; });
    RunUntil([&] { return loggedOut; });
    // The extra time would also expose a board that is published again shortly after the logout.
    RunSeconds(2);
    EXPECT_FALSE(boards.GlobalLeaderboardEntries());
    EXPECT_FALSE(boards.FriendLeaderboardEntries());
}

TEST_F(LeaderboardTest, TheReadersAvatarIsLookedUpOnceTheLookupComesAfterTheProfile)
{
    // The player state reads the profile during start-up, before the main scene brings the lookup.
    SocialLogin();
    // The login makes the player state initialise again, so the wait inside SocialLogin, which
    // came before it, is not enough.
    WaitInitialised();
    RunSeconds(1);
    EXPECT_FALSE(PlayerInfo::Instance()->AvatarSprite());
    int updates = 0;
    auto heard = PlayerInfo::Instance()->AvatarSpriteUpdated.Subscribe([&](const auto&) { ++updates; });
    Boards();
    ASSERT_TRUE(RunUntil([] { return PlayerInfo::Instance()->AvatarSprite() != nullptr; }));
    EXPECT_GE(updates, 1);
}

TEST_F(LeaderboardTest, AFailedListRequestPublishesNothingAndAnEmptyAnswerNothingEither)
{
    testing_support::ExpectErrorLine("Error getting global leaderboard: ");
    Fail("GetLeaderboard");
    SocialLogin();
    auto& boards = Boards();
    // The friends' board comes from another call and still arrives, which shows that the component
    // was running while the global request failed.
    RunUntil([&] { return boards.FriendLeaderboardEntries() != nullptr; });
    RunSeconds(1);
    EXPECT_FALSE(boards.GlobalLeaderboardEntries());

    bool published = false;
    // With neither rows nor an own entry the callback is not called at all, not even with an empty
    // board.
    boards.StartRoutine(
        boards.ProcessLeaderboardData({}, std::nullopt, [&](const auto&) { published = true; }));
    RunFrames(2);
    EXPECT_FALSE(published);
}

TEST_F(LeaderboardTest, AGuestWithNoBackendNameIsShownAsDashes)
{
    StartAccount();
    WaitInitialised();
    // The name is set only on the player state. The row carries none, and the local name must not
    // stand in for it.
    PlayerInfo::Instance()->SetDisplayName("Guest");
    auto& boards = Boards();
    LeaderboardApi::Board board;
    boards.StartRoutine(
        boards.ProcessLeaderboardData({}, Row("me", 30, 0), [&](auto b) { board = std::move(b); }));
    // No frame has run since StartRoutine, so the routine has to hand over the board before it
    // first suspends.
    ASSERT_TRUE(board);
    ASSERT_EQ(board->size(), 1u);
    EXPECT_EQ((*board)[0].PlayerName, "---");
    EXPECT_EQ((*board)[0].Rank, 31);
}

TEST_F(LeaderboardTest, ACachedAvatarShowsAtOnceAndSurvivesAFailedRefresh)
{
    testing_support::ExpectErrorLine("/avatars/");
    testing_support::ExpectErrorLine("Couldn't download facebook avatar for FB user with PlayFab ID 'p7'");
    StartAccount();
    auto& boards = Boards();
    const std::string url = services_->AvatarUrl() + "/p7/picture";
    // One element for each callback, true if it brought a sprite; comparing the whole vector
    // therefore checks the number of calls as well.
    std::vector<bool> handed;
    auto load = [&]
    {
        handed.clear();
        boards.StartRoutine(boards.AvatarSprite(
            url, "p7", [&](const std::optional<engine::Sprite>& s) { handed.push_back(s.has_value()); },
            "small"));
    };
    load();
    RunUntil([&] { return !handed.empty(); });
    EXPECT_EQ(handed, std::vector<bool>{true});

    // Cached now: handed at once, and a refresh whose picture fails leaves it be.
    Fail(PictureTarget("p7"));
    load();
    // Checked without running a frame: the cached picture must be handed over within StartRoutine.
    EXPECT_EQ(handed, std::vector<bool>{true});
    RunSeconds(10);
    // Still a single element, so the failed refresh neither calls back again nor takes the picture
    // away.
    EXPECT_EQ(handed, std::vector<bool>{true});
    EXPECT_TRUE(cache_->IsCached("leaderboard/p7"));

    // With nothing cached a failure hands none.
    testing_support::ExpectErrorLine("Couldn't download facebook avatar for FB user with PlayFab ID 'p8'");
    Fail(PictureTarget("p8"));
    handed.clear();
    boards.StartRoutine(boards.AvatarSprite(
        services_->AvatarUrl() + "/p8/picture", "p8",
        [&](const std::optional<engine::Sprite>& s) { handed.push_back(s.has_value()); }, "small"));
    RunSeconds(10);
    EXPECT_EQ(handed, std::vector<bool>{false});
}

} // namespace
} // namespace account_tests
