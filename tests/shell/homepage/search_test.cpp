/*
 * Drives the search modal by setting its field's text and reads back the rows it builds, to check
 * which stories match, under which headings they appear, and what a tap or a reopening does. The
 * fixture lays out three stories, two empty pages and the modal, and keeps the controller that the
 * modal's builder returns. Tests start with the modal already open.
 */
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "homepage_fixture.h"
#include "shell/homepage/content_category.h"
#include "shell/homepage/content_category_item.h"
#include "shell/navigation/modal_manager.h"
#include "shell/navigation/page_manager.h"
#include "shell/search/search_bookshelf.h"
#include "shell/search/search_view.h"
#include "shell/search/searchbar_modal.h"
#include "text/engine/i18n_text.h"
#include "text/widgets/label.h"

namespace shell_tests
{
namespace
{
using namespace quillmere;

class SearchTest : public HomepageTest
{
protected:
    void SetUp() override
    {
        HomepageTest::SetUp();
        // The titles are chosen to collide: "dra" begins both "Dragon Heart" and "Drama Queen",
        // and the Hindi title of "Low Tide" starts with "Dragon", so a search that read Hindi
        // titles would bring up an extra Sea row.
        Story dragon = MakeStory("dragon", "Dragon Heart", {"fantasy", "native"}, {"en", "hi"});
        dragon.Title.Set("hi", "ड्रैगन");
        Story tide = MakeStory("tide", "Low Tide", {"sea"}, {"en", "hi"});
        tide.Title.Set("hi", "Dragon lookalike");
        Story hidden = MakeStory("hidden", "Drama Queen", {"native"}, {"en", "hi"});
        HoldIndex({MakeCategory("native", "Native"), MakeCategory("sea", "Sea"),
                   MakeCategory("fantasy", "Fantasy")},
                  {dragon, tide, hidden});
        auto& canvas = Canvas();
        auto& pages = PageManager::Create(canvas, {.initialPage = "homepage", .mainPageTag = "homepage"});
        pages.Declare("homepage", [](engine::RectTransform&, Page&) {});
        pages.Declare("content", [](engine::RectTransform&, Page&) {});
        auto& modals = ModalManager::Create(canvas);
        // Declare has to run this builder at once, because controller is null until then and is
        // dereferenced a few lines below, before the modal is opened.
        modals.Declare("search", [this](engine::RectTransform& view, Modal& modal)
                       { controller = &BuildSearchModal(view, modal, &posters); });
        auto& mirror = widgets::MakeLabel(widgets::NewRect("Mirror", canvas), "", {});
        controller->BookshelfSearchField = &mirror;
        RunFrames(1);
        controller->searchBookshelf->progress = &progress;
        modals.Open("search");
        RunFrames(2);
    }
    void Type(const std::string& text) { controller->SearchModalField->SetText(text); }
    std::vector<std::string> Rows()
    {
        std::vector<std::string> titles;
        for (auto& row : controller->searchBookshelf->Instances())
            titles.push_back(row->titleText->Text());
        return titles;
    }
    bool NoResultsShown() { return controller->ResultText->ActiveSelf(); }

    FakePosters posters;
    FakeShelfProgress progress;
    SearchbarModal* controller = nullptr;
};

TEST_F(SearchTest, EnglishTitlesMatchInAnyCaseWhateverTheUiLanguage)
{
    language.tag = "hi";
    // "Drama Queen" matches "dr" and "dra" too, yet Fantasy stays the sole row, since that story
    // is only in "native".
    for (std::string typed : {"dr", "dra", "DRA", "dRaGoN h"})
    {
        Type(typed);
        EXPECT_EQ(Rows(), (std::vector<std::string>{"Fantasy (1)"})) << typed;
        EXPECT_FALSE(NoResultsShown());
    }
    EXPECT_EQ(controller->BookshelfSearchField->Text(), "dRaGoN h");
    EXPECT_FALSE(controller->PlaceholderI18NText->ActiveSelf());
}

TEST_F(SearchTest, StartedMatchesAlsoShowInMyStoriesAndRowsKeepTheIndexOrder)
{
    progress.started["tide"] = {.lastPlayed = 3};
    Type("t");
    // "t" is found inside "Low Tide" and at the end of "Dragon Heart". Only tide was started, so
    // My Stories counts one, and Sea precedes Fantasy as in the index.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"My Stories (1)", "Sea (1)", "Fantasy (1)"}));
}

TEST_F(SearchTest, NoResultsShowsWheneverNoRowWasBuiltAndClearingShowsThePlaceholders)
{
    Type("zzz");
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(NoResultsShown());
    // "Drama Queen" matches, but it sits only in a hidden category.
    Type("drama");
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(NoResultsShown());
    Type("");
    EXPECT_TRUE(Rows().empty());
    EXPECT_FALSE(NoResultsShown());
    EXPECT_TRUE(controller->PlaceholderI18NText->ActiveSelf());
}

TEST_F(SearchTest, ATappedResultOpensTheStoryAndClosesTheModalOnce)
{
    int closes = 0;
    auto subscription = ModalManager::Instance()->Closed.Subscribe([&](const Modal&) { ++closes; });
    std::string typed;
    // Typing letter by letter changes the text ten times before the tap, so a click or close
    // handler added again on each change would push the count of closes above one.
    for (char c : std::string("dragon hea"))
    {
        typed += c;
        Type(typed);
    }
    auto* tile = controller->searchBookshelf->Instances()[0]->Instances()[0].Get();
    tile->button->OnClick.Raise();
    RunFrames(40);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(PageManager::Instance()->CurrentPage()->Tag, "content");
}

TEST_F(SearchTest, EveryOpeningStartsFromAnEmptySearch)
{
    // The homepage's field hints with the modal's own placeholder.
    auto& shelfHint = widgets::MakeLabel(widgets::NewRect("ShelfHint", Canvas()), "", {});
    shelfHint.SetText("An older hint");
    controller->BookshelfPlaceholderI18NText = &shelfHint.Owner();
    Type("dra");
    ModalManager::Instance()->Close();
    ModalManager::Instance()->Open("search");
    RunFrames(1);
    const auto* hint = dynamic_cast<const I18NText*>(controller->SearchModalField->Placeholder());
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(hint->Text().empty());
    EXPECT_EQ(shelfHint.Text(), hint->Text());
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(controller->BookshelfSearchField->Text(), "");
    // The count is taken after the second opening: one more letter must add exactly one rebuild,
    // which fails if reopening leaves the field's change handled twice.
    int before = controller->searchBookshelf->RebuildCount();
    Type("d");
    EXPECT_EQ(controller->searchBookshelf->RebuildCount(), before + 1);
}

} // namespace
} // namespace shell_tests
