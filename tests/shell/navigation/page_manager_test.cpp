/*
 * Follows pages through opening, sliding, going back and being refused, by watching each page's
 * position, the stack of pages left behind and a probe on every page. The fixture declares four
 * pages with "homepage" as both first and main page, and counts how often each one closes. A page
 * at x 0 is on screen, and one at 1080 rests to the right of it. Animated opens need Settle before
 * their end state can be checked, while the others take effect at once.
 */
#include "core/analytics/analytics.h"
#include "core/connectivity/internet_connection.h"
#include "engine/base/port.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "shell/navigation/modal_manager.h"
#include "shell/navigation/page_manager.h"
#include "shell/shell_fixture.h"
#include "support/fakes/fake_connectivity_popups.h"
#include "support/log_watch.h"

#include <map>
#include <string>

namespace shell_tests
{
namespace
{
using quillmere::Arguments;
using quillmere::PageManager;

// A page's controller: notes the first argument it finds when its page opens.
class PageProbe : public engine::Component
{
public:
    void OnEnable() override
    {
        ++opens;
        auto* pages = PageManager::Instance();
        // -1 stands for no manager as well as for no int argument. Enabling is what counts as an
        // opening, so a page that has only been built must stay at zero.
        const int* value = pages ? quillmere::ArgumentAt<int>(pages->GetArguments(), 0) : nullptr;
        seen = value ? *value : -1;
    }
    int opens = 0;
    int seen = -1;
};

class PageManagerTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        auto& canvas = Canvas();
        quillmere::ModalManager::Create(canvas);
        pages = &PageManager::Create(canvas, {.initialPage = "homepage", .mainPageTag = "homepage"});
        for (std::string tag : {"homepage", "content", "leaderboard", "referrals"})
            pages->Declare(tag,
                           [this, tag](engine::RectTransform& view, quillmere::Page& page)
                           {
                               auto& probe = view.Owner().AddComponent<PageProbe>();
                               // Listing the probe here lets the manager enable it when the page
                               // opens and disable it when the page closes.
                               page.SensitiveComponents.push_back(probe);
                               probes[tag] = &probe;
                               closes[tag] = 0;
                               subscriptions.push_back(page.Closed.Subscribe([this, tag] { ++closes[tag]; }));
                           },
                           {.onlineOnly = tag == "leaderboard"});
        // The first page opens by itself within this frame, so tests begin with it already
        // current.
        RunFrames(1);
    }

    std::string Current() const { return pages->CurrentPage() ? pages->CurrentPage()->Tag : ""; }
    float X(const std::string& tag) const { return pages->Find(tag)->Transform->AnchoredPosition().x; }
    // Tags run from the oldest page to the one that Back returns to; the current page is not among
    // them.
    std::vector<std::string> Stack() const
    {
        std::vector<std::string> tags;
        for (const auto* page : pages->Stack())
            tags.push_back(page->Tag);
        return tags;
    }
    // One second is longer than a slide, so positions are final afterwards.
    void Settle() { RunSeconds(1); }
    void PressBack()
    {
        engine::Input::FeedKey(engine::Key::Escape, true);
        RunFrames(1);
        // The release gets a frame of its own, so that a later call is seen as a new press.
        engine::Input::FeedKey(engine::Key::Escape, false);
        RunFrames(1);
    }

    PageManager* pages = nullptr;
    std::map<std::string, PageProbe*> probes;
    std::map<std::string, int> closes;
    std::vector<engine::Subscription> subscriptions;
};

TEST_F(PageManagerTest, TheInitialPageIsOpenAndTheOthersRestOffScreenWithTheirControllersOff)
{
    EXPECT_EQ(Current(), "homepage");
    EXPECT_EQ(X("homepage"), 0);
    EXPECT_EQ(X("content"), 1080);
    EXPECT_TRUE(probes["homepage"]->Enabled());
    EXPECT_FALSE(probes["content"]->Enabled());
    EXPECT_EQ(probes["content"]->opens, 0);
    EXPECT_EQ(quillmere::Analytics::CurrentScreen(), "homepage_homepage");
}

TEST_F(PageManagerTest, OpeningTheCurrentPageChangesNothing)
{
    pages->Open("content", true, {7});
    Settle();
    EXPECT_TRUE(pages->Open("content", true, {9}));
    // The second Open reports success but its argument is dropped: 7 stays, 9 is ignored, and the
    // probe is not enabled again.
    EXPECT_EQ(*quillmere::ArgumentAt<int>(pages->GetArguments(), 0), 7);
    EXPECT_EQ(probes["content"]->opens, 1);
}

TEST_F(PageManagerTest, AnAnimatedOpenSlidesInAndBackSlidesItOut)
{
    pages->Open("content", true, {3});
    // Part-way through the slide the new page's controller is already on and has its argument,
    // while the old page is still not closed; that happens when the slide ends.
    RunFrames(3);
    EXPECT_GT(X("content"), 0);
    EXPECT_LT(X("content"), 1080);
    EXPECT_EQ(probes["content"]->seen, 3);
    EXPECT_EQ(closes["homepage"], 0);
    Settle();
    EXPECT_EQ(X("content"), 0);
    EXPECT_EQ(closes["homepage"], 1);
    EXPECT_EQ(Stack(), std::vector<std::string>{"homepage"});

    PressBack();
    Settle();
    EXPECT_EQ(Current(), "homepage");
    EXPECT_EQ(X("content"), 1080);
    EXPECT_EQ(X("homepage"), 0);
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(closes["content"], 1);
    EXPECT_FALSE(probes["content"]->Enabled());
}

TEST_F(PageManagerTest, AnAnimatedOpenOfTheMainPageEmptiesTheStack)
{
    pages->Open("content", true, {});
    // Starts while the first slide is still running. The stack must still come out as if each open
    // had finished.
    pages->Open("referrals", true, {});
    Settle();
    EXPECT_EQ(Stack(), (std::vector<std::string>{"homepage", "content"}));
    // Going to the main page with a slide counts as starting over: "referrals" is not pushed and
    // the two stacked pages are dropped.
    pages->Open("homepage", true, {});
    Settle();
    EXPECT_EQ(Current(), "homepage");
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(X("referrals"), 1080);
}

TEST_F(PageManagerTest, AnAnimatedOpenOfThePageOnTopOfTheStackGoesBackToIt)
{
    pages->Open("content", true, {});
    pages->Open("referrals", true, {});
    Settle();
    // "content" is on top of the stack, so this acts as a step back. The stack shrinks to
    // "homepage" instead of growing to three pages with "content" in it twice.
    pages->Open("content", true, {});
    Settle();
    EXPECT_EQ(Current(), "content");
    EXPECT_EQ(Stack(), std::vector<std::string>{"homepage"});
}

TEST_F(PageManagerTest, BackRestoresTheArgumentsOfThePageItReturnsTo)
{
    pages->Open("content", true, {11});
    pages->Open("referrals", true, {22});
    Settle();
    pages->Back();
    Settle();
    EXPECT_EQ(Current(), "content");
    ASSERT_NE(quillmere::ArgumentAt<int>(pages->GetArguments(), 0), nullptr);
    // Arguments belong to each visit: the current value was 22, and going back brings 11 to the
    // manager and to the probe that is enabled again.
    EXPECT_EQ(*quillmere::ArgumentAt<int>(pages->GetArguments(), 0), 11);
    EXPECT_EQ(probes["content"]->seen, 11);
}

TEST_F(PageManagerTest, ASlideStillRunningEndsFirstAndNeverClosesTheCurrentPage)
{
    pages->Open("content", true, {});
    RunFrames(2);
    // Back arrives two frames into the opening slide, and the next open two frames into the slide
    // back. Each must finish the one before it, or a late ending would close a page that has
    // become current again.
    pages->Back();
    RunFrames(2);
    pages->Open("referrals", true, {});
    Settle();
    EXPECT_EQ(Current(), "referrals");
    EXPECT_EQ(X("referrals"), 0);
    EXPECT_TRUE(probes["referrals"]->Enabled());
    pages->Back();
    Settle();
    // "content" was already popped, so the only page to return to is "homepage".
    EXPECT_EQ(Current(), "homepage");
    EXPECT_EQ(X("homepage"), 0);
    EXPECT_TRUE(probes["homepage"]->Enabled());
    EXPECT_EQ(X("content"), 1080);
}

TEST_F(PageManagerTest, BackKeyWithAnEmptyStack)
{
    PressBack();
    EXPECT_EQ(system->movesToBackground, 1) << "the main page sends the app to the background";

    pages->Open("content", false, {});
    EXPECT_EQ(X("content"), 0);
    // Without animation even the main page is an ordinary open: "content" is pushed and the stack
    // grows, whereas an animated open would have emptied it.
    pages->Open("homepage", false, {});
    EXPECT_EQ(Stack(), (std::vector<std::string>{"homepage", "content"}));
    PressBack();
    EXPECT_EQ(Current(), "content") << "a non-animated open pushes the page it leaves";
}

TEST_F(PageManagerTest, BackOnAnotherPageWithAnEmptyStackOpensTheMainPageAtOnce)
{
    // A second manager is needed because the fixture's starts on its main page. This one starts on
    // "content", so Back finds an empty stack on a page that is not the main one.
    auto& other =
        PageManager::Create(Canvas("Other", 1), {.initialPage = "content", .mainPageTag = "homepage"});
    for (std::string tag : {"homepage", "content"})
        other.Declare(tag, [](engine::RectTransform&, quillmere::Page&) {});
    RunFrames(1);
    ASSERT_EQ(other.CurrentPage()->Tag, "content");
    other.Back();
    EXPECT_EQ(other.CurrentPage()->Tag, "homepage");
    EXPECT_EQ(other.Find("homepage")->Transform->AnchoredPosition().x, 0) << "at once, without a slide";
    // The first Back pushed "content" while opening the main page, so this one has somewhere to go
    // and does not send the app to the background.
    other.Back();
    Settle();
    EXPECT_EQ(other.CurrentPage()->Tag, "content") << "the page left was pushed";
}

TEST_F(PageManagerTest, OnlineOnlyPagesAreRefusedOffline)
{
    testing_support::FakeConnectivityPopups popups;
    engine::Port<quillmere::ConnectivityPopups>::Connect(&popups);
    quillmere::InternetConnection::SetOffline();
    EXPECT_FALSE(pages->Open("leaderboard", true, {}));
    EXPECT_EQ(Current(), "homepage");
    // The refusal shows the connection warning once and leaves the current page alone.
    EXPECT_EQ(popups.warningShows, 1);
    EXPECT_TRUE(
        testing_support::Logged("Tried to open online-only page (leaderboard) when in offline mode."));
    engine::Port<quillmere::ConnectivityPopups>::Disconnect(&popups);
}

TEST_F(PageManagerTest, AnUnknownTagFails)
{
    // The error line is announced before the call that logs it.
    testing_support::ExpectErrorLine("No page has the tag 'nowhere'");
    EXPECT_FALSE(pages->Open("nowhere", true, {}));
    EXPECT_EQ(Current(), "homepage");
}

} // namespace
} // namespace shell_tests
