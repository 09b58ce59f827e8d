/*
 * Builds the whole homepage in three languages and two window heights, photographs it and checks
 * that text fits, swipes go the right way and pips follow the reading direction. Setup loads real
 * language tables, waits for the language to be current, then fills an index with translated
 * titles. Build then assembles pages and modals, swaps in fake progress and only afterwards
 * enables the controller. Posters are answered at once here, so the pictures do not depend on when
 * a download ends.
 */
#include "account/wallet/dormant.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/input_field.h"
#include "engine/ui/page_view.h"
#include "engine/ui/rect_transform.h"
#include "homepage_fixture.h"
#include "shell/homepage/bookshelf.h"
#include "shell/homepage/homepage_header.h"
#include "shell/homepage/homepage_manager.h"
#include "shell/homepage/homepage_screens.h"
#include "shell/homepage/offline_mode_panel.h"
#include "shell/homepage/poster_carousel.h"
#include "shell/navigation/modal_manager.h"
#include "shell/navigation/page_manager.h"
#include "shell/search/search_bookshelf.h"
#include "shell/search/searchbar_modal.h"
#include "shell/widgets/scroller.h"
#include "support/assert_value.h"
#include "text/engine/i18n_text.h"
#include "text/language/language_fixture.h"
#include "text/register_text_types.h"

namespace shell_tests
{
namespace
{
using namespace quillmere;

// One run's language tag and window size in pixels, width first.
struct Screen
{
    const char* language;
    glm::ivec2 size;
};

// Translations by language tag, then by key. "My Stories" is a key that is also its own English
// text, unlike the keys that begin with underscores.
const char* Strings()
{
    return R"({
  "en": {"__SearchPlaceholder": "Search stories", "__OfflineHeader": "You're offline", "__LoadingMore": "Loading more stories…",
         "__AppTitle": "Quillmere", "__TabHome": "Home", "__TabLeaderboard": "Leaderboard", "__TabReferrals": "Invite",
         "__TabSettings": "Settings", "My Stories": "My Stories", "__NoSearchResults": "No stories match your search"},
  "hi": {"__SearchPlaceholder": "कहानियाँ खोजें", "__OfflineHeader": "आप ऑफ़लाइन हैं", "__LoadingMore": "और कहानियाँ आ रही हैं…",
         "__AppTitle": "क्विलमियर", "__TabHome": "होम", "__TabLeaderboard": "लीडरबोर्ड", "__TabReferrals": "आमंत्रण",
         "__TabSettings": "सेटिंग्स", "My Stories": "मेरी कहानियाँ", "__NoSearchResults": "कोई कहानी नहीं मिली"},
  "ar": {"__SearchPlaceholder": "ابحث عن قصص", "__OfflineHeader": "أنت غير متصل", "__LoadingMore": "المزيد من القصص قادم…",
         "__AppTitle": "كويلمير", "__TabHome": "الرئيسية", "__TabLeaderboard": "المتصدرون", "__TabReferrals": "ادعُ",
         "__TabSettings": "الإعدادات", "My Stories": "قصصي", "__NoSearchResults": "لا توجد قصص مطابقة"}
})";
}

class HomepageScreensTest : public HomepageTest, public testing::WithParamInterface<Screen>
{
protected:
    void SetUp() override
    {
        // Set before the base setup, so that anything it sizes from windowSize gets this run's
        // value.
        windowSize = GetParam().size;
        HomepageTest::SetUp();
        // The base setup has just gone offline. Resetting has to follow it, or these screens would
        // be built in the offline state.
        InternetConnection::Reset();
        RegisterTextTypes(engine::Registry::Default());
        // The language port and the language manager set up below are separate; both must be given
        // the same tag, or stories would be chosen for one language and labels written in another.
        language.tag = GetParam().language;
        world = std::make_unique<text_testing::LanguageWorld>();
        auto languages = ReadLanguages(text_testing::LanguagesDocument(), "data/languages.json");
        auto tables = ReadUiStrings(Strings(), "data/ui-languages.json");
        ASSERT_HAS_VALUE(languages);
        ASSERT_HAS_VALUE(tables);
        LanguageManager::LanguageTables init;
        for (auto& entry : *languages)
            init.emplace_back(entry, (*tables)[entry->Tag]);
        world->manager->Init(std::move(init));
        bool done = false;
        // Subscribed before the routine starts, so the change cannot be missed. The handler refers
        // to the local flag, which is declared first and therefore outlives the subscription.
        auto subscription = world->manager->LanguageChanged.Subscribe([&](LanguageManager&) { done = true; });
        world->manager->StartRoutine(
            world->manager->SetLanguage(world->manager->GetLanguage(language.tag), false));
        ASSERT_TRUE(RunUntil([&] { return done; }, 600));
        Catalogue();
        engine::Port<HomepageAds>::Connect(&ads);
        posters.immediate = true;
        // Two stories in progress, with "lantern" played later than "tide" (9 against 4), so they
        // have a definite order by last play.
        progress.started["lantern"] = {.lastPlayed = 9, .fraction = 0.6f};
        progress.started["tide"] = {.lastPlayed = 4, .fraction = 0.25f};
    }
    void TearDown() override
    {
        // Offline again before the controllers are destroyed, because they report browsing time as
        // they go.
        InternetConnection::SetOffline();
        for (auto* home : engine::SceneManager::FindObjectsOfType<HomepageManager>(true))
            engine::GameObject::Destroy(home->Owner());
        engine::Port<HomepageAds>::Disconnect(&ads);
        // The language world goes before the base teardown, while the engine state it was built in
        // still exists.
        world.reset();
        HomepageTest::TearDown();
    }
    // Eight stories over four categories. Three of them are also in "new", so the same story
    // appears on more than one shelf: "dragon" is in both "new" and "fantasy".
    void Catalogue()
    {
        struct Entry
        {
            const char* id;
            const char* en;
            const char* hi;
            const char* ar;
            std::vector<std::string> categories;
        };
        std::vector<Entry> entries{
            {"lantern", "The Lantern Keeper", "लालटेन का रखवाला", "حارس الفانوس", {"mystery", "new"}},
            {"tide", "Low Tide at Marrow Bay", "मैरो खाड़ी में भाटा", "جزر في خليج مارو", {"romance"}},
            {"dragon", "Dragon Heart", "ड्रैगन का दिल", "قلب التنين", {"fantasy", "new"}},
            {"glass", "The Glass Orchard", "काँच का बाग़", "بستان الزجاج", {"fantasy"}},
            {"night", "Night Train to Vell", "वेल की रात की रेल", "قطار الليل إلى فيل", {"mystery"}},
            {"letters", "Letters Never Sent", "कभी न भेजे गए ख़त", "رسائل لم تُرسل", {"romance", "new"}},
            {"crown", "A Crown of Ash", "राख का मुकुट", "تاج من رماد", {"fantasy"}},
            {"harbour", "The Harbour Ball", "बंदरगाह का नृत्य", "حفلة الميناء", {"romance"}}};
        std::vector<Story> stories;
        for (const auto& entry : entries)
        {
            // The episode is offered in all three languages; otherwise the story would be missing
            // from the runs in a language it lacks.
            Story story = MakeStory(entry.id, entry.en, entry.categories, {"en", "hi", "ar"});
            story.Title.Set("hi", entry.hi);
            story.Title.Set("ar", entry.ar);
            stories.push_back(story);
        }
        auto category = [](const char* id, const char* en, const char* hi, const char* ar)
        {
            Category made = MakeCategory(id, en);
            made.Title.Set("hi", hi);
            made.Title.Set("ar", ar);
            return made;
        };
        HoldIndex({category("new", "New this week", "इस हफ़्ते नया", "جديد هذا الأسبوع"),
                   category("fantasy", "Fantasy", "फ़ैंटेसी", "خيال"),
                   category("romance", "Romance", "रोमांस", "رومانسية"),
                   category("mystery", "Mystery", "रहस्य", "غموض")},
                  stories);
        // Made without a picture, so the banner has to use the poster of "dragon", while "sale"
        // brings its own. Together they give the two banners that the swipe and pip tests need.
        auto banner = std::make_shared<HouseAd>();
        banner->Id = "promo";
        banner->Type = "content";
        banner->StoryId = "dragon";
        ads.banners = HouseAdList{banner, Ad("sale", "link")};
    }
    // The picture's name carries language and size so that runs don't overwrite each other:
    // "shelf" in English at 540 by 960 becomes "home-shelf-en-540x960".
    std::string Name(const std::string& what) const
    {
        return "home-" + what + "-" + GetParam().language + "-" + std::to_string(GetParam().size.x) + "x" +
               std::to_string(GetParam().size.y);
    }
    // Compares the laid-out text of the labels under root with their rectangles, allowing one unit
    // for rounding.
    void ExpectNothingClipped(engine::GameObject& root)
    {
        for (auto* label : root.GetComponentsInChildren<I18NText>())
        {
            auto* result = label->FormatterResult();
            // A label not yet laid out or without text has nothing to measure, so it passes
            // unchecked; run some frames before calling this.
            if (!result || label->Text().empty())
                continue;
            auto size = label->Rect().Size();
            EXPECT_LE(result->width, size.x + 1) << "clipped: " << label->Text();
            EXPECT_LE(result->height, size.y + 1) << "clipped: " << label->Text();
        }
    }
    // The main canvas as the main scene builds it.
    HomepageManager& Build()
    {
        auto& canvas = Canvas();
        auto& controller = AddHomepageController(canvas);
        auto& pages = PageManager::Create(canvas, {.initialPage = "homepage", .mainPageTag = "homepage"});
        DeclareHomepage(controller, pages, posters);
        auto& modals = ModalManager::Create(canvas);
        DeclareSearch(modals, posters);
        // Inactive shelves are included, since some may not be showing yet. This has to come
        // before the controller is enabled, so that the first fill already reads the fake
        // progress.
        for (auto* shelf : engine::SceneManager::FindObjectsOfType<Bookshelf>(true))
            shelf->progress = &progress;
        for (auto* search : engine::SceneManager::FindObjectsOfType<SearchBookshelf>(true))
            search->progress = &progress;
        controller.SetEnabled(true);
        // Long enough for the start, the shelves and any opening motion to settle before a picture
        // is taken.
        RunFrames(90);
        for (auto* header : engine::SceneManager::FindObjectsOfType<HomepageHeader>(true))
        {
            // Set after the start has run, so that these figures are the ones in the picture.
            header->SetGems(1250);
            header->SetKeys(3);
        }
        RunFrames(2);
        return controller;
    }

    std::unique_ptr<text_testing::LanguageWorld> world;
    FakeHomepageAds ads;
    FakePosters posters;
    FakeShelfProgress progress;
};

// One built homepage passes through four states, each photographed: shelves, offline header,
// search results and an empty search.
TEST_P(HomepageScreensTest, TheHomepageSearchAndOfflineHeader)
{
    auto& controller = Build();
    ExpectNothingClipped(controller.Owner());
    Shot(Name("shelf"));

    auto* panel = OfflineModePanel::Instance();
    ASSERT_NE(panel, nullptr);
    panel->OfflineHeaderSetActive(true);
    RunFrames(2);
    Shot(Name("offline"));
    // Taken down again, or the header would appear in the search pictures too.
    panel->OfflineHeaderSetActive(false);

    ModalManager::Instance()->Open("search");
    RunFrames(2);
    auto* search = engine::SceneManager::FindObjectOfType<SearchbarModal>(true);
    // In English this matches the start of three titles, such as "The Glass Orchard".
    search->SearchModalField->SetText("the");
    RunFrames(70);
    ExpectNothingClipped(controller.Owner());
    Shot(Name("search"));
    // No title contains this, so the message for an empty result must appear.
    search->SearchModalField->SetText("zzz");
    RunFrames(2);
    Shot(Name("no-results"));
}

// The banners lie inside the scrolling page, so both could claim a drag. The direction must
// decide: the one that owns it moves and the other stays where it was.
TEST_P(HomepageScreensTest, AnUpOrDownSwipeOnTheBannersScrollsThePageAndASidewaysOneTurnsThem)
{
    Build();
    auto* banners = engine::SceneManager::FindObjectOfType<engine::PageView>();
    ASSERT_NE(banners, nullptr);
    ASSERT_GE(banners->PageCount(), 2);
    auto* page = banners->Owner().GetComponentInParent<Scroller>();
    ASSERT_NE(page, nullptr);
    // The pointer counts downwards from the top of the window while this rectangle counts upwards,
    // hence the subtraction from the height below. In a window 960 high, a centre at 700 becomes
    // 260.
    const engine::UiRect rect = static_cast<engine::RectTransform&>(banners->GetTransform()).WorldRect();
    // World units are window pixels, upwards.
    const glm::vec2 middle{rect.Min().x + rect.size.x / 2,
                           static_cast<float>(windowSize.y) - (rect.Min().y + rect.size.y / 2)};
    const int first = banners->CurrentPage();
    const float start = page->Position();

    // A drag of 300 pixels to the left. The check asks just for a different page, not for the next
    // one, since the same drag also runs in Arabic, which reads the other way.
    Drag(middle + glm::vec2(150, 0), middle - glm::vec2(150, 0));
    RunFrames(30);
    EXPECT_NE(banners->CurrentPage(), first) << "the banners turned";
    // One unit of leeway, as the page may shift by a fraction without having scrolled.
    EXPECT_NEAR(page->Position(), start, 1) << "the page stayed";

    const int turned = banners->CurrentPage();
    // The pointer moves up by 200 pixels, and the position must fall by more than 100, half of the
    // drag.
    Drag(middle, middle - glm::vec2(0, 200));
    RunFrames(30);
    EXPECT_LT(page->Position(), start - 100) << "the page scrolled on";
    EXPECT_EQ(banners->CurrentPage(), turned);
}

TEST_P(HomepageScreensTest, TheFirstBannersPipSitsOnTheReadingEdge)
{
    Build();
    auto* pips = engine::SceneManager::FindObjectOfType<CarouselPipSet>();
    ASSERT_NE(pips, nullptr);
    // The comparison below needs a second pip, and it needs the first page to be current.
    ASSERT_GE(pips->Quantity(), 2);
    ASSERT_EQ(pips->CurrentIndex(), 0);
    auto& row = pips->pipsTransform->Owner();
    // Measured in the world and not by child index, since the order of children is the same in
    // either reading direction.
    const auto left = [&row](std::size_t index)
    { return static_cast<engine::RectTransform&>(row.Child(index).GetTransform()).WorldRect().Min().x; };
    const bool fromTheRight = std::string(GetParam().language) == "ar";
    // Compares two truths: in Arabic pip 0 must lie to the right of pip 1, and in the other
    // languages it must not.
    EXPECT_EQ(left(0) > left(1), fromTheRight) << "the first page's pip leads in reading order";
}

// Three languages at two heights make six runs, named like "ar1260". The width is not in the name,
// so a new screen that differs in width alone would give a duplicate name, which the test
// framework rejects.
INSTANTIATE_TEST_SUITE_P(Languages, HomepageScreensTest,
                         testing::Values(Screen{"en", {540, 960}}, Screen{"hi", {540, 960}},
                                         Screen{"ar", {540, 960}}, Screen{"en", {540, 1260}},
                                         Screen{"hi", {540, 1260}}, Screen{"ar", {540, 1260}}),
                         [](const testing::TestParamInfo<Screen>& info)
                         { return std::string(info.param.language) + std::to_string(info.param.size.y); });

} // namespace
} // namespace shell_tests
