/*
 * Checks the homepage's shelf of story rows, first the plain rules that count, sort and choose
 * stories, then the built view that adds rows page by page and reuses its tiles. The rule tests
 * work on hand-made stories alone. The view tests publish a catalogue through HoldIndex, build the
 * shelf with the fixture and run frames, because rows, posters and titles arrive over several
 * frames. Fakes supply the reader's progress and the posters, so a test decides what was read and
 * when a picture comes. A catalogue changed under a built shelf takes effect through
 * OnLanguageChanged.
 */
#include "content/atlas/raw_sprite.h"
#include "core/util/rect_transform_extensions.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "homepage_fixture.h"
#include "shell/homepage/bookshelf.h"
#include "shell/homepage/content_category.h"
#include "shell/homepage/content_category_item.h"
#include "shell/homepage/homepage_view.h"
#include "shell/navigation/page.h"
#include "shell/widgets/scroller.h"
#include "support/log_watch.h"
#include "text/engine/i18n_text.h"

namespace shell_tests
{
namespace
{
using namespace quillmere;

TEST(ShelfRules, CountsTitlesAndSorts)
{
    // Counts up to ten and whole tens show as they are; others are cut down to the ten below with
    // a plus, so 23 gives "20+" while 40 stays "40".
    for (const auto& [count, text] : std::vector<std::pair<std::size_t, std::string>>{
             {0, "0"}, {7, "7"}, {9, "9"}, {10, "10"}, {15, "10+"}, {23, "20+"}, {40, "40"}})
        EXPECT_EQ(shelf::CountText(count), text) << count;

    std::vector<Story> stories{MakeStory("a", "A", {}), MakeStory("b", "B", {}), MakeStory("c", "C", {}),
                               MakeStory("d", "D", {})};
    // Finish rates are text: two are equal, to show how ties fall, and "soon" is no number.
    stories[0].FinishRate = "0.85";
    stories[1].FinishRate = "0.9";
    stories[2].FinishRate = "0.85";
    stories[3].FinishRate = "soon";
    // These pointers lead into the vector above, which must not grow while they are in use.
    std::vector<const Story*> given{&stories[0], &stories[1], &stories[2], &stories[3]};
    auto ids = [](const std::vector<const Story*>& list)
    {
        std::string joined;
        for (const Story* story : list)
            joined += story->Id;
        return joined;
    };
    // b leads with 0.9, a and c tie at 0.85 and keep their given order, and d comes last because
    // its rate can't be read as a number.
    EXPECT_EQ(ids(shelf::SortStories(given, shelf::SortKeyOf("finish-rate"))), "bacd");
    EXPECT_EQ(ids(shelf::SortStories(given, shelf::SortKeyOf("id"))), "abcd");
    // The key is matched by exact case: had "Finish-Rate" been taken for "finish-rate", the answer
    // would be "bacd" again.
    EXPECT_EQ(ids(shelf::SortStories(given, shelf::SortKeyOf("Finish-Rate"))), "abcd");
    EXPECT_EQ(ids(shelf::SortStories(given, shelf::SortKeyOf(std::nullopt))), "abcd");

    FakeShelfProgress progress;
    progress.started["a"] = {.lastPlayed = 10};
    progress.started["b"] = {.finished = true, .lastPlayed = 50};
    progress.started["c"] = {.lastPlayed = 30};
    progress.started["d"] = {.lastPlayed = 10};
    // b is finished and so left out, although it was played last. c leads with 30, and a and d,
    // equal at 10, keep their given order.
    EXPECT_EQ(ids(shelf::MyStories(given, progress)), "cad");
}

TEST(ShelfRules, FilledCategoriesComeFirstAndNativeNeverShows)
{
    quillmere::Index index;
    // N has a story below and must still vanish; A has none and must stay, but behind B and C,
    // which keep the index's order.
    index.Categories = {MakeCategory("A", "Empty"), MakeCategory("N", "Native"), MakeCategory("B", "Bold"),
                        MakeCategory("C", "Calm")};
    Story one = MakeStory("1", "One", {"B", "N"});
    Story two = MakeStory("2", "Two", {"C"});
    auto categories = shelf::ValidCategories(index, {&one, &two});
    ASSERT_EQ(categories.size(), 3u);
    EXPECT_EQ(categories[0]->Id, "B");
    EXPECT_EQ(categories[1]->Id, "C");
    EXPECT_EQ(categories[2]->Id, "A");
}

// The shelf is built only when a test calls Shelf(), so a catalogue and progress can be set up
// before it, or the catalogue held back until later.
class BookshelfTest : public HomepageTest
{
protected:
    // The homepage's view on a canvas, its shelf fed by the fakes.
    Bookshelf& Shelf()
    {
        auto& view = widgets::NewRect("Homepage", Canvas());
        view_ = BuildHomepage(view, page_, &posters);
        // Progress is handed over after the build, unlike the posters, and so must be set before
        // the first frame runs.
        view_.bookshelf->progress = &progress;
        return *view_.bookshelf;
    }
    std::vector<std::string> RowTitles(Bookshelf& shelf)
    {
        std::vector<std::string> titles;
        for (auto& row : shelf.Instances())
            titles.push_back(row->titleText->Text());
        return titles;
    }
    // Scrolls the list to its end.
    void ScrollToBottom(Bookshelf& shelf)
    {
        auto* content = shelf.categoriesTransform;
        float view = shelf.scroller->ContainerLength();
        // The farthest offset is the content's height less the part in view: content 2000 high in
        // a view of 800 moves to 1200.
        content->SetAnchoredPosition({0, content->SizeDelta().y - view});
        // The shelf notices the new position only as frames run; these two are enough for it to
        // add the next page of rows.
        RunFrames(2);
    }
    // One story in each of `count` categories.
    void Catalogue(int count)
    {
        std::vector<Category> categories;
        std::vector<Story> stories;
        for (int i = 0; i < count; ++i)
        {
            categories.push_back(MakeCategory("c" + std::to_string(i), "Shelf " + std::to_string(i)));
            stories.push_back(
                MakeStory("s" + std::to_string(i), "Story " + std::to_string(i), {"c" + std::to_string(i)}));
        }
        HoldIndex(categories, stories);
    }

    FakePosters posters;
    FakeShelfProgress progress;
    Page page_;
    HomepageView view_;
};

TEST_F(BookshelfTest, BuildsThreeCategoriesAPageAsTheReaderReachesTheEnd)
{
    // Seven categories at three a page make three pages, so the rows grow from 3 to 6 to 7.
    Catalogue(7);
    auto& shelf = Shelf();
    RunFrames(2);
    EXPECT_EQ(shelf.PageCount(), 3);
    EXPECT_EQ(shelf.Instances().size(), 3u);
    ScrollToBottom(shelf);
    EXPECT_EQ(shelf.Instances().size(), 6u);
    ScrollToBottom(shelf);
    EXPECT_EQ(shelf.Instances().size(), 7u);
    RunFrames(1);
    EXPECT_TRUE(shelf.IsLastPage());
    EXPECT_FALSE(shelf.loadingText->ActiveSelf());
    // Once the last page is built, reaching the end again must add no row.
    ScrollToBottom(shelf);
    EXPECT_EQ(shelf.Instances().size(), 7u);
}

TEST_F(BookshelfTest, TwoCategoriesAreOnePage)
{
    Catalogue(2);
    auto& shelf = Shelf();
    RunFrames(3);
    EXPECT_EQ(shelf.PageCount(), 1);
    EXPECT_EQ(shelf.Instances().size(), 2u);
    EXPECT_TRUE(shelf.IsLastPage());
    EXPECT_FALSE(shelf.loadingText->ActiveSelf());
}

TEST_F(BookshelfTest, MyStoriesComeFirstAndRowsCountTheirStories)
{
    std::vector<Story> stories;
    stories.reserve(16);
    // Each story is also in Native, which must get no row of its own even when it is full.
    for (int i = 0; i < 15; ++i)
        stories.push_back(MakeStory("s" + std::to_string(i), "Story " + std::to_string(i), {"big", "N"}));
    stories.push_back(MakeStory("hindi", "Hindi only", {"big"}, {"hi"}));
    HoldIndex({MakeCategory("N", "Native"), MakeCategory("big", "Popular", "finish-rate")}, stories);
    progress.started["s3"] = {.lastPlayed = 5};
    progress.started["s7"] = {.lastPlayed = 9};
    // Played last of all but finished, so s9 neither leads My Stories nor counts in its title.
    progress.started["s9"] = {.finished = true, .lastPlayed = 20};
    auto& shelf = Shelf();
    RunFrames(2);
    EXPECT_EQ(RowTitles(shelf), (std::vector<std::string>{"My Stories (2)", "Popular (10+)"}));
    auto& mine = *shelf.Instances()[0];
    EXPECT_EQ(mine.Instances()[0]->GetStory()->Id, "s7");
    EXPECT_EQ(mine.Instances()[1]->GetStory()->Id, "s3");
    EXPECT_TRUE(mine.Instances()[0]->progressBarTransform->Owner().ActiveSelf());
    EXPECT_FALSE(shelf.Instances()[1]->Instances()[0]->progressBarTransform->Owner().ActiveSelf());
}

TEST_F(BookshelfTest, APooledTileNeverShowsAnotherStorysPosterAndTilesKeepTheRowsOrder)
{
    HoldIndex({MakeCategory("c", "Shelf")}, {MakeStory("x", "X", {"c"}), MakeStory("y", "Y", {"c"})});
    auto& shelf = Shelf();
    RunFrames(2);
    // The first pass asks for both posters (the row is on screen); none has arrived yet.
    RunFrames(70);
    ASSERT_EQ(posters.bookshelfRequests, (std::vector<std::string>{"x", "y"}));

    // The catalogue changes: the same row and tiles now show y, then z.
    HoldIndex({MakeCategory("c", "Shelf")}, {MakeStory("y", "Y", {"c"}), MakeStory("z", "Z", {"c"})});
    // The rebuild happens within this call, so the row can be read below without running a frame.
    shelf.OnLanguageChanged();
    auto& row = *shelf.Instances()[0];
    auto* first = row.Instances()[0].Get();
    auto* second = row.Instances()[1].Get();
    ASSERT_EQ(first->GetStory()->Id, "y");
    EXPECT_LT(first->Owner().SiblingIndex(), second->Owner().SiblingIndex());
    // Both deliveries answer requests made before the change. Even y's picture must not land: the
    // second tile asked for it, and y is now on the first.
    posters.Deliver("x");
    posters.Deliver("y");
    EXPECT_EQ(first->posterImage->GetTexture(), nullptr) << "the late pictures were for the stories before";
    EXPECT_EQ(second->posterImage->GetTexture(), nullptr);
    // Gives the tiles time to ask again for the stories they now show; the next delivery of y
    // answers that new request.
    RunFrames(70);
    posters.Deliver("y");
    EXPECT_NE(first->posterImage->GetTexture(), nullptr);
}

TEST_F(BookshelfTest, APictureFromTheContentCacheShowsOnItsTile)
{
    HoldIndex({MakeCategory("c", "Shelf")}, {MakeStory("x", "X", {"c"})});
    auto& shelf = Shelf();
    RunFrames(70);
    ASSERT_EQ(posters.pending.size(), 1u);
    auto texture = engine::Texture::Create({8, 8});
    posters.pending[0].second(std::make_shared<CachedRawSprite>("posters/x/bookshelf.png", texture));
    auto* tile = shelf.Instances()[0]->Instances()[0].Get();
    EXPECT_EQ(tile->posterImage->GetTexture(), texture);
}

TEST_F(BookshelfTest, OnlyTilesNearTheScreenOrAlreadyCachedAskForPosters)
{
    std::vector<Story> stories;
    stories.reserve(8);
    for (int i = 0; i < 8; ++i)
        stories.push_back(MakeStory("s" + std::to_string(i), "Story " + std::to_string(i), {"c"}));
    HoldIndex({MakeCategory("c", "Shelf")}, stories);
    // s7 starts at 48 + 7 * 336 = 2400, far off the screen, so only its being cached can make its
    // tile ask.
    posters.cached = {"s7"};
    auto& shelf = Shelf();
    RunFrames(70);
    // Tiles are 336 units apart after a 48-unit margin: the screen and a quarter of its width beyond hold s0
    // to s3.
    EXPECT_EQ(posters.bookshelfRequests, (std::vector<std::string>{"s0", "s1", "s2", "s3", "s7"}));
    (void)shelf;
}

// Titles are shaped only for tiles near the screen, yet every tile that shows carries its own story's
// title from the first frame it is drawn in, however far a scroll or a rebuild moves the row.
TEST_F(BookshelfTest, EveryTileOnScreenShowsItsStorysTitleAndFarTilesWait)
{
    auto catalogue = [&](const std::string& prefix)
    {
        std::vector<Story> stories;
        stories.reserve(12);
        for (int i = 0; i < 12; ++i)
            stories.push_back(
                MakeStory(prefix + std::to_string(i), prefix + " story " + std::to_string(i), {"c"}));
        HoldIndex({MakeCategory("c", "Shelf")}, stories);
    };
    catalogue("old");
    auto& shelf = Shelf();
    RunFrames(3);
    auto& row = *shelf.Instances()[0];
    const engine::RectTransform* root = shelf.categoriesTransform;
    // Climbs to the topmost rectangle, whose world area serves as the screen.
    while (root->ParentRect())
        root = root->ParentRect();
    const engine::UiRect screen = RectTransformExtensions::GetWorldRect(*root);
    auto onScreen = [&](ContentCategoryItem& tile)
    {
        return RectTransformExtensions::GetWorldRect(static_cast<engine::RectTransform&>(tile.GetTransform()))
            .Overlaps(screen);
    };
    // A tile that has waited off screen may have no title object yet, which reads as an empty
    // title.
    auto titleOf = [](ContentCategoryItem& tile)
    { return tile.titleText ? tile.titleText->Text() : std::string(); };
    // Checks the tiles as the frame just drawn shows them; answers how many carry no title yet.
    auto check = [&](const std::string& prefix, const std::string& when)
    {
        int untitled = 0;
        for (auto& handle : row.Instances())
        {
            auto& tile = *handle;
            // Rebuilds the expected title from the story's id: "old11" without its prefix leaves
            // "11", giving "old story 11".
            std::string title = prefix + " story " + tile.GetStory()->Id.substr(prefix.size());
            if (onScreen(tile))
                EXPECT_EQ(titleOf(tile), title) << when;
            // A tile still carrying an earlier story's title counts as untitled too, which matters
            // after the rebuild.
            if (titleOf(tile) != title)
                ++untitled;
        }
        return untitled;
    };
    EXPECT_GT(check("old", "at the start"), 4) << "tiles far along the row were titled at once";
    EXPECT_EQ(titleOf(*row.Instances()[11]), "");

    // A fast sideways scroll to the row's end, 600 units a frame.
    Scroller& strip = *row.scroller;
    auto scroll = [&](const std::string& prefix)
    {
        // Positions run from 0 down to a negative end: content 4000 long in a strip of 1000 ends
        // at -3000, five steps of 600 away.
        float end = -(strip.ContentLength() - strip.ContainerLength());
        int untitled = 0;
        while (strip.Position() > end)
        {
            strip.SetPosition(std::max(end, strip.Position() - 600));
            RunFrames(1);
            // Checked after every single frame, so a title that comes one frame late fails; only
            // the last count is returned.
            untitled = check(prefix, "while scrolling, at " + std::to_string(strip.Position()));
        }
        return untitled;
    };
    EXPECT_EQ(scroll("old"), 0);

    // The same pooled tiles now show other stories: those on screen change at once, the rest on the way.
    catalogue("new");
    shelf.OnLanguageChanged();
    RunFrames(1);
    EXPECT_GT(check("new", "after the rebuild"), 4);
    EXPECT_EQ(scroll("new"), 0);
}

TEST_F(BookshelfTest, AMissingIndexIsRetriedEveryThreeSeconds)
{
    auto& shelf = Shelf();
    // Must be announced before the frames run, as the first attempt to build logs this error.
    testing_support::ExpectErrorLine("[Bookshelf.Rebuild] Index is null.");
    RunFrames(2);
    EXPECT_TRUE(shelf.loadingText->ActiveSelf());
    // The failed attempt used up one of three retries; a successful build below restores the count
    // to 3.
    EXPECT_EQ(shelf.maxBookshelfBuildRetries, 2);
    Catalogue(2);
    // Nothing tells the shelf that the index has come; its own timer must find it. At sixty frames
    // a second the three seconds take 180 frames, and the rest leave time to build.
    RunFrames(200);
    EXPECT_EQ(shelf.Instances().size(), 2u);
    EXPECT_EQ(shelf.maxBookshelfBuildRetries, 3);
    EXPECT_FALSE(shelf.loadingText->ActiveSelf());
}

} // namespace
} // namespace shell_tests
