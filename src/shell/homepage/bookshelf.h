#pragma once

#include "core/catalogue/story.h"
#include "engine/base/event.h"
#include "engine/base/object.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_rect.h"
#include "shell/homepage/shelf_rows.h"

#include <memory>
#include <string>
#include <vector>

namespace engine
{
class GameObject;
class RectTransform;
} // namespace engine

namespace quillmere
{

class ContentCategory;
class Index;
class Scroller;
class ShelfPosters;
class ShelfProgress;

// A category made on the device, titled by a UI-string key ("My Stories").
class GeneratedCategory : public Category
{
public:
    explicit GeneratedCategory(std::string tag) : titleTag(std::move(tag)) {}
    std::string titleTag;
    std::string GetTitle() const override;
};

// The screen rectangle of what `rect` is drawn on, grown on every side by `buffer` units of `widthUnit` of
// the screen's width: where shelves ask for posters.
engine::UiRect LoadingZone(const engine::RectTransform& rect, float widthUnit, glm::vec2 buffer);

// The homepage's shelf: "My Stories", then the catalogue's categories built three at a time as the reader
// scrolls down, from pooled rows and tiles; posters load lazily near the screen. It rebuilds on language
// and player-data changes, and restarts the app when the story index stays missing.
class Bookshelf : public engine::Component
{
public:
    // Made when the pool runs short.
    std::function<ContentCategory&(engine::RectTransform& parent)> categoryPrefab;
    engine::RectTransform* categoriesTransform = nullptr;
    engine::Handle<engine::GameObject> loadingText;
    // Kept below the rows and the loading line.
    engine::Handle<engine::GameObject> footer;
    engine::Handle<Scroller> scroller;
    ShelfPosters* posters = nullptr;
    // The reader's progress; the player's store when not set.
    const ShelfProgress* progress = nullptr;

    float loadingZoneWidthUnit = 0.25f;
    glm::vec2 loadingZoneBuffer{1, 1};
    float loadingTickInterval = 1;
    int CategoryIncrease = 3;
    int currentPage = 1;
    int maxBookshelfBuildRetries = 3;
    float indexRetrySeconds = 3;
    float rowGap = 0;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Rebuild();
    void OnLanguageChanged();
    void OnPlayerInfoChanged();
    void FirstTimeBookShelfBuild();
    void LoadingText(bool shown);
    // Null, with an error line, without an index.
    std::optional<std::vector<const Category*>> GetValidCategories() const;
    void DisableAllInstances();
    ContentCategory& GetCategory();
    // Places the content's shown children one under the other and sizes the content to them.
    void StackContent();

    int PageCount() const { return pageCount_; }
    bool IsLastPage() const { return isLastPage_; }
    bool HasLoadedAllPosters() const { return hasLoadedAllPosters_; }
    const std::vector<engine::Handle<ContentCategory>>& Instances() const { return rows_.Shown(); }

private:
    engine::Routine StartShelf();
    engine::Routine OnIndexNullRebuild();
    void HandleScroll();
    void LoadPosters();
    void GenerateMyStoriesCategory(const std::vector<const Story*>& valid);
    void CreatePredefinedCategories(int page, const std::vector<const Category*>& categories,
                                    const std::vector<const Story*>& valid);
    void IndexMissing();
    const ShelfProgress& Progress() const;

    ShelfRows rows_;
    engine::UiRect loadingZone_{};
    double lastLoadingTick_ = 0;
    bool hasLoadedAllPosters_ = false;
    bool isLastPage_ = false;
    bool isRebuildFirstTime_ = false;
    bool started_ = false;
    int pageCount_ = 0;
    std::size_t validCategoryCount_ = 0;
    engine::RoutineHandle nullBookshelfRebuild_;
    // The index the tiles point into, kept while they show it.
    std::shared_ptr<const Index> shownIndex_;
    engine::Subscription languageChanged_;
    engine::Subscription playerDataUpdated_;
};

} // namespace quillmere
