/*
 * Drives the popup that asks for a like or dislike after an episode, first by itself and then
 * through the screens shown when a reader leaves gameplay. The fixture builds one popup on a
 * canvas and counts its Finished events, while the votes and review prompts land in the services
 * of the story fixture. Each show or click is followed by half a second of frames, because the
 * popup fades and its alpha is exact only once the fade is over. Whether a page manager exists
 * decides if the popup appears.
 */
#include "engine/ui/canvas_group.h"
#include "shell/navigation/page_manager.h"
#include "shell/startup/first_screens.h"
#include "shell/story_fixture.h"
#include "shell/vote/player_voting_popup.h"
#include "shell/vote/player_voting_popup_view.h"
#include "shell/vote/shell_exit_screens.h"
#include "support/log_watch.h"

#include <string>
#include <vector>

namespace shell_tests
{
namespace
{
using namespace quillmere;

class VotingPopupTest : public StoryTest
{
protected:
    void SetUp() override
    {
        StoryTest::SetUp();
        popup = &BuildPlayerVotingPopup(Canvas());
        subscription = popup->Finished.Subscribe([this] { ++finished; });
        RunFrames(1);
    }

    bool TakesTaps() const { return popup->canvasGroup->BlocksRaycasts(); }

    PlayerVotingPopup* popup = nullptr;
    engine::Subscription subscription;
    int finished = 0;
};

TEST_F(VotingPopupTest, AVoteIsRecordedAndTheListenerGoesOn)
{
    auto story = MakeStory("s1", {{"en"}, {"en"}});
    // The same popup is shown three times, so each round also proves that the one before left it
    // ready for use.
    for (bool like : {true, false, true})
    {
        popup->Show(story, story.Episodes[1]);
        RunSeconds(0.5);
        EXPECT_TRUE(TakesTaps());
        EXPECT_FLOAT_EQ(popup->canvasGroup->Alpha(), 1);
        like ? popup->OnClickedPositive() : popup->OnClickedNegative();
        // No frame has run since the click: taps are shut off at once, not when the fade ends.
        EXPECT_FALSE(TakesTaps());
        // A second tap during the fade does nothing.
        popup->OnClickedPositive();
        RunSeconds(0.5);
        EXPECT_FLOAT_EQ(popup->canvasGroup->Alpha(), 0);
    }
    // Three rounds of two clicks each give 3 and not 6. In the middle round the extra click is a
    // like after a dislike, so letting it through would also spoil the list of votes.
    EXPECT_EQ(finished, 3);
    EXPECT_EQ(services.votes, (std::vector<std::pair<std::string, bool>>{
                                  {"s1-e2", true}, {"s1-e2", false}, {"s1-e2", true}}));
    // The review prompt is asked for on every display; the platform decides.
    EXPECT_EQ(services.reviews, 3);
}

TEST_F(VotingPopupTest, ShowsOnlyOutsideThePageFramework)
{
    // The page manager is what keeps the popup away here; without one, the same call shows it in
    // the test above.
    PageManager::Create(Canvas("Pages", 1)).Declare("homepage", [](engine::RectTransform&, Page&) {});
    auto story = MakeStory("s1", {{"en"}});
    popup->Show(story, story.Episodes[0]);
    RunSeconds(0.5);
    EXPECT_FALSE(TakesTaps());
    EXPECT_EQ(services.reviews, 0);
}

TEST_F(VotingPopupTest, LeavingGameplayPassesThroughTheVoteOnce)
{
    auto& screens = engine::GameObject::Create("Screens").AddComponent<ShellExitScreens>();
    // Adding the component is enough to make it the one that the port answers.
    ASSERT_EQ(engine::Port<ExitScreens>::Get(), &screens);
    auto story = MakeStory("s1", {{"en"}});
    int left = 0;
    screens.ShowVotingPopup(story, story.Episodes[0], [&] { ++left; });
    RunSeconds(0.5);
    EXPECT_EQ(left, 0);
    auto* shown = screens.Popup();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->IsShowing());
    shown->OnClickedNegative();
    shown->OnClickedPositive();
    RunSeconds(0.5);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(services.votes, (std::vector<std::pair<std::string, bool>>{{"s1-e1", false}}));

    // Back in the main scene: the story page over the homepage, or nothing without a homepage.
    auto& pages = PageManager::Create(Canvas("Pages", 1));
    pages.Declare("homepage", [](engine::RectTransform&, Page&) {});
    pages.Declare("content", [](engine::RectTransform&, Page&) {});
    RunFrames(1);
    // With a page manager present the popup is skipped and the callback runs inside the call, so
    // the count is 2 before another frame.
    screens.ShowVotingPopup(story, story.Episodes[0], [&] { ++left; });
    EXPECT_EQ(left, 2);
    // No HomeScreen exists yet, so opening the story page logs this line and returns false.
    testing_support::ExpectErrorLine("Can't find homepage manager.");
    EXPECT_FALSE(screens.OpenStoryPage(story));
    auto& home = engine::GameObject::Create("Home").AddComponent<HomeScreen>();
    // Switched off first, so that the check below can show that opening the story page turns it on
    // again.
    home.SetEnabled(false);
    EXPECT_TRUE(screens.OpenStoryPage(story));
    RunFrames(1);
    EXPECT_TRUE(home.Enabled());
    ASSERT_NE(pages.CurrentPage(), nullptr);
    EXPECT_EQ(pages.CurrentPage()->Tag, "content");
    EXPECT_EQ(ArgumentAt<Story>(pages.GetArguments(), 0)->Id, "s1");
}

} // namespace
} // namespace shell_tests
