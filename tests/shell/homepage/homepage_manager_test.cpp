/*
 * Checks what the homepage does when it starts, and how its banner carousel fills, turns and
 * reacts to taps. The first group enables a dormant controller after its conditions are set, then
 * reads the outcome from the open modal, the open page and the advert counters. Its start is a
 * chain of waits: a popup or interstitial holds it up, and the daily reward comes after. The
 * second group needs no controller: it passes banner lists straight to the carousel and answers
 * poster requests by hand to control when banners become ready.
 */
#include "account/wallet/dormant.h"
#include "core/app/app_manager.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/page_view.h"
#include "homepage_fixture.h"
#include "shell/homepage/homepage_manager.h"
#include "shell/homepage/poster_carousel.h"
#include "shell/navigation/modal_manager.h"
#include "shell/navigation/page_manager.h"
#include "support/log_watch.h"

#include <algorithm>

namespace shell_tests
{
namespace
{
using namespace quillmere;

// The homepage controller among real page and modal managers whose pages and modals have empty
// builders, since the tests look at tags and arguments, not at content.
class HomepageManagerTest : public HomepageTest
{
protected:
    void SetUp() override
    {
        HomepageTest::SetUp();
        engine::Port<HomepageAds>::Connect(&ads);
        // "hindi" is offered only in Hindi, which is not the current language: this build cannot show it.
        HoldIndex({MakeCategory("c", "Shelf")},
                  {MakeStory("dragon", "Dragon Heart", {"c"}), MakeStory("hindi", "Hindi", {"c"}, {"hi"})});
        // Kept so that tests can set deep links and recall states on it before a controller
        // starts.
        app = &engine::GameObject::Create("App").AddComponent<AppManager>();
        auto& canvas = Canvas();
        auto& pages = PageManager::Create(canvas, {.initialPage = "homepage", .mainPageTag = "homepage"});
        for (const char* tag : {"homepage", "content", "referrals", "leaderboard"})
            pages.Declare(tag, [](engine::RectTransform&, Page&) {});
        auto& modals = ModalManager::Create(canvas);
        for (const char* tag : {"popupad", "dailyreward"})
            modals.Declare(tag, [](engine::RectTransform&, Modal&) {});
        RunFrames(1);
        // Created but not yet enabled, so a test can still set popups, rewards or links before
        // Start.
        manager = &Controller();
    }
    void TearDown() override
    {
        // Their browsing time is reported while still offline.
        for (auto* home : engine::SceneManager::FindObjectsOfType<HomepageManager>(true))
            engine::GameObject::Destroy(home->Owner());
        // Comes after the controllers are gone, so none of them can outlive its advert port.
        engine::Port<HomepageAds>::Disconnect(&ads);
        HomepageTest::TearDown();
    }
    // A fresh controller, as each load of the main scene has.
    HomepageManager& Controller() { return AddDormant<HomepageManager>(engine::GameObject::Create("Home")); }
    // Three frames let the start run until it finishes or waits on something the test must close.
    void Start()
    {
        manager->SetEnabled(true);
        RunFrames(3);
    }
    std::string OpenModal() const
    {
        // No open modal reads as an empty tag, so "nothing is showing" can be checked with a plain
        // comparison.
        auto* modal = ModalManager::Instance()->CurrentModal();
        return modal ? modal->Tag : "";
    }
    std::string OpenPage() const { return PageManager::Instance()->CurrentPage()->Tag; }

    FakeHomepageAds ads;
    AppManager* app = nullptr;
    HomepageManager* manager = nullptr;
};

// Two unseen popups are offered: the first opens and the second is left for another start.
TEST_F(HomepageManagerTest, OnlyTheFirstUnseenPopupOpensAndIsRememberedAtOnce)
{
    ads.popups = HouseAdList{Ad("first", "link"), Ad("second", "link")};
    Start();
    EXPECT_EQ(OpenModal(), "popupad");
    EXPECT_EQ(*ArgumentAt<std::string>(ModalManager::Instance()->GetArguments(), 0), "first");
    // Checked while the popup is still open: the mark must be set on opening, not on closing.
    EXPECT_TRUE(preferences.preferences.HasPref("ad-first"));
    EXPECT_FALSE(preferences.preferences.HasPref("ad-second"));
    EXPECT_EQ(ads.destroyedInterstitials, 1);
    EXPECT_FALSE(manager->HasFinishedStart()) << "the start waits for the popup";
    ModalManager::Instance()->Close();
    RunFrames(2);
    EXPECT_TRUE(manager->HasFinishedStart());
    EXPECT_EQ(ads.removedBanners, 1);
    // A popup takes the interstitial's place, which was destroyed above rather than shown.
    EXPECT_EQ(ads.interstitialsShown, 0);
}

TEST_F(HomepageManagerTest, EveryPopupSeenShowsTheInterstitialAndWaitsForIt)
{
    ads.popups = HouseAdList{Ad("first", "link")};
    // The same key that opening the popup would set, so "first" counts as seen and no popup is
    // left.
    preferences.preferences.SetPref("ad-first", true, false);
    data->DailyReward = "25";
    Start();
    EXPECT_EQ(ads.interstitialsShown, 1);
    // The reward is already waiting, yet it must not open over the interstitial.
    EXPECT_EQ(OpenModal(), "");
    ads.interstitialOpen = false;
    RunFrames(2);
    EXPECT_EQ(OpenModal(), "dailyreward");
}

TEST_F(HomepageManagerTest, WithoutPopupsOrDocumentTheStartGoesOnAndShowsTheDailyRewardOnce)
{
    // No document and an empty document must behave alike, and neither leads to an interstitial,
    // unlike a list whose popups have all been seen.
    for (const auto& popups : {std::optional<HouseAdList>{}, std::optional<HouseAdList>{HouseAdList{}}})
    {
        ads.popups = popups;
        data->DailyReward = "25";
        // A controller starts once, so the second pass needs a new one.
        manager = &Controller();
        Start();
        EXPECT_EQ(ads.interstitialsShown, 0);
        EXPECT_EQ(OpenModal(), "dailyreward");
        // The reward is taken from the data manager when shown; otherwise the next homepage would
        // show it again.
        EXPECT_FALSE(data->DailyReward.has_value());
        ModalManager::Instance()->Close();
        RunFrames(2);
        EXPECT_TRUE(manager->HasFinishedStart());
        EXPECT_EQ(OpenModal(), "");
    }
}

// Targets are not page tags: "referral" opens "referrals", while "bookshelf" and the unknown
// "elsewhere" stay on the homepage without an error. A story that does not exist and one that
// cannot be shown in the current language are reported alike.
TEST_F(HomepageManagerTest, DeepLinksOpenTheirPagesAndAreConsumed)
{
    struct Case
    {
        std::string target;
        std::optional<std::string> secondary;
        std::string page;
        bool error;
    };
    for (const Case& c : std::vector<Case>{{"content", "dragon", "content", false},
                                           {"content", "nobody", "homepage", true},
                                           {"content", "hindi", "homepage", true},
                                           {"referral", {}, "referrals", false},
                                           {"leaderboard", {}, "leaderboard", false},
                                           {"bookshelf", {}, "homepage", false},
                                           {"elsewhere", {}, "homepage", false}})
    {
        // Back to the homepage first, or a page left open by the previous case could pass for this
        // one's result.
        PageManager::Instance()->Open("homepage", false, {});
        app->DeepLink(c.target, c.secondary);
        // Announced before the start, which is when the line is logged.
        if (c.error)
            testing_support::ExpectErrorLine("Can't load story with ID '" + c.secondary.value_or("") + "'");
        manager = &Controller();
        Start();
        EXPECT_EQ(OpenPage(), c.page) << c.target;
        // Holds for failed links too, so a bad link is not tried again at the next start.
        EXPECT_FALSE(app->IsDeepLinked());
        if (c.page == "content")
            EXPECT_EQ(ArgumentAt<Story>(PageManager::Instance()->GetArguments(), 0)->Id, "dragon");
    }
}

// A story id alone is not enough: with the Gameplay state the same "dragon" leaves the homepage
// open.
TEST_F(HomepageManagerTest, TheRecalledStoryPageOpensOnlyForTheContentPageState)
{
    app->SetStoryId("dragon");
    app->SetRecallState(AppRecallState::Gameplay);
    Start();
    EXPECT_EQ(OpenPage(), "homepage");
    app->SetRecallState(AppRecallState::ContentPage);
    manager = &Controller();
    Start();
    EXPECT_EQ(OpenPage(), "content");
    // Opening the story's page by recall also starts the clock for browsing time.
    EXPECT_GT(manager->ExploreTimeStart(), 0);

    // A recalled story that this build cannot show is missing: the homepage, not an empty page.
    PageManager::Instance()->Open("homepage", false, {});
    app->SetStoryId("hindi");
    testing_support::ExpectErrorLine("Can't load story with ID 'hindi'");
    manager = &Controller();
    Start();
    EXPECT_EQ(OpenPage(), "homepage");
}

// The carousel, filled straight from a list of banners.
class CarouselTest : public HomepageTest
{
protected:
    void SetUp() override
    {
        HomepageTest::SetUp();
        auto& canvas = Canvas();
        auto& view = widgets::NewRect("Banners", canvas);
        pageView = &view.Owner().AddComponent<engine::PageView>();
        carousel = &view.Owner().AddComponent<PosterCarousel>();
        carousel->scrollSnap = pageView;
        // The carousel hides the very object it sits on, so tests read its visibility from its own
        // owner.
        carousel->containerGameObject = &view.Owner();
        carousel->posters = &posters;
        carousel->itemPrefab = [](engine::RectTransform& parent) -> PosterCarouselItem&
        { return BuildPosterCarouselItem(parent); };
        HoldIndex({}, {MakeStory("dragon", "Dragon Heart", {}), MakeStory("hindi", "Hindi", {}, {"hi"})});
    }
    // Joins the ids with no separator, which is why the tests use ids of one letter.
    std::string Order() const
    {
        std::string ids;
        for (auto& item : carousel->Items())
            ids += item->ad->Id;
        return ids;
    }
    FakePosters posters;
    engine::PageView* pageView = nullptr;
    PosterCarousel* carousel = nullptr;
};

// A and C bring their pictures, while B has to wait for the poster of "dragon". When it arrives, B
// goes between them, not at the end.
TEST_F(CarouselTest, BannersStandInDocumentOrderAsTheyBecomeReady)
{
    carousel->Show(HouseAdList{Ad("A", "link"), Ad("B", "content", "dragon", false), Ad("C", "link")});
    EXPECT_EQ(Order(), "AC");
    EXPECT_EQ(pageView->PageCount(), 2);
    posters.Deliver("horizontal:dragon");
    EXPECT_EQ(Order(), "ABC");
    EXPECT_EQ(pageView->PageCount(), 3);
    EXPECT_TRUE(carousel->Owner().ActiveSelf());
}

TEST_F(CarouselTest, EachFillStartsAfreshAndAnEmptyCarouselHides)
{
    carousel->Show(HouseAdList{Ad("B", "content", "dragon", false)});
    EXPECT_FALSE(carousel->Owner().ActiveSelf()) << "nothing is ready yet";
    carousel->Show(HouseAdList{Ad("A", "link")});
    // Answers the request made by the first fill. The second fill has replaced that list, so the
    // late poster must not bring B back.
    posters.Deliver("horizontal:dragon");
    EXPECT_EQ(Order(), "A");
    EXPECT_TRUE(carousel->Owner().ActiveSelf());

    // For the last list below, whose advert has neither a picture nor a story to borrow one from.
    testing_support::ExpectErrorLine("Ignore ads ImageSprite = null");
    for (const auto& ads :
         {std::optional<HouseAdList>{}, std::optional<HouseAdList>{HouseAdList{}},
          std::optional<HouseAdList>{HouseAdList{Ad("H", "content", "hindi"), Ad("M", "content", "gone")}},
          std::optional<HouseAdList>{HouseAdList{Ad("P", "link", "", false)}}})
    {
        // Shown again before each list, so that being hidden is the work of this call and not left
        // over from the last one.
        carousel->Owner().SetActive(true);
        carousel->Show(ads);
        EXPECT_FALSE(carousel->Owner().ActiveSelf());
        EXPECT_EQ(pageView->PageCount(), 0);
    }
}

// Three kinds of banner: a link and a story that can be tapped, and one whose button is disabled.
TEST_F(CarouselTest, TapsReportTheAdvertAndOpenOnlyAStorysPage)
{
    auto& pages =
        PageManager::Create(Canvas("Pages", 1), {.initialPage = "homepage", .mainPageTag = "homepage"});
    pages.Declare("homepage", [](engine::RectTransform&, Page&) {});
    pages.Declare("content", [](engine::RectTransform&, Page&) {});
    RunFrames(1);
    carousel->Show(HouseAdList{Ad("L", "link"), Ad("S", "content", "dragon"), Ad("Q", "noninteractive")});
    posters.Deliver("horizontal:dragon");
    ASSERT_EQ(carousel->Items().size(), 3u);
    auto* link = carousel->Items()[0].Get();
    auto* story = carousel->Items()[1].Get();
    EXPECT_FALSE(carousel->Items()[2]->button->Interactable());
    link->OnClick();
    EXPECT_EQ(PageManager::Instance()->CurrentPage()->Tag, "homepage");
    story->OnClick();
    // Gives the page change time to finish before the tag is read.
    RunFrames(40);
    EXPECT_EQ(PageManager::Instance()->CurrentPage()->Tag, "content");
    // Both taps are reported, the link's as well, though it opened no page.
    EXPECT_EQ(std::count_if(firebase->events.begin(), firebase->events.end(),
                            [](const auto& event) { return event.name == "carousel_click"; }),
              2);
}

// The frame counts bracket the interval: 62 frames are enough for one advance, 40 are not.
// Starting on page 2, the last of three, the first advance must wrap to 0.
TEST_F(CarouselTest, TheTickerWrapsAndASwipeRestartsItsInterval)
{
    carousel->Show(HouseAdList{Ad("A", "link"), Ad("B", "link"), Ad("C", "link")});
    auto& ticker = carousel->Owner().AddComponent<CarouselTicker>();
    ticker.scrollSnap = pageView;
    ticker.interval = 1;
    pageView->GoToPage(2, true);
    RunFrames(2);
    RunFrames(60);
    EXPECT_EQ(pageView->CurrentPage(), 0);
    RunFrames(40);
    pageView->GoToPage(1, true);
    // By now 80 frames have passed since the wrap was seen, so an interval not restarted by the
    // move to page 1 would have turned the page already.
    RunFrames(40);
    EXPECT_EQ(pageView->CurrentPage(), 1) << "the swipe postponed the advance";
    // Makes 70 frames since the move, enough for the postponed advance from 1 to 2.
    RunFrames(30);
    EXPECT_EQ(pageView->CurrentPage(), 2);
}

// Going from 5 pips to 3 must leave exactly 3 children, so surplus ones are removed and not just
// hidden. Moving the index from 2 to 0 must also switch the old pip off.
TEST_F(CarouselTest, PipsFollowTheirCountAndIndex)
{
    auto& set = carousel->Owner().AddComponent<CarouselPipSet>();
    set.pipsTransform = &widgets::NewRect("Pips", Canvas("Pips", 2));
    set.SetQuantity(5);
    set.SetQuantity(3);
    RunFrames(1);
    EXPECT_EQ(set.pipsTransform->Owner().ChildCount(), 3u);
    set.SetCurrentIndex(2);
    set.SetCurrentIndex(0);
    EXPECT_TRUE(set.IsActive(0));
    EXPECT_FALSE(set.IsActive(2));
}

} // namespace
} // namespace shell_tests
