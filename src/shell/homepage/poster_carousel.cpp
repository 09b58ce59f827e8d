/*
 * Fills a paged carousel with banners made from a list of house ads, and turns its pages on a
 * timer. A fill holds each new banner hidden in pending_ until it raises ReadyToShow, at once when
 * the advert brings its own picture, later when a story poster must be fetched. The banner then
 * moves to items_, from which the pages, the container's visibility and the pips are worked out
 * afresh. A language change repeats the fill with the stored list.
 */
#include "shell/homepage/poster_carousel.h"

#include "core/analytics/analytics.h"
#include "core/catalogue/index.h"
#include "core/catalogue/raw_sprite.h"
#include "core/config/data_manager.h"
#include "engine/base/log.h"
#include "engine/base/port.h"
#include "engine/base/time.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/page_view.h"
#include "engine/ui/ui_image.h"
#include "shell/homepage/bookshelf.h"
#include "shell/homepage/shelf_posters.h"
#include "shell/homepage/story_navigation.h"
#include "text/language/language_manager.h"

#include <algorithm>

namespace quillmere
{
namespace
{
// The pointer aims into the data manager's index, so it holds only while that index does. Null
// means no data manager, no index or no story with that id.
Story* FindStory(const std::string& id)
{
    auto* data = DataManager::Instance();
    if (!data || !data->Index)
        return nullptr;
    for (Story& story : data->Index->Stories)
        if (story.Id == id)
            return &story;
    return nullptr;
}
} // namespace

void PosterCarouselItem::SetPicture(const std::shared_ptr<RawSprite>& sprite)
{
    if (auto* picture = image.Get())
    {
        picture->SetTexture(sprite->Texture());
        engine::Rect uv = sprite->UvRect();
        // The image takes an origin and a size, not two corners: min 0.25 and max 0.75 across
        // become origin 0.25 and width 0.5.
        picture->SetUvRect({uv.min, uv.Size()});
        picture->SetEnabled(true);
    }
}

void PosterCarouselItem::Show(std::shared_ptr<const HouseAd> shown, ShelfPosters* posters)
{
    ad = std::move(shown);
    if (auto* tap = button.Get())
        tap->SetInteractable(ad->Type != "noninteractive");
    if (auto* play = videoButton.Get())
        play->SetActive(ad->video);
    if (ad->Type == "content")
    {
        Story* found = FindStory(ad->StoryId);
        if (!found)
        {
            engine::Log::Error("Can't find story for banner ad with ID: '" + ad->StoryId + "'");
            return;
        }
        story = found;
        // Keeps the image off until SetPicture turns it on again.
        if (auto* picture = image.Get())
            picture->SetEnabled(false);
        // A story banner with a video skips the poster and falls through to the advert's own
        // picture.
        if (!ad->video)
        {
            if (!posters)
                return;
            // The poster may arrive after a refill has destroyed this banner; the handle then
            // gives null where a captured this would dangle.
            engine::Handle<PosterCarouselItem> self(this);
            posters->GetHorizontalPoster(*found,
                                         [self](const std::shared_ptr<RawSprite>& sprite)
                                         {
                                             auto* item = self.Get();
                                             if (!item || !sprite)
                                                 return;
                                             item->SetPicture(sprite);
                                             item->ReadyToShow.Raise(*item);
                                         });
            return;
        }
    }
    // PosterCarousel::Show already drops other adverts that lack a picture, so from there only
    // story banners with a video end here, staying hidden in pending_.
    if (!ad->ImageSprite)
    {
        engine::Log::Error(" ads" + ad->Title + " has no picture");
        return;
    }
    SetPicture(ad->ImageSprite);
    ReadyToShow.Raise(*this);
}

void PosterCarouselItem::OnClick()
{
    if (!ad)
        return;
    Analytics::LogEvent("carousel_click", AnalyticsBody{{"AdId", ad->Id}});
    if (ad->Type == "content" && story)
        OpenStoryPage(*story, true);
}

void PosterCarouselItem::OnVideoClick()
{
    if (!ad || !ad->video)
        return;
    if (auto* ads = engine::Port<HomepageAds>::Get())
        ads->PlayVideo(ad->videoClipUrl);
}

void PosterCarousel::Start()
{
    if (auto* languages = LanguageManager::Instance())
        languageChanged_ =
            languages->LanguageChanged.Subscribe([this](LanguageManager&) { OnLanguageChanged(); });
    if (auto* view = scrollSnap.Get())
        pageChanged_ = view->PageChanged.Subscribe([this](int) { UpdatePips(); });
}

void PosterCarousel::OnDestroy()
{
    // Both handlers capture this, so they must not outlive the component.
    languageChanged_ = {};
    pageChanged_ = {};
}

void PosterCarousel::OnLanguageChanged()
{
    Show(shown_);
}

void PosterCarousel::Show(const std::optional<HouseAdList>& ads)
{
    shown_ = ads;
    if (auto* view = scrollSnap.Get())
        view->RemoveAllPages();
    readySubscriptions_.clear();
    for (auto& handle : items_)
        if (auto* item = handle.Get())
            engine::GameObject::Destroy(item->Owner());
    for (auto& handle : pending_)
        if (auto* item = handle.Get())
            engine::GameObject::Destroy(item->Owner());
    items_.clear();
    pending_.clear();
    if (ads && itemPrefab && scrollSnap)
    {
        int made = 0;
        for (const auto& ad : *ads)
        {
            if (!ad)
                continue;
            if (ad->Type == "content")
            {
                if (!Index::IsValidStory(FindStory(ad->StoryId)))
                    continue;
            }
            else if (!ad->ImageSprite)
            {
                engine::Log::Error("Ignore ads ImageSprite = null StoryId: " + ad->StoryId +
                                   " Name: " + ad->Id);
                continue;
            }
            auto& item = itemPrefab(scrollSnap->Content());
            // Skipped adverts use up no id: if the second of three is dropped, the others get 0
            // and 1.
            item.id = made++;
            item.Owner().SetActive(false);
            // Listed and subscribed before Show, since an advert with its own picture raises
            // ReadyToShow inside that call and must be found in pending_.
            pending_.emplace_back(&item);
            readySubscriptions_.push_back(item.ReadyToShow.Subscribe([this](PosterCarouselItem& ready)
                                                                     { InstanceReadyToShow(ready); }));
            item.Show(ad, posters);
        }
    }
    Arrange();
}

void PosterCarousel::InstanceReadyToShow(PosterCarouselItem& item)
{
    auto found = std::find_if(pending_.begin(), pending_.end(),
                              [&](const engine::Handle<PosterCarouselItem>& h) { return h.Get() == &item; });
    // Only banners of the current fill join.
    if (found == pending_.end())
        return;
    pending_.erase(found);
    items_.emplace_back(&item);
    // Posters can arrive in any order, so the ids restore the list's order: with 0 and 2 up, a
    // late 1 goes between them.
    std::sort(items_.begin(), items_.end(),
              [](const auto& a, const auto& b) { return (a ? a->id : 0) < (b ? b->id : 0); });
    Arrange();
}

void PosterCarousel::Arrange()
{
    auto* view = scrollSnap.Get();
    if (view)
    {
        // Read before the pages are removed, then capped to the new count: page 4 with three pages
        // left becomes page 2.
        int current = view->CurrentPage();
        view->RemoveAllPages();
        int position = 0;
        for (auto& handle : items_)
            if (auto* item = handle.Get())
            {
                view->AddPage(item->Owner(), position++);
                item->Owner().SetActive(true);
            }
        if (position > 0)
            view->GoToPage(std::min(current, position - 1), true);
    }
    // Equal flags mean a mismatch, active while empty or inactive while filled; only then does the
    // shelf need stacking again.
    if (auto* container = containerGameObject.Get(); container && container->ActiveSelf() == items_.empty())
    {
        container->SetActive(!items_.empty());
        if (auto* shelf = bookshelf.Get())
            shelf->StackContent();
    }
    UpdatePips();
}

void PosterCarousel::UpdatePips()
{
    auto* set = pips.Get();
    auto* view = scrollSnap.Get();
    if (!set || !view)
        return;
    set->SetQuantity(int(items_.size()));
    // std::clamp needs a low bound no higher than the high one, which an empty list would break
    // with 0 and -1.
    if (!items_.empty())
        set->SetCurrentIndex(std::clamp(view->CurrentPage(), 0, int(items_.size()) - 1));
}

void CarouselTicker::Start()
{
    if (auto* view = scrollSnap.Get())
        pageChanged_ = view->PageChanged.Subscribe([this](int index) { PageChanged(index); });
}

void CarouselTicker::PageChanged(int)
{
    // Any page change counts, not just the ticker's own: one at 8 seconds with an interval of 5
    // puts the next turn at 13.
    lastTick_ = engine::Time::GameTime();
}

void CarouselTicker::Update()
{
    double now = engine::Time::GameTime();
    // Negative means no tick yet; this update only starts the wait, so the first page gets a full
    // interval.
    if (lastTick_ < 0)
    {
        lastTick_ = now;
        return;
    }
    auto* view = scrollSnap.Get();
    if (!view)
        return;
    if (now - lastTick_ < interval)
    {
        engine::Engine::FrameDueAt(engine::Timeline::Game, lastTick_ + interval);
        return;
    }
    lastTick_ = now;
    if (view->PageCount() == 0)
        return;
    if (view->PageCount() == view->CurrentPage() + 1)
        view->GoToPage(0);
    else
        view->NextPage();
}

} // namespace quillmere
