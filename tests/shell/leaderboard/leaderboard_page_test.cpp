/*
 * Runs the leaderboard page inside a page manager, with its boards fed by the fixture's services,
 * and checks what a reader sees when logged out, while boards load and as pictures arrive.
 * PlayersDocument supplies the players, and SetUp prepares the cache and declares two pages. Each
 * test then starts an account, adds the board source and only after that opens the page. Results
 * are read from the page's own widgets once RunUntil or RunFrames has let enough frames pass.
 */
#include "account/account_fixture.h"
#include "account/leaderboard/leaderboard_api.h"
#include "account/player/player_info.h"
#include "content/cache/cache.h"
#include "engine/io/http.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "shell/leaderboard/leaderboard.h"
#include "shell/leaderboard/leaderboard_item.h"
#include "shell/leaderboard/leaderboard_page.h"
#include "shell/leaderboard/leaderboard_view.h"
#include "shell/navigation/page_manager.h"
#include "shell/widgets/avatar.h"
#include "support/log_watch.h"
#include "text/engine/i18n_text.h"
#include "text/widgets/sheet.h"

#include <optional>
#include <string>

namespace shell_tests
{
namespace
{
using namespace quillmere;

// The page over the real boards: twelve other players, the first four of them the reader's friends.
class LeaderboardPageTest : public account_tests::AccountDisplayTest
{
protected:
    // A reader logged in with the social network, and the boards' source.
    LeaderboardApi& SocialLoginWithBoards()
    {
        // The first wait lets the account finish starting before the social login begins, and the
        // second lets the login settle before the boards' source is added.
        auto& login = StartAccount();
        WaitInitialised();
        SocialLogin(login);
        WaitInitialised();
        return engine::GameObject::Create("Boards").AddComponent<LeaderboardApi>();
    }

    std::string PlayersDocument() const override
    {
        // Builds a JSON array by hand, with a comma before each player but the first. Gems fall by
        // ten a player, from 500 for "Reader 0" to 390 for "Reader 11", so index order is also
        // score order and "Reader 0" is expected at rank 1.
        std::string players = "[";
        for (int i = 0; i < 12; ++i)
            players += std::string(i ? "," : "") + R"({"PlayFabId": "other)" + std::to_string(i) +
                       R"(", "DisplayName": "Reader )" + std::to_string(i) + R"(", "Friend": )" +
                       (i < 4 ? "true" : "false") + R"(, "Statistics": {"GemsSpent": )" +
                       std::to_string(500 - 10 * i) + "}}";
        return players + "]";
    }

    void SetUp() override
    {
        account_tests::AccountDisplayTest::SetUp();
        engine::Http::SetExtraCaFile(services_->CaFile());
        Cache::SetDataFolder(folder_ / "app");
        auto* cache = &engine::GameObject::Create("Cache").AddComponent<Cache>();
        // The cache takes some frames to get ready, so set-up goes no further until it says it is.
        RunUntil([cache] { return cache->IsInitialised(); });
        // These expectations are registered for every test here, including the logged-out one,
        // which never calls SocialLogin.
        testing_support::ExpectErrorLine("LoginStatusChanged");
        testing_support::ExpectErrorLine("ProcessPlayFabFacebookLogin: result.PlayFabId");
        testing_support::ExpectErrorLine("CallBackFunctionAfterFBLogin");
        auto& canvas = widgets::MakeCanvas("Main", 0);
        pages = &PageManager::Create(canvas, {});
        // The homepage needs no content; it gives a test somewhere to go when it leaves the
        // leaderboard.
        pages->Declare("homepage", [](engine::RectTransform&, Page&) {});
        pages->Declare("leaderboard", BuildLeaderboardPage);
    }

    LeaderboardPage& Open()
    {
        // Opens without a slide, then runs one frame so the page can react. Calling it again
        // returns to the same page, which is why a test can go on using the reference it got
        // first.
        pages->Open("leaderboard", false, {});
        RunFrames(1);
        return *pages->Find("leaderboard")->Object->GetComponent<LeaderboardPage>();
    }

    void SocialLogin(PlayfabFacebookAuth& login)
    {
        // The host must be set before the routine starts, so that the login's requests go to the
        // fixture's services.
        login.graphHost = services_->AvatarUrl();
        // An empty optional means no answer yet, which keeps a failed login apart from one still
        // running: the wait ends on either, and the assertion then demands success.
        std::optional<bool> outcome;
        login.StartRoutine(login.FacebookLogin([&](bool ok) { outcome = ok; }));
        RunUntil([&] { return outcome.has_value(); });
        ASSERT_EQ(outcome, true);
    }

    PageManager* pages = nullptr;
};

TEST_F(LeaderboardPageTest, LoggedOutTheLoginPanelShowsAndTheGuestsCard)
{
    StartAccount();
    WaitInitialised();
    engine::GameObject::Create("Boards").AddComponent<LeaderboardApi>();
    auto& page = Open();
    EXPECT_EQ(page.CurrentMode(), LeaderboardPage::Mode::LoggedOut);
    EXPECT_TRUE(page.loggedOutGameObject->ActiveSelf());
    EXPECT_FALSE(page.leaderboardGameObject->ActiveSelf());
    EXPECT_EQ(page.logoutButtonCanvasGroup->Alpha(), 0);
    // A group with zero alpha can still catch taps, so the raycast flag is checked as well as the
    // alpha.
    EXPECT_FALSE(page.logoutButtonCanvasGroup->BlocksRaycasts());
    EXPECT_EQ(page.playerNameText->Text(), "Guest");
    EXPECT_TRUE(page.playerAvatar->person->Owner().ActiveSelf()) << "a guest's avatar is a person";
    EXPECT_FALSE(page.playerAvatar->letter->Owner().ActiveSelf());
    EXPECT_EQ(page.headerText->Text(), "Leaderboard") << "the default header has no date";
    EXPECT_TRUE(page.headerText->Owner().ActiveSelf());

    pages->Open("homepage", false, {});
    RunFrames(1);
    EXPECT_FALSE(page.headerText->Owner().ActiveSelf()) << "the title is hidden off the page";
    Open();
    EXPECT_TRUE(page.headerText->Owner().ActiveSelf());
}

TEST_F(LeaderboardPageTest, SwitchingBeforeEitherBoardArrivesShowsOnlyTheBoardChosenLast)
{
    auto& boards = SocialLoginWithBoards();
    auto& page = Open();
    ASSERT_EQ(page.CurrentMode(), LeaderboardPage::Mode::Friends);
    // Both switches happen with no frame between them and before the boards are awaited, so
    // whichever board arrives last must not replace the one chosen last.
    page.SetModeGlobal();
    page.SetModeFriends();
    EXPECT_FALSE(page.friendsButton->Interactable());
    EXPECT_TRUE(page.globalButton->Interactable());
    EXPECT_TRUE(page.friendsActiveText->ActiveSelf());
    EXPECT_FALSE(page.globalActiveText->ActiveSelf());
    RunUntil([&] { return boards.FriendLeaderboardEntries() && boards.GlobalLeaderboardEntries(); });
    RunFrames(2);
    const auto& rows = page.leaderboard->ActiveInstances();
    ASSERT_EQ(rows.size(), boards.FriendLeaderboardEntries()->size());
    // The two boards must differ in length, or the row count above could not tell which of them is
    // on show.
    EXPECT_NE(rows.size(), boards.GlobalLeaderboardEntries()->size());
    EXPECT_EQ(rows[0]->playerNameText->Text(), "Reader 0");
    EXPECT_EQ(rows[0]->rankText->Text(), "1");

    page.SetModeGlobal();
    RunFrames(2);
    EXPECT_EQ(page.leaderboard->ActiveInstances().size(), boards.GlobalLeaderboardEntries()->size());
    EXPECT_EQ(page.logoutButtonCanvasGroup->Alpha(), 1);
}

TEST_F(LeaderboardPageTest, RowsShowInitialsUntilTheirPicturesAndEachPictureAsSoonAsItArrives)
{
    auto& boards = SocialLoginWithBoards();
    auto& page = Open();
    RunUntil([&] { return boards.FriendLeaderboardEntries() != nullptr; });
    RunFrames(2);
    auto& entries = *boards.FriendLeaderboardEntries();
    const auto& rows = page.leaderboard->ActiveInstances();
    ASSERT_GE(rows.size(), 2u);
    // Clears the pictures in the published board itself, so that showing it again has to fall back
    // to initials: "Reader 0" gives "R".
    for (std::size_t i = 0; i < rows.size(); ++i)
        entries[i].DisplayPicture.reset();
    page.SetModeFriends();
    RunFrames(2);
    EXPECT_EQ(rows[0]->avatar->letter->Text(), "R");
    EXPECT_TRUE(rows[0]->avatar->letter->Owner().ActiveSelf());
    EXPECT_FALSE(rows[0]->avatar->ShowsPicture());

    // The service fills a picture into the board it published; the page shows it without a new showing.
    entries[1].DisplayPicture = engine::Sprite{};
    RunFrames(2);
    EXPECT_TRUE(rows[1]->avatar->ShowsPicture());
    EXPECT_FALSE(rows[1]->avatar->letter->Owner().ActiveSelf());
    // Row 0 got no picture, so it must keep its initial while row 1 changes.
    EXPECT_FALSE(rows[0]->avatar->ShowsPicture());
}

} // namespace
} // namespace shell_tests
