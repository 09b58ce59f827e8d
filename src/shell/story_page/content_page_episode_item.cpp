/*
 * Fills one episode row from the page's state and sends its tap back to the page, which decides
 * whether the episode plays, is sold or is refused. Init has to run before a tap can do anything,
 * as it stores the page handle and the episode pointer. The row does not own the episode, so the
 * Episode must outlive the row's use of it.
 */
#include "shell/story_page/content_page_episode_item.h"

#include "core/catalogue/story.h"
#include "core/connectivity/internet_connection.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "shell/story_page/content_page.h"
#include "shell/story_page/story_texts.h"
#include "text/engine/i18n_text.h"
#include "text/widgets/icon.h"

namespace quillmere
{

void ContentPageEpisodeItem::Init(ContentPage& page, const Episode& episode)
{
    contentPage_ = engine::Handle<ContentPage>(&page);
    episode_ = &episode;
    const std::string tag = CurrentLanguageTag();
    if (auto* label = titleText.Get())
        label->SetText(EpisodeTitle(episode, tag));
    if (auto* label = descriptionText.Get())
        label->SetText(EpisodeDescription(episode, tag));
    isLocked_ = page.GetIsLocked(episode);
    SetIcon(isLocked_ ? LockSprite : PlaySprite);
    // Both offers are hidden first so that a row filled a second time does not keep an earlier
    // offer; at most one is shown below.
    if (auto* panel = adPanel.Get())
        panel->SetActive(false);
    if (auto* panel = gemPanel.Get())
        panel->SetActive(false);
    const bool current = page.CurrentEpisode() == &episode;
    if (current && isLocked_ && !episode.IsFree)
    {
        if (InternetConnection::IsOfflineMode())
            SetIcon(LockSprite);
        else
        {
            // A locked current episode still shows the play mark, because tapping it starts the
            // purchase; isLocked_ stays true.
            SetIcon(PlaySprite);
            if (page.HasEnoughGems(episode))
            {
                if (auto* panel = gemPanel.Get())
                    panel->SetActive(true);
                if (auto* price = playButtonGemPrice.Get(); price && episode.Price && episode.Price->Amount)
                    price->SetText(std::to_string(*episode.Price->Amount));
            }
            else if (auto* panel = adPanel.Get())
                panel->SetActive(true);
        }
    }
    if (auto* pip = currentEpisodePipCanvasGroup.Get())
        pip->SetAlpha(current ? 1.0f : 0.0f);
    Owner().SetActive(true);
}

void ContentPageEpisodeItem::Hide()
{
    Owner().SetActive(false);
}

void ContentPageEpisodeItem::OnPlayClicked()
{
    if (auto* page = contentPage_.Get(); page && episode_)
        page->OnPlayClicked(*episode_);
}

void ContentPageEpisodeItem::SetIcon(const char* name)
{
    icon_ = name;
    if (auto* label = playButtonIcon.Get())
        label->SetText(widgets::IconText(name));
}

} // namespace quillmere
