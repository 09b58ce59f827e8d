/*
 * Puts the story page and its modals, the first-run screens and the vote popup on screen in
 * English, Hindi and Arabic at two window heights, and takes a named shot of each state. The
 * set-up feeds language and string tables through the readers the language manager uses, then
 * waits for the language switch before a screen is built. A test fills the shared services and
 * data, builds its screens, steps time so that they settle, and takes its shots. Two tests also
 * measure the layout, one from the picture's pixels and one from world rectangles.
 */
#include "core/connectivity/internet_connection.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_image.h"
#include "shell/navigation/modal_manager.h"
#include "shell/navigation/page_manager.h"
#include "shell/onboarding/first_time_screen_manager.h"
#include "shell/onboarding/onboarding_view.h"
#include "shell/onboarding/quick_start_screen_manager.h"
#include "shell/overlays/loading_overlay_manager.h"
#include "shell/story_fixture.h"
#include "shell/story_page/content_page.h"
#include "shell/story_page/story_page_screens.h"
#include "shell/vote/player_voting_popup.h"
#include "shell/vote/player_voting_popup_view.h"
#include "support/assert_value.h"
#include "text/engine/i18n_text.h"
#include "text/engine/text_engine.h"
#include "text/language/language.h"
#include "text/language/language_fixture.h"
#include "text/widgets/theme.h"

#include <cmath>
#include <string>

namespace shell_tests
{
namespace
{
using namespace quillmere;

// The screens' strings as a deployment's string tables give them.
const char* StoryStrings()
{
    // The named delimiter is needed: a text such as "Episodes ({0})" contains a closing bracket
    // followed by a quote, which would end a plain raw string early. The top-level keys are the
    // language tags that SetUp looks tables up by, and the three languages carry the same string
    // keys, so a key added to one belongs in the others too. {0} and {1} are filled in at run
    // time.
    return R"json({
  "en": {"__EpisodeXOfX": "Episode {0} of {1}", "__EpisodesX": "Episodes ({0})",
         "__XEpisodesComingSoon": "{0} episodes coming soon", "__Play": "Play", "__FreeWithAd": "Free with an ad",
         "__WatchAd": "Watch an ad", "__RestartTitle": "Start again?",
         "__RestartBody": "Replay this episode, or begin the story from its first episode.",
         "__RestartEpisode": "Replay this episode", "__RestartStory": "Restart the story", "__Cancel": "Cancel",
         "__VoteTitle": "Did you enjoy this episode?", "__VoteBody": "Your vote helps us choose what to write next.",
         "__VoteLike": "Loved it", "__VoteDislike": "Not for me", "__WelcomeTitle": "Welcome, reader",
         "__WelcomeBody": "Tell us a little about you, and we will find a story to start with.",
         "__ChooseGender": "I am", "__GenderFemale": "A woman", "__GenderMale": "A man", "__GenderOther": "Other",
         "__ChooseAge": "How old are you?", "__PlayNow": "Play now", "__QuickStartTitle": "Pick your first story",
         "__QuickStartBody": "Each one starts free. You can find every story on the home page later.",
         "__AllStories": "See all stories", "__ShareTitle": "Share this story",
         "__ShareBody": "Invite a friend to read it with you.", "__ShareButton": "Share",
         "__ShareWhatsApp": "Send on WhatsApp"},
  "hi": {"__EpisodeXOfX": "एपिसोड {0} / {1}", "__EpisodesX": "एपिसोड ({0})",
         "__XEpisodesComingSoon": "{0} एपिसोड जल्द आ रहे हैं", "__Play": "खेलें", "__FreeWithAd": "विज्ञापन से मुफ़्त",
         "__WatchAd": "विज्ञापन देखें", "__RestartTitle": "फिर से शुरू करें?",
         "__RestartBody": "यह एपिसोड दोबारा खेलें, या कहानी पहले एपिसोड से शुरू करें।",
         "__RestartEpisode": "यह एपिसोड दोबारा", "__RestartStory": "कहानी फिर से शुरू", "__Cancel": "रद्द करें",
         "__VoteTitle": "क्या आपको यह एपिसोड पसंद आया?", "__VoteBody": "आपका वोट हमें आगे की कहानी चुनने में मदद करता है।",
         "__VoteLike": "बहुत पसंद आया", "__VoteDislike": "मेरे लिए नहीं", "__WelcomeTitle": "स्वागत है, पाठक",
         "__WelcomeBody": "अपने बारे में थोड़ा बताइए, हम आपके लिए पहली कहानी चुनेंगे।",
         "__ChooseGender": "मैं हूँ", "__GenderFemale": "महिला", "__GenderMale": "पुरुष", "__GenderOther": "अन्य",
         "__ChooseAge": "आपकी उम्र क्या है?", "__PlayNow": "अभी खेलें", "__QuickStartTitle": "अपनी पहली कहानी चुनें",
         "__QuickStartBody": "हर कहानी मुफ़्त शुरू होती है। बाकी सब होम पेज पर मिलेंगी।",
         "__AllStories": "सभी कहानियाँ देखें", "__ShareTitle": "यह कहानी साझा करें",
         "__ShareBody": "किसी दोस्त को साथ पढ़ने बुलाइए।", "__ShareButton": "साझा करें",
         "__ShareWhatsApp": "व्हाट्सऐप पर भेजें"},
  "ar": {"__EpisodeXOfX": "الحلقة {0} من {1}", "__EpisodesX": "الحلقات: {0}",
         "__XEpisodesComingSoon": "{0} حلقات قادمة قريبًا", "__Play": "العب", "__FreeWithAd": "مجانًا مع إعلان",
         "__WatchAd": "شاهد إعلانًا", "__RestartTitle": "البدء من جديد؟",
         "__RestartBody": "أعد هذه الحلقة، أو ابدأ القصة من حلقتها الأولى.",
         "__RestartEpisode": "أعد هذه الحلقة", "__RestartStory": "ابدأ القصة من جديد", "__Cancel": "إلغاء",
         "__VoteTitle": "هل استمتعت بهذه الحلقة؟", "__VoteBody": "صوتك يساعدنا على اختيار ما نكتبه بعد ذلك.",
         "__VoteLike": "أحببتها", "__VoteDislike": "ليست لي", "__WelcomeTitle": "أهلًا بك أيها القارئ",
         "__WelcomeBody": "أخبرنا قليلًا عنك، وسنجد لك قصة تبدأ بها.",
         "__ChooseGender": "أنا", "__GenderFemale": "امرأة", "__GenderMale": "رجل", "__GenderOther": "غير ذلك",
         "__ChooseAge": "كم عمرك؟", "__PlayNow": "ابدأ الآن", "__QuickStartTitle": "اختر قصتك الأولى",
         "__QuickStartBody": "كل قصة تبدأ مجانًا. ستجد جميع القصص في الصفحة الرئيسية لاحقًا.",
         "__AllStories": "كل القصص", "__ShareTitle": "شارك هذه القصة",
         "__ShareBody": "ادعُ صديقًا ليقرأها معك.", "__ShareButton": "مشاركة",
         "__ShareWhatsApp": "أرسل عبر واتساب"}
})json";
}

// A poster of a night sea under a moon, in place of a downloaded one.
std::shared_ptr<engine::Texture> NightSea()
{
    // Filled opaque, and the loop writes red, green and blue only, so alpha stays at 255.
    engine::Image image = engine::Image::Filled(320, 180, {0, 0, 0, 255});
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
        {
            // Runs from 0 at the top row to 179/180 at the bottom one.
            const float t = float(y) / float(image.height);
            // Rows above 120 are sky, the rest sea. The sky blend ends at 119/180 * 1.4, about
            // 0.93, just short of its second colour. The sea blend starts near 0.02 and reaches
            // about 1.003 in the last row; that slight overshoot keeps the channels positive, so
            // the casts to bytes below stay in range.
            glm::vec3 colour = y < 120
                                   ? glm::mix(glm::vec3(18, 32, 78), glm::vec3(190, 96, 110), t * 1.4f)
                                   : glm::mix(glm::vec3(24, 50, 92), glm::vec3(8, 16, 40), (t - 0.66f) * 3);
            // Distance to a centre at column 236, row 52. With a radius of 22 the disc spans about
            // rows 30 to 74, wholly within the sky.
            const float moon = std::hypot(float(x - 236), float(y - 52));
            if (moon < 22)
                colour = glm::vec3(250, 236, 200);
            // Four bytes per pixel, row by row: the moon's centre is pixel 52 * 320 + 236 = 16876,
            // so its bytes start at 67504.
            std::uint8_t* pixel = &image.pixels[std::size_t(y * image.width + x) * 4];
            pixel[0] = std::uint8_t(colour.r);
            pixel[1] = std::uint8_t(colour.g);
            pixel[2] = std::uint8_t(colour.b);
        }
    return engine::Texture::FromImage(image);
}

// One run of the suite: the language to show and the window's height in pixels. The width is the
// same for all runs.
struct Screen
{
    // Has to be a tag known to both the language list and the string tables, and it also becomes
    // part of the test and shot names.
    const char* language;
    int height;
};

// Combines the story fixture with a language world. A test body starts with the wanted language
// already active, so labels built in it take their text and script from the start.
class StoryScreens : public StoryTest, public testing::WithParamInterface<Screen>
{
protected:
    void SetUp() override
    {
        // Set before the base set-up, so that the size is in place when that code runs.
        windowSize = {540, GetParam().height};
        StoryTest::SetUp();
        services.poster = NightSea();
        RegisterTextEngine();
        world = std::make_unique<text_testing::LanguageWorld>();
        auto languages = ReadLanguages(text_testing::LanguagesDocument(), "data/languages.json");
        auto tables = ReadUiStrings(StoryStrings(), "data/ui-languages.json");
        ASSERT_HAS_VALUE(languages);
        // Both results are dereferenced below. A failed assertion ends the set-up here, and
        // GoogleTest then skips the test body.
        ASSERT_HAS_VALUE(tables);
        LanguageManager::LanguageTables init;
        // Pairs a language with its strings by tag, so a table under a misspelt tag would not
        // reach its language.
        for (auto& entry : *languages)
            init.emplace_back(entry, (*tables)[entry->Tag]);
        world->manager->Init(std::move(init));
        // Declared before the subscription whose handler writes to it. Locals are destroyed in
        // reverse order, so the flag outlives the handler.
        bool done = false;
        // Subscribed before the routine starts, so a switch that completes quickly cannot be
        // missed.
        auto subscription = world->manager->LanguageChanged.Subscribe([&](LanguageManager&) { done = true; });
        world->manager->StartRoutine(
            world->manager->SetLanguage(world->manager->GetLanguage(GetParam().language), false));
        // The switch runs as a routine over several steps. The limit makes a language that never
        // arrives fail here instead of hanging the run.
        ASSERT_TRUE(RunUntil([&] { return done; }, 600));
    }
    void TearDown() override
    {
        // The language world goes first, while the base fixture it was created on top of is still
        // standing.
        world.reset();
        // The factory is static and would otherwise carry over into tests that run later in the
        // same process.
        engine::TextLabel::SetFactory(nullptr);
        StoryTest::TearDown();
    }
    std::string Name(const std::string& what) const
    {
        // Language and height keep the shots of different runs apart: the restart popup in Hindi
        // at 960 is "story-restart-hi-960".
        return "story-" + what + "-" + GetParam().language + "-" + std::to_string(GetParam().height);
    }

    // Builds a story of five released episodes and four to come. The fifth is in English only, so
    // the English page has one more readable episode than the Hindi and Arabic ones.
    Story& LocalisedStory()
    {
        auto story = MakeStory(
            "lantern",
            {{"en", "hi", "ar"}, {"en", "hi", "ar"}, {"en", "hi", "ar"}, {"en", "hi", "ar"}, {"en"}}, 4);
        story.Title = {{"en", "The Lantern Keeper"}, {"hi", "दीपक का रखवाला"}, {"ar", "حارس الفانوس"}};
        story.Description = {
            {"en", "A lighthouse, a storm, and a letter that should never have arrived. Mira keeps the light "
                   "burning while the village sleeps, until a ship she has never seen signals back."},
            {"hi", "एक प्रकाशस्तंभ, एक तूफ़ान, और एक ऐसा पत्र जो कभी नहीं आना चाहिए था। गाँव सोता है और मीरा रोशनी "
                   "जलाए रखती है, जब तक एक अनजाना जहाज़ जवाब नहीं देता।"},
            {"ar", "منارة وعاصفة ورسالة ما كان لها أن تصل. تُبقي ميرا الضوء مشتعلًا بينما تنام القرية، حتى ترد "
                   "عليها سفينة لم ترها من قبل."}};
        story.Status = {{"en", "New"}, {"hi", "नया"}, {"ar", "جديد"}};
        // Indexed by episode, then by language. The columns follow the order of the tags array
        // below, so the two must change together.
        const char* titles[][3] = {{"The Keeper", "रखवाली", "الحارس"},
                                   {"Signals", "संकेत", "إشارات"},
                                   {"The Letter", "पत्र", "الرسالة"},
                                   {"Low Tide", "भाटा", "الجزر"}};
        const char* tags[] = {"en", "hi", "ar"};
        // Covers the first four episodes; the fifth keeps the title and description MakeStory gave
        // it.
        for (std::size_t i = 0; i < 4; ++i)
        {
            // Emptied first, so that no text from MakeStory remains beside the three languages set
            // here.
            story.Episodes[i].Title = {};
            story.Episodes[i].Description = {};
            for (std::size_t l = 0; l < 3; ++l)
            {
                story.Episodes[i].Title.Set(tags[l], titles[i][l]);
                // The description depends on the language alone: index 0 is English, 1 Hindi and 2
                // Arabic, as in the tags array.
                story.Episodes[i].Description.Set(tags[l], l == 0   ? "Twenty minutes"
                                                           : l == 1 ? "बीस मिनट"
                                                                    : "عشرون دقيقة");
            }
        }
        story.Episodes[1].Reward = GameCurrency{"GM", 5};
        // A price of 15 lies between the two balances the page test uses: 20 covers it and gives
        // the gem offer, 3 does not and gives the advert.
        story.Episodes[2].Price = GameCurrency{"GM", 15};
        story.Episodes[3].Price = GameCurrency{"GM", 15};
        // The local story is moved away here; callers must work on the returned reference, which
        // is the one in the index.
        return AddStory(std::move(story));
    }

    // Held by pointer so that SetUp can create it after the base set-up and TearDown can destroy
    // it before the base goes.
    std::unique_ptr<text_testing::LanguageWorld> world;
};

TEST_P(StoryScreens, StoryPage)
{
    LoadingOverlayManager::Create();
    auto& canvas = Canvas();
    auto& pages = PageManager::Create(canvas, {.initialPage = "homepage", .mainPageTag = "homepage"});
    pages.Declare("homepage", [](engine::RectTransform&, Page&) {});
    auto& modals = ModalManager::Create(canvas);
    // Takes both managers, so it follows their creation; the frame after it runs before the page
    // is opened.
    DeclareStoryPage(pages, modals);
    RunFrames(1);
    auto& story = LocalisedStory();
    // Position 2 is the third episode, priced at 15. Both episodes before it are finished, so
    // nothing but the price stands between the reader and playing it.
    services.positions["lantern"] = 2;
    services.owned = {"lantern-e2"};
    services.finished = {"lantern-e1", "lantern-e2"};
    services.gems = 20;
    // Changed through the reference into the index, and before the page opens, so that the page is
    // built with it.
    story.Posters.Set("default", StoryPosters{.ShowVideo = true});
    pages.Open("content", false, {story});
    RunFrames(2);
    auto* page = engine::SceneManager::FindObjectOfType<ContentPage>(true);
    ASSERT_NE(page, nullptr);
    // Switched on by hand so that the video control is in the picture and can be judged with the
    // rest of the layout.
    page->videoObject->SetActive(true);
    RunSeconds(1);
    auto picture = Shot(Name("page-gems"));
    {
        // The title's first lit row stands clear of the poster's foot by about the screen's side margin.
        engine::UiRect poster = page->posterImage->Rect().WorldRect();
        engine::UiRect title = page->titleText->Rect().WorldRect();
        // World rectangles measure y upwards from the bottom while picture rows count down from
        // the top, hence the subtraction: in a picture 960 high, a lower edge at y 600 is row 360.
        int posterFoot = picture.height - int(poster.Min().y);
        // Stays at -1 if no bright pixel is found. The difference checked below is then negative
        // for a poster foot inside the picture, and the test fails.
        int inkTop = -1;
        // Scans down from the top of the title's box and stops at the first row with a bright
        // pixel, one whose channels add up to more than 510, an average above 170. Measuring the
        // ink and not the box leaves out the empty space above the letters. The start row is
        // clamped in case the box reaches past the top of the picture.
        for (int y = std::max(0, picture.height - int(title.Max().y)); y < picture.height && inkTop < 0; ++y)
            for (int x = int(title.Min().x); x < int(title.Max().x) && x < picture.width; ++x)
                if (glm::u8vec4 p = picture.At(x, y); p.r + p.g + p.b > 3 * 170)
                {
                    inkTop = y;
                    break;
                }
        // Theme sizes are in units of a screen 1080 wide, so a picture 540 wide gives a scale of
        // 0.5.
        float scale = float(picture.width) / 1080;
        // Three quarters of the margin is enough, which leaves room for glyphs of different
        // heights in the three scripts.
        EXPECT_GE(inkTop - posterFoot, 0.75f * widgets::Theme::ScreenMargin * scale)
            << "the title sits on the poster's edge";
    }
    services.gems = 3;
    // The event is what makes the open page look at the new balance; three gems no longer cover
    // the price of 15.
    services.GemsUpdated.Raise(3);
    RunSeconds(0.5);
    Shot(Name("page-advert"));
    modals.Open("restart");
    RunSeconds(0.5);
    Shot(Name("restart"));
    // Opened while the restart popup has not been closed, so this shot also shows one modal giving
    // way to another.
    modals.Open("share-story");
    RunSeconds(0.5);
    Shot(Name("share"));
}

TEST_P(StoryScreens, FirstRunAndQuickStart)
{
    Category romance;
    romance.Id = "romance";
    romance.Title = {{"en", "Romance"}, {"hi", "रोमांस"}, {"ar", "رومانسية"}};
    Category mystery;
    mystery.Id = "mystery";
    mystery.Title = {{"en", "Mystery"}, {"hi", "रहस्य"}, {"ar", "غموض"}};
    data->Index->Categories = {romance, mystery};
    auto& story = LocalisedStory();
    data->Config->DefaultQuickStart.Mode = QuickStartMode::Quickstart;
    // Both genres lead to the same story, which is enough to fill the quick-start screen with two
    // entries.
    data->Config->DefaultQuickStart.Genres = {{"romance", story.Id}, {"mystery", story.Id}};
    data->Config->DefaultQuickStart.AllowAllStories = true;
    auto& manager = BuildFirstRunScreens(10);
    // The group is made visible and open to input by hand. Blocking raycasts and being
    // interactable matter for the tap on the age field further down, not just for the picture.
    manager.Owner().GetComponent<engine::CanvasGroup>()->SetAlpha(1);
    manager.Owner().GetComponent<engine::CanvasGroup>()->SetBlocksRaycasts(true);
    manager.Owner().GetComponent<engine::CanvasGroup>()->SetInteractable(true);
    manager.SetEnabled(true);
    RunFrames(2);
    Shot(Name("first-run-gender"));
    // Calls the button's handler directly; the wait after it lets the age step come into view
    // before its field is measured.
    manager.OnGenderButtonClicked("female");
    RunSeconds(1);
    // The age list opens over its field and downwards, clear of the welcome text, and shows six ages.
    engine::Dropdown& ages = *manager.ageDropdown->dropdown;
    const engine::UiRect field = static_cast<engine::RectTransform&>(ages.GetTransform()).WorldRect();
    // Aims at the middle of the field. Taps count y from the top of the window and rectangles from
    // the bottom, so y is flipped: a centre at 400 in a window 960 high is tapped at 560.
    Tap({field.Min().x + field.size.x / 2, float(windowSize.y) - (field.Min().y + field.size.y / 2)});
    RunFrames(2);
    // Checked before the popup is used, since a tap that missed the field would leave no open list
    // to search.
    ASSERT_TRUE(ages.IsExpanded());
    auto* list = ages.Popup()->FindChild("List");
    ASSERT_NE(list, nullptr);
    const engine::UiRect shown = static_cast<engine::RectTransform&>(list->GetTransform()).WorldRect();
    // Equal upper edges, within a pixel, mean the list starts on top of its field and grows
    // downwards; the next check keeps its lower edge inside the window.
    EXPECT_NEAR(shown.Max().y, field.Max().y, 1);
    EXPECT_GE(shown.Min().y, 0);
    // Six rows of the smallest touch target, scaled from the 1080-wide design to the window, with
    // one pixel allowed for rounding.
    EXPECT_GE(shown.size.y, 6 * widgets::Theme::MinTarget * (float(windowSize.x) / 1080) - 1);
    Shot(Name("first-run-age-list"));
    // Closed before a value is set, so that the list does not cover the next shot.
    ages.Hide();
    RunFrames(1);
    manager.ageDropdown->OnValueChanged(27);
    RunSeconds(1);
    Shot(Name("first-run-age"));
    // Offline, so that the first run's report stays on the device.
    InternetConnection::SetOffline();
    manager.OnPlayNowButtonClicked();
    RunSeconds(1.5);
    Shot(Name("quick-start"));
}

TEST_P(StoryScreens, VotePopup)
{
    auto& story = LocalisedStory();
    auto& popup = BuildPlayerVotingPopup(Canvas());
    RunFrames(1);
    // Shown a frame after it was built, with the first episode as the one being voted on.
    popup.Show(story, story.Episodes[0]);
    RunSeconds(1);
    Shot(Name("vote"));
}

// Three languages at two heights make six runs of each test. The shorter window is where content
// is most likely to run out of room, the taller one where gaps show.
INSTANTIATE_TEST_SUITE_P(Languages, StoryScreens,
                         testing::Values(Screen{"en", 960}, Screen{"hi", 960}, Screen{"ar", 960},
                                         Screen{"en", 1260}, Screen{"hi", 1260}, Screen{"ar", 1260}),
                         [](const testing::TestParamInfo<Screen>& info)
                         {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and needs them to be unique, hence "hi_960" here although the
                             // shot names use hyphens.
                             return std::string(info.param.language) + "_" +
                                    std::to_string(info.param.height);
                         });

} // namespace
} // namespace shell_tests
