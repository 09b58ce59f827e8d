// Leaving gameplay, the end page and unlocking the next episode.
#include "core/analytics/mix_panel_manager.h"
#include "core/connectivity/internet_connection.h"
#include "engine/base/time.h"
#include "flowchart/runtime/dialog/dialog_input.h"
#include "platform/platform.h"
#include "playback/ending/end_gameplay_page.h"
#include "playback/ending/exit_gameplay_loader.h"
#include "playback/ports/adverts.h"
#include "playback/ports/content_store.h"
#include "playback/ports/exit_screens.h"
#include "playback/ports/player_episodes.h"
#include "playback/wardrobe/wardrobe_dialog.h"
#include "support/fakes/fake_firebase.h"
#include "support/fakes/fake_product_analytics.h"
#include "text/ports/loading_overlay.h"
#include "wardrobe_fixture.h"

#include <map>

namespace playback_tests
{
namespace
{
using quillmere::EndGameplayPage;
using quillmere::ExitGameplayLoader;

// There is no end command, so the story stays at its prompt and play ends only when a test asks
// the loader or the manager for it.
const char* OneAsk = R"json({"Name": "Flowchart (intro)", "FirstBlockId": 1, "Variables": [],
  "Blocks": [{"Tag": "b:start", "Name": "Start", "ItemId": 1, "Commands": [{"Tag": "ask", "itemId": 10}]}]})json";

class FakeEpisodes : public quillmere::PlayerEpisodes
{
public:
    bool CanAccessEpisode(const quillmere::Story&, const quillmere::Episode& e) const override
    {
        return e.IsFree || OwnsEpisode({}, e);
    }
    bool OwnsEpisode(const quillmere::Story&, const quillmere::Episode& e) const override
    {
        return std::find(owned.begin(), owned.end(), e.Id) != owned.end();
    }
    bool IsFinishedEpisode(const quillmere::Story&, const quillmere::Episode& e) const override
    {
        return std::find(finished.begin(), finished.end(), e.Id) != finished.end();
    }
    void RefreshStatistics() override { ++refreshes; }
    void ShareStory(const quillmere::Story& s) override { shared.push_back(s.Id); }
    std::vector<std::string> owned, finished, shared;
    int refreshes = 0;
};

class FakeContent : public quillmere::ContentStore
{
public:
    void DeleteItems(const std::string& filter) override { deleted.push_back(filter); }
    // Episode is a reference used after the wait, so the caller's story must outlive the request,
    // while the two callbacks are held by value. The request is noted before the wait, so even a
    // silent answer leaves a trace in asked. With grants false, unlocked is called although the
    // episode is still not owned, which lets a test tell the notice from real access.
    engine::Routine PurchaseContent(const quillmere::Story&, const quillmere::Episode& episode,
                                    bool sponsored, std::function<void()> unlocked,
                                    std::function<void()> failed) override
    {
        asked.push_back(sponsored);
        co_await engine::WaitSeconds{0.5};
        if (answer == "unlock")
        {
            if (grants)
                episodes->owned.push_back(episode.Id);
            unlocked();
        }
        else if (answer == "fail")
            failed();
    }
    FakeEpisodes* episodes = nullptr;
    std::string answer = "unlock"; // "unlock", "fail" or "silent"
    bool grants = true;
    std::vector<std::string> deleted;
    std::vector<bool> asked;
};

class FakeScreens : public quillmere::ExitScreens
{
public:
    void ShowVotingPopup(const quillmere::Story&, const quillmere::Episode&,
                         std::function<void()> done) override
    {
        // The callback is kept instead of called, so the exit stands still at the vote until the
        // test calls finished.
        finished = std::move(done);
    }
    bool OpenStoryPage(const quillmere::Story& story) override
    {
        pages.push_back(story.Id);
        return true;
    }
    std::function<void()> finished;
    std::vector<std::string> pages;
};

class FakeAdverts : public quillmere::Adverts
{
public:
    engine::Routine ShowContentInterstitial() override { co_return; }
    void RequestBanner() override {}
    void RemoveBanner() override {}
    bool IsRewardedAdLoaded() const override { return true; }
    void ShowRewardBasedVideoWithNoReward(std::function<void()> rewarded, std::function<void()> none) override
    {
        // One of the two callbacks runs before this method returns, so callers must cope with an
        // answer that arrives at once.
        ++shown;
        (watched ? rewarded : none)();
    }
    bool watched = true;
    int shown = 0;
};

class FakeOverlay : public quillmere::LoadingOverlay
{
public:
    void Show() override { showing = true; }
    void Show(double seconds) override
    {
        showing = true;
        maximumSeconds.push_back(seconds);
    }
    void Hide() override { showing = false; }
    bool showing = false;
    std::vector<double> maximumSeconds; // of each show with a time-out
};

class EndingTest : public WardrobeTest
{
protected:
    void SetUp() override
    {
        WardrobeTest::SetUp();
        content.episodes = &episodes;
        engine::Port<quillmere::PlayerEpisodes>::Connect(&episodes);
        engine::Port<quillmere::ContentStore>::Connect(&content);
        engine::Port<quillmere::ExitScreens>::Connect(&screens);
        engine::Port<quillmere::Adverts>::Connect(&adverts);
        engine::Port<quillmere::LoadingOverlay>::Connect(&overlay);
        story.Episodes.resize(3);
        story.Episodes[2].Id = "ep3";
        story.Episodes[1].Title.Set("en", "The Storm");
        story.Episodes[0].Reward = quillmere::GameCurrency{"gems", 5};
        // The end page is a child of the loader's object, so destroying that object takes the page
        // and its panels along. The ports are connected before either component exists.
        auto& object = engine::GameObject::Create("ExitLoader");
        loader = &object.AddComponent<ExitGameplayLoader>();
        auto& pageObject = engine::GameObject::Create("EndPage", &object);
        page = &pageObject.AddComponent<EndGameplayPage>();
        page->canvasGroup = &pageObject.AddComponent<engine::CanvasGroup>();
        page->canvasGroup->SetAlpha(0);
        page->exitLoader = loader;
        page->AdPanel = &engine::GameObject::Create("AdPanel", &pageObject);
        page->GemPanel = &engine::GameObject::Create("GemPanel", &pageObject);
        page->rewardGameObject = &engine::GameObject::Create("Reward", &pageObject);
        loader->endGameplayPage = page;
    }
    void TearDown() override
    {
        // The loader destroys itself after an exit, and the handle is then empty. Only a test that
        // stopped earlier leaves an object to remove here. The connection state is shared by all
        // tests, so it is reset even if this one never went offline.
        if (loader)
            engine::GameObject::Destroy(loader->Owner());
        engine::Port<quillmere::PlayerEpisodes>::Disconnect(&episodes);
        engine::Port<quillmere::ContentStore>::Disconnect(&content);
        engine::Port<quillmere::ExitScreens>::Disconnect(&screens);
        engine::Port<quillmere::Adverts>::Disconnect(&adverts);
        engine::Port<quillmere::LoadingOverlay>::Disconnect(&overlay);
        quillmere::InternetConnection::Reset();
        WardrobeTest::TearDown();
    }
    // Plays the first episode up to its prompt, finishes it and votes.
    void FinishFirstEpisode()
    {
        // The prompt is never answered; the loader ends the episode instead. The check before the
        // call matters because calling an empty std::function throws. A failed ASSERT leaves only
        // this helper, not the test that called it.
        Play(OneAsk);
        RunFrames(2);
        loader->FinishGameplay();
        ASSERT_TRUE(screens.finished);
        screens.finished();
        RunUntil([&] { return page->IsShowing(); }, 300);
    }

    FakeEpisodes episodes;
    FakeContent content;
    FakeScreens screens;
    FakeAdverts adverts;
    FakeOverlay overlay;
    engine::Handle<ExitGameplayLoader> loader;
    // A plain pointer, unlike the loader's handle: it does not turn null when the page is
    // destroyed, so it must not be used once the loader has gone.
    EndGameplayPage* page = nullptr;
};

TEST_F(EndingTest, ExitingTwiceLeavesOnceAndSavesOnlyWhilePlaying)
{
    auto& manager = Play(OneAsk);
    store.saveSeconds = 1;
    // The save takes a second, so both exits are asked for while it runs. The exit has to wait for
    // it before making its own save, and the second request must add neither a save nor a page.
    manager.Save(); // an autosave under way
    loader->ExitGameplay();
    loader->ExitGameplay();
    EXPECT_TRUE(loader->IsExiting());
    RunUntil([&] { return !screens.pages.empty(); }, 600);
    EXPECT_EQ(screens.pages, (std::vector<std::string>{"story1"}));
    EXPECT_EQ(store.saves, 2) << "the running save, then one more as the reader was still playing";
    RunFrames(60);
    EXPECT_FALSE(loader) << "the loader goes once the fader has faded out";
}

// Once the story page is open under it, the fading fader no longer takes the reader's taps.
TEST_F(EndingTest, TheFaderLetsTapsThroughToThePageItUncovers)
{
    auto& fader = engine::GameObject::Create("Fader", &loader->Owner());
    auto& group = fader.AddComponent<engine::CanvasGroup>();
    loader->fadeGroup = &group;
    Play(OneAsk);
    loader->ExitGameplay();
    // Covering has to be seen first; otherwise the later check that taps pass through would also
    // hold for a fader that never blocked anything.
    RunUntil([&] { return group.BlocksRaycasts(); }, 60);
    EXPECT_TRUE(group.BlocksRaycasts()) << "the fader covers the story as it goes";
    ASSERT_TRUE(RunUntil([&] { return !screens.pages.empty(); }, 600));
    RunFrames(2);
    EXPECT_GT(group.Alpha(), 0) << "still fading";
    EXPECT_FALSE(group.BlocksRaycasts());
}

TEST_F(EndingTest, LeavingKeepsTheViewsOnTheirCanvasAndTheEndTakesTheCanvasAlong)
{
    // The loader's fader and end page draw only under their canvas.
    auto& canvas = engine::GameObject::Create("ExitCanvas");
    // A handle can be asked whether the canvas still exists after it has been destroyed, which the
    // reference could not.
    engine::Handle<engine::GameObject> kept(canvas);
    loader->Owner().SetParent(&canvas);
    Play(OneAsk);
    loader->ExitGameplay();
    EXPECT_EQ(loader->Owner().Parent(), &canvas);
    RunUntil([&] { return !screens.pages.empty(); }, 600);
    RunFrames(60);
    EXPECT_FALSE(loader);
    EXPECT_FALSE(kept);
}

TEST_F(EndingTest, AnExitAskedForWhileLoadingIsCarriedOutWhenLoadingEnds)
{
    auto& manager = Play(OneAsk);
    // Play is ended by hand first, so there is no progress left to save and the count of saves
    // must stay at 0 even though the exit goes through.
    manager.EndGameplay();
    loading.loading = true;
    loader->ExitGameplay();
    RunFrames(5);
    EXPECT_FALSE(loader->IsExiting());
    loading.loading = false;
    RunUntil([&] { return !screens.pages.empty(); }, 600);
    EXPECT_EQ(store.saves, 0) << "play had ended before the exit";
    EXPECT_EQ(screens.pages.size(), 1u);
}

TEST_F(EndingTest, LeavingWithTheWardrobeOpenReleasesStoryInput)
{
    Play(OneAsk);
    // Input is blocked by hand instead of opening a wardrobe. No frame runs between the exit and
    // the checks, so the release must happen inside the call itself.
    verdel::DialogInput::SetIgnoreAllInput(true); // as the open wardrobe holds it
    hint.SetInMenuCommand();
    loader->ExitGameplay();
    EXPECT_FALSE(verdel::DialogInput::IgnoreAllInput());
    EXPECT_FALSE(hint.inMenu);
}

TEST_F(EndingTest, AFirstFinishShowsItsRewardAndTheNextEpisode)
{
    FinishFirstEpisode();
    EXPECT_EQ(store.ends, 1);
    EXPECT_EQ(content.deleted, (std::vector<std::string>{"content/story1/ep1/"}));
    EXPECT_TRUE(page->IsActive());
    // The page points into the story's own vector instead of holding a copy, so the list of
    // episodes must not be resized while the page is in use.
    EXPECT_EQ(page->NextEpisode(), &story.Episodes[1]);
    EXPECT_TRUE(page->IsAutoPlaying());
    EXPECT_TRUE(page->rewardGameObject->ActiveSelf());
    EXPECT_TRUE(page->AdPanel->ActiveSelf());
    EXPECT_FALSE(page->GemPanel->ActiveSelf());
}

TEST_F(EndingTest, AReplayShowsNoReward)
{
    // Set before the run, since finishing has to see that the episode had been finished earlier.
    episodes.finished = {"ep1"};
    FinishFirstEpisode();
    EXPECT_FALSE(page->rewardGameObject->ActiveSelf());
}

TEST_F(EndingTest, TheUnlockHintFollowsAccessAndBalance)
{
    struct Case
    {
        bool owned;
        std::optional<int> price;
        int gems;
        bool gemPanel, adPanel;
    };
    // An owned episode needs no hint. At 30 gems for a price of 30 the gem panel shows, so an
    // exact balance is enough; at 29 it is the advert. A price without an amount counts as not
    // payable in gems, even with 999 in the wallet.
    for (const Case c : {Case{true, 30, 0, false, false}, Case{false, 30, 30, true, false},
                         Case{false, 30, 29, false, true}, Case{false, std::nullopt, 999, false, true}})
    {
        episodes.owned = c.owned ? std::vector<std::string>{"ep2"} : std::vector<std::string>{};
        story.Episodes[1].Price = quillmere::GameCurrency{"gems", c.price};
        wallet.gems = c.gems;
        page->Show(EndGameplayPage::ContentType::Episode, std::nullopt, &story, &story.Episodes[0]);
        EXPECT_EQ(page->GemPanel->ActiveSelf(), c.gemPanel) << c.gems;
        EXPECT_EQ(page->AdPanel->ActiveSelf(), c.adPanel) << c.gems;
        // Each Show starts a countdown, which has to be stopped before the next case changes the
        // story under it.
        page->CancelAutoPlay();
    }
}

TEST_F(EndingTest, WithoutANextEpisodeThereIsNoCountdownAndNextGoesHome)
{
    // The last released episode, more announced.
    story.Episodes.resize(1);
    // Announced episodes are only a number and have no entry in the list, so they must not be
    // taken for a next episode.
    story.FutureEpisodes = 2;
    testing_support::ExpectErrorLine("next episode can't be found (Story: story1, Episode: ep1)");
    FinishFirstEpisode();
    EXPECT_FALSE(page->IsAutoPlaying());
    page->OnNextClicked();
    RunUntil([&] { return !screens.pages.empty(); }, 300);
    EXPECT_EQ(screens.pages.size(), 1u);
    EXPECT_TRUE(loading.begun.empty());
}

TEST_F(EndingTest, TheCountdownHandsOverAnOwnedEpisodeAfterTheDelay)
{
    episodes.owned = {"ep2"};
    page->Show(EndGameplayPage::ContentType::Episode, std::nullopt, &story, &story.Episodes[0]);
    // Real time is measured from just after Show. The three spans add up to 6.25 s, so anything
    // from 6.05 to 6.45 passes.
    const double start = engine::Time::RealtimeSinceStartup();
    RunUntil([&] { return !loading.begun.empty(); }, 1200);
    EXPECT_EQ(loading.begun, (std::vector<std::string>{"ep2"}));
    EXPECT_NEAR(engine::Time::RealtimeSinceStartup() - start, 5 + 0.5 + 0.75, 0.2)
        << "5 s of countdown, the page's fade, then the fader's";
    EXPECT_TRUE(content.asked.empty());
}

TEST_F(EndingTest, PlayingTellsProductAnalyticsTheStorysTitleEvenWhenItHasNone)
{
    auto product = std::make_shared<testing_support::FakeProductAnalytics>();
    quillmere::Platform::Install(
        {.firebase = std::make_shared<testing_support::FakeFirebase>(), .productAnalytics = product});
    engine::GameObject::Create("MixPanel").AddComponent<quillmere::MixPanelManager>();
    episodes.owned = {"ep2"};
    // No title in the current language (there is none): the property is there, empty.
    loader->LoadContent(&story, &story.Episodes[1]);
    RunUntil([&] { return !loading.begun.empty(); }, 600);
    EXPECT_EQ(loading.begun, (std::vector<std::string>{"ep2"}));
    ASSERT_EQ(product->tracked.size(), 1u);
    EXPECT_EQ(product->tracked[0].name, "Story_Played");
    const auto& properties = product->tracked[0].properties;
    ASSERT_TRUE(properties.has_value());
    // The whole map is compared, so a missing title has to arrive as an empty string and not as an
    // absent key. The spaces and the colon in the second key belong to it.
    EXPECT_EQ(*properties, (std::map<std::string, quillmere::AnalyticsValue>{
                               {"Story", std::string()}, {" Episode: ", std::string("ep2")}}));
    quillmere::Platform::Clear();
}

TEST_F(EndingTest, TheCountdownEndingOfflineShowsThePopupAndStops)
{
    episodes.owned = {"ep2"};
    page->Show(EndGameplayPage::ContentType::Episode, std::nullopt, &story, &story.Episodes[0]);
    // The connection drops only after the countdown has begun, so it is the check at its end that
    // is tested. The frames run here have to outlast the five seconds.
    quillmere::InternetConnection::SetOffline();
    RunFrames(6 * 60);
    EXPECT_FALSE(page->IsAutoPlaying());
    EXPECT_TRUE(loading.begun.empty());
}

struct UnlockCase
{
    const char* name;
    std::string answer;
    std::optional<int> price;
    int gems;
    bool isFree;
    bool watched;
    bool grants;
    // Expected:
    bool plays;
    int adverts;
    std::vector<bool> asked; // the backend's "sponsored" per request
};

TEST_F(EndingTest, UnlockingTheNextEpisode)
{
    // A free episode goes straight to the backend, and so does one whose price the balance just
    // covers, 30 of 30; both requests are unsponsored. Without an amount the advert comes first
    // and the request is sponsored. An advert closed early makes no request at all. In the last
    // three cases the backend is asked, but it grants nothing, fails or never answers, and the
    // episode must not start.
    const UnlockCase cases[] = {
        {"free", "unlock", std::nullopt, 0, true, true, true, true, 0, {false}},
        {"balance equals price", "unlock", 30, 30, false, true, true, true, 0, {false}},
        {"no amount", "unlock", std::nullopt, 999, false, true, true, true, 1, {true}},
        {"advert closed early", "unlock", 30, 0, false, false, true, false, 1, {}},
        {"refused", "unlock", 30, 30, false, true, false, false, 0, {false}},
        {"failed", "fail", 30, 30, false, true, true, false, 0, {false}},
        {"no notice", "silent", 30, 30, false, true, true, false, 0, {false}},
    };
    for (const UnlockCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The fakes are shared by all cases, so everything they record is emptied first, and
        // ownership gained in one case must not unlock the next.
        episodes.owned.clear();
        content.asked.clear();
        loading.begun.clear();
        adverts.shown = 0;
        overlay.maximumSeconds.clear();
        adverts.watched = c.watched;
        content.answer = c.answer;
        content.grants = c.grants;
        story.Episodes[1].IsFree = c.isFree;
        story.Episodes[1].Price = quillmere::GameCurrency{"gems", c.price};
        wallet.gems = c.gems;
        if (!c.watched)
            testing_support::ExpectErrorLine(""); // the toast stand-in may complain that nothing shows it
        loader->LoadContent(&story, &story.Episodes[1]);
        RunFrames(60);
        EXPECT_EQ(adverts.shown, c.adverts);
        EXPECT_EQ(content.asked, c.asked);
        // The overlay stands while the backend is asked, and reports it when that takes over 30 s.
        EXPECT_EQ(overlay.maximumSeconds, std::vector<double>(c.asked.size(), 30.0));
        EXPECT_FALSE(overlay.showing);
        EXPECT_EQ(loading.begun.size(), c.plays ? 1u : 0u);
        // Starting an episode can take the loader along, and the page with it. The new loader has
        // no end page, which is enough because LoadContent is given its episode directly. Storing
        // it in the same handle lets TearDown remove it.
        if (!loader)
        {
            auto& object = engine::GameObject::Create("ExitLoader");
            loader = &object.AddComponent<ExitGameplayLoader>();
        }
    }
}

} // namespace
} // namespace playback_tests
