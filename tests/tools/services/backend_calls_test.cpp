/*
 * Tests the backend client's login, shop, user data, leaderboard, vote and Facebook calls against
 * the services that the fixture starts. A test logs in under a device id, runs calls through Wait,
 * and reads either the value or the error of the outcome. Expected numbers come from the fixture's
 * catalogue and seed players: a new account holds 25 GM, "choice" costs 10, and ADA, BEN and CY
 * have spent 50, 30 and 10. Steps within a test build on the balances and records left by earlier
 * ones, so their order matters.
 */
#include "engine/reflect/json_value.h"
#include "services_fixture.h"
#include "support/assert_value.h"

namespace services_tests
{
namespace
{

class BackendCallsTest : public ServicesTest
{
};

TEST_F(BackendCallsTest, AnonymousLoginCreatesThePlayerAndFindsItAgain)
{
    BackendClient& first = NewClient();
    const LoginResult created = LogIn(first, "device-1");
    EXPECT_TRUE(created.newlyCreated);
    EXPECT_FALSE(created.sessionTicket.empty());
    ASSERT_HAS_VALUE(created.infoResultPayload);
    // A new account's profile is read a moment later, not carried by the login.
    EXPECT_FALSE(created.infoResultPayload->playerProfile);
    // Asserted first because the next line dereferences what Find returns, which is a null pointer
    // for a missing key.
    ASSERT_TRUE(created.infoResultPayload->userVirtualCurrency.Contains("GM"));
    EXPECT_EQ(*created.infoResultPayload->userVirtualCurrency.Find("GM"), 25);
    EXPECT_TRUE(first.IsClientLoggedIn());
    EXPECT_EQ(first.PlayFabId(), created.playFabId);

    // The second client has no session of its own, so only the device id can lead it to the same
    // player. LogIn asks for account creation here too, yet newlyCreated must be false because the
    // account exists.
    BackendClient& second = NewClient();
    const LoginResult found = LogIn(second, "device-1");
    EXPECT_FALSE(found.newlyCreated);
    EXPECT_EQ(found.playFabId, created.playFabId);
    ASSERT_HAS_VALUE(found.infoResultPayload);
    ASSERT_HAS_VALUE(found.infoResultPayload->playerProfile);
    EXPECT_EQ(found.infoResultPayload->playerProfile->playerId, created.playFabId);

    // LogIn is not used here because it sets createAccount. Without that flag an unknown device
    // must be refused rather than given an account.
    auto unknown = Wait<LoginResult>(
        [&](auto done, auto failed)
        { NewClient().LoginWithAndroidDeviceID({.androidDeviceId = "other"}, done, failed); });
    ASSERT_HAS_VALUE(unknown.error);
    EXPECT_EQ(unknown.error->errorCode, BackendErrorCode::AccountNotFound);
    EXPECT_EQ(unknown.error->httpStatus, 400);

    // Built by hand because NewClient always passes the title id that the services report. The
    // device id is one that has an account, so the refusal can only come from the title.
    BackendClient wrongTitle({services_->BackendUrl(), "ELSE"}, types_);
    auto refused = Wait<LoginResult>(
        [&](auto done, auto failed)
        { wrongTitle.LoginWithAndroidDeviceID({.androidDeviceId = "device-1"}, done, failed); });
    ASSERT_HAS_VALUE(refused.error);
    EXPECT_EQ(refused.error->errorCode, BackendErrorCode::InvalidParams);
}

TEST_F(BackendCallsTest, CallsNeedAValidSessionTicket)
{
    BackendClient& client = NewClient();
    auto early =
        Wait<GetUserInventoryResult>([&](auto done, auto failed) { client.GetUserInventory(done, failed); });
    ASSERT_HAS_VALUE(early.error);
    EXPECT_EQ(early.error->errorCode, BackendErrorCode::NotAuthenticated);

    // The requests below bypass the client so that the test chooses the X-Authorization header
    // itself: none, a made-up one, then a real one.
    const std::string url = services_->BackendUrl() + "/Client/GetUserInventory";
    struct Case
    {
        // Without a value the header is left out altogether, which is a different case from
        // sending a wrong ticket.
        std::optional<std::string> ticket;
        long status;
        int code;
    };
    // The whole list is built before the first pass, so the login in the last case has already
    // happened when the request without a ticket goes out. It must still get 401: the ticket in
    // the header counts, not an earlier login.
    for (const Case& test : {Case{std::nullopt, 401, BackendErrorCode::NotAuthenticated},
                             Case{std::string("forged"), 401, BackendErrorCode::InvalidSessionTicket},
                             Case{LogIn(client, "device-t").sessionTicket, 200, 0}})
    {
        engine::HttpRequest request{.method = engine::HttpMethod::Post, .url = url, .body = "{}"};
        if (test.ticket)
            request.headers.Add("X-Authorization", *test.ticket);
        const auto response = engine::Http::SendBlocking(request);
        EXPECT_EQ(response.status, test.status);
        // Code 0 marks the successful case, where the status alone is checked. Error bodies are
        // searched as plain text, so the match depends on there being no space after the colon.
        if (test.code)
            EXPECT_NE(response.body.find("\"errorCode\":" + std::to_string(test.code)), std::string::npos)
                << response.body;
    }
}

TEST_F(BackendCallsTest, PurchasesCheckPricesAndBalancesAndItemsAreConsumed)
{
    BackendClient& client = NewClient();
    LogIn(client, "device-p");
    struct Case
    {
        std::string item;
        int price;
        int code;
    };
    // The caller states the price it expects, and 9 does not match the catalogue's 10. Neither
    // refusal may take anything, or the balance checked after the purchases would not be 5.
    for (const Case& test : {Case{"nothing", 10, BackendErrorCode::ItemNotFound},
                             Case{"choice", 9, BackendErrorCode::WrongPrice}})
    {
        auto refused = Wait<PurchaseItemResult>(
            [&](auto done, auto failed)
            {
                client.PurchaseItem({.itemId = test.item, .price = test.price, .virtualCurrency = "GM"}, done,
                                    failed);
            });
        ASSERT_HAS_VALUE(refused.error) << test.item;
        EXPECT_EQ(refused.error->errorCode, test.code) << test.item;
    }

    // Each pass overwrites this, so it ends up as the id from the second purchase.
    std::string instance;
    for (int i = 0; i < 2; ++i)
    {
        auto bought = Wait<PurchaseItemResult>(
            [&](auto done, auto failed)
            {
                client.PurchaseItem({.itemId = "choice", .price = 10, .virtualCurrency = "GM"}, done, failed);
            });
        ASSERT_HAS_VALUE(bought.value);
        ASSERT_EQ(bought.value->items.size(), 1u);
        instance = bought.value->items[0].itemInstanceId;
    }
    // 25 GM at the start less two purchases at 10 leaves 5.
    EXPECT_EQ(Gems(client), 5);
    // The price is right this time, but 5 GM cannot pay 10. The balance is read again afterwards
    // to show that a refused purchase takes nothing.
    auto tooFew = Wait<PurchaseItemResult>(
        [&](auto done, auto failed)
        { client.PurchaseItem({.itemId = "choice", .price = 10, .virtualCurrency = "GM"}, done, failed); });
    ASSERT_HAS_VALUE(tooFew.error);
    EXPECT_EQ(tooFew.error->errorCode, BackendErrorCode::InsufficientFunds);
    EXPECT_EQ(tooFew.error->error, "InsufficientFunds");
    EXPECT_EQ(Gems(client), 5);

    auto consumed = Wait<ConsumeItemResult>(
        [&](auto done, auto failed) { client.ConsumeItem({.itemInstanceId = instance}, done, failed); });
    ASSERT_HAS_VALUE(consumed.value);
    // Two were bought, yet none remain after one use: this instance holds a single use of its own
    // instead of a stack of two.
    EXPECT_EQ(consumed.value->remainingUses, 0);
    // A used-up instance is gone, so its id is answered as not found rather than as an item with
    // zero uses.
    auto again = Wait<ConsumeItemResult>([&](auto done, auto failed)
                                         { client.ConsumeItem({.itemInstanceId = instance}, done, failed); });
    ASSERT_HAS_VALUE(again.error);
    EXPECT_EQ(again.error->errorCode, BackendErrorCode::ItemNotFound);

    auto statistics = Wait<GetPlayerStatisticsResult>(
        [&](auto done, auto failed)
        { client.GetPlayerStatistics({.statisticNames = {{"GemsSpent"}}}, done, failed); });
    ASSERT_HAS_VALUE(statistics.value);
    ASSERT_EQ(statistics.value->statistics.size(), 1u);
    // Two purchases at 10 make 20. The three refused ones must not count as spending.
    EXPECT_EQ(statistics.value->statistics[0].value, 20);
}

TEST_F(BackendCallsTest, UserDataAndProfileRoundTrip)
{
    BackendClient& client = NewClient();
    const std::string player = LogIn(client, "device-u").playFabId;
    // Two keys are stored so that removing one can be shown to leave the other untouched.
    auto updated = Wait<UpdateUserDataResult>(
        [&](auto done, auto failed)
        { client.UpdateUserData({.data = {{{"gender", "f"}, {"stories-progress", "{}"}}}}, done, failed); });
    ASSERT_TRUE(updated.value);
    // The outcome is dropped on purpose: a failed removal shows below, where "gender" would still
    // be present.
    Wait<UpdateUserDataResult>([&](auto done, auto failed)
                               { client.UpdateUserData({.keysToRemove = {{"gender"}}}, done, failed); });
    auto data = Wait<GetUserDataResult>(
        [&](auto done, auto failed)
        { client.GetUserData({.keys = {{"gender", "stories-progress"}}}, done, failed); });
    ASSERT_HAS_VALUE(data.value);
    EXPECT_FALSE(data.value->data.Contains("gender"));
    ASSERT_TRUE(data.value->data.Contains("stories-progress"));
    // The value comes back as the same text that was sent, although it happens to be JSON.
    EXPECT_EQ(data.value->data.Find("stories-progress")->value, "{}");

    // These two outcomes are dropped as well. If either call failed, the name or avatar expected
    // in the profile below would not match.
    Wait<UpdateUserTitleDisplayNameResult>([&](auto done, auto failed)
                                           { client.UpdateUserTitleDisplayName({"Mira"}, done, failed); });
    Wait<EmptyResult>([&](auto done, auto failed)
                      { client.UpdateAvatarUrl({"http://graph.test/7/picture"}, done, failed); });
    auto profile = Wait<GetPlayerProfileResult>(
        [&](auto done, auto failed)
        {
            // The name and the avatar are requested by flag, while the player id is expected
            // without one.
            client.GetPlayerProfile(
                {.profileConstraints =
                     PlayerProfileViewConstraints{.showAvatarUrl = true, .showDisplayName = true}},
                done, failed);
        });
    ASSERT_HAS_VALUE(profile.value);
    ASSERT_HAS_VALUE(profile.value->playerProfile);
    EXPECT_EQ(profile.value->playerProfile->playerId, player);
    EXPECT_EQ(profile.value->playerProfile->displayName, "Mira");
    EXPECT_EQ(profile.value->playerProfile->avatarUrl, "http://graph.test/7/picture");
}

TEST_F(BackendCallsTest, LeaderboardsRankByTheStatistic)
{
    BackendClient& client = NewClient();
    const std::string me = LogIn(client, "device-l").playFabId;
    // Spending 10 brings this player level with CY, so the boards below also test how a tie is
    // ordered.
    ASSERT_TRUE(Wait<PurchaseItemResult>(
                    [&](auto done, auto failed)
                    {
                        client.PurchaseItem({.itemId = "choice", .price = 10, .virtualCurrency = "GM"}, done,
                                            failed);
                    })
                    .value);
    // Takes a pointer to one of the client's four leaderboard methods, so that they share one
    // request and one conversion to pairs of id and position. A failed call gives no rows, which
    // then fails the comparison with the expected list.
    auto board = [&](auto call, int maximum)
    {
        auto outcome = Wait<LeaderboardResult>(
            [&](auto done, auto failed)
            {
                (client.*call)({.statisticName = "GemsSpent",
                                .maxResultsCount = maximum,
                                .profileConstraints = PlayerProfileViewConstraints{.showDisplayName = true}},
                               done, failed);
            });
        std::vector<std::pair<std::string, int>> rows;
        // The loop binds to a member of the temporary that value_or returns, which keeps that
        // temporary alive until the loop ends.
        for (const auto& entry : outcome.value.value_or(LeaderboardResult{}).leaderboard)
            rows.emplace_back(entry.playFabId, entry.position);
        return rows;
    };
    using Rows = std::vector<std::pair<std::string, int>>;
    // The scores are 50, 30, 10 and 10, and positions count from 0.
    EXPECT_EQ(board(&BackendClient::GetLeaderboard, 10), (Rows{{"ADA", 0}, {"BEN", 1}, {"CY", 2}, {me, 3}}))
        << "ties keep the older player first";
    EXPECT_EQ(board(&BackendClient::GetLeaderboard, 2), (Rows{{"ADA", 0}, {"BEN", 1}}));
    // A window of one row holds just the player, whose position stays 3 as on the full board
    // instead of starting again at 0.
    EXPECT_EQ(board(&BackendClient::GetLeaderboardAroundPlayer, 1), (Rows{{me, 3}}));
    // BEN is not a friend, so he drops out and the positions close up: CY moves from 2 to 1 and
    // the player from 3 to 2. The player is listed among the friends.
    EXPECT_EQ(board(&BackendClient::GetFriendLeaderboard, 10), (Rows{{"ADA", 0}, {"CY", 1}, {me, 2}}));
    EXPECT_EQ(board(&BackendClient::GetFriendLeaderboardAroundPlayer, 1), (Rows{{me, 2}}));
}

TEST_F(BackendCallsTest, VotesAreBuiltFromVoteEvents)
{
    BackendClient& client = NewClient();
    LogIn(client, "device-v");
    // Sends one vote as a player event. Nothing here writes user data directly; the test expects
    // the services to derive the "Votes" record from these events.
    auto vote = [&](const std::string& episode, bool positive, bool revote)
    {
        engine::OrderedMap<engine::JsonValue> body{
            {"contentId", engine::JsonValue(std::string_view(episode))},
            {"isPositive", positive},
            {"isRevote", revote}};
        return Wait<WriteEventResponse>([&](auto done, auto failed)
                                        { client.WritePlayerEvent({"player_vote", body}, done, failed); });
    };
    ASSERT_TRUE(vote("e1", true, false).value);
    ASSERT_TRUE(vote("e2", true, false).value);
    // The second vote on "e2" reverses the first, so the record read below must hold the later
    // answer.
    ASSERT_TRUE(vote("e2", false, true).value);
    // An event of another kind, sent without a body, must be accepted too and leave the votes
    // readable.
    ASSERT_TRUE(
        Wait<WriteEventResponse>([&](auto done, auto failed)
                                 { client.WritePlayerEvent({.eventName = "episode_finish"}, done, failed); })
            .value);

    auto data = Wait<GetUserDataResult>([&](auto done, auto failed)
                                        { client.GetUserData({.keys = {{"Votes"}}}, done, failed); });
    ASSERT_HAS_VALUE(data.value);
    ASSERT_TRUE(data.value->data.Contains("Votes"));
    // The stored value is itself JSON text, keyed by episode, so it is parsed before the votes can
    // be looked up.
    const auto votes = engine::JsonValue::Parse(data.value->data.Find("Votes")->value);
    EXPECT_TRUE(votes.View().Find("e1").Find("IsPositive").AsBool());
    EXPECT_FALSE(votes.View().Find("e2").Find("IsPositive").AsBool());
    EXPECT_TRUE(votes.View().Find("e2").Find("Time").IsNumber());
}

TEST_F(BackendCallsTest, FacebookLinkClaimsTheLoginOnce)
{
    BackendClient& first = NewClient();
    const std::string owner = LogIn(first, "device-f1").playFabId;
    ASSERT_TRUE(Wait<EmptyResult>([&](auto done, auto failed)
                                  { first.LinkFacebookAccount({.accessToken = "fb-1"}, done, failed); })
                    .value);
    BackendClient& second = NewClient();
    LogIn(second, "device-f2");
    // The token already belongs to the first player, so linking it to a second one must fail
    // instead of moving it.
    auto claimed = Wait<EmptyResult>([&](auto done, auto failed)
                                     { second.LinkFacebookAccount({.accessToken = "fb-1"}, done, failed); });
    ASSERT_HAS_VALUE(claimed.error);
    EXPECT_EQ(claimed.error->errorCode, BackendErrorCode::LinkedAccountAlreadyClaimed);
    // Logging in with the claimed token is allowed and switches this client from its own device
    // player to the owner. PlayFabId must follow the new login.
    auto switched = Wait<LoginResult>([&](auto done, auto failed)
                                      { second.LoginWithFacebook({.accessToken = "fb-1"}, done, failed); });
    ASSERT_HAS_VALUE(switched.value);
    EXPECT_EQ(switched.value->playFabId, owner);
    EXPECT_EQ(second.PlayFabId(), owner);
}

TEST_F(BackendCallsTest, ARestartKeepsPlayersAndSessions)
{
    BackendClient& client = NewClient();
    const LoginResult before = LogIn(client, "device-r");
    ASSERT_TRUE(Wait<PurchaseItemResult>(
                    [&](auto done, auto failed)
                    {
                        client.PurchaseItem({.itemId = "choice", .price = 10, .virtualCurrency = "GM"}, done,
                                            failed);
                    })
                    .value);
    RestartServices();
    // 25 less the purchase at 10 is 15. Gems answers -1 when its call fails, so this value shows
    // that both the old ticket and the balance outlived the restart.
    EXPECT_EQ(Gems(client), 15) << "the old session still serves";
    // LogIn would create a missing account, so newlyCreated being false shows that the player was
    // read back from the data folder.
    const LoginResult after = LogIn(NewClient(), "device-r");
    EXPECT_FALSE(after.newlyCreated);
    EXPECT_EQ(after.playFabId, before.playFabId);
}

} // namespace
} // namespace services_tests
