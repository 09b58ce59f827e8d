/*
 * Answers gameplay's two exit requests, and which one applies depends on the page manager. The
 * vote popup needs it absent, while the story page needs it present and the homepage revealed
 * first. Either way the caller learns the outcome, through the callback or the returned bool.
 */
#include "shell/vote/shell_exit_screens.h"

#include "core/catalogue/story.h"
#include "engine/base/port.h"
#include "shell/navigation/page_manager.h"
#include "shell/onboarding/first_run_continuation.h"
#include "shell/story_page/content_page_view.h"
#include "shell/vote/player_voting_popup.h"
#include "shell/vote/player_voting_popup_view.h"
#include "text/widgets/sheet.h"

#include <memory>

namespace quillmere
{

void ShellExitScreens::Awake()
{
    engine::Port<ExitScreens>::Connect(this);
}

void ShellExitScreens::OnDestroy()
{
    engine::Port<ExitScreens>::Disconnect(this);
}

void ShellExitScreens::ShowVotingPopup(const Story& story, const Episode& episode,
                                       std::function<void()> finished)
{
    // Where the page framework runs the popup does not show: leaving must not wait for it.
    if (PageManager::Instance())
    {
        if (finished)
            finished();
        return;
    }
    // The handle turns empty when the popup is destroyed with its scene, so the next request
    // builds a new one.
    if (!popup_)
        popup_ = &BuildPlayerVotingPopup(widgets::MakeCanvas("VoteCanvas", VoteSortOrder));
    // Finished can be raised more than once, as Continue is public. The callback is shared and
    // swapped for null before it runs, so it runs at most once.
    auto once = std::make_shared<std::function<void()>>(std::move(finished));
    finished_ = popup_->Finished.Subscribe(
        [once]
        {
            if (auto next = std::exchange(*once, nullptr))
                next();
        });
    popup_->Show(story, episode);
}

bool ShellExitScreens::OpenStoryPage(const Story& story)
{
    auto* pages = PageManager::Instance();
    // False tells the caller that no story page was opened.
    if (!pages || !RevealHomepage())
        return false;
    pages->Open(StoryPageTag, false, {story});
    return true;
}

} // namespace quillmere
