/*
 * Opens the referrals page over a started account and checks its reward captions and its login
 * button. The fixture declares the pages and opens the one under test, and the fake social service
 * then decides whether a login is cancelled or goes through.
 */
#include "account/account_fixture.h"
#include "account/economy/iap_manager.h"
#include "engine/scene/game_object.h"
#include "shell/navigation/page_manager.h"
#include "shell/referrals/referrals_page.h"
#include "shell/referrals/referrals_view.h"
#include "support/log_watch.h"
#include "text/engine/i18n_text.h"
#include "text/widgets/sheet.h"

#include <string>

namespace shell_tests
{
namespace
{
using namespace quillmere;

class ReferralsPageTest : public account_tests::AccountDisplayTest
{
protected:
    // The homepage gets an empty builder, since nothing here looks at it. Both pages are declared
    // before the first frame runs.
    ReferralsPage& Open()
    {
        auto& canvas = widgets::MakeCanvas("Main", 0);
        auto& pages = PageManager::Create(canvas, {});
        pages.Declare("homepage", [](engine::RectTransform&, Page&) {});
        pages.Declare("referrals", BuildReferralsPage);
        RunFrames(1);
        pages.Open("referrals", false, {});
        RunFrames(2);
        return *pages.Find("referrals")->Object->GetComponent<ReferralsPage>();
    }
};

TEST_F(ReferralsPageTest, TheRewardsShowAndOnlyASuccessfulLoginRemovesTheButton)
{
    testing_support::ExpectErrorLine("LoginStatusChanged");
    testing_support::ExpectErrorLine("ProcessPlayFabFacebookLogin: result.PlayFabId");
    StartAccount();
    WaitInitialised();
    // Set before the page opens, so that its captions are made from these values: 20 gives "20
    // Gems" and 3 gives "+3 Free".
    IAPManager::Instance()->ReferralGemsReward = 20;
    IAPManager::Instance()->AdGemsReward = 3;
    IAPManager::Instance()->LoginGemsReward = 8;
    auto& page = Open();
    EXPECT_EQ(page.xGemsText->Text(), "20 Gems");
    EXPECT_EQ(page.adGemsText->Text(), "+3 Free");
    EXPECT_EQ(page.loginGemsText->Text(), "+8 Free");
    ASSERT_TRUE(page.loginButtonGameObject->ActiveSelf());

    social->cancels = true;
    page.OnLoginButtonClicked();
    // Thirty frames give a cancelled login time to finish before the button is checked.
    RunFrames(30);
    EXPECT_TRUE(page.loginButtonGameObject->ActiveSelf()) << "a cancelled login keeps the button";

    social->cancels = false;
    page.OnLoginButtonClicked();
    RunUntil([&] { return !page.loginButtonGameObject->ActiveSelf(); });
}

} // namespace
} // namespace shell_tests
