/*
 * Drives the story page against the fixture's fake services and checks both what the reader sees
 * and what the backend is asked for. A test adds a story, writes the reader's position, ownership,
 * finished episodes and gems into the services, and opens the page through the page manager. It
 * then clicks or raises a service event, runs frames so that pending work can finish, and reads
 * labels, rows, toasts and the calls the fakes recorded. Positions count from zero while episode
 * ids count from one, so position 1 is "s1-e2".
 */
#include "core/analytics/mix_panel_manager.h"
#include "core/app/app_manager.h"
#include "core/connectivity/internet_connection.h"
#include "core/ports/connectivity_popups.h"
#include "engine/base/port.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas_group.h"
#include "shell/navigation/modal_manager.h"
#include "shell/navigation/page_manager.h"
#include "shell/overlays/loading_overlay_manager.h"
#include "shell/story_fixture.h"
#include "shell/story_page/content_page.h"
#include "shell/story_page/content_page_episode_item.h"
#include "shell/story_page/restart_story_popup.h"
#include "shell/story_page/share_story_popup.h"
#include "shell/story_page/story_page_screens.h"
#include "support/assert_value.h"
#include "support/fakes/fake_connectivity_popups.h"
#include "support/log_watch.h"
#include "text/engine/i18n_text.h"

#include <string>
#include <vector>

namespace shell_tests
{
namespace
{
using namespace quillmere;
using Answer = FakeStoryServices::Answer;

// MakeStory takes one language list per released episode, so {En, En, {"hi"}} is three episodes of
// which an English reader sees two.
const std::vector<std::string> En{"en"};

// Keeps one page object for a whole test. Stories are opened on it one after another, so rows or
// flags left over from an earlier opening would show up in a later check.
class ContentPageTest : public StoryTest
{
protected:
    void SetUp() override
    {
        StoryTest::SetUp();
        // Connected before the page is declared, so the fake popups are in place for whatever is
        // built below.
        engine::Port<ConnectivityPopups>::Connect(&popups);
        LoadingOverlayManager::Create();
        engine::GameObject::Create("ProductAnalytics").AddComponent<MixPanelManager>();
        auto& canvas = Canvas();
        pages = &PageManager::Create(canvas, {.initialPage = "homepage", .mainPageTag = "homepage"});
        // An empty homepage is enough: it is somewhere to go when the content page is left, and
        // nothing on it is read.
        pages->Declare("homepage", [](engine::RectTransform&, Page&) {});
        auto& modals = ModalManager::Create(canvas);
        DeclareStoryPage(*pages, modals);
        RunFrames(1);
        // Looked up once, before a story is opened, and used through all later openings.
        page = engine::SceneManager::FindObjectOfType<ContentPage>(true);
    }
    void TearDown() override
    {
        // The port was given the address of a member of this fixture, so it lets go while that
        // member still lives, and before the base class takes its own set-up down.
        engine::Port<ConnectivityPopups>::Disconnect(&popups);
        StoryTest::TearDown();
    }

    void Open(const Story& story)
    {
        // Passing through the homepage turns a call into a fresh opening even when the content
        // page is already up. The tests that count requests per opening depend on this.
        pages->Open("homepage", false, {});
        RunFrames(1);
        pages->Open("content", false, {story});
        RunFrames(2);
    }
    std::string Text(const engine::Handle<I18NText>& label) const { return label ? label->Text() : "<none>"; }
    // An episode the reader's language lacks still has a row, but an inactive one.
    // ActiveEpisodeItems can therefore be longer than this list: five against three in the first
    // test.
    std::vector<ContentPageEpisodeItem*> VisibleRows() const
    {
        std::vector<ContentPageEpisodeItem*> rows;
        for (auto* row : page->ActiveEpisodeItems())
            if (row->Owner().ActiveSelf())
                rows.push_back(row);
        return rows;
    }
    // "gem", "advert" or "none": the offer on the page's play button.
    std::string Offer() const
    {
        // The gem panel is asked first, so with both panels active the answer would be "gem".
        if (page->gemPanel->ActiveSelf())
            return "gem";
        return page->adPanel->ActiveSelf() ? "advert" : "none";
    }
    // The index counts from zero: Priced(story, 1, 10) puts ten gems on "s1-e2".
    void Priced(Story& story, std::size_t index, int gems)
    {
        story.Episodes[index].Price = GameCurrency{"GM", gems};
    }

    testing_support::FakeConnectivityPopups popups;
    PageManager* pages = nullptr;
    ContentPage* page = nullptr;
};

TEST_F(ContentPageTest, CountsHiddenEpisodesAsComingAndOpensOnTheReadersEpisode)
{
    // Five released episodes, the fourth and fifth not in English, and three to come.
    auto& story = AddStory(MakeStory("s1", {En, En, En, {"hi"}, {"hi"}}, 3));
    // Position 1 is the second episode, shown as "Episode 2 of 8"; the 8 is the five released plus
    // the three to come.
    services.positions["s1"] = 1;
    services.owned = {"s1-e2"};
    services.finished = {"s1-e1"};
    Open(story);

    EXPECT_EQ(VisibleRows().size(), 3u);
    EXPECT_EQ(page->ActiveEpisodeItems().size(), 5u);
    EXPECT_EQ(Text(page->episodeNumberText), "Episode 2 of 8");
    EXPECT_EQ(Text(page->episodesListText), "Episodes (6)");
    // Two released episodes that English readers cannot open plus three unreleased ones.
    EXPECT_EQ(Text(page->comingSoonText), "5 episodes coming soon");
    EXPECT_TRUE(page->comingSoonTextGameObject->ActiveSelf());
    EXPECT_EQ(Text(page->titleText), "The Lantern Keeper");
    // Rows stand in story order, the current one marked.
    auto rows = VisibleRows();
    ASSERT_EQ(rows.size(), 3u);
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        // Compares addresses: a row points at the episode inside the added story, not at a copy of
        // it.
        EXPECT_EQ(rows[i]->GetEpisode(), &story.Episodes[i]);
        // The last row has no successor, so 99 serves as an upper bound for its sibling index.
        EXPECT_LT(rows[i]->Owner().SiblingIndex(),
                  i + 1 < rows.size() ? rows[i + 1]->Owner().SiblingIndex() : 99);
        // Index 1 is the reader's episode, so its marker alone is opaque.
        EXPECT_EQ(rows[i]->currentEpisodePipCanvasGroup->Alpha(), i == 1 ? 1.0f : 0.0f);
    }
}

TEST_F(ContentPageTest, StartsWhereTheReaderCanBe)
{
    struct Case
    {
        int progress;
        int shown;
    };
    auto& story = AddStory(MakeStory("s1", {En, En, {"hi"}}));
    // A position of -1 falls back to the first episode. Position 2 is the Hindi episode, which
    // this reader has no row for, so the page shows index 1, the last readable one before it.
    for (Case test : {Case{-1, 0}, Case{1, 1}, Case{2, 1}})
    {
        SCOPED_TRACE(test.progress);
        services.positions["s1"] = test.progress;
        Open(story);
        EXPECT_EQ(page->CurrentEpisodeIndex(), test.shown);
    }
}

// The reader stands on the second of three episodes throughout. A case varies ownership, the first
// episode's completion, the connection, the balance and the price, then checks the play button's
// offer and the second row's icon.
TEST_F(ContentPageTest, OffersWhatATapWouldDo)
{
    struct Case
    {
        const char* name;
        bool owned;
        bool previousFinished;
        bool offline;
        int gems;
        std::optional<int> price;
        const char* offer;
        const char* rowIcon;
    };
    // Ten gems cover a price of ten, nine do not. Without a price the offer is an advert even at a
    // balance of 100, and offline there is no offer at all. Ownership alone does not remove the
    // offer: with the previous episode unfinished, the owned case still shows gems.
    const Case cases[] = {
        {"owned", true, true, false, 0, 10, "none", "play"},
        {"price equal to the balance", false, true, false, 10, 10, "gem", "play"},
        {"short of gems", false, true, false, 9, 10, "advert", "play"},
        {"no price", false, true, false, 100, std::nullopt, "advert", "play"},
        {"offline", false, true, true, 100, 10, "none", "lock"},
        {"previous unfinished", false, false, false, 100, 10, "gem", "play"},
        {"owned, previous unfinished", true, false, false, 100, 10, "gem", "play"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        // The stories are emptied so that a case finds its own "s1" and not the one added for the
        // case before.
        data->Index->Stories.clear();
        auto& story = AddStory(MakeStory("s1", {En, En, En}));
        // Cleared first, so that the case's price, or its absence, decides the offer whatever
        // MakeStory filled in.
        story.Episodes[1].Price.reset();
        if (test.price)
            story.Episodes[1].Price = GameCurrency{"GM", test.price};
        services.positions["s1"] = 1;
        services.gems = test.gems;
        services.owned = test.owned ? std::set<std::string>{"s1-e2"} : std::set<std::string>{};
        services.finished = test.previousFinished ? std::set<std::string>{"s1-e1"} : std::set<std::string>{};
        // The connection state is static and outlives a loop pass. It is set before the page opens
        // and put back at the end of the pass, or the next case would start offline.
        if (test.offline)
            InternetConnection::SetOffline();
        Open(story);
        EXPECT_EQ(Offer(), test.offer);
        auto rows = VisibleRows();
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[1]->Icon(), test.rowIcon);
        // Any other locked row shows its lock.
        EXPECT_EQ(rows[2]->Icon(), "lock");
        // Wrapped in a string because two const char pointers compared with == would compare
        // addresses, not text.
        if (std::string(test.offer) == "gem")
        {
            // Guards the dereference below: a case that expects a gem offer has to carry a price.
            ASSERT_HAS_VALUE(test.price);
            EXPECT_EQ(Text(page->playButtonGemPrice), std::to_string(*test.price));
        }
        InternetConnection::Reset();
    }
}

// One story is walked through the branches in sequence, and later steps build on earlier ones: the
// first unlock makes "s1-e1" owned, which the second click relies on. Purchases and loads are
// running totals, so a step that sends nothing leaves the count as it was.
TEST_F(ContentPageTest, PlayTakesTheWayTheEpisodesStateAllows)
{
    auto& story = AddStory(MakeStory("s1", {En, En, En}));
    Priced(story, 1, 10);
    Priced(story, 2, 10);
    services.finished = {"s1-e1"};
    services.gems = 50;

    // Free but not owned: an unlock without an advert, then play.
    Open(story);
    // No position was set, and the page opens on the first episode, as the purchase of "s1-e1"
    // confirms.
    page->OnPlayButtonClicked();
    RunFrames(3);
    ASSERT_EQ(services.purchases.size(), 1u);
    EXPECT_EQ(services.purchases[0].episodeId, "s1-e1");
    EXPECT_FALSE(services.purchases[0].sponsored);
    EXPECT_EQ(services.loads, std::vector<std::string>{"s1/s1-e1"});
    ASSERT_FALSE(productAnalytics->tracked.empty());

    // Owned: plays at once, no backend call.
    page->OnPlayClicked(story.Episodes[0]);
    EXPECT_EQ(services.loads.size(), 2u);
    EXPECT_EQ(services.purchases.size(), 1u);

    // The previous episode unfinished: a toast, nothing sent.
    page->OnPlayClicked(story.Episodes[2]);
    RunFrames(3);
    EXPECT_EQ(services.purchases.size(), 1u);
    EXPECT_EQ(system->toasts.back(), "Can't play this episode, Please finish the previous episode.");

    // Enough gems: the backend charges them, then play.
    page->OnPlayClicked(story.Episodes[1]);
    RunFrames(3);
    ASSERT_EQ(services.purchases.size(), 2u);
    EXPECT_FALSE(services.purchases[1].sponsored);
    EXPECT_EQ(services.loads.back(), "s1/s1-e2");
    EXPECT_EQ(services.adverts, 0);

    // Offline, not owned: the connectivity popup and nothing else.
    services.finished.insert("s1-e2");
    InternetConnection::SetOffline();
    page->OnPlayClicked(story.Episodes[2]);
    RunFrames(3);
    EXPECT_EQ(services.purchases.size(), 2u);
    EXPECT_EQ(popups.warningShows, 1);
    EXPECT_FALSE(page->IsPlayButtonClicked());
}

TEST_F(ContentPageTest, AFreeEpisodeTheBackendWillNotSellStillPlays)
{
    // The backend answers a free episode's unlock with "isFree" and records no ownership.
    auto& story = AddStory(MakeStory("s1", {En}));
    // The same refusal on a priced episode loads nothing, as the test of failed attempts below
    // shows; here the episode has no price set and plays anyway.
    services.purchaseAnswer = Answer::Refuse;
    Open(story);
    page->OnPlayButtonClicked();
    RunFrames(3);
    ASSERT_EQ(services.purchases.size(), 1u);
    EXPECT_EQ(services.loads, std::vector<std::string>{"s1/s1-e1"});
}

TEST_F(ContentPageTest, AnUnlockWhoseOwnedListArrivesLatePlaysWhenItArrives)
{
    auto& story = AddStory(MakeStory("s1", {En, En}));
    Open(story);
    // With the late answer the purchase is recorded but ownership is held back until DeliverLate.
    // Meanwhile nothing is loaded, yet the overlay is already down, so the reader is not left
    // waiting behind it.
    services.purchaseAnswer = Answer::Late;
    page->OnPlayButtonClicked();
    RunFrames(3);
    ASSERT_EQ(services.purchases.size(), 1u);
    EXPECT_TRUE(services.loads.empty());
    EXPECT_FALSE(LoadingOverlayManager::IsShowing());
    // The load is checked without running a frame, so the arriving list itself has to start the
    // episode.
    services.DeliverLate();
    EXPECT_EQ(services.loads, std::vector<std::string>{"s1/s1-e1"});
}

TEST_F(ContentPageTest, AnAdvertStandsInForMissingGems)
{
    auto& story = AddStory(MakeStory("s1", {En, En}));
    Priced(story, 1, 10);
    services.positions["s1"] = 1;
    services.finished = {"s1-e1"};
    services.owned = {"s1-e1"};
    Open(story);
    ASSERT_EQ(Offer(), "advert");

    // An advert that ends without its reward must not lead to a purchase, and must leave the
    // button ready for the second try below.
    services.advertRewarded = false;
    page->OnPlayButtonClicked();
    RunFrames(3);
    EXPECT_EQ(services.purchases.size(), 0u);
    EXPECT_EQ(system->toasts.back(), "Please try later.");
    EXPECT_FALSE(page->IsPlayButtonClicked());
    EXPECT_FALSE(LoadingOverlayManager::IsShowing());

    services.advertRewarded = true;
    page->OnPlayButtonClicked();
    RunFrames(3);
    // Both adverts count, the unrewarded one too, while the purchase list holds just the rewarded
    // attempt, marked as sponsored.
    EXPECT_EQ(services.adverts, 2);
    ASSERT_EQ(services.purchases.size(), 1u);
    EXPECT_TRUE(services.purchases[0].sponsored);
    EXPECT_EQ(services.loads, std::vector<std::string>{"s1/s1-e2"});
    // Adds one per matching event. Two are expected, so the event is tracked for the unrewarded
    // advert as well.
    int sponsored = 0;
    for (const auto& event : productAnalytics->tracked)
        sponsored += event.name == "Sponsored_ad";
    EXPECT_EQ(sponsored, 2);
}

TEST_F(ContentPageTest, EveryUnlockAttemptEndsWithTheOverlayDownAndTheButtonReady)
{
    auto& story = AddStory(MakeStory("s1", {En, En}));
    Priced(story, 1, 10);
    services.positions["s1"] = 1;
    services.finished = {"s1-e1"};
    services.owned = {"s1-e1"};
    // Twenty gems cover the price of ten, so the attempts go straight to the backend and its
    // answer is what ends them.
    services.gems = 20;
    Open(story);
    for (Answer answer : {Answer::Fail, Answer::Refuse, Answer::Unusable})
    {
        SCOPED_TRACE(int(answer));
        services.purchaseAnswer = answer;
        page->OnPlayButtonClicked();
        // Read before a frame has run, while the attempt is still under way; the same flag must be
        // down a second later.
        EXPECT_TRUE(page->IsPlayButtonClicked());
        RunSeconds(1);
        EXPECT_FALSE(page->IsPlayButtonClicked());
        EXPECT_FALSE(LoadingOverlayManager::IsShowing());
        EXPECT_TRUE(services.loads.empty());
    }
    // Three purchases for three clicks show that the button worked again after the earlier
    // failures.
    EXPECT_EQ(services.purchases.size(), 3u);
}

TEST_F(ContentPageTest, FollowsEveryBalanceChangeButNotOwnershipDuringAnAttempt)
{
    auto& story = AddStory(MakeStory("s1", {En, En}));
    Priced(story, 1, 10);
    services.positions["s1"] = 1;
    services.finished = {"s1-e1"};
    services.owned = {"s1-e1"};
    services.gems = 5;
    Open(story);
    ASSERT_EQ(Offer(), "advert");

    // Set once start-up's wallet has been applied: later changes still count.
    services.gemsUpdatingFirstTime = true;
    // The balance is written before the event is raised, so the stored value and the event's
    // argument agree on 10, exactly the price, and the offer turns from advert to gem.
    services.gems = 10;
    services.GemsUpdated.Raise(10);
    EXPECT_EQ(Offer(), "gem");
    // No frame runs between this click and the ownership event, so the attempt is still open when
    // the event arrives.
    page->OnPlayButtonClicked();
    EXPECT_EQ(services.adverts, 0);

    // An ownership change while the attempt runs leaves the page as it is.
    const int shown = page->CurrentEpisodeIndex();
    services.owned.insert("s1-e2");
    // Moved from 1 to 0 so that a rebuild would be noticed: if the page followed the event, its
    // current index would change.
    services.positions["s1"] = 0;
    services.OwnContentUpdated.Raise();
    EXPECT_EQ(page->CurrentEpisodeIndex(), shown);
    // Lets the running attempt finish before the fixture is torn down.
    RunFrames(3);
}

TEST_F(ContentPageTest, AsksForPassedEpisodesOncePerOpening)
{
    auto& story = AddStory(MakeStory("s1", {En, En, En, En}));
    // The reader is on the fourth episode and owns it, but not the two before it.
    services.positions["s1"] = 3;
    services.owned = {"s1-e4"};
    // A refusal leaves the two episodes unowned, so they would still look missing at a later
    // rebuild and could be asked for again.
    services.multipleAnswer = Answer::Refuse;
    Open(story);
    RunFrames(3);
    ASSERT_EQ(services.multiplePurchases.size(), 1u);
    // The first episode is not in the owned set either, yet the request leaves it out.
    EXPECT_EQ(services.multiplePurchases[0], (std::vector<std::string>{"s1-e2", "s1-e3"}));

    // Each refreshed ownership rebuilds the page; a refused grant is not asked again.
    for (int i = 0; i < 3; ++i)
        services.OwnContentUpdated.Raise();
    RunFrames(3);
    EXPECT_EQ(services.multiplePurchases.size(), 1u);

    Open(story);
    RunFrames(3);
    EXPECT_EQ(services.multiplePurchases.size(), 2u);

    // A failed grant says so.
    services.multipleAnswer = Answer::Fail;
    Open(story);
    RunFrames(3);
    EXPECT_EQ(system->toasts.back(), "Please refresh the page.");
}

TEST_F(ContentPageTest, AFreeLaterEpisodeGrantsNoPricedOneBeforeIt)
{
    // A free first episode, a priced second, a free third: opening the page on the first asks for
    // nothing, so the second still has to be unlocked.
    auto story = MakeStory("s1", {En, En, En});
    story.Episodes[2].IsFree = true;
    // The story is moved into the index, so the IsFree flag has to be set before this.
    Open(AddStory(std::move(story)));
    RunFrames(3);
    EXPECT_TRUE(services.multiplePurchases.empty());
}

TEST_F(ContentPageTest, PoolsRowsAcrossStories)
{
    auto& first = AddStory(MakeStory("s1", {En, En, {"hi"}}));
    auto& second = AddStory(MakeStory("s2", {En, En, En, En, En}));
    auto& third = AddStory(MakeStory("s3", {En}));
    Open(first);
    // A balance event while the story is open must not add a second set of rows.
    services.GemsUpdated.Raise(0);
    EXPECT_EQ(VisibleRows().size(), 2u);
    Open(second);
    EXPECT_EQ(VisibleRows().size(), 5u);
    Open(third);
    EXPECT_EQ(VisibleRows().size(), 1u);
    // Five rows were made for the second story and one is in use, so four wait in the pool.
    // Reopening that story takes all four back and leaves it empty.
    EXPECT_EQ(page->PooledEpisodeItems(), 4u);
    Open(second);
    EXPECT_EQ(VisibleRows().size(), 5u);
    EXPECT_EQ(page->PooledEpisodeItems(), 0u);
}

TEST_F(ContentPageTest, AStoryThisBuildCannotShowIsTreatedAsMissing)
{
    auto& story = AddStory(MakeStory("hindi-only", {{"hi"}}));
    // Announced before the opening that logs it, as is the second expected line further down.
    testing_support::ExpectErrorLine("cannot be shown by this build");
    Open(story);
    EXPECT_EQ(page->CurrentStory(), nullptr);

    testing_support::ExpectErrorLine("No page argument in PageManager.Arguments.");
    pages->Open("homepage", false, {});
    RunFrames(1);
    // Called directly, because the Open helper would pass a story and this case needs empty
    // arguments.
    pages->Open("content", false, {});
    RunFrames(1);
    EXPECT_EQ(page->CurrentStory(), nullptr);
}

TEST_F(ContentPageTest, RestartsAndRecall)
{
    // Created before the page opens, so that there is an app object to hold the recall state and
    // story id checked below.
    auto& app = engine::GameObject::Create("App").AddComponent<AppManager>();
    auto& story = AddStory(MakeStory("s1", {En, En}));
    services.positions["s1"] = 1;
    services.owned = {"s1-e2"};
    services.finished = {"s1-e1"};
    // Leaving a stuck playthrough: the page resets its episode once when it first starts.
    services.reloadCurrentEpisode = true;
    Open(story);
    RunFrames(3);
    EXPECT_EQ(services.episodeResets, std::vector<std::string>{"s1-e2"});
    // The flag works once: the page lowers it after the reset, which is why the later opening adds
    // no second reset.
    EXPECT_FALSE(services.reloadCurrentEpisode);
    EXPECT_EQ(app.RecallState(), AppRecallState::ContentPage);
    EXPECT_EQ(app.StoryId(), "s1");

    page->OnRestartStoryClicked();
    EXPECT_EQ(services.storyResets, std::vector<std::string>{"s1"});
    Open(story);
    RunFrames(3);
    EXPECT_EQ(services.episodeResets.size(), 1u);

    pages->Open("homepage", false, {});
    RunFrames(2);
    // Leaving the page clears the recall state that opening it had set.
    EXPECT_EQ(app.RecallState(), AppRecallState::None);
}

TEST_F(ContentPageTest, TheModalsActOnTheOpenStory)
{
    auto& story = AddStory(MakeStory("s1", {En, En}));
    services.positions["s1"] = 1;
    services.owned = {"s1-e2"};
    services.finished = {"s1-e1"};
    Open(story);
    auto* modals = ModalManager::Instance();
    ASSERT_TRUE(modals->Open("share-story"));
    RunFrames(1);
    engine::SceneManager::FindObjectOfType<ShareStoryPopup>()->OnShareClicked();
    // Sharing closes the popup within the click, so it has to be opened again for the WhatsApp
    // button.
    EXPECT_FALSE(modals->IsShowing());
    modals->Open("share-story");
    RunFrames(1);
    engine::SceneManager::FindObjectOfType<ShareStoryPopup>()->OnWhatsAppClicked();
    // The video is shared from the page itself, with no popup involved; the list below also fixes
    // the order of the three calls.
    page->OnVideoClick();
    EXPECT_EQ(services.shares, (std::vector<std::string>{"share:s1", "whatsapp:s1", "video:s1"}));

    ASSERT_TRUE(modals->Open("restart"));
    RunFrames(1);
    engine::SceneManager::FindObjectOfType<RestartStoryPopup>()->OnRestartEpisodeClicked();
    RunFrames(3);
    EXPECT_FALSE(modals->IsShowing());
    // The popup is given no episode here: it restarts the one the page stands on, position 1.
    EXPECT_EQ(services.episodeResets, std::vector<std::string>{"s1-e2"});
}

} // namespace
} // namespace shell_tests
