/*
 * Shows episode progress as the fill of an image and hides the bar by canvas alpha alone.
 */
#include "playback/controller/episode_loading_bar.h"

namespace quillmere
{

void EpisodeLoadingBar::UpdateProgress(float progress)
{
    // An update brings the bar back even after an explicit hide.
    if (canvasGroup && canvasGroup->Alpha() == 0)
        ShowEpisodeLoadingBar();
    progress_ = progress;
    if (imageComponent)
        imageComponent->SetFillAmount(progress);
}

void EpisodeLoadingBar::HideEpisodeLoadingBar()
{
    if (canvasGroup)
        canvasGroup->SetAlpha(0);
}

void EpisodeLoadingBar::ShowEpisodeLoadingBar()
{
    if (canvasGroup)
        canvasGroup->SetAlpha(1);
}

} // namespace quillmere
