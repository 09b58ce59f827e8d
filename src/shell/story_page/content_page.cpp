/*
 * Shows one story with its poster, texts, offer and episode rows, and keeps them in step with the
 * events that change them. Rebuild is the centre: it renews the subscriptions, finds the story
 * named by the page arguments, picks the episode and calls Show. Show sets story_ and
 * currentEpisodeIndex_, which the other methods read, then fills the views. The event handlers for
 * gems, owned content and a regained connection go back through Rebuild, while a language change
 * only rewrites the texts. Rows are pooled and reused from one Show to the next.
 */
#include "shell/story_page/content_page.h"

#include "content/atlas/sprite_blurrer.h"
#include "core/app/app_manager.h"
#include "core/catalogue/index.h"
#include "core/config/data_manager.h"
#include "core/connectivity/internet_connection.h"
#include "core/logging/smart_debug.h"
#include "core/util/canvas_group_extensions.h"
#include "engine/base/heap.h"
#include "engine/base/port.h"
#include "engine/render/texture.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "shell/navigation/arguments.h"
#include "shell/navigation/page_manager.h"
#include "shell/story_page/content_page_episode_item.h"
#include "shell/story_page/story_page_services.h"
#include "shell/story_page/story_texts.h"
#include "text/engine/i18n_text.h"
#include "text/engine/ui_format.h"
#include "text/language/language_manager.h"

#include <algorithm>
#include <glm/glm.hpp>

namespace quillmere
{

namespace
{
// The first story with the id wins. The answer points into the index that DataManager holds and
// does not keep that index alive; it is null when no index is held or no id matches.
Story* FindIndexStory(const std::string& id)
{
    auto* data = DataManager::Instance();
    if (!data || !data->Index)
        return nullptr;
    for (auto& story : data->Index->Stories)
        if (story.Id == id)
            return &story;
    return nullptr;
}
} // namespace

StoryPageServices* ContentPage::Services() const
{
    return engine::Port<StoryPageServices>::Get();
}

const Episode* ContentPage::CurrentEpisode() const
{
    // The index may lie outside the list, for instance when a story has no released episodes, so
    // callers must be ready for null.
    if (!story_ || currentEpisodeIndex_ < 0 || currentEpisodeIndex_ >= int(story_->Episodes.size()))
        return nullptr;
    return &story_->Episodes[std::size_t(currentEpisodeIndex_)];
}

bool ContentPage::HasFinishedEpisode() const
{
    const Episode* episode = CurrentEpisode();
    auto* services = Services();
    return episode && services && services->IsFinishedEpisode(*episode);
}

std::vector<ContentPageEpisodeItem*> ContentPage::ActiveEpisodeItems() const
{
    std::vector<ContentPageEpisodeItem*> items;
    // Walks the stack from its top, which gives story order. Rows that have been destroyed are
    // left out, so the list can be shorter than activeEpisodeItems_ and must be bounded by its own
    // size.
    for (auto it = activeEpisodeItems_.rbegin(); it != activeEpisodeItems_.rend(); ++it)
        if (auto* item = it->Get())
            items.push_back(item);
    return items;
}

bool ContentPage::GetIsLocked(const Episode& episode) const
{
    auto* services = Services();
    // Without a story or the services nothing can be proved, so the answer is locked.
    if (!story_ || !services)
        return true;
    bool locked = !services->CanAccessEpisode(*story_, episode);
    // Access alone does not unlock: an episode the reader owns stays locked while the one before
    // it is unfinished. The first episode has no previous one and depends on access only.
    if (const Episode* previous = story_->GetPreviousEpisode(&episode))
        locked = locked || !services->IsFinishedEpisode(*previous);
    if (locked)
        SmartDebug::Log("[ContentPage.GetIsLocked] Episode '" + episode.Id + "' is locked.");
    return locked;
}

bool ContentPage::HasEnoughGems(const Episode& episode) const
{
    auto* services = Services();
    // A balance equal to the price is enough: 30 gems cover a price of 30. An episode without a
    // price or an amount answers false, which leads ShowOffer to the advert panel instead of a
    // price of zero.
    return services && episode.Price && episode.Price->Amount && services->Gems() >= *episode.Price->Amount;
}

std::vector<const Episode*> ContentPage::GetEpisodesOwnership() const
{
    std::vector<const Episode*> accessible;
    auto* services = Services();
    if (!story_ || !services)
        return accessible;
    // Tests access only, not the finished-previous rule, so an episode that GetIsLocked calls
    // locked can be in this list. The pointers reach into story_->Episodes and hold only while
    // that list stays as it is.
    for (const auto& episode : story_->Episodes)
        if (services->CanAccessEpisode(*story_, episode))
            accessible.push_back(&episode);
    return accessible;
}

void ContentPage::OnEnable()
{
    // Must be cleared before Rebuild: Show starts the grant of earlier episodes only while this is
    // false.
    repairAsked_ = false;
    Rebuild();
}

void ContentPage::Start()
{
    auto* services = Services();
    // The restart needs the story that a Rebuild has already shown, so a page whose arguments gave
    // none does nothing here.
    if (services && services->TakeReloadCurrentEpisode() && story_)
        OnRestartEpisodeClicked();
}

void ContentPage::OnDisable()
{
    if (auto* back = headerBackButton.Get())
        back->SetActive(false);
    subscriptions_.clear();
}

void ContentPage::Rebuild()
{
    SmartDebug::Log("Opening content page");
    // Cleared before subscribing again; otherwise each rebuild would add another set of handlers,
    // and one change of the balance would rebuild the page several times over. The subscriptions
    // are made before the story is looked up, so a page that finds none still hears later events.
    subscriptions_.clear();
    engine::Handle<ContentPage> self(this);
    if (auto* languages = LanguageManager::Instance())
        subscriptions_.push_back(languages->LanguageChanged.Subscribe(
            [self](LanguageManager&)
            {
                if (self)
                    self->OnLanguageChanged();
            }));
    if (auto* services = Services())
    {
        subscriptions_.push_back(services->GemsUpdated.Subscribe(
            [self](int)
            {
                if (self)
                    self->OnGemsUpdated();
            }));
        subscriptions_.push_back(services->OwnContentUpdated.Subscribe(
            [self]
            {
                if (self)
                    self->OnOwnContentUpdated();
            }));
    }
    subscriptions_.push_back(InternetConnection::InternetStatusChanged().Subscribe(
        [self](InternetStatusArgs& args)
        {
            if (self)
                self->OnInternetStatusChanged(args);
        }));

    auto* pages = PageManager::Instance();
    const Story* argument = pages ? ArgumentAt<Story>(pages->GetArguments(), 0) : nullptr;
    if (!argument)
    {
        SmartDebug::LogError("No page argument in PageManager.Arguments.");
        return;
    }
    // The index's own copy, so that the posters it loads stay with the story for the run.
    Story* story = FindIndexStory(argument->Id);
    if (!story)
    {
        // The private copy is kept while the id stays the same, so that a rebuild does not throw
        // away what has been loaded into it. Only another story replaces it.
        if (!ownStory_ || ownStory_->Id != argument->Id)
            ownStory_ = std::make_shared<Story>(*argument);
        story = ownStory_.get();
    }
    if (!Index::IsValidStory(story))
    {
        SmartDebug::LogError("[ContentPage] Story '" + story->Id + "' cannot be shown by this build.");
        return;
    }
    auto* services = Services();
    int position = services ? services->GetCurrentEpisodeIndex(*story) : -1;
    if (position < 0)
        position = 0;
    // The position is held between the first episode and the last one this build can show. A
    // negative position becomes 0, and a position of 7 with a latest valid index of 4 becomes 4.
    Show(*story, std::min(position, Index::LatestValidEpisodeIndex(story)));
}

namespace
{
// A small, heavily blurred copy of a whole poster picture; none when the picture is part of a larger one
// (an atlas) or the GPU cannot make it.
std::shared_ptr<engine::Texture> BlurredBackdrop(const std::shared_ptr<engine::Texture>& texture,
                                                 engine::Rect uv)
{
    // The picture counts as whole when its corners lie within this distance of (0, 0) and (1, 1).
    // A picture ending at u = 0.5 is off by 0.5 and gets no backdrop, since blurring its texture
    // would mix in its neighbours' colours.
    constexpr float Whole = 0.001f;
    if (!texture || glm::any(glm::greaterThan(glm::abs(uv.min), glm::vec2(Whole))) ||
        glm::any(glm::greaterThan(glm::abs(uv.max - glm::vec2(1)), glm::vec2(Whole))))
        return nullptr;
    // So few texels that only the colours remain, spread smoothly when stretched over the page.
    SpriteBlurrer blurrer({8, 12});
    return blurrer.Blur(engine::Sprite::FromTexture(texture)).texture;
}
} // namespace

void ContentPage::Show(Story& story, int position)
{
    if (auto* app = AppManager::Instance())
    {
        // Saved at once, so that the stored preferences name this page and story while it is open.
        // OnClosed takes the state back.
        app->SetRecallState(AppRecallState::ContentPage);
        app->SetStoryId(story.Id);
        app->SavePrefs();
    }
    invalidEpisodes_ = 0;
    story_ = &story;
    currentEpisodeIndex_ = position;
    // Both pictures are switched off before the new poster is asked for, so the previous story's
    // poster does not stay up during the wait, and a callback that ran at once would not be
    // undone.
    for (auto* image : {posterImage.Get(), backgroundImage.Get()})
        if (image)
            image->SetEnabled(false);

    if (auto* services = Services())
    {
        engine::Handle<ContentPage> self(this);
        // The poster can arrive after the page has gone. The page owns life_, so this weak pointer
        // expires with it, and the callback tests it before touching the page.
        std::weak_ptr<int> life = life_;
        services->GetHorizontalPoster(
            story,
            [self, life](const std::shared_ptr<engine::Texture>& texture, engine::Rect uv)
            {
                if (life.expired() || !self || !self->posterImage || !self->backgroundImage)
                {
                    SmartDebug::Log(
                        "[ContentPage.Show.GetStoryHorizontalPoster] Content page has been closed. "
                        "Aborting showing poster.");
                    return;
                }
                auto* poster = self->posterImage.Get();
                poster->SetTexture(texture);
                poster->SetUvRect(engine::UiRect::FromMinMax(uv.min, uv.max));
                poster->SetEnabled(true);
                self->FadeIn(*poster);
                // The backdrop is the poster blurred to a wash of its colours: a sharp copy would show the
                // poster's title again behind the description. Without a blurred copy it stays hidden.
                auto blurred = BlurredBackdrop(texture, uv);
                if (!blurred)
                    return;
                auto* backdrop = self->backgroundImage.Get();
                backdrop->SetTexture(std::move(blurred));
                backdrop->SetUvRect(engine::UiRect::FromMinMax({0, 0}, {1, 1}));
                backdrop->SetEnabled(true);
                self->FadeIn(*backdrop);
            });
    }

    if (auto* video = videoObject.Get())
    {
        const std::string tag = CurrentLanguageTag();
        const StoryPosters* posters = story.Posters.Find(tag);
        const StoryPosters* fallback = story.Posters.Find("default");
        // Either entry is enough: a language entry with ShowVideo off does not overrule a
        // "default" entry that has it on.
        video->SetActive((posters && posters->ShowVideo) || (fallback && fallback->ShowVideo));
    }
    if (auto* back = headerBackButton.Get())
        back->SetActive(true);

    ShowOffer(true);
    if (auto* comingSoon = comingSoonTextGameObject.Get())
        comingSoon->SetActive(story.FutureEpisodes > 0);

    const Episode* current = CurrentEpisode();
    if (auto* group = rewardCanvasGroup.Get())
    {
        // A missing reward and a missing amount both count as 0, which hides the group. An
        // unfinished episode with a reward of 5 shows "+5".
        const std::int32_t amount = current && current->Reward ? current->Reward->Amount.value_or(0) : 0;
        const bool reward = current && !HasFinishedEpisode() && amount > 0;
        CanvasGroupExtensions::Show(*group, reward, false);
        if (reward && rewardValueText)
            rewardValueText->SetText("+" + std::to_string(amount));
    }

    // The rows come before the texts: ShowRows counts invalidEpisodes_, reset to 0 above, and
    // OnLanguageChanged puts that count into the episode totals.
    ShowRows();
    OnLanguageChanged();
    StartRoutine(AdjustAfterFrame());
    // A grant can change the owned episodes and so lead back here through OnOwnContentUpdated; the
    // flag keeps that second pass from asking again.
    if (!repairAsked_)
        StartRoutine(GiveOwnerShipToAllPreviousEpisodes(story_, current));
}

void ContentPage::ShowOffer(bool)
{
    // Both panels go off first, so that each way out leaves at most one offer visible.
    if (auto* panel = adPanel.Get())
        panel->SetActive(false);
    if (auto* panel = gemPanel.Get())
        panel->SetActive(false);
    const Episode* current = CurrentEpisode();
    // An episode that is unlocked or free needs no offer, and offline none is made even for a
    // locked one.
    if (!current || !GetIsLocked(*current) || current->IsFree || InternetConnection::IsOfflineMode())
        return;
    if (HasEnoughGems(*current))
    {
        if (auto* panel = gemPanel.Get())
            panel->SetActive(true);
        if (auto* price = playButtonGemPrice.Get())
        {
            price->SetText(std::to_string(current->Price ? current->Price->Amount.value_or(0) : 0));
            price->ForceRebuild();
        }
    }
    else if (auto* panel = adPanel.Get())
        panel->SetActive(true);
}

ContentPageEpisodeItem& ContentPage::GetEpisodeItem()
{
    // Pooled rows may have been destroyed since they were put away, so dead handles are dropped
    // until a live one turns up. Only an empty pool makes a new row, and then the template and its
    // container must both be set, as ShowRows checks before calling.
    while (!inactiveEpisodeItems_.empty())
    {
        auto handle = inactiveEpisodeItems_.back();
        inactiveEpisodeItems_.pop_back();
        if (auto* item = handle.Get())
            return *item;
    }
    return episodeItemPrefab(*episodeItemTransform);
}

void ContentPage::ShowRows()
{
    const std::size_t released = story_->Episodes.size();
    // Surplus rows are hidden and pooled instead of destroyed: going from 12 episodes to 10 puts
    // two away, and a later story with 12 takes them back.
    while (activeEpisodeItems_.size() > released)
    {
        auto handle = activeEpisodeItems_.back();
        activeEpisodeItems_.pop_back();
        if (auto* item = handle.Get())
        {
            item->Hide();
            inactiveEpisodeItems_.push_back(handle);
        }
    }
    // Without a template or a container the loop does not start, and the page simply shows no new
    // rows.
    while (activeEpisodeItems_.size() < released && episodeItemPrefab && episodeItemTransform)
        activeEpisodeItems_.emplace_back(&GetEpisodeItem());

    // The stack's own order: the row pushed last pairs with the first episode.
    auto items = ActiveEpisodeItems();
    bool hiding = false;
    for (std::size_t i = 0; i < released && i < items.size(); ++i)
    {
        const Episode& episode = story_->Episodes[i];
        // The first episode this build cannot show hides itself and all that follow, even valid
        // ones, so the list never has a hole. With 10 released and the first invalid one at index
        // 6, rows 6 to 9 are hidden and invalidEpisodes_ becomes 4.
        if (!hiding && !Index::IsValidEpisode(&episode))
        {
            hiding = true;
            invalidEpisodes_ = int(released - i);
        }
        if (hiding)
        {
            items[i]->Hide();
            continue;
        }
        // Switched off and on again, so that a reused row goes through being enabled afresh before
        // Init fills it.
        items[i]->Owner().SetActive(false);
        items[i]->Owner().SetActive(true);
        items[i]->Init(*this, episode);
        // Moving each row to the end in turn leaves the shown rows in story order. This is needed
        // because the pairing runs against the order of creation: the row made first belongs to
        // the last episode.
        items[i]->Owner().SetAsLastSibling();
    }
}

void ContentPage::OnLanguageChanged()
{
    if (!story_)
        return;
    const std::string tag = CurrentLanguageTag();
    if (auto* label = titleText.Get())
        label->SetText(StoryTitle(*story_, tag));
    if (auto* label = descriptionText.Get())
        label->SetText(StoryDescription(*story_, tag));
    // The index counts from 0 and the text from 1, so index 2 of 10 episodes reads "Episode 3 of
    // 10".
    if (auto* label = episodeNumberText.Get())
        label->SetText(FormatUiString(
            UiString("__EpisodeXOfX", "Episode {0} of {1}"),
            {std::to_string(currentEpisodeIndex_ + 1), std::to_string(story_->TotalEpisodes())}));
    // Hidden episodes move from this total to the coming-soon one. With 4 of them and 2 future
    // episodes, this count drops by 4 and the other reads 6.
    if (auto* label = episodesListText.Get())
        label->SetText(FormatUiString(UiString("__EpisodesX", "Episodes ({0})"),
                                      {std::to_string(story_->TotalEpisodes() - invalidEpisodes_)}));
    if (auto* label = comingSoonText.Get())
        label->SetText(FormatUiString(UiString("__XEpisodesComingSoon", "{0} episodes coming soon"),
                                      {std::to_string(story_->FutureEpisodes + invalidEpisodes_)}));
    if (auto* group = statusCanvasGroup.Get())
    {
        // A language without a status text hides the whole group, so that no status from the
        // previous language stays behind.
        const std::string* status = story_->Status.Find(tag);
        CanvasGroupExtensions::Show(*group, status != nullptr, false);
        if (status && statusText)
            statusText->SetText(*status);
    }
}

void ContentPage::FadeIn(engine::RawImage& image)
{
    // Made transparent at once, so the picture does not flash at full strength before the first
    // step. The steps go through a handle because the image may be destroyed during the fade.
    image.SetColour({1, 1, 1, 0});
    engine::Handle<engine::RawImage> handle(&image);
    engine::Tweens::Value(0.0f, 1.0f, PosterFadeSeconds,
                          [handle](float alpha)
                          {
                              if (auto* target = handle.Get())
                                  target->SetColour({1, 1, 1, alpha});
                          })
        .SetTarget(engine::Handle<engine::Object>(&image));
}

engine::Routine ContentPage::AdjustAfterFrame()
{
    // Waits for the frame's end, when the texts and rows set by Show are in place, so that the
    // layouts are measured with the new content.
    co_await engine::EndOfFrame{};
    for (auto& rect : forceUpdateOnShow)
        if (auto* target = rect.Get())
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*target);
}

void ContentPage::OnShareButtonClicked()
{
    if (auto* services = Services(); services && story_)
        services->Share(*story_);
}

void ContentPage::OnWhatsAppShareButtonClicked()
{
    if (auto* services = Services(); services && story_)
        services->ShareWhatsApp(*story_);
}

void ContentPage::OnVideoClick()
{
    if (auto* services = Services(); services && story_)
        services->PlayPosterVideo(*story_);
}

void ContentPage::OnClosed()
{
    // What the page's pictures and rows took while it was open is given back with it, as after a scene.
    engine::Heap::RequestRelease();
    auto* app = AppManager::Instance();
    // Cleared only while it still names this page; a state that another page has set in the
    // meantime is left as it is.
    if (app && app->RecallState() == AppRecallState::ContentPage)
    {
        app->SetRecallState(AppRecallState::None);
        app->SavePrefs();
    }
}

void ContentPage::OnGemsUpdated()
{
    // Every change counts, so that the offer shown is always the one a tap acts on.
    SmartDebug::Log("[ContentPage].OnGemsUpdated rebuild content");
    Rebuild();
}

void ContentPage::OnOwnContentUpdated()
{
    // While a play click is being handled the page is left alone, since Rebuild would set the
    // story, the current episode and the rows again in the middle of it.
    if (isPlayButtonClicked_)
        return;
    SmartDebug::Log("[ContentPage].OnOwnContentUpdated rebuild content if ownership changes");
    Rebuild();
}

void ContentPage::OnInternetStatusChanged(InternetStatusArgs& args)
{
    // Marked as handled for a lost connection as well as a regained one, but only a regained one
    // rebuilds the page.
    args.isHandled = true;
    args.SubcriberName = "contentpage";
    if (args.isConnected)
    {
        SmartDebug::Log("[ContentPage].OnInternetStatusChanged connected So reload page");
        Rebuild();
    }
}

} // namespace quillmere
