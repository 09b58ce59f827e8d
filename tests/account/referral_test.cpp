/*
 * Checks how a referral code reaches the backend and how the player's own referral link reaches
 * outgoing invitations. A received code waits for the login before it is submitted; the link is
 * fetched by Init() and then read through a static accessor by the share methods. Shares are
 * captured by the test system, where their subject and text can be read back.
 */
#include "account/referral/referral.h"
#include "account_fixture.h"
#include "core/catalogue/story.h"
#include "core/ports/referral_inbox.h"

namespace account_tests
{
namespace
{

class ReferralTest : public AccountTest
{
protected:
    // Gives the backend the player whose id serves as the referral code, so that the first
    // submission can be granted.
    std::string PlayersDocument() const override
    {
        return R"([{"PlayFabId": "friend-1", "DisplayName": "Ada", "Statistics": {"GemsSpent": 1}}])";
    }

    Referral& Make() { return engine::GameObject::Create("Main").AddComponent<Referral>(); }

    // Valid only after a share, since back() on an empty list is undefined.
    const std::string& LastShare() const { return system->shares.back().text; }
};

TEST_F(ReferralTest, ACodeReceivedBeforeTheLoginIsSubmittedOnceLoggedInAndOnlyOnceGranted)
{
    // Created before any account exists, so the code arrives with nobody logged in and has to be
    // kept.
    Make();
    ASSERT_NE(engine::Port<ReferralInbox>::Get(), nullptr);
    engine::Port<ReferralInbox>::Get()->ReferralLinkReceived("friend-1");
    RunFrames(5);
    EXPECT_FALSE(testing_support::Logged("Submitting referral code"));

    StartAccount();
    RunUntil([] { return testing_support::Logged("Referral successful."); });

    // The backend refuses a second referral of the same reader, and the refusal is reported as one.
    testing_support::ExpectErrorLine("Error when submitting referral: This player has been referred already");
    Referral::Instance()->ReferralLinkReceived("friend-1");
    RunUntil([] { return testing_support::Logged("Error when submitting referral"); });
}

TEST_F(ReferralTest, InvitationsCarryTheLinkOnceFetchedAndAnEmptyOneBefore)
{
    auto& login = StartAccount();
    WaitInitialised();
    auto& referral = Make();
    // Shared before Init() has run, so the text ends right after "gems: ".
    referral.Share();
    EXPECT_EQ(system->shares.back().subject, "Join me on Quillmere");
    EXPECT_TRUE(LastShare().ends_with("gems: ")) << LastShare();

    referral.StartRoutine(referral.Init());
    RunUntil([] { return !Referral::ReferralLink().empty(); });
    EXPECT_EQ(Referral::ReferralLink(), services_->AvatarUrl() + "/" + login.PlayFabId());
    referral.ShareWhatsApp();
    EXPECT_TRUE(LastShare().ends_with("gems: " + Referral::ReferralLink())) << LastShare();
    EXPECT_TRUE(system->shares.back().targetPackage.has_value());

    // A story without a title in the language in use goes out with its first title, as text alone
    // when it has no poster.
    testing_support::ExpectErrorLine("Could not find title translation for story with ID 's1'");
    Story story;
    story.Id = "s1";
    // The order of insertion matters: French is set first and is therefore the fallback, although
    // "de" sorts before it.
    story.Title.Set("fr", "La Maison");
    story.Title.Set("de", "Das Haus");
    referral.Share(story);
    EXPECT_EQ(system->shares.back().subject, "A story for you");
    EXPECT_NE(LastShare().find("\"La Maison\""), std::string::npos) << LastShare();
    EXPECT_TRUE(LastShare().ends_with(Referral::ReferralLink()));
}

TEST_F(ReferralTest, AFailedFetchLeavesTheLinkAsItWas)
{
    testing_support::ExpectErrorLine("Error getting referral link: ");
    StartAccount();
    auto& referral = Make();
    referral.StartRoutine(referral.Init());
    RunUntil([] { return !Referral::ReferralLink().empty(); });
    const std::string link = Referral::ReferralLink();
    Fail("getReferralUri");
    referral.StartRoutine(referral.GetReferralLink());
    // The link is expected not to change, so the log line is the only sign that the fetch has
    // ended.
    RunUntil([] { return testing_support::Logged("Error getting referral link: "); });
    EXPECT_EQ(Referral::ReferralLink(), link);
}

} // namespace
} // namespace account_tests
