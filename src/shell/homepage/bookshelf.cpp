/*
 * Builds the homepage's rows and keeps them current. StartShelf waits for the reader's progress,
 * runs the first Rebuild and then lets Update turn scrolling into further pages and run timed
 * poster passes. Page turns, language changes and player-data changes go through the same Rebuild,
 * which returns the rows to their pool, fills them again from the current index and stacks them by
 * height. Without an index, Rebuild hands over to IndexMissing, which counts the retries down.
 */
#include "shell/homepage/bookshelf.h"

#include "account/player/player_info.h"
#include "core/app/app_manager.h"
#include "core/config/data_manager.h"
#include "core/connectivity/internet_connection.h"
#include "core/logging/smart_debug.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "shell/homepage/content_category.h"
#include "shell/homepage/shelf_rules.h"
#include "shell/widgets/scroller.h"
#include "text/engine/ui_format.h"
#include "text/language/language_manager.h"

#include <cmath>

namespace quillmere
{
namespace
{
const PlayerProgressShelf playerProgress;

engine::RectTransform* RectOf(engine::GameObject& object)
{
    return dynamic_cast<engine::RectTransform*>(&object.GetTransform());
}
} // namespace

// Looked up at each call and not kept, so a rebuild after a language change reads the title
// afresh.
std::string GeneratedCategory::GetTitle() const
{
    return UiString(titleTag, titleTag);
}

// Climbs to the topmost rectangle, so the zone does not depend on where `rect` sits. The unit
// comes from the width on both axes: with a width unit of 0.25 and a buffer of {1, 1}, a 1080 by
// 1920 screen gets a margin of 270 on each side, which makes a zone of 1620 by 2460.
engine::UiRect LoadingZone(const engine::RectTransform& rect, float widthUnit, glm::vec2 buffer)
{
    const engine::RectTransform* root = &rect;
    while (auto* parent = root->ParentRect())
        root = parent;
    engine::UiRect screen = root->WorldRect();
    float unit = widthUnit * screen.Width();
    glm::vec2 margin = buffer * unit;
    return engine::UiRect::FromMinMax(screen.Min() - margin, screen.Max() + margin);
}

const ShelfProgress& Bookshelf::Progress() const
{
    return progress ? *progress : playerProgress;
}

void Bookshelf::Start()
{
    StartRoutine(StartShelf());
}

// "My Stories" and the progress bars need the reader's progress, so no row is built until it is
// initialised. started_ and the subscriptions come after the first Rebuild, which keeps scrolling
// and change events from acting on a shelf that is not built yet.
engine::Routine Bookshelf::StartShelf()
{
    lastLoadingTick_ = engine::Time::RealtimeSinceStartup();
    if (categoriesTransform)
        loadingZone_ = LoadingZone(*categoriesTransform, loadingZoneWidthUnit, loadingZoneBuffer);
    co_await engine::WaitUntil{[this] { return Progress().IsInitialised(); }};
    FirstTimeBookShelfBuild();
    Rebuild();
    started_ = true;
    if (auto* languages = LanguageManager::Instance())
        languageChanged_ =
            languages->LanguageChanged.Subscribe([this](LanguageManager&) { OnLanguageChanged(); });
    if (auto* player = PlayerInfo::Instance())
        playerDataUpdated_ = player->PlayerDataUpdated.Subscribe([this] { OnPlayerInfoChanged(); });
}

// Both callbacks capture `this`, so their subscriptions are let go along with the shelf.
void Bookshelf::OnDestroy()
{
    languageChanged_ = {};
    playerDataUpdated_ = {};
}

void Bookshelf::Update()
{
    if (!started_)
        return;
    HandleScroll();
    if (hasLoadedAllPosters_)
        return;
    // The interval counts from the end of the last pass. Rebuild clears hasLoadedAllPosters_,
    // which sets the passes going again.
    if (engine::Time::RealtimeSinceStartup() - lastLoadingTick_ >= loadingTickInterval)
        LoadPosters();
    else
        engine::Engine::FrameDueAt(engine::Timeline::Real, lastLoadingTick_ + loadingTickInterval);
}

void Bookshelf::FirstTimeBookShelfBuild()
{
    isRebuildFirstTime_ = true;
    maxBookshelfBuildRetries = 3;
}

void Bookshelf::OnLanguageChanged()
{
    isRebuildFirstTime_ = true;
    maxBookshelfBuildRetries = 3;
    Rebuild();
}

void Bookshelf::OnPlayerInfoChanged()
{
    OnLanguageChanged();
}

void Bookshelf::LoadingText(bool shown)
{
    if (auto* text = loadingText.Get())
        text->SetActive(shown);
}

std::optional<std::vector<const Category*>> Bookshelf::GetValidCategories() const
{
    auto* data = DataManager::Instance();
    if (!data || !data->Index)
    {
        SmartDebug::LogError("[Bookshelf.GetValidCategories] Index is null.");
        return std::nullopt;
    }
    return shelf::ValidCategories(*data->Index, data->Index->GetValidStories());
}

void Bookshelf::Rebuild()
{
    hasLoadedAllPosters_ = false;
    auto* data = DataManager::Instance();
    if (!data || !data->Index)
    {
        IndexMissing();
        return;
    }
    maxBookshelfBuildRetries = 3;
    // Taken before a row is filled, since the stories and categories below are bare pointers into
    // this index.
    shownIndex_ = data->Index;
    std::vector<const Story*> valid = shownIndex_->GetValidStories();
    // Rows go back to the pool still shown and are taken again in order; those left over are hidden after.
    rows_.ReturnAll();
    if (isRebuildFirstTime_)
        GenerateMyStoriesCategory(valid);
    CreatePredefinedCategories(currentPage, shelf::ValidCategories(*shownIndex_, valid), valid);
    // Must come before stacking, because StackContent leaves out only children that are already
    // hidden.
    rows_.HideWaiting();
    StackContent();
}

// A call with retries left spends one and tries again after indexRetrySeconds: starting from 3,
// three calls leave 2, 1 and 0, and the fourth restarts the app if it is loaded. If it is not, the
// count stays at 0 and the waiting goes on.
void Bookshelf::IndexMissing()
{
    SmartDebug::LogError("[Bookshelf.Rebuild] Index is null.");
    // The start-up has stopped under the fatal popup, over the splash: the reader's retry restarts the app,
    // and a restart of the shelf's own would only start the same fault again, and again.
    if (InternetConnection::IsFatalPopupShown())
    {
        SmartDebug::Log("[Bookshelf.Rebuild] The fatal popup is up; its retry starts the app again.");
        return;
    }
    // Under the splash the start-up may still bring the index, or end under the fatal popup: the shelf
    // restarts the app only from a homepage on screen.
    auto* app = AppManager::Instance();
    if (maxBookshelfBuildRetries <= 0 && app && app->AppIsLoaded())
    {
        SmartDebug::LogError(
            "[Bookshelf.Rebuild] Index was not able to load after 3 tries so restarting app.");
        InternetConnection::RetryFromFatal();
        return;
    }
    if (maxBookshelfBuildRetries > 0)
        --maxBookshelfBuildRetries;
    nullBookshelfRebuild_.Stop();
    nullBookshelfRebuild_ = StartRoutine(OnIndexNullRebuild());
}

engine::Routine Bookshelf::OnIndexNullRebuild()
{
    LoadingText(true);
    co_await engine::WaitSeconds{indexRetrySeconds};
    LoadingText(false);
    isRebuildFirstTime_ = true;
    Rebuild();
}

// Runs before the catalogue's categories, so its row is taken first. With no current stories it
// takes no row.
void Bookshelf::GenerateMyStoriesCategory(const std::vector<const Story*>& valid)
{
    auto stories = shelf::MyStories(valid, Progress());
    if (stories.empty())
    {
        SmartDebug::LogWarning(
            "[Bookshelf.GenerateMyStoriesCategory] Couldn't find any valid current stories.");
        return;
    }
    GetCategory().Init(std::make_shared<GeneratedCategory>(shelf::MyStoriesTitleTag), loadingZone_, stories,
                       posters, &Progress());
}

void Bookshelf::CreatePredefinedCategories(int page, const std::vector<const Category*>& categories,
                                           const std::vector<const Story*>& valid)
{
    int previousPageCount = pageCount_;
    std::size_t n = categories.size();
    validCategoryCount_ = n;
    currentPage = page;
    pageCount_ = int(std::ceil(double(n) / double(CategoryIncrease)));
    // The count covers the pages up to this one, since the rows are refilled from the top each
    // time: with an increase of 3, seven categories make three pages that go through 3, 6 and then
    // 7 of them. A category without stories takes no row but still uses up its place.
    std::size_t built = page == previousPageCount ? n : std::min(n, std::size_t(page * CategoryIncrease));
    for (std::size_t i = 0; i < built; ++i)
    {
        const Category& category = *categories[i];
        auto stories = shelf::StoriesOf(category, valid);
        if (stories.empty())
            continue;
        auto& row = GetCategory();
        if (auto* text = loadingText.Get())
            text->SetAsLastSibling();
        // Moved after the loading line so that it ends up last; StackContent places children in
        // sibling order.
        if (auto* foot = footer.Get())
            foot->SetAsLastSibling();
        shelf::SortKey key = shelf::SortKeyOf(category.SortMethod);
        if (key != shelf::SortKey::None)
        {
            const std::string* english = category.Title.Find("en");
            engine::Log::Info(std::string("[Bookshelf.Rebuild]") + shelf::SortLogName(key) +
                              (english ? *english : std::string()));
            stories = shelf::SortStories(std::move(stories), key);
        }
        // The row holds the index's category without owning it; the shelf keeps the index.
        row.Init(std::shared_ptr<const Category>(shownIndex_, &category), loadingZone_, stories, posters,
                 &Progress());
    }
}

void Bookshelf::DisableAllInstances()
{
    rows_.HideAll();
}

ContentCategory& Bookshelf::GetCategory()
{
    return rows_.Take(categoryPrefab, *categoriesTransform, scroller.Get());
}

void Bookshelf::HandleScroll()
{
    if (currentPage == pageCount_)
    {
        LoadingText(false);
        isLastPage_ = true;
        return;
    }
    if (isLastPage_ || !categoriesTransform)
        return;
    float scrolled = categoriesTransform->AnchoredPosition().y;
    float length = categoriesTransform->SizeDelta().y;
    float view = scroller ? scroller->ContainerLength() : 0;
    // The next page opens once the lower edge of the view is within 1 of the content's end: with a
    // length of 2000 and a view of 1200, from a scroll of 799 on. Content shorter than 100 opens
    // none.
    if (scrolled + view >= length - 1 && length >= 100)
    {
        if (pageCount_ > 0 && validCategoryCount_ > 2)
            LoadingText(true);
        ++currentPage;
        Rebuild();
    }
}

void Bookshelf::LoadPosters()
{
    hasLoadedAllPosters_ = rows_.LoadPosters();
    lastLoadingTick_ = engine::Time::RealtimeSinceStartup();
}

// Each shown child hangs from the top at the running height: children 500 and 400 high with a gap
// of 20 go to 0 and -520, and the content becomes 940 high, as the gap follows the last child too.
void Bookshelf::StackContent()
{
    if (!categoriesTransform)
        return;
    float y = 0;
    auto& content = categoriesTransform->Owner();
    for (std::size_t i = 0; i < content.ChildCount(); ++i)
    {
        auto& child = content.Child(i);
        auto* rect = RectOf(child);
        if (!rect || !child.ActiveSelf())
            continue;
        rect->SetAnchors({0, 1}, {1, 1});
        rect->SetPivot({0.5f, 1});
        rect->SetAnchoredPosition({0, -y});
        y += rect->SizeDelta().y + rowGap;
    }
    categoriesTransform->SetSizeDelta({categoriesTransform->SizeDelta().x, y});
}

} // namespace quillmere
