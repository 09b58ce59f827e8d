#pragma once

#include "engine/base/object.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_rect.h"

#include <deque>
#include <memory>
#include <vector>

namespace engine
{
class RectTransform;
}

namespace quillmere
{

class Category;
class ContentCategoryItem;
class DragPassthrough;
class I18NText;
class Scroller;
class ShelfPosters;
class ShelfProgress;
struct Story;

// One shelf row: a title with the count of its stories, and a sideways strip of pooled tiles that stand in
// the row's order. Poster loading passes ask each tile near the screen for its poster; tiles get their titles
// as they come near the screen, before the frame that first draws them.
class ContentCategory : public engine::Component
{
public:
    static constexpr float TitleHeight = 96;
    static constexpr float Spacing = 24;
    static constexpr float TileGap = 24;

    engine::Handle<I18NText> titleText;
    engine::Handle<engine::RectTransform> textTransform;
    engine::Handle<engine::RectTransform> scrollerTransform;
    engine::Handle<engine::RectTransform> itemsTransform;
    engine::Handle<Scroller> scroller;
    engine::Handle<DragPassthrough> dragPassthrough;

    // The category is kept (the row may own a category made on the device).
    void Init(std::shared_ptr<const Category> category, engine::UiRect loadingZone,
              const std::vector<const Story*>& stories, ShelfPosters* posters, const ShelfProgress* progress);
    void UpdateLayout();
    void LateUpdate() override;
    // Titles the tiles near the screen that have no title yet.
    void ShowTitlesNearTheScreen();
    void CheckPosterLoading();
    bool IsWithinLoadingZone() const;
    void Disable();
    void DisableAllInstances();
    ContentCategoryItem& GetCategoryItem();
    void SetTitle(const std::string& title);

    bool HasLoadedPosters() const { return hasLoadedPosters_; }
    const Category* GetCategory() const { return category_.get(); }
    const std::vector<engine::Handle<ContentCategoryItem>>& Instances() const { return instances_; }
    std::size_t PooledCount() const { return inactiveInstances_.size(); }

private:
    // Moves every tile in use to the end of the pool, still shown.
    void ReturnAllInstances();

    std::shared_ptr<const Category> category_;
    engine::UiRect loadingZone_{};
    bool hasLoadedPosters_ = false;
    bool hasUntitledTiles_ = false;
    std::vector<engine::Handle<ContentCategoryItem>> instances_;
    std::deque<engine::Handle<ContentCategoryItem>> inactiveInstances_;
};

// Builds a row under `parent` and answers its component.
ContentCategory& BuildContentCategory(engine::RectTransform& parent);

} // namespace quillmere
