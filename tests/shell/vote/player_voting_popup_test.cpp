#include "engine/ui/canvas_group.h"
#include "shell/navigation/page_manager.h"
#include "shell/story_fixture.h"
#include "shell/vote/player_voting_popup.h"
#include "shell/vote/player_voting_popup_view.h"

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
    for (bool like : {true, false, true})
    {
        popup->Show(story, story.Episodes[1]);
        RunSeconds(0.5);
        EXPECT_TRUE(TakesTaps());
        EXPECT_FLOAT_EQ(popup->canvasGroup->Alpha(), 1);
        like ? popup->OnClickedPositive() : popup->OnClickedNegative();
        EXPECT_FALSE(TakesTaps());
        // A second tap during the fade does nothing.
        popup->OnClickedPositive();
        RunSeconds(0.5);
        EXPECT_FLOAT_EQ(popup->canvasGroup->Alpha(), 0);
    }
    EXPECT_EQ(finished, 3);
    EXPECT_EQ(services.votes, (std::vector<std::pair<std::string, bool>>{
                                  {"s1-e2", true}, {"s1-e2", false}, {"s1-e2", true}}));
    // The review prompt is asked for on every display; the platform decides.
    EXPECT_EQ(services.reviews, 3);
}

TEST_F(VotingPopupTest, ShowsOnlyOutsideThePageFramework)
{
    PageManager::Create(Canvas("Pages", 1)).Declare("homepage", [](engine::RectTransform&, Page&) {});
    auto story = MakeStory("s1", {{"en"}});
    popup->Show(story, story.Episodes[0]);
    RunSeconds(0.5);
    EXPECT_FALSE(TakesTaps());
    EXPECT_EQ(services.reviews, 0);
}

} // namespace
} // namespace shell_tests
