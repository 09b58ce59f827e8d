#pragma once

#include "engine/base/event.h"
#include "engine/base/object.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_rect.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine
{
class Button;
class RawImage;
class RectTransform;
class UiImage;
} // namespace engine

namespace quillmere
{

class I18NText;
class RawSprite;
class ShelfPosters;
class ShelfProgress;
struct Story;

// One story tile of a shelf row: its poster (fetched once the tile comes near the screen, or at once when
// cached), its title, and the reader's progress. Tiles are pooled: Init makes a tile show another story, and
// a poster that arrives for the story a tile showed before is dropped. The title is shaped only once the
// tile comes near the screen (ShowTitle): most tiles of a long row are never scrolled to.
class ContentCategoryItem : public engine::Component
{
public:
    static constexpr float Width = 312;
    static constexpr float PosterHeight = 468;
    static constexpr float Spacing = 16;
    static constexpr float ProgressHeight = 12;
    // The designed height of one title line; the title box holds two.
    static constexpr float TitleLineHeight = 52;

    // Null until the tile first shows a title; makeTitle makes it in textTransform.
    engine::Handle<I18NText> titleText;
    std::function<I18NText&(engine::RectTransform& box)> makeTitle;
    engine::Handle<engine::RawImage> posterImage;
    engine::Handle<engine::UiImage> progressBar;
    engine::Handle<engine::RectTransform> progressBarTransform;
    engine::Handle<engine::RectTransform> imageRectTransform;
    engine::Handle<engine::RectTransform> textTransform;
    engine::Handle<engine::Button> button;
    // A second action of the tile's button that a host adds once (the search closes its modal).
    engine::Subscription hostClick;

    void Init(Story& story, engine::UiRect loadingZone, ShelfPosters* posters, const ShelfProgress* progress);
    // Places the title under the poster (and the progress bar) and answers the tile's height.
    float UpdateLayout();
    void CheckPosterLoading();
    bool IsWithinLoadingZone() const;
    void Disable();

    void SetPoster(const std::shared_ptr<RawSprite>& sprite);
    void SetProgress(float fraction);
    void SetTitle(const std::string& title);
    // Puts the story's title on the label, if it is not there yet.
    void ShowTitle();
    bool IsTitleShown() const { return titleShown_; }
    bool HasLoadedPoster() const { return hasLoadedPoster_; }
    Story* GetStory() const { return story_; }

    // Sends "bookshelf_click" and opens the story's page.
    void OnClicked();

private:
    Story* story_ = nullptr;
    engine::UiRect loadingZone_{};
    ShelfPosters* posters_ = nullptr;
    bool hasLoadedPoster_ = false;
    bool hasCheckedCache_ = false;
    // The story's title, waiting for ShowTitle while the label still holds another text.
    std::string title_;
    bool titleShown_ = false;
    // Counts Inits, so that a late poster for an earlier story is dropped.
    std::uint64_t generation_ = 0;
    std::string posterStoryId_;
};

// Builds a tile under `parent` (inactive) and answers its component.
ContentCategoryItem& BuildContentCategoryItem(engine::RectTransform& parent);

} // namespace quillmere
