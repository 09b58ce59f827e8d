/*
 * Sets up the display, texts and fakes that the ads' view tests share. SetUp connects one fake to
 * the modal, account and page ports, then creates the settings and data components; TearDown
 * disconnects it before the base class takes the display down. A test that checks localized text
 * calls StartLanguage, builds its view on a canvas from View, and drives it with taps and frames.
 * Results are read back from what the fake recorded and from the labels' measured sizes.
 */
#pragma once

#include "account/ports/account_screens.h"
#include "ads/ports/ad_screens.h"
#include "core/catalogue/story.h"
#include "core/config/data_manager.h"
#include "core/connectivity/internet_connection.h"
#include "core/settings/settings.h"
#include "engine/base/port.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_image.h"
#include "platform/platform.h"
#include "playback/ports/modals.h"
#include "support/display_fixture.h"
#include "support/fakes/fake_system_services.h"
#include "text/engine/i18n_text.h"
#include "text/engine/text_engine.h"
#include "text/language/language.h"
#include "text/language/language_fixture.h"
#include "text/widgets/layout.h"
#include "text/widgets/sheet.h"
#include "text/widgets/theme.h"

#include <any>
#include <memory>
#include <string>
#include <vector>

namespace ads_tests
{

// The ads' texts in the three languages the pictures check.
inline const char* AdsStrings()
{
    return R"({
  "en": {"__VideoLoading": "Getting the video ready", "__VideoLoadingBody": "It will start by itself in a moment.",
         "__VideoUnavailable": "The video can't play",
         "__VideoUnavailableBody": "Check your connection. We will try again as soon as you are back online.",
         "__Close": "Close", "__Ok": "OK"},
  "hi": {"__VideoLoading": "वीडियो तैयार हो रहा है", "__VideoLoadingBody": "यह थोड़ी देर में अपने आप शुरू होगा।",
         "__VideoUnavailable": "वीडियो नहीं चल सकता",
         "__VideoUnavailableBody": "अपना कनेक्शन जाँचिए। आपके ऑनलाइन आते ही हम फिर कोशिश करेंगे।",
         "__Close": "बंद करें", "__Ok": "ठीक है"},
  "ar": {"__VideoLoading": "نجهّز الفيديو", "__VideoLoadingBody": "سيبدأ وحده بعد لحظة.",
         "__VideoUnavailable": "تعذّر تشغيل الفيديو",
         "__VideoUnavailableBody": "تحقق من اتصالك. سنحاول مجددًا حين تعود متصلًا.",
         "__Close": "إغلاق", "__Ok": "حسنًا"}
})";
}

// The shell's modal framework and pages, as the ads see them: one modal at a time, each close heard.
class FakeScreens final : public quillmere::Modals,
                          public quillmere::AccountModals,
                          public quillmere::AdScreens
{
public:
    // Empty means that no modal is showing; IsShowing and CloseModal both rest on this.
    std::string current;
    // Grows with each Open and is not emptied by a close, so a test can still count the openings
    // after the modal has gone.
    std::vector<std::string> opened;
    // Open takes no arguments, so a test assigns these itself, and after Open: the close inside
    // Open wipes them when a modal was showing.
    std::vector<std::any> arguments;
    std::vector<std::string> storyPages;

    bool IsShowing() const override { return !current.empty(); }
    bool Open(const std::string& tag) override
    {
        // The former modal closes first, so its listeners hear ModalClosed while no tag is set.
        // Reopening the tag already showing also counts as a close and a new opening.
        CloseModal();
        current = tag;
        opened.push_back(tag);
        return true;
    }
    std::vector<std::any> ModalArguments() const override { return arguments; }
    void CloseModal() override
    {
        // With nothing open there is no event, and arguments set beforehand stay in place.
        if (current.empty())
            return;
        // The state is cleared before the event is raised: a listener already sees IsShowing() as
        // false, and one that calls CloseModal again returns at the check above instead of
        // recursing.
        current.clear();
        arguments.clear();
        ModalClosed.Raise();
    }
    void OpenStoryPage(const quillmere::Story& story) override { storyPages.push_back(story.Id); }
};

// Base for tests that need a real canvas and the ads' ports. The settings and data pointers are
// set in SetUp, while the language world stays null until StartLanguage is called.
class AdsViewTest : public testing_support::DisplayTest
{
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        text_testing::RegisterTypesOnce();
        quillmere::RegisterTextEngine();
        // The connection state is static, so a test that went offline would pass that on to the
        // next one; it is reset here and again in TearDown.
        quillmere::InternetConnection::Reset();
        quillmere::Platform::Install({.system = system});
        // The same object serves the three ports, so modals and story pages opened through
        // different ports end up in one set of records.
        engine::Port<quillmere::Modals>::Connect(&screens);
        engine::Port<quillmere::AccountModals>::Connect(&screens);
        engine::Port<quillmere::AdScreens>::Connect(&screens);
        auto& core = engine::GameObject::Create("Core");
        settings = &core.AddComponent<quillmere::Settings>();
        data = &core.AddComponent<quillmere::DataManager>();
    }
    void TearDown() override
    {
        // The ports were given the address of a member, so they must let go of it before the
        // fixture is destroyed.
        engine::Port<quillmere::Modals>::Disconnect(&screens);
        engine::Port<quillmere::AccountModals>::Disconnect(&screens);
        engine::Port<quillmere::AdScreens>::Disconnect(&screens);
        // Does nothing when the test never started a language.
        world.reset();
        engine::TextLabel::SetFactory(nullptr);
        quillmere::InternetConnection::Reset();
        DisplayTest::TearDown();
        // Cleared after the base's teardown, so the platform is still installed while the display
        // goes down.
        quillmere::Platform::Clear();
    }

    // The ASSERTs return from this helper alone, so a test carries on after a failure here unless
    // it checks for one.
    void StartLanguage(const std::string& tag)
    {
        using namespace quillmere;
        world = std::make_unique<text_testing::LanguageWorld>();
        auto languages = ReadLanguages(text_testing::LanguagesDocument(), "data/languages.json");
        auto tables = ReadUiStrings(AdsStrings(), "data/ui-languages.json");
        ASSERT_TRUE(languages && tables);
        LanguageManager::LanguageTables init;
        for (auto& language : *languages)
            init.emplace_back(language, (*tables)[language->Tag]);
        world->manager->Init(std::move(init));
        bool done = false;
        // Subscribed before the routine starts, so a change raised at once is not missed. The
        // subscription is held in a local because its handler writes to `done` on this stack
        // frame.
        auto subscription = world->manager->LanguageChanged.Subscribe([&](LanguageManager&) { done = true; });
        world->manager->StartRoutine(world->manager->SetLanguage(world->manager->GetLanguage(tag), false));
        ASSERT_TRUE(RunUntil([&] { return done; }, 600));
    }

    // A modal's full-screen view over a dimmed backdrop, as the shell's modal framework gives it.
    engine::RectTransform& View(const std::string& tag)
    {
        using namespace quillmere::widgets;
        // Each call makes a new canvas. The ground is added before the view, so the scrim has
        // something to dim.
        auto& canvas = MakeCanvas("Screen", 0);
        NewRect("Ground", canvas)
            .Owner()
            .AddComponent<engine::UiImage>()
            .SetColour(CurrentTheme().colours.ground);
        auto& view = NewRect(tag, canvas);
        view.Owner().AddComponent<engine::UiImage>().SetColour(CurrentTheme().colours.scrim);
        return view;
    }

    // World rectangles measure y upwards and taps measure it downwards, hence the flip: in a
    // window 800 high, a rectangle at y 100 and 60 high has its centre at 130 and is tapped at
    // 670.
    glm::vec2 CentreOf(engine::GameObject& object)
    {
        auto rect = quillmere::widgets::RectOf(object).WorldRect();
        glm::vec2 centre = rect.position + rect.size * 0.5f;
        return {centre.x, float(windowSize.y) - centre.y};
    }

    // Taps the active button of that name under `root`.
    void TapButton(engine::GameObject& root, const std::string& name)
    {
        // The active check matters because a modal can hold hidden views with buttons of their
        // own. The first match is tapped by screen position, then one frame runs.
        for (auto* button : root.GetComponentsInChildren<engine::Button>())
            if (button->Owner().Name() == name && button->Owner().ActiveInHierarchy())
            {
                Tap(CentreOf(button->Owner()));
                RunFrames(1);
                return;
            }
        // Not fatal: the test goes on, and its later checks fail too if they needed the tap.
        ADD_FAILURE() << "no button " << name;
    }

    // Compares the formatted text's size with its label's rectangle, allowing one unit over: a
    // label 40 high accepts 41 but not 41.5. Labels without a formatter result are skipped, so run
    // frames before calling this.
    void ExpectNothingClipped(engine::GameObject& root)
    {
        for (auto* label : root.GetComponentsInChildren<quillmere::I18NText>())
        {
            auto* result = label->FormatterResult();
            if (!result || label->Text().empty() || !label->Owner().ActiveInHierarchy())
                continue;
            auto size = label->Rect().Size();
            EXPECT_LE(result->height, size.y + 1) << "clipped: " << label->Text();
            EXPECT_LE(result->width, size.x + 1) << "clipped: " << label->Text();
        }
    }

    FakeScreens screens;
    std::shared_ptr<testing_support::FakeSystemServices> system =
        std::make_shared<testing_support::FakeSystemServices>();
    quillmere::Settings* settings = nullptr;
    quillmere::DataManager* data = nullptr;
    std::unique_ptr<text_testing::LanguageWorld> world;
};

} // namespace ads_tests
