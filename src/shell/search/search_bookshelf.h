#pragma once

#include "engine/base/event.h"
#include "engine/base/object.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_rect.h"
#include "shell/homepage/shelf_rows.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine
{
class RectTransform;
}

namespace quillmere
{

class Category;
class ContentCategory;
class Index;
class Scroller;
class ShelfPosters;
class ShelfProgress;
struct Story;

// The search modal's shelf: the stories whose English title contains the search text (ignoring case), in
// the homepage shelf's rows: "My Stories" among them, then every category with matches, all at once.
class SearchBookshelf : public engine::Component
{
public:
    std::function<ContentCategory&(engine::RectTransform& parent)> categoryPrefab;
    engine::RectTransform* categoriesTransform = nullptr;
    engine::Handle<Scroller> scroller;
    ShelfPosters* posters = nullptr;
    const ShelfProgress* progress = nullptr;
    float loadingZoneWidthUnit = 0.25f;
    glm::vec2 loadingZoneBuffer{1, 1};
    float loadingTickInterval = 1;

    std::optional<std::string> searchInput;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Rebuild();
    void OnSearchInputEnter(const std::string& input);
    // True when the last rebuild showed no row.
    bool NoValidStoriesFound() const { return isNoStoryFound_; }
    void DisableAllInstances();
    const std::vector<engine::Handle<ContentCategory>>& Instances() const { return rows_.Shown(); }
    // Rebuilds made so far.
    int RebuildCount() const { return rebuilds_; }

private:
    engine::Routine StartShelf();
    ContentCategory& GetCategory();
    void StackContent();
    const ShelfProgress& Progress() const;

    ShelfRows rows_;
    engine::UiRect loadingZone_{};
    double lastLoadingTick_ = 0;
    bool hasLoadedAllPosters_ = true;
    bool isNoStoryFound_ = true;
    int rebuilds_ = 0;
    std::shared_ptr<const Index> shownIndex_;
    engine::Subscription languageChanged_;
    engine::Subscription playerDataUpdated_;
};

} // namespace quillmere
