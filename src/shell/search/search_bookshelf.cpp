/*
 * Turns a search text into rows of stories and stacks them in a scrolling column. A rebuild hides
 * the rows in use, filters the index by title, takes a row for each group with matches and then
 * positions whatever is active. Rebuilds come from new input and, once the player's progress is
 * ready, from language and player data changes. Posters are loaded apart from this, in timed steps
 * from Update, until the rows report that they are done.
 */
#include "shell/search/search_bookshelf.h"

#include "account/player/player_info.h"
#include "core/config/data_manager.h"
#include "core/logging/smart_debug.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "shell/homepage/bookshelf.h"
#include "shell/homepage/content_category.h"
#include "shell/homepage/shelf_rules.h"
#include "shell/widgets/scroller.h"
#include "text/language/language_manager.h"

#include <algorithm>

namespace quillmere
{
namespace
{
// Stands in when no progress source has been set on the shelf; it is shared by all shelves.
const PlayerProgressShelf playerProgress;

// ASCII letters lowered; the English titles are compared in this form.
std::string Lower(std::string text)
{
    // Bytes outside A to Z pass unchanged, which keeps UTF-8 sequences whole: "DRAGON" becomes
    // "dragon", while an accented capital stays as it is.
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}
} // namespace

const ShelfProgress& SearchBookshelf::Progress() const
{
    return progress ? *progress : playerProgress;
}

void SearchBookshelf::Start()
{
    StartRoutine(StartShelf());
}

engine::Routine SearchBookshelf::StartShelf()
{
    lastLoadingTick_ = engine::Time::RealtimeSinceStartup();
    if (categoriesTransform)
        loadingZone_ = LoadingZone(*categoriesTransform, loadingZoneWidthUnit, loadingZoneBuffer);
    // The subscriptions wait for the progress, as a rebuild sorts out the player's own stories
    // with it. A direct call to Rebuild does not wait.
    co_await engine::WaitUntil{[this] { return Progress().IsInitialised(); }};
    if (auto* languages = LanguageManager::Instance())
        languageChanged_ = languages->LanguageChanged.Subscribe([this](LanguageManager&) { Rebuild(); });
    if (auto* player = PlayerInfo::Instance())
        playerDataUpdated_ = player->PlayerDataUpdated.Subscribe([this] { Rebuild(); });
}

void SearchBookshelf::OnDestroy()
{
    // Both callbacks capture this shelf, so they must end with it.
    languageChanged_ = {};
    playerDataUpdated_ = {};
}

void SearchBookshelf::Update()
{
    // True from the start and set back by a rebuild with search text, so an idle shelf costs
    // nothing per frame.
    if (hasLoadedAllPosters_)
        return;
    if (engine::Time::RealtimeSinceStartup() - lastLoadingTick_ < loadingTickInterval)
    {
        // With the last step at 10.0 and an interval of 1, a frame at 10.4 loads nothing and names
        // 11.0 as the next time a frame is needed.
        engine::Engine::FrameDueAt(engine::Timeline::Real, lastLoadingTick_ + loadingTickInterval);
        return;
    }
    hasLoadedAllPosters_ = rows_.LoadPosters();
    lastLoadingTick_ = engine::Time::RealtimeSinceStartup();
}

void SearchBookshelf::OnSearchInputEnter(const std::string& input)
{
    searchInput = input;
    Rebuild();
}

void SearchBookshelf::Rebuild()
{
    ++rebuilds_;
    // An empty search is treated as finding nothing: the rows are hidden, the content shrinks to
    // no height and the flag is set. Callers that show a message must therefore check the text as
    // well.
    if (!searchInput || searchInput->empty())
    {
        isNoStoryFound_ = true;
        DisableAllInstances();
        StackContent();
        return;
    }
    hasLoadedAllPosters_ = false;
    auto* data = DataManager::Instance();
    if (!data || !data->Index)
    {
        SmartDebug::LogError("[Bookshelf.Rebuild] Index is null.");
        return;
    }
    // The matches are plain pointers into the index. Holding a share of it keeps them valid even
    // if the data manager moves on to another index.
    shownIndex_ = data->Index;
    std::string wanted = Lower(*searchInput);
    std::vector<const Story*> matches;
    // Matching is by substring in any position, so "art" finds both "Artist" and "Heart". A story
    // without an English title cannot match, whatever language is shown.
    for (const Story* story : shownIndex_->GetValidStories())
        if (const std::string* english = story->Title.Find("en");
            english && Lower(*english).find(wanted) != std::string::npos)
            matches.push_back(story);
    DisableAllInstances();
    if (!matches.empty())
    {
        auto mine = shelf::MyStories(matches, Progress());
        if (mine.empty())
            SmartDebug::LogWarning(
                "[Bookshelf.GenerateMyStoriesCategory] Couldn't find any valid current stories.");
        else
            GetCategory().Init(std::make_shared<GeneratedCategory>(shelf::MyStoriesTitleTag), loadingZone_,
                               mine, posters, &Progress());
        for (const Category& category : shownIndex_->Categories)
        {
            if (shelf::IsHidden(category))
                continue;
            // Only matches that belong to the category remain, so a story may appear in several
            // rows, and a category without any gets no row.
            auto stories = shelf::StoriesOf(category, matches);
            if (stories.empty())
                continue;
            shelf::SortKey key = shelf::SortKeyOf(category.SortMethod);
            if (key != shelf::SortKey::None)
            {
                const std::string* english = category.Title.Find("en");
                engine::Log::Info(std::string("[SearchResultBookshelf.Rebuild]") + shelf::SortLogName(key) +
                                  (english ? *english : std::string()));
                stories = shelf::SortStories(std::move(stories), key);
            }
            // This pointer shares ownership of the whole index but points at one category inside
            // it, so a row holding it keeps the index alive without copying the category.
            GetCategory().Init(std::shared_ptr<const Category>(shownIndex_, &category), loadingZone_, stories,
                               posters, &Progress());
        }
    }
    // "No results" whenever nothing was built, also when every match sits in hidden categories only.
    isNoStoryFound_ = rows_.Shown().empty();
    StackContent();
}

void SearchBookshelf::DisableAllInstances()
{
    rows_.HideAll();
}

ContentCategory& SearchBookshelf::GetCategory()
{
    // Needs categoriesTransform to be set, since the row is placed under it.
    return rows_.Take(categoryPrefab, *categoriesTransform, scroller.Get());
}

void SearchBookshelf::StackContent()
{
    if (!categoriesTransform)
        return;
    // Active children are placed one below the other: heights of 400 and 300 give positions 0 and
    // -400 and a content height of 700. Hidden rows are skipped and leave no gap.
    float y = 0;
    auto& content = categoriesTransform->Owner();
    for (std::size_t i = 0; i < content.ChildCount(); ++i)
    {
        auto& child = content.Child(i);
        auto* rect = dynamic_cast<engine::RectTransform*>(&child.GetTransform());
        if (!rect || !child.ActiveSelf())
            continue;
        rect->SetAnchoredPosition({0, -y});
        y += rect->SizeDelta().y;
    }
    categoriesTransform->SetSizeDelta({categoriesTransform->SizeDelta().x, y});
    // Every restack returns to the top, because the old scroll position belonged to other results.
    if (auto* list = scroller.Get())
        list->SetPosition(0);
}

} // namespace quillmere
