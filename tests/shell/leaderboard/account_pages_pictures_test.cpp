/*
 * Renders the leaderboard, referrals and settings screens in three languages at two window
 * heights, and checks that their text fits and their parts are placed correctly. The fixture
 * starts a language from an in-memory string table, and the test then starts the account, fills in
 * fixed figures and builds the screens. Each screen goes through one helper that lets frames pass,
 * takes a picture and measures the labels. The referrals picture is also scanned for pixels, to
 * compare the height of the gems with that of the figures beside them.
 */
#include "account/account_fixture.h"
#include "account/economy/iap_manager.h"
#include "account/leaderboard/leaderboard_entry.h"
#include "account/player/player_info.h"
#include "engine/render/image.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"
#include "shell/leaderboard/leaderboard.h"
#include "shell/leaderboard/leaderboard_page.h"
#include "shell/leaderboard/leaderboard_view.h"
#include "shell/navigation/modal_manager.h"
#include "shell/navigation/page_manager.h"
#include "shell/referrals/referrals_view.h"
#include "shell/settings/settings_modal.h"
#include "shell/settings/settings_view.h"
#include "shell/widgets/slide_toggle.h"
#include "shell/widgets/text_centred_icon.h"
#include "support/assert_value.h"
#include "support/log_watch.h"
#include "text/engine/i18n_text.h"
#include "text/engine/text_engine.h"
#include "text/language/language_fixture.h"
#include "text/widgets/sheet.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

namespace shell_tests
{
namespace
{
using namespace quillmere;

// The texts of the leaderboard, referrals and settings in the three languages the checks use.
const char* PageStrings()
{
    // The outer keys are the language tags that the suite's parameters use, and StartLanguage
    // looks the tables up by them. All three tables carry the same keys, so a text added for one
    // language belongs in the other two as well. {0} marks the place of a figure or name and may
    // stand anywhere in the sentence.
    return R"({
  "en": {"__LeaderboardHeader": "Leaderboard, {0}", "__Guest": "Guest", "__StoriesPlayed": "Stories",
         "__ReferralsMade": "Referrals", "__GemsSpent": "Gems spent", "__XGemsFree": "{0} gems free",
         "__LeaderboardLoginBody": "Log in to see how you rank among your friends.",
         "__LoginWithFacebook": "Log in with Facebook", "__Friends": "Friends", "__Global": "Global",
         "__Logout": "Log out", "__ReferralsHeader": "Invite friends", "__XGems": "{0} gems",
         "__ReferralsBody": "for every friend who joins with your invitation.",
         "__ShareInvite": "Share invitation", "__ShareWhatsApp": "Send on WhatsApp", "__+XFree": "+{0} free",
         "__ForWatchingAd": "for watching a video", "__WatchAd": "Watch an ad", "__ForLoggingIn": "for logging in",
         "__Settings": "Settings", "__Music": "Music", "__VoiceOver": "Voice-over",
         "__FacebookLogin": "Facebook login", "__PhoneLogin": "WhatsApp login", "__Off": "Off", "__On": "On",
         "__Version": "Version {0}", "__PlayerId": "Player ID: {0}", "__Language": "Language",
         "__SwitchLanguage": "Switch language", "__PrivacyPolicy": "Privacy policy", "__TermsOfUse": "Terms of use"},
  "hi": {"__LeaderboardHeader": "लीडरबोर्ड, {0}", "__Guest": "मेहमान", "__StoriesPlayed": "कहानियाँ",
         "__ReferralsMade": "रेफ़रल", "__GemsSpent": "ख़र्च रत्न", "__XGemsFree": "{0} रत्न मुफ़्त",
         "__LeaderboardLoginBody": "लॉग इन करके देखिए कि दोस्तों में आप कहाँ हैं।",
         "__LoginWithFacebook": "फ़ेसबुक से लॉग इन", "__Friends": "दोस्त", "__Global": "दुनिया",
         "__Logout": "लॉग आउट", "__ReferralsHeader": "दोस्तों को बुलाइए", "__XGems": "{0} रत्न",
         "__ReferralsBody": "हर उस दोस्त के लिए जो आपके न्योते से जुड़े।",
         "__ShareInvite": "न्योता भेजिए", "__ShareWhatsApp": "व्हाट्सऐप पर भेजिए", "__+XFree": "+{0} मुफ़्त",
         "__ForWatchingAd": "वीडियो देखने पर", "__WatchAd": "विज्ञापन देखें", "__ForLoggingIn": "लॉग इन करने पर",
         "__Settings": "सेटिंग्स", "__Music": "संगीत", "__VoiceOver": "आवाज़",
         "__FacebookLogin": "फ़ेसबुक लॉग इन", "__PhoneLogin": "व्हाट्सऐप लॉग इन", "__Off": "बंद", "__On": "चालू",
         "__Version": "संस्करण {0}", "__PlayerId": "प्लेयर आईडी: {0}", "__Language": "भाषा",
         "__SwitchLanguage": "भाषा बदलें", "__PrivacyPolicy": "गोपनीयता नीति", "__TermsOfUse": "उपयोग की शर्तें"},
  "ar": {"__LeaderboardHeader": "المتصدرون، {0}", "__Guest": "ضيف", "__StoriesPlayed": "القصص",
         "__ReferralsMade": "الدعوات", "__GemsSpent": "جواهر منفقة", "__XGemsFree": "{0} جواهر مجانًا",
         "__LeaderboardLoginBody": "سجّل الدخول لترى ترتيبك بين أصدقائك.",
         "__LoginWithFacebook": "الدخول عبر فيسبوك", "__Friends": "الأصدقاء", "__Global": "العالم",
         "__Logout": "تسجيل الخروج", "__ReferralsHeader": "ادعُ أصدقاءك", "__XGems": "{0} جواهر",
         "__ReferralsBody": "عن كل صديق ينضم بدعوتك.",
         "__ShareInvite": "شارك الدعوة", "__ShareWhatsApp": "أرسل عبر واتساب", "__+XFree": "+{0} مجانًا",
         "__ForWatchingAd": "لمشاهدة فيديو", "__WatchAd": "شاهد إعلانًا", "__ForLoggingIn": "لتسجيل الدخول",
         "__Settings": "الإعدادات", "__Music": "الموسيقى", "__VoiceOver": "التعليق الصوتي",
         "__FacebookLogin": "دخول فيسبوك", "__PhoneLogin": "دخول واتساب", "__Off": "إيقاف", "__On": "تشغيل",
         "__Version": "الإصدار {0}", "__PlayerId": "معرّف اللاعب: {0}", "__Language": "اللغة",
         "__SwitchLanguage": "تغيير اللغة", "__PrivacyPolicy": "سياسة الخصوصية", "__TermsOfUse": "شروط الاستخدام"}
})";
}

using Picture = std::tuple<const char*, int>;

// The pages and the modal in one language and one phone height, as the main scene declares them.
class AccountPagesPictures : public account_tests::AccountDisplayTest,
                             public testing::WithParamInterface<Picture>
{
protected:
    void SetUp() override
    {
        // The height comes from the parameter, and the size is in place before the base set-up
        // runs so that whatever this creates can use it.
        windowSize = {540, std::get<1>(GetParam())};
        account_tests::AccountDisplayTest::SetUp();
        text_testing::RegisterTypesOnce();
        RegisterTextEngine();
    }
    void TearDown() override
    {
        // The language world goes first, while the base fixture is still up. The label factory is
        // static and would outlive this fixture, so it is cleared here too.
        world.reset();
        engine::TextLabel::SetFactory(nullptr);
        account_tests::AccountDisplayTest::TearDown();
    }

    // Pairs each language with its table of texts, hands the pairs to the manager and waits until
    // the switch to the given tag is announced. It returns void because the ASSERT macros leave
    // the function with a plain return.
    void StartLanguage(const std::string& tag)
    {
        world = std::make_unique<text_testing::LanguageWorld>();
        auto languages = ReadLanguages(text_testing::LanguagesDocument(), "data/languages.json");
        auto tables = ReadUiStrings(PageStrings(), "data/ui-languages.json");
        ASSERT_HAS_VALUE(languages);
        ASSERT_HAS_VALUE(tables);
        LanguageManager::LanguageTables init;
        for (auto& language : *languages)
            init.emplace_back(language, (*tables)[language->Tag]);
        world->manager->Init(std::move(init));
        bool done = false;
        // Subscribed before the routine starts, so the announcement is caught even if the routine
        // makes it in its first step.
        auto subscription = world->manager->LanguageChanged.Subscribe([&](LanguageManager&) { done = true; });
        world->manager->StartRoutine(world->manager->SetLanguage(world->manager->GetLanguage(tag), false));
        ASSERT_TRUE(RunUntil([&] { return done; }, 600));
    }

    // Compares the size of each label's laid-out text with the label's own rectangle. Labels that
    // are inactive, empty or not yet laid out are passed over, so the frames run before the call
    // matter. One unit of slack absorbs rounding: a label 24 high accepts text up to 25.
    void ExpectNothingClipped(engine::GameObject& root)
    {
        for (auto* label : root.GetComponentsInChildren<I18NText>())
        {
            auto* result = label->FormatterResult();
            if (!result || label->Text().empty() || !label->Owner().ActiveInHierarchy())
                continue;
            auto size = label->Rect().Size();
            EXPECT_LE(result->height, size.y + 1) << "clipped: " << label->Text();
            EXPECT_LE(result->width, size.x + 1) << "clipped: " << label->Text();
        }
    }

    // The middle of the rows of a window rectangle (y up) where the picture differs from its first pixel.
    static std::optional<float> InkMiddle(const engine::Image& picture, engine::UiRect rect)
    {
        int left = std::max(0, int(rect.Min().x)), right = std::min(picture.width, int(rect.Max().x));
        // The rectangle's y grows upwards and the picture's rows grow downwards, so the edges
        // swap. In a picture 960 high, y from 100 to 140 becomes rows 820 to 860. Clamping keeps
        // the scan inside the picture, and a rectangle wholly outside it yields no value.
        int top = std::max(0, picture.height - int(rect.Max().y));
        int bottom = std::min(picture.height, picture.height - int(rect.Min().y));
        if (left >= right || top >= bottom)
            return std::nullopt;
        // The first pixel is taken as the background, so the rectangle's top left corner must be
        // free of ink for the result to mean anything.
        glm::ivec4 ground(picture.At(left, top));
        int first = -1, last = -1;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
            {
                glm::ivec4 d = glm::ivec4(picture.At(x, y)) - ground;
                // The three colour differences are summed and must exceed 120, which leaves out
                // faint edges and slight shading. One such pixel settles the row, hence the break.
                if (std::abs(d.r) + std::abs(d.g) + std::abs(d.b) > 120)
                {
                    first = first < 0 ? y : first;
                    last = y;
                    break;
                }
            }
        if (first < 0)
            return std::nullopt;
        // Halfway between the first and last inked rows, counted from the top of the picture: rows
        // 10 and 19 give 14.5. Gaps between them make no difference.
        return static_cast<float>(first + last) / 2.0f;
    }

    // Each gem of the referrals page stands level with the figures of the amount beside it.
    static void ExpectGemsLevel(const engine::Image& picture, engine::GameObject& page)
    {
        auto gems = page.GetComponentsInChildren<TextCentredIcon>();
        ASSERT_EQ(gems.size(), 2u);
        for (auto* gem : gems)
        {
            engine::UiRect icon = gem->icon->Rect().WorldRect();
            engine::UiRect amount = gem->text->Rect().WorldRect();
            // The figures are the amount's end nearest the gem, on either reading side.
            float figures = 24;
            // Only a strip 24 wide is measured, because the letters of the word after the figures
            // may reach higher or lower and shift the middle. With the amount to the right of the
            // gem the strip starts at the amount's left edge; otherwise it ends at the right edge,
            // so an amount from 100 to 180 is measured from 156.
            float x = amount.Centre().x > icon.Centre().x ? amount.Min().x : amount.Max().x - figures;
            auto glyph = InkMiddle(picture, icon);
            auto digits = InkMiddle(picture, {{x, amount.Min().y}, {figures, amount.size.y}});
            ASSERT_HAS_VALUE(glyph) << gem->text->Text();
            ASSERT_HAS_VALUE(digits) << gem->text->Text();
            EXPECT_NEAR(*glyph, *digits, 1.5f) << "the gem beside " << gem->text->Text() << " is not level";
        }
    }

    // Held by pointer so that StartLanguage can create it after set-up and TearDown can drop it
    // before the base fixture goes.
    std::unique_ptr<text_testing::LanguageWorld> world;
};

TEST_P(AccountPagesPictures, EveryScreenFitsItsText)
{
    // Announced before StartAccount, since starting the account is what can bring the login status
    // line into the log.
    testing_support::ExpectErrorLine("OnLoginStatusChanged");
    const std::string tag = std::get<0>(GetParam());
    const std::string name = tag + "-" + std::to_string(std::get<1>(GetParam()));
    StartLanguage(tag);
    StartAccount();
    WaitInitialised();
    // Fixed rewards and totals give the screens known figures to lay out, whatever the account
    // started with.
    IAPManager::Instance()->ReferralGemsReward = 20;
    IAPManager::Instance()->AdGemsReward = 3;
    IAPManager::Instance()->LoginGemsReward = 8;
    PlayerInfo::Instance()->SetStoriesPlayed(4);
    PlayerInfo::Instance()->SetReferralsMade(2);
    PlayerInfo::Instance()->SetGemsSpent(135);

    auto& canvas = widgets::MakeCanvas("Main", 0);
    auto& pages = PageManager::Create(canvas, {});
    // The homepage gets an empty builder because nothing here looks at it.
    pages.Declare("homepage", [](engine::RectTransform&, Page&) {});
    pages.Declare("leaderboard", BuildLeaderboardPage);
    pages.Declare("referrals", BuildReferralsPage);
    auto& modals = ModalManager::Create(canvas);
    modals.Declare("settings", BuildSettingsModal);
    RunFrames(2);
    auto shot = [&](const std::string& what, engine::GameObject& root)
    {
        // The frames let layout settle before both the picture and the measuring. The picture is
        // returned so that the referrals check can scan the very image that was saved, under a
        // name such as "shell-settings-ar-960".
        RunFrames(6);
        auto picture = Shot("shell-" + what + "-" + name);
        ExpectNothingClipped(root);
        return picture;
    };

    // Pictured before any mode is set, so this shot shows the page as it first opens; the friends
    // list follows on the same page object.
    pages.Open("leaderboard", false, {});
    auto& leaderboardView = *pages.Find("leaderboard")->Object;
    shot("leaderboard-login", leaderboardView);

    auto* page = leaderboardView.GetComponent<LeaderboardPage>();
    page->SetMode(LeaderboardPage::Mode::Friends);
    std::vector<LeaderboardEntry> entries;
    entries.reserve(10);
    // Ten rows with spending falling from 900 to 180 in steps of 80, already in rank order. The
    // fourth, "Robin" with 660, is marked as the current player, so the picture includes that
    // row's look as well.
    for (int i = 0; i < 10; ++i)
        entries.push_back({.Rank = i + 1,
                           .PlayerName = i == 3 ? "Robin" : "Reader " + std::to_string(i + 1),
                           .GemsSpent = 900 - 80 * i,
                           .IsCurrentPlayer = i == 3});
    page->leaderboard->Show(entries);
    shot("leaderboard-friends", leaderboardView);

    pages.Open("referrals", false, {});
    auto& referrals = *pages.Find("referrals")->Object;
    ExpectGemsLevel(shot("referrals", referrals), referrals);

    modals.Open("settings");
    shot("settings", *modals.Find("settings")->Object);
    // Each switch stands at the far end of its line from its caption, which is at the reading edge.
    auto* settings = modals.Find("settings")->Object->GetComponentInChildren<SettingsModal>(true);
    ASSERT_HAS_VALUE(settings);
    ASSERT_HAS_VALUE(settings->loginToggle);
    const auto& line = settings->loginToggle->Owner().Parent()->GetTransform();
    const float toggleX = static_cast<const engine::RectTransform&>(settings->loginToggle->GetTransform())
                              .WorldRect()
                              .position.x;
    const float lineMiddle = static_cast<const engine::RectTransform&>(line).WorldRect().Centre().x;
    // Compares the switch's left edge with the middle of its line. On a line from 20 to 520 the
    // middle is 270: an edge at 460 passes for English and Hindi, and one at 20 passes for Arabic,
    // which reads from the right.
    EXPECT_EQ(toggleX < lineMiddle, tag == "ar") << "the switch is on the wrong side of its line";
}

// Three languages by two heights make six cases. GoogleTest allows only letters, digits and
// underscores in these names, so they read "ar_960" where the pictures use a hyphen.
INSTANTIATE_TEST_SUITE_P(
    Languages, AccountPagesPictures,
    testing::Combine(testing::Values("en", "hi", "ar"), testing::Values(960, 1260)), [](const auto& info)
    { return std::string(std::get<0>(info.param)) + "_" + std::to_string(std::get<1>(info.param)); });

} // namespace
} // namespace shell_tests
