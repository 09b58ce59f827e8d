/*
 * Tests the script functions that the backend client calls by name: buying episodes, download
 * addresses, finished marks, referrals, phone linking and daily or ad rewards. SetUp logs in one
 * player, and the tests call functions through the fixture's Function or FunctionResult, then
 * check effects through balances, read-only data and statistics. A refusal shows in two ways,
 * depending on the function: as a normal result with a reason, or as a script error inside an
 * answered call. Balances start at the catalogue's 25 GM and carry over from step to step within a
 * test.
 */
#include "services_fixture.h"
#include "support/assert_value.h"

namespace services_tests
{
namespace
{

using engine::JsonValue;

class FunctionsTest : public ServicesTest
{
protected:
    // The base has to run first, since it starts the services whose address NewClient reads.
    void SetUp() override
    {
        ServicesTest::SetUp();
        client = &NewClient();
        me_ = LogIn(*client, "device-fn").playFabId;
    }

    // Reads a text member and answers empty text for a value that is not a string, so a test can
    // compare an absent reason or address with "".
    static std::string TextAt(const JsonValue& json, std::string_view key)
    {
        auto value = json.View().Find(key);
        return value.IsString() ? std::string(value.AsString()) : std::string();
    }

    // Points at a client that the fixture owns and destroys in TearDown.
    BackendClient* client = nullptr;
    std::string me_;
};

TEST_F(FunctionsTest, PurchaseContentChargesGrantsAndRefuses)
{
    struct Step
    {
        std::string episode;
        bool sponsored;
        bool purchased;
        std::string reason;
        int gemsAfter;
    };
    // The steps share one balance, so their order matters. "e3" costs 100 and is refused at 25 GM;
    // "e2" costs 15 and leaves 10; buying it again and asking for the free "e1" charge nothing;
    // sponsoring then grants "e3" although 10 GM could not pay for it.
    for (const Step& step :
         {Step{"e3", false, false, "NoEnoughCurrency", 25}, Step{"e2", false, true, "", 10},
          Step{"e2", false, false, "AlreadyPurchased", 10}, Step{"e1", false, false, "isFree", 10},
          Step{"e3", true, true, "", 10}})
    {
        const JsonValue result = FunctionResult(
            *client, "purchaseContent",
            Object({{"contentId", std::string_view(step.episode)}, {"isSponsored", step.sponsored}}));
        EXPECT_EQ(result.View().Find("purchased").AsBool(), step.purchased) << step.episode << step.reason;
        EXPECT_EQ(TextAt(result, "reason"), step.reason) << step.episode;
        EXPECT_EQ(TextAt(result, "contentId"), step.episode);
        EXPECT_EQ(Gems(*client), step.gemsAfter) << step.episode << step.reason;
    }
    // The free episode is owned as well as the bought and the sponsored one.
    const JsonValue owned = JsonValue::Parse(ReadOnly(*client, "ContentOwnership"));
    for (const char* episode : {"e1", "e2", "e3"})
        EXPECT_TRUE(owned.View().Find(episode).Exists()) << episode;

    // Unlike the refusals above, an unknown episode ends in a script error without result text.
    // The call itself still counts as answered, so the error sits inside the value.
    auto unknown = Function(*client, "purchaseContent", Object({{"contentId", "nope"}}));
    ASSERT_HAS_VALUE(unknown.value);
    ASSERT_HAS_VALUE(unknown.value->error);
    EXPECT_FALSE(unknown.value->ResultText());
}

TEST_F(FunctionsTest, DownloadAddressesOnlyForOwnedOrFreeEpisodes)
{
    // "e2" has a price and has not been bought yet, so no address may be given out.
    auto locked = Function(*client, "getContentDownloadURL", Object({{"contentId", "e2"}}));
    ASSERT_HAS_VALUE(locked.value);
    ASSERT_HAS_VALUE(locked.value->error);
    EXPECT_EQ(locked.value->error->error, "NotOwned");

    // The 25 GM at the start cover the 15 for "e2", which makes the same request succeed below.
    const JsonValue granted = FunctionResult(*client, "purchaseMultipleContents",
                                             Object({{"contentIds", JsonValue::Parse(R"(["e2"])")}}));
    EXPECT_TRUE(granted.View().Find("purchased").AsBool());
    const JsonValue uris =
        FunctionResult(*client, "getContentDownloadURL",
                       Object({{"contentId", "e2"}, {"apiVersion", "2"}, {"platform", "android"}}));
    const std::string base = services_->ContentUrl() + "/content/s1/e2/";
    EXPECT_EQ(TextAt(uris, "IntroUri"), base + "intro.tar.lz4");
    EXPECT_EQ(TextAt(uris, "MainUri"), base + "main.tar.lz4");
    EXPECT_EQ(TextAt(uris, "MainUri1"), "") << "an episode without a second main chunk";
    EXPECT_EQ(TextAt(uris, "LocalisationUri"), base + "localisation.csv");

    // The older layout numbers its main chunks from 1; "files" says which field takes which chunk.
    const JsonValue mapped =
        FunctionResult(*client, "getContentDownloadURL",
                       Object({{"contentId", "e1"},
                               {"files", R"({"android-main1": "MainUri", "android-main2": "MainUri1"})"}}));
    // "e1" needs no purchase because it is free. The fixture writes no files for it, so the
    // addresses expected here do not depend on the chunks being on disk.
    EXPECT_EQ(TextAt(mapped, "MainUri"), services_->ContentUrl() + "/content/s1/e1/main1.tar.lz4");
    EXPECT_EQ(TextAt(mapped, "MainUri1"), services_->ContentUrl() + "/content/s1/e1/main2.tar.lz4");
}

TEST_F(FunctionsTest, FinishedMarksComeAndGo)
{
    // "e1" is finished twice, to show that a repeat does not raise the statistic.
    for (const char* episode : {"e1", "e2", "e1"})
        FunctionResult(*client, "finishedContent", Object({{"contentId", episode}}));
    // "e9" was never finished; naming it must not make the removal fail.
    FunctionResult(*client, "removeFinishedContent",
                   Object({{"content", JsonValue::Parse(R"(["e2", "e9"])")}}));
    const JsonValue finished = JsonValue::Parse(ReadOnly(*client, "FinishedContent"));
    EXPECT_TRUE(finished.View().Find("e1").Exists());
    EXPECT_FALSE(finished.View().Find("e2").Exists());
    auto statistics = Wait<GetPlayerStatisticsResult>(
        [&](auto done, auto failed)
        { client->GetPlayerStatistics({.statisticNames = {{"StoriesPlayed"}}}, done, failed); });
    ASSERT_HAS_VALUE(statistics.value);
    ASSERT_EQ(statistics.value->statistics.size(), 1u);
    // Three calls for two different episodes count 2, and removing the mark of "e2" does not lower
    // the count again.
    EXPECT_EQ(statistics.value->statistics[0].value, 2) << "each episode counts once";
}

TEST_F(FunctionsTest, AReferralRewardsTheReferrerOnce)
{
    const std::string uri = TextAt(FunctionResult(*client, "getReferralUri"), "uri");
    // The code is whatever follows the last slash. Without a slash, rfind gives npos, adding 1
    // wraps to 0, and the whole text is taken.
    const std::string code = uri.substr(uri.rfind('/') + 1);
    EXPECT_EQ(code, me_);

    BackendClient& friendClient = NewClient();
    LogIn(friendClient, "device-friend");
    FunctionResult(friendClient, "completeReferral", Object({{"referralCode", std::string_view(code)}}));
    // The 25 GM at the start plus the 20 of the "referralreward" bundle. The reward goes to the
    // player whose code was used.
    EXPECT_EQ(Gems(*client), 45);

    // The friend has already completed a referral, and the other client would be using its own
    // code. The balance after the loop shows that neither attempt paid out.
    for (BackendClient* refused : {&friendClient, client})
    {
        auto again =
            Function(*refused, "completeReferral", Object({{"referralCode", std::string_view(code)}}));
        ASSERT_HAS_VALUE(again.value);
        EXPECT_TRUE(again.value->error) << "a second referral and a referral of oneself are refused";
    }
    EXPECT_EQ(Gems(*client), 45);
}

TEST_F(FunctionsTest, APhoneNumberLinksOnlyWithItsOneTimeCode)
{
    const JsonValue requested = FunctionResult(*client, "requestOTPWA", Object({{"number", "919876543210"}}));
    EXPECT_EQ(TextAt(requested, "number"), "919876543210");
    const std::string outbox = Read(services_->Outbox());
    ASSERT_FALSE(outbox.empty());
    // The outbox holds one JSON message per line, and the first is taken. If there is no line
    // break, substr gets npos and takes all the text.
    const JsonValue message = JsonValue::Parse(outbox.substr(0, outbox.find('\n')));
    const std::string code = TextAt(message, "code");
    ASSERT_EQ(code.size(), 6u);
    // Picks a code of the same length that is certain to differ from the real one, even if that
    // happens to be "000000".
    const std::string wrong = code == "000000" ? "111111" : "000000";

    struct Attempt
    {
        std::string code;
        bool links;
    };
    // The order matters: the wrong code comes first to show that a failed try does not use up the
    // right one, and the right code comes twice to show that it works once.
    for (const Attempt& attempt : {Attempt{wrong, false}, Attempt{code, true}, Attempt{code, false}})
    {
        auto linked = Function(*client, "onLinkWhatsapp",
                               Object({{"number", "919876543210"}, {"OTP", std::string_view(attempt.code)}}));
        ASSERT_HAS_VALUE(linked.value);
        EXPECT_EQ(!linked.value->error, attempt.links) << "only the first use of the right code links";
    }
}

TEST_F(FunctionsTest, DailyCheckInAndAdRewardsGrantCurrency)
{
    const JsonValue first = FunctionResult(*client, "dailyRewardCheckIn");
    EXPECT_EQ(TextAt(first, "rewarded"), "5");
    // A second check-in is no error; it succeeds without a "rewarded" member. The balance of 25 +
    // 5 = 30 confirms a single grant.
    EXPECT_FALSE(FunctionResult(*client, "dailyRewardCheckIn").View().Find("rewarded").Exists());
    EXPECT_EQ(Gems(*client), 30);

    FunctionResult(*client, "reportRewardedAd", Object({{"Type", "gems"}}));
    FunctionResult(*client, "reportRewardedAd", Object({{"Type", "keys"}}));
    auto inventory =
        Wait<GetUserInventoryResult>([&](auto done, auto failed) { client->GetUserInventory(done, failed); });
    ASSERT_HAS_VALUE(inventory.value);
    const auto& currencies = inventory.value->virtualCurrency;
    // Both are checked before Find is dereferenced below. A new player's currencies list only GM
    // in the catalogue, so KY comes from the ad reward.
    ASSERT_TRUE(currencies.Contains("GM") && currencies.Contains("KY"));
    // 30 after the check-in plus 3 for the "gems" ad.
    EXPECT_EQ(*currencies.Find("GM"), 33);
    EXPECT_EQ(*currencies.Find("KY"), 1);

    // An unknown function name is reported as a script error within an answered call, not as a
    // failed call.
    auto unknown = Function(*client, "noSuchFunction");
    ASSERT_TRUE(unknown.value && unknown.value->error);
}

} // namespace
} // namespace services_tests
