/*
 * Drives the language pages by taps on a rendered window and checks which language the service
 * ends up in. The fixture builds a language world, holds its list of languages in the DataManager,
 * connects fakes to the overlay and popup ports, and switches to English. A test then builds a
 * page on the shared canvas, taps its buttons or calls it directly, and runs frames until the
 * asynchronous switch is over. Results are read from the page's items, the manager's current tag,
 * the stored preference and what the fakes recorded.
 */
#include "core/analytics/analytics.h"
#include "core/config/data_manager.h"
#include "core/connectivity/internet_connection.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"
#include "platform/platform.h"
#include "support/display_fixture.h"
#include "support/fakes/fake_connectivity_popups.h"
#include "support/fakes/fake_firebase.h"
#include "text/engine/text_engine.h"
#include "text/language/language_fixture.h"
#include "text/pickers/language_button.h"
#include "text/pickers/language_page_view.h"
#include "text/pickers/switch_languages_page.h"
#include "text/ports/loading_overlay.h"
#include "text/widgets/sheet.h"

using namespace quillmere;

namespace
{
// Records calls and draws nothing. `showing` is the present state and `shows` a running count, so
// a test can tell an overlay that was never shown from one that was shown and hidden again.
class FakeOverlay final : public LoadingOverlay
{
public:
    bool showing = false;
    int shows = 0;
    void Show() override
    {
        showing = true;
        ++shows;
    }
    // The number is ignored: the overlay stays up until Hide is called.
    void Show(double) override { Show(); }
    void Hide() override { showing = false; }
};

// The picker pages over the language service, the shell's overlay as a fake, on a window.
class LanguagePickersTest : public testing_support::DisplayTest
{
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        Platform::Install({.firebase = firebase});
        InternetConnection::Reset();
        Analytics::Reset();
        RegisterTextEngine();
        world = std::make_unique<text_testing::LanguageWorld>();
        world->Init();
        engine::GameObject::Create("Data").AddComponent<DataManager>();
        // HoldLanguages goes through DataManager::Instance() and this call reads the world's
        // manager, so both are set up first.
        HoldLanguages(world->manager->Languages());
        engine::Port<LoadingOverlay>::Connect(&overlay);
        engine::Port<ConnectivityPopups>::Connect(&popups);
        Switch("en");
        canvas = &widgets::MakeCanvas("Pages", 0);
    }
    // The ports were given the addresses of members of this fixture, so they are disconnected
    // before those members die. The world is destroyed while the display still exists.
    void TearDown() override
    {
        engine::Port<LoadingOverlay>::Disconnect(&overlay);
        engine::Port<ConnectivityPopups>::Disconnect(&popups);
        InternetConnection::Reset();
        Analytics::Reset();
        world.reset();
        engine::TextLabel::SetFactory(nullptr);
        DisplayTest::TearDown();
        Platform::Clear();
    }
    void HoldLanguages(const LanguageManager::LanguageTables& tables)
    {
        // Only the languages are kept, in table order, and that is the order the tests expect of
        // the page's items.
        auto list = std::make_shared<LanguageList>();
        for (const auto& [language, table] : tables)
            list->languages.push_back(language);
        DataManager::Instance()->SetHeld(list);
    }
    // Waits for the LanguageChanged event, not for the routine to end. The handler writes to a
    // local, so the subscription is held in this same scope until the wait is over.
    void Switch(const std::string& tag)
    {
        bool done = false;
        auto subscription = world->manager->LanguageChanged.Subscribe([&](LanguageManager&) { done = true; });
        world->manager->StartRoutine(world->manager->SetLanguage(world->manager->GetLanguage(tag), false));
        ASSERT_TRUE(RunUntil([&] { return done; }, 600));
    }
    static std::vector<std::string> Tags(const LanguagesPage& page)
    {
        std::vector<std::string> tags;
        tags.reserve(page.Items.size());
        for (const auto& item : page.Items)
            tags.push_back(item->LanguageTag());
        return tags;
    }
    // Goes in the same order as Tags, so the two lists can be read side by side.
    static std::vector<bool> Tappable(const LanguagesPage& page)
    {
        std::vector<bool> tappable;
        tappable.reserve(page.Items.size());
        for (const auto& item : page.Items)
            tappable.push_back(item->button->Interactable());
        return tappable;
    }
    // Taps count y down from the top of the window, while UI rectangles count it up from the
    // bottom, hence the flip. In a window 1000 high, a centre at y 900 is tapped at y 100.
    glm::vec2 CentreOf(engine::Component& widget)
    {
        auto rect = static_cast<engine::RectTransform&>(widget.GetTransform()).WorldRect();
        glm::vec2 centre = rect.position + rect.size * 0.5f;
        return {centre.x, float(windowSize.y) - centre.y};
    }
    // Found by object name, so the page has to keep a child called "Switch".
    engine::Button& SwitchButton(SwitchLanguagesPage& page)
    {
        return *page.Owner().FindChild("Switch")->GetComponent<engine::Button>();
    }

    std::shared_ptr<testing_support::FakeFirebase> firebase =
        std::make_shared<testing_support::FakeFirebase>();
    std::unique_ptr<text_testing::LanguageWorld> world;
    FakeOverlay overlay;
    testing_support::FakeConnectivityPopups popups;
    engine::RectTransform* canvas = nullptr;
};

TEST_F(LanguagePickersTest, ASwitchPageOpensOnTheCurrentLanguageAndSwitchesOnlyWithItsButton)
{
    auto& page = BuildSwitchLanguagesPage(*canvas);
    RunFrames(3);
    Shot("pickers-switch-page-en");
    EXPECT_EQ(Tags(page), (std::vector<std::string>{"en", "hi", "ar"}));
    // The selected language is the one item that can't be tapped. With "en" selected that is index
    // 0, and after choosing "ar" it is index 2.
    EXPECT_EQ(Tappable(page), (std::vector<bool>{false, true, true}));

    Tap(CentreOf(*page.Items[2]->button));
    EXPECT_EQ(page.targetLanguageTag, "ar");
    EXPECT_EQ(Tappable(page), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(world->manager->LanguageTag(), "en") << "selecting switches nothing";

    Tap(CentreOf(SwitchButton(page)));
    // The overlay has to be up as soon as the tap is handled and down once the page reports that
    // switching is over.
    EXPECT_TRUE(overlay.showing);
    ASSERT_TRUE(RunUntil([&] { return !page.IsSwitching(); }, 600));
    EXPECT_FALSE(overlay.showing);
    EXPECT_EQ(world->manager->LanguageTag(), "ar");
    EXPECT_EQ(world->player.preferences.GetPref<std::string>("languageTag"), "ar");
    RunFrames(3);
    Shot("pickers-switch-page-ar");
}

TEST_F(LanguagePickersTest, SwitchingOfflineShowsThePopupAndChangesNothing)
{
    auto& page = BuildSwitchLanguagesPage(*canvas);
    RunFrames(2);
    // The choice is made while still online, so the click on the switch button is the step that
    // meets the lost connection.
    page.SetLanguage("hi");
    InternetConnection::SetOffline();
    page.OnSwitchClicked();
    RunFrames(5);
    EXPECT_TRUE(popups.warning);
    // Checks the count and not `showing`, which would also be false if the overlay had come and
    // gone.
    EXPECT_EQ(overlay.shows, 0);
    EXPECT_EQ(world->manager->LanguageTag(), "en");
}

TEST_F(LanguagePickersTest, APlainPageSwitchesAtOnceAndReopensWithTheListLoadedLast)
{
    auto& page = BuildLanguagesPage(*canvas);
    RunFrames(2);
    // Item 1 is "hi". This page needs no second button: the tap itself starts the switch.
    Tap(CentreOf(*page.Items[1]->button));
    ASSERT_TRUE(RunUntil([&] { return world->manager->LanguageTag() == "hi"; }, 600));
    RunFrames(3);
    Shot("pickers-plain-page-hi");

    auto tables = world->manager->Languages();
    // Drops "ar", the last of the three. The manager and the held list are both given the shorter
    // set, and turning the page's object off and on makes it read its items anew.
    tables.pop_back();
    world->manager->Init(tables);
    HoldLanguages(tables);
    page.Owner().SetActive(false);
    page.Owner().SetActive(true);
    EXPECT_EQ(Tags(page), (std::vector<std::string>{"en", "hi"}));
}

} // namespace
