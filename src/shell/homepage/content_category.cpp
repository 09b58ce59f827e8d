/*
 * Fills and lays out one row of story tiles. Init sets the title, takes a tile from the pool for
 * each story, hides the spare ones, lays out the strip and moves it back to its start. After that
 * the work is spread out: LateUpdate gives titles to tiles as they come near the screen, and
 * CheckPosterLoading lets tiles ask for posters until each has asked. Both passes stop early
 * through a flag that Init resets.
 */
#include "shell/homepage/content_category.h"

#include "core/catalogue/story.h"
#include "core/util/rect_transform_extensions.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "shell/homepage/content_category_item.h"
#include "shell/homepage/shelf_rules.h"
#include "shell/widgets/scroller.h"
#include "text/engine/i18n_text.h"
#include "text/widgets/layout.h"
#include "text/widgets/theme.h"

#include <algorithm>

namespace quillmere
{

void ContentCategory::Init(std::shared_ptr<const Category> category, engine::UiRect loadingZone,
                           const std::vector<const Story*>& stories, ShelfPosters* posters,
                           const ShelfProgress* progress)
{
    category_ = std::move(category);
    loadingZone_ = loadingZone;
    hasLoadedPosters_ = false;
    SetTitle(category_->GetTitle() + " (" + shelf::CountText(stories.size()) + ")");
    // The tiles go back to the pool and are taken again in order; only those left over are hidden, so a
    // rebuild of the same row switches nothing off and on.
    ReturnAllInstances();
    for (const Story* story : stories)
    {
        // The pool is first in, first out: if it was empty before tiles A, B and C were returned,
        // they come out as A, B, C. An unchanged list then gives each tile its own story again,
        // and the tile keeps its picture.
        auto& tile = GetCategoryItem();
        tile.Owner().SetAsLastSibling();
        instances_.emplace_back(&tile);
        tile.Init(const_cast<Story&>(*story), loadingZone, posters, progress);
    }
    for (auto& handle : inactiveInstances_)
        if (auto* tile = handle.Get())
            tile->Disable();
    UpdateLayout();
    // The start is 0, or the far end in a right-to-left language: content 1500 long in a 1080
    // container goes to -420, and content that fits stays at 0.
    if (auto* strip = scroller.Get())
        strip->SetPosition(
            widgets::RightToLeft() ? -std::max(0.0f, strip->ContentLength() - strip->ContainerLength()) : 0);
    Owner().SetActive(true);
    hasUntitledTiles_ = true;
    ShowTitlesNearTheScreen();
}

void ContentCategory::LateUpdate()
{
    // After the frame's scrolling, before it is drawn.
    ShowTitlesNearTheScreen();
}

void ContentCategory::ShowTitlesNearTheScreen()
{
    // Without a zone (a shelf that has not measured its screen yet) every tile is near.
    bool everywhere = loadingZone_.size.x <= 0 || loadingZone_.size.y <= 0;
    if (!hasUntitledTiles_ || (!everywhere && !IsWithinLoadingZone()))
        return;
    // Cleared first and set again by a tile that is still too far away, so once each tile has its
    // title, later frames return at once.
    hasUntitledTiles_ = false;
    for (auto& handle : instances_)
        if (auto* tile = handle.Get(); tile && !tile->IsTitleShown())
        {
            if (everywhere || tile->IsWithinLoadingZone())
                tile->ShowTitle();
            else
                hasUntitledTiles_ = true;
        }
}

void ContentCategory::UpdateLayout()
{
    float height = 0;
    std::size_t count = instances_.size();
    float margin = widgets::Theme::ScreenMargin;
    const auto tiles = static_cast<float>(count);
    // Three tiles take two margins, three widths and two gaps of 24. An empty row is given 0
    // outright, as the formula would count a gap of -1.
    float width = count == 0 ? 0 : 2 * margin + tiles * ContentCategoryItem::Width + (tiles - 1) * TileGap;
    bool mirrored = widgets::RightToLeft();
    // Right to left, a short row still starts at the right edge.
    if (mirrored && scrollerTransform)
        width = std::max(width, scrollerTransform->Rect().size.x);
    for (std::size_t i = 0; i < count; ++i)
    {
        auto* tile = instances_[i].Get();
        if (!tile)
            continue;
        height = std::max(height, tile->UpdateLayout());
        float start = margin + static_cast<float>(i) * (ContentCategoryItem::Width + TileGap);
        auto& rect = dynamic_cast<engine::RectTransform&>(tile->Owner().GetTransform());
        // Mirroring measures from the right edge of the content, so the first tile's right side
        // lies one margin in from it. That needs the final width, which is why the widening for
        // short rows comes before this loop.
        rect.SetAnchoredPosition({mirrored ? width - start - ContentCategoryItem::Width : start, 0});
    }
    float title = textTransform ? textTransform->SizeDelta().y : TitleHeight;
    if (auto* strip = scrollerTransform.Get())
    {
        strip->SetAnchoredPosition({strip->AnchoredPosition().x, -(title + Spacing)});
        strip->SetSizeDelta({strip->SizeDelta().x, height});
    }
    if (auto* items = itemsTransform.Get())
        items->SetSizeDelta({width, height});
    auto& rect = dynamic_cast<engine::RectTransform&>(Owner().GetTransform());
    // Spacing counts twice, between title and strip and below the strip: with a title 96 high, the
    // strip starts at -120 and the row is 144 higher than its tallest tile.
    rect.SetSizeDelta({rect.SizeDelta().x, height + title + 2 * Spacing});
}

bool ContentCategory::IsWithinLoadingZone() const
{
    auto* items = itemsTransform.Get();
    return items && loadingZone_.Overlaps(RectTransformExtensions::GetWorldRect(*items));
}

void ContentCategory::CheckPosterLoading()
{
    if (hasLoadedPosters_ || !IsWithinLoadingZone())
        return;
    bool done = true;
    for (auto& handle : instances_)
        if (auto* tile = handle.Get())
        {
            // Read before the tile is asked, so a tile that asks in this pass still counts as
            // open. The row is marked done at the earliest one pass after its last tile asked.
            if (!tile->HasLoadedPoster())
                done = false;
            tile->CheckPosterLoading();
        }
    if (done)
        hasLoadedPosters_ = true;
}

void ContentCategory::Disable()
{
    Owner().SetActive(false);
}

void ContentCategory::DisableAllInstances()
{
    for (auto& handle : instances_)
        if (auto* tile = handle.Get())
            tile->Disable();
    ReturnAllInstances();
}

void ContentCategory::ReturnAllInstances()
{
    for (auto& handle : instances_)
        if (handle.Get())
            inactiveInstances_.push_back(handle);
    instances_.clear();
}

ContentCategoryItem& ContentCategory::GetCategoryItem()
{
    // Handles whose tile no longer exists are dropped on the way. itemsTransform must be set by
    // the time the pool runs dry, since new tiles are built under it.
    while (!inactiveInstances_.empty())
    {
        auto handle = inactiveInstances_.front();
        inactiveInstances_.pop_front();
        if (auto* tile = handle.Get())
            return *tile;
    }
    return BuildContentCategoryItem(*itemsTransform);
}

void ContentCategory::SetTitle(const std::string& title)
{
    if (auto* text = titleText.Get())
        text->SetText(title);
}

} // namespace quillmere
