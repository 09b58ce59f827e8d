#pragma once

#include "engine/base/event.h"
#include "engine/base/object.h"
#include "engine/scene/component.h"
#include "shell/ports/homepage_ads.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine
{
class Button;
class GameObject;
class PageView;
class RawImage;
class RectTransform;
} // namespace engine

namespace quillmere
{

class Bookshelf;

class CarouselPipSet;
class ShelfPosters;
struct Story;

// One banner of the carousel: a story's horizontal poster ("content") or the advert's own picture, with a
// play button when the advert carries a video.
class PosterCarouselItem : public engine::Component
{
public:
    engine::Handle<engine::Button> button;
    engine::Handle<engine::GameObject> videoButton;
    engine::Handle<engine::RawImage> image;

    std::shared_ptr<const HouseAd> ad;
    // The banner's position among the banners of the last fill.
    int id = 0;
    const Story* story = nullptr;
    // Raised once the banner's picture is set.
    engine::Event<PosterCarouselItem&> ReadyToShow;

    void Show(std::shared_ptr<const HouseAd> shown, ShelfPosters* posters);
    void OnClick();
    void OnVideoClick();

private:
    void SetPicture(const std::shared_ptr<RawSprite>& sprite);
};

// The homepage's carousel of banners, in the order of the house-ads document: a banner joins once its
// picture is ready, and a late one slides into its place. Hidden when there is nothing to show.
class PosterCarousel : public engine::Component
{
public:
    std::function<PosterCarouselItem&(engine::RectTransform& parent)> itemPrefab;
    engine::Handle<engine::PageView> scrollSnap;
    engine::Handle<engine::GameObject> containerGameObject;
    engine::Handle<CarouselPipSet> pips;
    // The list the carousel stands in, stacked again when the carousel shows or hides.
    engine::Handle<Bookshelf> bookshelf;
    ShelfPosters* posters = nullptr;

    // Each fill starts afresh: the banners of an earlier fill are destroyed and stay out.
    void Show(const std::optional<HouseAdList>& ads);
    void OnLanguageChanged();
    void InstanceReadyToShow(PosterCarouselItem& item);

    const std::vector<engine::Handle<PosterCarouselItem>>& Items() const { return items_; }

    void Start() override;
    void OnDestroy() override;

private:
    void Arrange();
    void UpdatePips();

    std::vector<engine::Handle<PosterCarouselItem>> items_;
    // Banners of the current fill that are not ready yet.
    std::vector<engine::Handle<PosterCarouselItem>> pending_;
    std::vector<engine::Subscription> readySubscriptions_;
    std::optional<HouseAdList> shown_;
    engine::Subscription languageChanged_;
    engine::Subscription pageChanged_;
};

// Advances the carousel's pages every `interval` seconds of game time; every page change restarts it.
class CarouselTicker : public engine::Component
{
public:
    engine::Handle<engine::PageView> scrollSnap;
    float interval = 5;

    void Start() override;
    void Update() override;
    void PageChanged(int index);

private:
    double lastTick_ = -1;
    engine::Subscription pageChanged_;
};

// A row of page-indicator dots, one highlighted.
class CarouselPipSet : public engine::Component
{
public:
    engine::RectTransform* pipsTransform = nullptr;
    float pipSize = 20;
    float activePipWidth = 48;

    int Quantity() const { return quantity_; }
    void SetQuantity(int quantity);
    int CurrentIndex() const { return currentIndex_; }
    void SetCurrentIndex(int index);
    // Whether the pip at `index` is the highlighted one.
    bool IsActive(int index) const { return index == currentIndex_; }

private:
    void Style(int index, bool active);
    void LayOut();

    int quantity_ = 0;
    int currentIndex_ = -1;
    std::vector<engine::Handle<engine::GameObject>> pipInstances_;
};

// Builds a banner under `parent` (hidden) and answers its component.
PosterCarouselItem& BuildPosterCarouselItem(engine::RectTransform& parent);

} // namespace quillmere
