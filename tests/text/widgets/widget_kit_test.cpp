/*
 * Builds cards, rows, popups, sheets and toasts of the widget kit in a real window and checks them
 * by their layout, by simulated taps and keys, and by the callbacks that follow. Each test runs
 * once per Screen, so the same checks meet several languages and window heights. SetUp prepares
 * the window, the types and the text engine; a test that needs a current language calls
 * StartLanguage before it builds its widgets. Tests run frames before they measure or tap, because
 * layout and input take effect as frames pass. CentreOf turns a widget's place into the point that
 * Tap is given.
 */
#include "core/connectivity/internet_connection.h"
#include "core/core_fixture.h"
#include "engine/base/port.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"
#include "support/display_fixture.h"
#include "text/engine/text_engine.h"
#include "text/language/language_fixture.h"
#include "text/popups/connectivity_popup_views.h"
#include "text/popups/stand_in_sheet_view.h"
#include "text/widgets/badge.h"
#include "text/widgets/button.h"
#include "text/widgets/card.h"
#include "text/widgets/icon.h"
#include "text/widgets/label.h"
#include "text/widgets/layout.h"
#include "text/widgets/sheet.h"
#include "text/widgets/theme.h"
#include "text/widgets/toast.h"

using namespace quillmere;
using namespace quillmere::widgets;

namespace
{
// One set of parameters: the code passed to GetLanguage and the window size. The suite names its
// runs by language and height alone, so two entries must differ in one of these.
struct Screen
{
    const char* language;
    glm::ivec2 size;
};

// "card" in Arabic at 540 by 960 gives "kit-card-ar-540x960", so runs that differ in language or
// size get different names.
std::string ShotName(const std::string& what, const Screen& screen)
{
    return "kit-" + what + "-" + screen.language + "-" + std::to_string(screen.size.x) + "x" +
           std::to_string(screen.size.y);
}

// The kit on a real window, in one language (or none) and at one window size.
class WidgetKitTest : public testing_support::DisplayTest, public testing::WithParamInterface<Screen>
{
protected:
    void SetUp() override
    {
        // Set before the base SetUp, so that it already finds this run's size.
        windowSize = GetParam().size;
        DisplayTest::SetUp();
        text_testing::RegisterTypesOnce();
        RegisterTextEngine();
    }
    void TearDown() override
    {
        // Undoes SetUp and StartLanguage in reverse: the language world goes while the text
        // factory and the window still exist. In a test that never started a language the pointer
        // is null and reset does nothing.
        world.reset();
        engine::TextLabel::SetFactory(nullptr);
        DisplayTest::TearDown();
    }
    // The language service with the parameter's language current.
    void StartLanguage()
    {
        world = std::make_unique<text_testing::LanguageWorld>();
        world->Init();
        bool done = false;
        // Subscribed before the routine starts, so that a change which completes at once is still
        // seen.
        auto subscription = world->manager->LanguageChanged.Subscribe([&](LanguageManager&) { done = true; });
        world->manager->StartRoutine(
            world->manager->SetLanguage(world->manager->GetLanguage(GetParam().language), false));
        // Frames have to run for the routine to get on. A failed ASSERT leaves only this helper,
        // and the test that called it carries on.
        ASSERT_TRUE(RunUntil([&] { return done; }, 600));
    }
    engine::RectTransform& Ground()
    {
        // The colour sits on a child while the canvas itself is returned, so what a test builds
        // becomes a sibling of the ground and not its child.
        auto& canvas = MakeCanvas("Screen", 0);
        auto& ground = NewRect("Ground", canvas).Owner().AddComponent<engine::UiImage>();
        ground.SetColour(CurrentTheme().colours.ground);
        return canvas;
    }
    // The window pixel at the centre of a widget.
    glm::vec2 CentreOf(engine::Component& widget)
    {
        // The cast is unchecked, so the widget must have a RectTransform.
        auto rect = static_cast<engine::RectTransform&>(widget.GetTransform()).WorldRect();
        glm::vec2 centre = rect.position + rect.size * 0.5f;
        // World y grows upwards and window y downwards, so y is flipped: in a window 960 high, a
        // centre at y 100 becomes 860.
        return {centre.x, float(windowSize.y) - centre.y};
    }
    // Whether every label under `root` fits its text into its rectangle.
    void ExpectNothingClipped(engine::GameObject& root)
    {
        for (auto* label : root.GetComponentsInChildren<I18NText>())
        {
            // A label with no layout result or no text has nothing to measure and is passed over.
            auto* result = label->FormatterResult();
            if (!result || label->Text().empty())
                continue;
            auto size = label->Rect().Size();
            // One unit of slack allows for rounding: in a rectangle 40 high, text 41 high passes
            // and 41.5 fails.
            EXPECT_LE(result->height, size.y + 1) << "clipped: " << label->Text();
            EXPECT_LE(result->width, size.x + 1) << "clipped: " << label->Text();
        }
    }

    std::unique_ptr<text_testing::LanguageWorld> world;
};

TEST_P(WidgetKitTest, ACardWithHeadingBodyBadgesAndButtons)
{
    StartLanguage();
    auto& canvas = Ground();
    engine::Handle<engine::Button> collect;
    int taps = 0;
    // The parts exist only once Card has built them, so Into fills the handle declared above and
    // gives the later tap a button to aim at.
    auto& card = Card(
        canvas, "DailyReward", Row(Icon("gem", 96, CurrentTheme().colours.gem), Heading("__DailyReward")),
        Body("__Body"), Row(PriceBadge(250), AdvertBadge()),
        Row(SecondaryButton("__Later"), PrimaryButton("__Collect").Into(collect).OnTap([&] { ++taps; })),
        Row(IconButton("close"), IconButton("share"), IconButton("settings")));
    RunFrames(4);
    Shot(ShotName("card", GetParam()));
    ExpectNothingClipped(card.Owner());
    ASSERT_TRUE(collect);
    // The height comes from the button's own rectangle and not from its text, so the touch target
    // must hold in every language of the suite.
    EXPECT_GE(static_cast<engine::RectTransform&>(collect->GetTransform()).Size().y, Theme::MinTarget);
    Tap(CentreOf(*collect));
    EXPECT_EQ(taps, 1);
}

// Started in the parameter's language and then switched to Arabic while showing: rows put their parts
// in the new order at once (no part changes its size), arrows point the new way, and a mark on the reading
// edge moves across.
TEST_P(WidgetKitTest, ASwitchToRightToLeftWhileShowingMirrorsRowsArrowsAndEdgeMarks)
{
    // string_view compares the characters, where == on two char pointers would compare addresses.
    // Both Arabic screens skip, which leaves four runs.
    if (std::string_view(GetParam().language) == "ar")
        GTEST_SKIP() << "starts in the language it switches to";
    StartLanguage();
    auto& canvas = Ground();
    // Icons keep their size and glyph across the switch: only the new order can move them.
    engine::Handle<I18NText> gem, key, arrow;
    auto& row = Row(Icon("gem").Into(gem), Icon("key").Into(key)).BuildIn(canvas);
    Icon("back").Into(arrow).BuildIn(canvas);
    auto& mark = NewRect("Mark", canvas);
    // The mark hangs on the left edge over the full height, 10 wide and moved in by 5. Mirrored,
    // anchor x 0 becomes 1 and the offset 5 becomes -5, which the last two checks read.
    mark.SetAnchors({0, 0}, {0, 1});
    mark.SetSizeDelta({10, 0});
    mark.SetAnchoredPosition({5, 0});
    mark.Owner().AddComponent<FollowReadingEdge>();
    RunFrames(2);
    // Takes the place in the world and not the order in the tree, so it tells where a part really
    // ends up.
    const auto left = [](engine::Component& part)
    { return static_cast<engine::RectTransform&>(part.GetTransform()).WorldRect().position.x; };
    // The gem has to start on the left, or finding it on the right later would prove nothing.
    ASSERT_LT(left(*gem), left(*key));
    EXPECT_EQ(arrow->Text(), IconText("back"));

    // StartLanguage would make a new world; this switches the one whose texts are already on the
    // screen.
    bool done = false;
    auto subscription = world->manager->LanguageChanged.Subscribe([&](LanguageManager&) { done = true; });
    world->manager->StartRoutine(world->manager->SetLanguage(world->manager->GetLanguage("ar"), false));
    ASSERT_TRUE(RunUntil([&] { return done; }, 600));
    // The event tells that the language has changed; the frames after it give layout time to move
    // the parts before they are measured.
    RunFrames(2);
    Shot(ShotName("switched-to-arabic", GetParam()));
    EXPECT_GT(left(*gem), left(*key));
    EXPECT_EQ(arrow->Text(), IconText("forward"));
    EXPECT_EQ(mark.AnchorMin().x, 1);
    EXPECT_EQ(mark.AnchoredPosition().x, -5);
    (void)row;
}

TEST_P(WidgetKitTest, TheFatalPopupDrawsWithNoStringsLoaded)
{
    // StartLanguage is not called, so world stays null and the popup has to find its words without
    // any language tables.
    Ground();
    auto& popups = ConnectivityPopupViews::Create();
    int retries = 0;
    auto subscription = popups.RetryTapped.Subscribe([&] { ++retries; });
    popups.Activate();
    popups.ShowFatal();
    RunFrames(4);
    Shot(ShotName("fatal", GetParam()));
    ExpectNothingClipped(popups.Owner());
    auto* retry = popups.Owner().FindChild("FatalInternetConnectionPopup");
    ASSERT_NE(retry, nullptr);
    // Taps each button of the popup in turn; exactly one RetryTapped may come of it.
    for (auto* button : retry->GetComponentsInChildren<engine::Button>())
        Tap(CentreOf(*button));
    EXPECT_EQ(retries, 1);
}

TEST_P(WidgetKitTest, TheWarningPopupsOkLetsItShowAgain)
{
    Ground();
    auto& popups = ConnectivityPopupViews::Create();
    // The warning is shown through this port, so the views have to be connected before ShowPopup
    // is called.
    engine::Port<ConnectivityPopups>::Connect(&popups);
    // The connection is driven through static functions, so its state can outlast a test; Reset at
    // both ends keeps the runs apart.
    InternetConnection::Reset();
    InternetConnection::Init();
    EXPECT_EQ(popups.Owner().FindChild("InternetConnectionPopup"), nullptr) << "built when first shown";
    InternetConnection::ShowPopup();
    RunFrames(4);
    ASSERT_TRUE(popups.WarningShown());
    auto* warning = popups.Owner().FindChild("InternetConnectionPopup");
    ASSERT_NE(warning, nullptr);
    auto buttons = warning->GetComponentsInChildren<engine::Button>();
    ASSERT_FALSE(buttons.empty());
    Tap(CentreOf(*buttons.front()));
    RunFrames(4);
    EXPECT_FALSE(popups.WarningShown());
    InternetConnection::ShowPopup(); // shown again, not "already shown"
    RunFrames(4);
    EXPECT_TRUE(popups.WarningShown());
    InternetConnection::Reset();
    // The port was given a pointer to these views, so it must let go of them before they are
    // destroyed.
    engine::Port<ConnectivityPopups>::Disconnect(&popups);
}

TEST_P(WidgetKitTest, AStandInSheetAnswersOnceAndTheBackKeyCancels)
{
    StartLanguage();
    Ground();
    auto& view = StandInSheetView::Create();
    std::vector<bool> answers;
    view.Ask({"Sign in with Facebook",
              "A real app would now open the social login. Accept to sign in as a test reader.", "Sign in",
              "Cancel"},
             [&](bool accepted) { answers.push_back(accepted); });
    // Asked while the first question is still open, so it has to wait its turn: the tap on Accept
    // answers the first, and Escape then cancels this one.
    view.Ask({"Rate Quillmere", "A real store would ask for a review here.", "Rate", "Not now"},
             [&](bool accepted) { answers.push_back(accepted); });
    RunFrames(20);
    Shot(ShotName("stand-in", GetParam()));
    ExpectNothingClipped(view.Owner());
    auto buttons = view.Owner().GetComponentsInChildren<engine::Button>();
    // Found by the object's name, because the label is whatever text the caller asked with.
    auto accept =
        std::find_if(buttons.begin(), buttons.end(), [](auto* b) { return b->Owner().Name() == "Accept"; });
    ASSERT_NE(accept, buttons.end());
    Tap(CentreOf(**accept));
    EXPECT_EQ(answers, std::vector<bool>{true});
    // The press and the release each get a frame of their own, so that the key is seen to go down
    // and come up.
    engine::Input::FeedKey(engine::Key::Escape, true);
    RunFrames(1);
    engine::Input::FeedKey(engine::Key::Escape, false);
    RunFrames(1);
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_FALSE(view.IsAsking());
}

TEST_P(WidgetKitTest, AnAdvertVideoEndsOnceAndItsCloseButtonEndsItAtAnyMoment)
{
    StartLanguage();
    Ground();
    auto& view = StandInSheetView::Create();
    std::vector<std::string> events;
    // A video of 2 seconds, with one callback for reaching the end and one for being closed.
    auto play = [&]
    {
        view.PlayVideo({"Advert (stand-in)", "A rewarded video would play here.", 2},
                       {[&] { events.push_back("ended"); }, [&] { events.push_back("closed"); }});
    };
    // Searched again at each use, so no button pointer is carried over from one play to the next.
    auto closeButton = [&]() -> engine::Button*
    {
        for (auto* button : view.Owner().GetComponentsInChildren<engine::Button>())
            if (button->Owner().Name() == "CloseAdvert")
                return button;
        return nullptr;
    };

    play();
    RunSeconds(1);
    EXPECT_TRUE(view.IsPlayingVideo());
    Shot(ShotName("advert-playing", GetParam()));
    ExpectNothingClipped(view.Owner());
    // 2.5 seconds have now passed, which is beyond the 2 of the video, so it has ended once.
    RunSeconds(1.5f);
    EXPECT_EQ(events, std::vector<std::string>{"ended"});
    Shot(ShotName("advert-ended", GetParam()));
    ExpectNothingClipped(view.Owner());
    // A further second must not bring a second "ended", and the advert stays open until it is
    // closed.
    RunSeconds(1);
    ASSERT_NE(closeButton(), nullptr);
    Tap(CentreOf(*closeButton()));
    EXPECT_EQ(events, (std::vector<std::string>{"ended", "closed"}));
    EXPECT_FALSE(view.IsPlayingVideo());

    // The back key leaves it playing; closed early, it has no end.
    events.clear();
    play();
    RunFrames(10);
    engine::Input::FeedKey(engine::Key::Escape, true);
    RunFrames(1);
    engine::Input::FeedKey(engine::Key::Escape, false);
    RunFrames(1);
    EXPECT_TRUE(view.IsPlayingVideo());
    Tap(CentreOf(*closeButton()));
    // Longer than the whole video, so an "ended" that came after closing would turn up in the
    // list.
    RunSeconds(3);
    EXPECT_EQ(events, std::vector<std::string>{"closed"});
}

TEST_P(WidgetKitTest, AToastFadesInAndAway)
{
    StartLanguage();
    auto& canvas = Ground();
    Card(canvas, "Behind", Heading("__DailyReward"), Body("__Body"));
    auto& view = StandInSheetView::Create();
    // The sentence follows the running language, so the pictures show each script; a language
    // other than ar or hi gets the English one.
    view.Toast(std::string(GetParam().language) == "ar"   ? "تم نسخ الرابط"
               : std::string(GetParam().language) == "hi" ? "लिंक कॉपी हो गया"
                                                          : "Link copied to the clipboard");
    RunFrames(30);
    Shot(ShotName("toast", GetParam()));
    ASSERT_NE(view.ToastView(), nullptr);
    EXPECT_TRUE(view.ToastView()->IsShowing());
    // The extra second leaves time for the fade. The view itself stays in place afterwards and
    // only stops showing.
    RunSeconds(Toast::ShowSeconds + 1);
    EXPECT_FALSE(view.ToastView()->IsShowing());
}

TEST_P(WidgetKitTest, BadTextStillEndsInDrawnText)
{
    StartLanguage();
    auto& canvas = Ground();
    engine::Handle<I18NText> broken, unfinished;
    // ff and fe never occur in UTF-8, and e0 a4 begins a character of three bytes whose last is
    // missing. The space after each escape also ends it, since a hex digit there would be read as
    // part of it.
    Card(canvas, "Bad", Body("bytes \xff\xfe then \xe0\xa4 text").Into(broken),
         Body("{b}unfinished {color=#zz markup").Into(unfinished));
    RunFrames(4);
    ASSERT_TRUE(broken && unfinished);
    // Asks only that something is drawn and leaves open what stands in for the bad bytes.
    EXPECT_GT(broken->GlyphLength(), 0);
    EXPECT_GT(unfinished->GlyphLength(), 0);
}

// Three languages at two heights give six runs, with names such as "ar_1260". Names must be unique
// and hold only letters, digits and underscores, so a language code with a hyphen could not be
// used as it is.
INSTANTIATE_TEST_SUITE_P(
    Languages, WidgetKitTest,
    testing::Values(Screen{"en", {540, 960}}, Screen{"hi", {540, 960}}, Screen{"ar", {540, 960}},
                    Screen{"en", {540, 1260}}, Screen{"hi", {540, 1260}}, Screen{"ar", {540, 1260}}),
    [](const auto& info)
    { return std::string(info.param.language) + "_" + std::to_string(info.param.size.y); });

} // namespace
