/*
 * Exercises the modal manager next to a page manager on the same canvas: opening with arguments,
 * replacing one modal by another, closing by call, port or back key, and refusing a modal when
 * offline. Each declared modal carries a probe that notes the argument it sees on being enabled,
 * while subscriptions write openings and closings into one ordered list. Tests compare that list,
 * the alphas of modal and backdrop, and the screen name given to analytics.
 */
#include "core/analytics/analytics.h"
#include "core/connectivity/internet_connection.h"
#include "engine/base/port.h"
#include "engine/input/input.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "shell/navigation/modal_manager.h"
#include "shell/navigation/page_manager.h"
#include "shell/ports/story_video.h"
#include "shell/shell_fixture.h"
#include "support/fakes/fake_connectivity_popups.h"

#include <string>
#include <vector>

namespace shell_tests
{
namespace
{
using quillmere::ModalManager;

// Reads the arguments through the manager at the moment it is enabled, so a test that finds them
// here also proves they were stored before the modal's components were switched on. A missing or
// non-string argument leaves an empty string.
class ModalProbe : public engine::Component
{
public:
    void OnEnable() override
    {
        const auto* text = quillmere::ArgumentAt<std::string>(ModalManager::Instance()->GetArguments(), 0);
        seen = text ? *text : "";
    }
    std::string seen;
};

class FakeStoryVideo final : public quillmere::StoryVideo
{
public:
    int stops = 0;
    void StopVideo() override { ++stops; }
};

class ModalManagerTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        auto& canvas = Canvas();
        pages = &quillmere::PageManager::Create(canvas, {});
        pages->Declare("homepage", [](engine::RectTransform&, quillmere::Page&) {});
        pages->Declare("content", [](engine::RectTransform&, quillmere::Page&) {});
        modals = &ModalManager::Create(canvas);
        // The builder copies the tag, since the loop variable is gone by the time a stored builder
        // might run. Probes are added in the order the builders run, and the tests rely on
        // probes[0] belonging to "dailyreward".
        for (std::string tag : {"dailyreward", "popupad", "video-ads", "whatsapp-login"})
            modals->Declare(tag,
                            [this, tag](engine::RectTransform& view, quillmere::Modal& modal)
                            {
                                auto& probe = view.Owner().AddComponent<ModalProbe>();
                                // The manager turns the components in this list on and off with
                                // the modal, so the probe is disabled until its modal opens.
                                modal.SensitiveComponents.push_back(probe);
                                probes.push_back(&probe);
                            },
                            {.onlineOnly = tag == "whatsapp-login"});
        subscriptions.push_back(modals->Opened.Subscribe([this](const quillmere::Modal& modal)
                                                         { events.push_back("open " + modal.Tag); }));
        subscriptions.push_back(modals->Closed.Subscribe([this](const quillmere::Modal& modal)
                                                         { events.push_back("close " + modal.Tag); }));
        // This event carries no modal, so it is logged as plain "closed" to tell it from the
        // tagged entry written by Closed.
        subscriptions.push_back(modals->OnModalClosed.Subscribe([this] { events.push_back("closed"); }));
        RunFrames(1);
    }

    float Alpha(const std::string& tag) const { return modals->Find(tag)->CanvasGroup->Alpha(); }
    float BackdropAlpha() const
    {
        return modals->Owner().FindChild("ModalBackdrop")->GetComponent<engine::CanvasGroup>()->Alpha();
    }

    quillmere::PageManager* pages = nullptr;
    ModalManager* modals = nullptr;
    std::vector<ModalProbe*> probes;
    std::vector<std::string> events;
    // The handles are kept as members so that the subscriptions last for the whole test.
    std::vector<engine::Subscription> subscriptions;
};

TEST_F(ModalManagerTest, AModalOpensWithItsArgumentsOverTheBackdropAndClosesWithIt)
{
    EXPECT_FALSE(probes[0]->Enabled());
    ASSERT_TRUE(modals->Open("dailyreward", {std::string("250 gems")}));
    EXPECT_TRUE(modals->IsShowing());
    EXPECT_EQ(Alpha("dailyreward"), 1);
    EXPECT_EQ(BackdropAlpha(), 1);
    EXPECT_EQ(probes[0]->seen, "250 gems");
    EXPECT_EQ(quillmere::Analytics::CurrentScreen(), "modal_dailyreward");

    modals->Close();
    EXPECT_FALSE(modals->IsShowing());
    EXPECT_TRUE(modals->GetArguments().empty());
    EXPECT_EQ(Alpha("dailyreward"), 0);
    EXPECT_EQ(BackdropAlpha(), 0);
    EXPECT_FALSE(probes[0]->Enabled());
    // Closing gives the screen name back to the page underneath, though no page was opened in
    // between.
    EXPECT_EQ(quillmere::Analytics::CurrentScreen(), "homepage_homepage");
}

TEST_F(ModalManagerTest, TheAccountsModalsReadTheArgumentsAndCloseThroughThePort)
{
    auto* port = engine::Port<quillmere::AccountModals>::Get();
    // The manager serves several interfaces, so it is converted to the port's base type before the
    // two pointers are compared.
    ASSERT_EQ(port, static_cast<quillmere::AccountModals*>(modals));
    modals->Open("dailyreward", {250});
    auto arguments = port->ModalArguments();
    ASSERT_EQ(arguments.size(), 1u);
    // any_cast needs the exact stored type: the literal 250 went in as an int and must come out as
    // one.
    EXPECT_EQ(std::any_cast<int>(arguments[0]), 250);
    port->CloseModal();
    EXPECT_FALSE(modals->IsShowing());
    EXPECT_EQ(BackdropAlpha(), 0);
}

TEST_F(ModalManagerTest, OpeningAnotherClosesTheFirstWithoutHidingTheBackdrop)
{
    modals->Open("dailyreward");
    events.clear();
    float lowest = 1;
    // Samples the backdrop at the moment the first modal closes. Had it been hidden for the
    // switch, the minimum would drop below 1, which the final alpha alone would not reveal.
    auto watch = modals->Closed.Subscribe([&](const quillmere::Modal&)
                                          { lowest = std::min(lowest, BackdropAlpha()); });
    modals->Open("popupad");
    EXPECT_EQ(events, (std::vector<std::string>{"close dailyreward", "closed", "open popupad"}));
    EXPECT_EQ(lowest, 1);
    EXPECT_EQ(BackdropAlpha(), 1);
    EXPECT_EQ(modals->CurrentModal()->Tag, "popupad");
}

TEST_F(ModalManagerTest, TheBackKeyClosesOnlyTheModal)
{
    pages->Open("content", false, {});
    modals->Open("popupad");
    // The key is held for one frame and released in the next, like a real press.
    engine::Input::FeedKey(engine::Key::Escape, true);
    RunFrames(1);
    engine::Input::FeedKey(engine::Key::Escape, false);
    RunFrames(1);
    EXPECT_FALSE(modals->IsShowing());
    EXPECT_EQ(pages->CurrentPage()->Tag, "content");
    // Extra frames give a key press that leaked through to the page manager time to take effect on
    // the page.
    RunFrames(2);
    EXPECT_EQ(pages->CurrentPage()->Tag, "content");
}

TEST_F(ModalManagerTest, AnyModalButTheVideoOneStopsAStoryVideo)
{
    FakeStoryVideo video;
    engine::Port<quillmere::StoryVideo>::Connect(&video);
    modals->Open("video-ads");
    EXPECT_EQ(video.stops, 0);
    // The count goes from 0 to 1 here, so it is the opening of "popupad" that stops the video,
    // even with "video-ads" still showing.
    modals->Open("popupad");
    EXPECT_EQ(video.stops, 1);
    // The video is a local object, so the port must let go of it before the test returns.
    engine::Port<quillmere::StoryVideo>::Disconnect(&video);
}

TEST_F(ModalManagerTest, OfflineAnOnlineOnlyModalIsRefusedButNamesTheScreen)
{
    testing_support::FakeConnectivityPopups popups;
    engine::Port<quillmere::ConnectivityPopups>::Connect(&popups);
    quillmere::InternetConnection::SetOffline();
    EXPECT_FALSE(modals->Open("whatsapp-login"));
    EXPECT_FALSE(modals->IsShowing());
    // The screen is named even though Open returned false, so analytics records the attempt.
    EXPECT_EQ(quillmere::Analytics::CurrentScreen(), "modal_whatsapp-login");
    EXPECT_EQ(popups.warningShows, 1);
    engine::Port<quillmere::ConnectivityPopups>::Disconnect(&popups);
}

TEST_F(ModalManagerTest, ItServesPlaybacksModalPort)
{
    auto* port = engine::Port<quillmere::Modals>::Get();
    ASSERT_EQ(port, modals);
    modals->Open("popupad");
    EXPECT_TRUE(port->IsShowing());
}

} // namespace
} // namespace shell_tests
