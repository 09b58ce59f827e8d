/*
 * Runs one vote from showing to finish. The two optionals hold the pending vote: Show fills them,
 * a tap spends them through Vote, and Continue clears them and tells the listeners.
 */
#include "shell/vote/player_voting_popup.h"

#include "core/util/canvas_group_extensions.h"
#include "engine/base/port.h"
#include "engine/ui/canvas_group.h"
#include "shell/navigation/page_manager.h"
#include "shell/story_page/story_page_services.h"

namespace quillmere
{

void PlayerVotingPopup::Show(const Story& story, const Episode& episode)
{
    if (PageManager::Instance())
        return;
    if (auto* group = canvasGroup.Get())
        CanvasGroupExtensions::Show(*group, FadeSeconds);
    // Copies are kept, so the caller's story and episode need not outlive the popup.
    currentStory_ = story;
    currentEpisode_ = episode;
    if (auto* services = engine::Port<StoryPageServices>::Get())
        services->RequestReview();
}

void PlayerVotingPopup::OnClickedPositive()
{
    Vote(true);
}

void PlayerVotingPopup::OnClickedNegative()
{
    Vote(false);
}

void PlayerVotingPopup::Vote(bool positive)
{
    // A second tap after the first finds both empty and stops here, so one showing gives at most
    // one vote.
    if (!currentStory_ || !currentEpisode_)
        return;
    if (auto* services = engine::Port<StoryPageServices>::Get())
        services->PerformVote(*currentStory_, *currentEpisode_, positive);
    Continue();
}

void PlayerVotingPopup::Continue()
{
    // Cleared before Finished is raised, so listeners already see IsShowing() as false.
    currentStory_.reset();
    currentEpisode_.reset();
    Finished.Raise();
    // Taps stop at once; the fade only looks.
    if (auto* group = canvasGroup.Get())
        CanvasGroupExtensions::Hide(*group, FadeSeconds);
}

} // namespace quillmere
