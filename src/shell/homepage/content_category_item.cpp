/*
 * Shows one story as a poster, a progress bar and a title, and is reused for other stories. Init
 * binds the story and sets the progress but puts off the costly parts: ShowTitle writes the title
 * when the row calls for it, and CheckPosterLoading asks for the poster. Init comes before
 * UpdateLayout, because whether the progress bar is shown decides the tile's height.
 */
#include "shell/homepage/content_category_item.h"

#include "core/analytics/analytics.h"
#include "core/catalogue/raw_sprite.h"
#include "core/catalogue/story.h"
#include "core/logging/smart_debug.h"
#include "core/util/rect_transform_extensions.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "shell/homepage/shelf_posters.h"
#include "shell/homepage/shelf_rules.h"
#include "shell/homepage/story_navigation.h"
#include "text/engine/i18n_text.h"

namespace quillmere
{

void ContentCategoryItem::Init(Story& story, engine::UiRect loadingZone, ShelfPosters* posters,
                               const ShelfProgress* progress)
{
    // Poster requests remember this number, so an answer to an earlier binding is dropped: one
    // asked for at 4 is ignored once Init has made it 5.
    ++generation_;
    // A pooled tile keeps its picture only while it shows the same story again.
    if (posterStoryId_ != story.Id)
    {
        SetPoster(nullptr);
        posterStoryId_.clear();
        hasCheckedCache_ = false;
    }
    story_ = &story;
    loadingZone_ = loadingZone;
    posters_ = posters;
    hasLoadedPoster_ = false;
    title_ = shelf::TileTitle(story);
    // A reused tile whose text already matches counts as titled, so the text is not set again.
    titleShown_ = titleText && titleText->Text() == title_;
    SetProgress(progress ? progress->GetStoryProgressPercentage(story) : 0);
    Owner().SetActive(true);
}

// `y` runs downwards as a negative offset. Without a bar the height is the poster, two title lines
// and two spacings; a shown bar adds its own height and one more spacing.
float ContentCategoryItem::UpdateLayout()
{
    float y = -(PosterHeight + Spacing);
    if (auto* bar = progressBarTransform.Get(); bar && bar->Owner().ActiveSelf())
    {
        bar->SetAnchoredPosition({bar->AnchoredPosition().x, y});
        y -= ProgressHeight + Spacing;
    }
    float titleHeight = 2 * TitleLineHeight;
    if (auto* text = textTransform.Get())
    {
        text->SetAnchoredPosition({text->AnchoredPosition().x, y});
        text->SetSizeDelta({text->SizeDelta().x, titleHeight});
    }
    float height = titleHeight - y + Spacing;
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&Owner().GetTransform()))
        rect->SetSizeDelta({Width, height});
    return height;
}

bool ContentCategoryItem::IsWithinLoadingZone() const
{
    auto* rect = dynamic_cast<engine::RectTransform*>(&Owner().GetTransform());
    return rect && loadingZone_.Overlaps(RectTransformExtensions::GetWorldRect(*rect));
}

void ContentCategoryItem::CheckPosterLoading()
{
    if (hasLoadedPoster_ || !story_ || !posters_)
        return;
    if (!IsWithinLoadingZone())
    {
        // Far from the screen, the cache is asked once per story: a cached poster is fetched
        // straight away, while one not cached waits until the tile comes into the zone.
        if (hasCheckedCache_)
            return;
        hasCheckedCache_ = true;
        if (!posters_->HasBookshelfPosterCached(*story_))
            return;
    }
    // Marks that the poster was asked for, not that it has arrived, so later passes do not ask
    // again.
    hasLoadedPoster_ = true;
    engine::Handle<ContentCategoryItem> self(this);
    std::uint64_t generation = generation_;
    std::string storyId = story_->Id;
    posters_->GetBookshelfPoster(*story_,
                                 [self, generation, storyId](const std::shared_ptr<RawSprite>& sprite)
                                 {
                                     auto* tile = self.Get();
                                     if (!tile || tile->generation_ != generation || !sprite)
                                         return;
                                     tile->SetPoster(sprite);
                                     // Noted only once the picture is set, so Init keeps a picture
                                     // only for the story it belongs to.
                                     tile->posterStoryId_ = storyId;
                                 });
}

void ContentCategoryItem::Disable()
{
    Owner().SetActive(false);
}

void ContentCategoryItem::SetPoster(const std::shared_ptr<RawSprite>& sprite)
{
    auto* image = posterImage.Get();
    if (!image)
        return;
    if (!sprite)
    {
        image->SetTexture(nullptr);
        // Goes back to the full texture, so that no part of the last sprite's region is left
        // behind.
        image->SetUvRect({{0, 0}, {1, 1}});
        return;
    }
    image->SetTexture(sprite->Texture());
    engine::Rect uv = sprite->UvRect();
    image->SetUvRect({uv.min, uv.Size()});
}

void ContentCategoryItem::SetProgress(float fraction)
{
    auto* bar = progressBarTransform.Get();
    if (!bar)
        return;
    bar->Owner().SetActive(fraction > 0);
    // At zero the bar is hidden and its fill is left as it was; the next fraction above zero sets
    // it again.
    if (auto* fill = progressBar.Get(); fill && fraction > 0)
        fill->SetFillAmount(fraction);
}

void ContentCategoryItem::SetTitle(const std::string& title)
{
    // The text component is made with the first title, so a tile that never comes near the screen
    // does without one.
    if (!titleText && makeTitle && textTransform)
        titleText = &makeTitle(*textTransform);
    if (auto* text = titleText.Get())
        text->SetText(title);
}

void ContentCategoryItem::ShowTitle()
{
    if (titleShown_)
        return;
    titleShown_ = true;
    SetTitle(title_);
}

void ContentCategoryItem::OnClicked()
{
    // Before the first Init there is no story, and a tap does nothing.
    if (!story_)
        return;
    Analytics::LogEvent("bookshelf_click", AnalyticsBody{{"ContentId", story_->Id}});
    SmartDebug::Log("Show content page: " + story_->Id);
    OpenStoryPage(*story_, true);
}

} // namespace quillmere
