/*
 * Tests what AppManager remembers from one start of the app to the next, namely the recall state,
 * story and episode, and the deep link it holds until consumed. It finds the player's preferences
 * through a port, which a fake player state answers, and they load from a fake store. Launch()
 * plays a whole start, so calling it twice in a test plays a restart. Tests that depend on the
 * order of loading, pausing and Initialise() run those steps by hand.
 */
#include "core/app/app_manager.h"
#include "core/core_fixture.h"
#include "core/ports/player_preferences_holder.h"
#include "core/preferences/player_preferences.h"
#include "engine/base/port.h"
#include "engine/scene/game_object.h"
#include "support/fakes/fake_user_data_store.h"

#include <gtest/gtest.h>
#include <memory>

namespace core_tests
{
namespace
{
using quillmere::AppManager;
using quillmere::AppRecallState;
using quillmere::PlayerPreferences;

// The player state as far as the run state sees it: it makes its preferences when asked to start.
class FakePlayerState : public quillmere::PlayerPreferencesHolder
{
public:
    // Null until a test or Launch() makes the preferences, which is the state that Initialise()
    // has to wait through.
    PlayerPreferences* Preferences() override { return preferences.get(); }
    std::unique_ptr<PlayerPreferences> preferences;
};

class AppManagerTest : public CoreTest
{
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        engine::Port<quillmere::PlayerPreferencesHolder>::Connect(&player);
    }
    void TearDown() override
    {
        // The port was given a pointer to a member of this fixture, so it is disconnected before
        // the fixture goes away.
        engine::Port<quillmere::PlayerPreferencesHolder>::Disconnect(&player);
        CoreTest::TearDown();
    }

    // One start of the app: a new player state and run state over the same backend and local files.
    AppManager& Launch()
    {
        // The previous start ran its LoadPrefs() routine on the old component, so that component
        // goes before the preferences the routine worked on are replaced.
        if (app)
            engine::GameObject::Destroy(app->Owner());
        player.preferences = std::make_unique<PlayerPreferences>(store);
        app = &engine::GameObject::Create("App").AddComponent<AppManager>();
        app->StartRoutine(player.preferences->LoadPrefs());
        // Both routines are under way together; Initialise() waits for the preferences to load,
        // and the app counts as started only when it is done.
        app->StartRoutine(app->Initialise());
        RunUntil([&] { return app->IsInitialised(); });
        return *app;
    }

    FakePlayerState player;
    testing_support::FakeUserDataStore store;
    AppManager* app = nullptr;
};

TEST_F(AppManagerTest, AFreshInstallRecallsNothing)
{
    auto& manager = Launch();
    EXPECT_TRUE(AppManager::IsFirstTime());
    EXPECT_EQ(manager.RecallState(), AppRecallState::None);
    EXPECT_EQ(manager.StoryId(), std::nullopt);
    EXPECT_EQ(manager.EpisodeId(), std::nullopt);
    EXPECT_TRUE(CrashLogHas("[AppManager.Initialise] Getting prefs."));
    EXPECT_TRUE(CrashLogHas("[AppManager.Initialise] Finished."));
}

TEST_F(AppManagerTest, InitialiseWaitsForThePlayersPreferences)
{
    auto& manager = engine::GameObject::Create("App").AddComponent<AppManager>();
    manager.StartRoutine(manager.Initialise());
    // Preferences() returns null during these frames, so Initialise() must keep waiting without
    // failing or finishing.
    RunFrames(5);
    EXPECT_FALSE(manager.IsInitialised());
    EXPECT_TRUE(CrashLogHas("[AppManager.Initialise]"));
    player.preferences = std::make_unique<PlayerPreferences>(store);
    manager.StartRoutine(player.preferences->LoadPrefs());
    RunUntil([&] { return manager.IsInitialised(); });
}

// A pause while start-up still loads must not overwrite the recall state stored by the last run.
TEST_F(AppManagerTest, PausesBeforeInitialiseWriteNothing)
{
    store.cached["preferences"] = R"({"recall_state":1,"story_id":"s1","episode_id":"e1"})";
    player.preferences = std::make_unique<PlayerPreferences>(store);
    auto& manager = engine::GameObject::Create("App").AddComponent<AppManager>();
    manager.StartRoutine(player.preferences->LoadPrefs());
    // The preferences are now loaded but Initialise() has not begun. A pause in this gap would
    // save an empty recall state over the stored one.
    RunUntil([&] { return player.preferences->IsInitialised(); });

    Engine().SetPaused(true);
    Engine().SetPaused(false);
    EXPECT_TRUE(store.updates.empty());
    EXPECT_FALSE(engine::PreferenceStore::Instance().HasKey("recall_state"));

    manager.StartRoutine(manager.Initialise());
    RunUntil([&] { return manager.IsInitialised(); });
    EXPECT_EQ(manager.RecallState(), AppRecallState::Gameplay);
    Engine().SetPaused(true);
    // Exactly one update shows that the earlier pause stored nothing and that this one did. What
    // it writes is what was loaded, where recall state 1 is Gameplay.
    ASSERT_EQ(store.updates.size(), 1u);
    EXPECT_EQ(engine::JsonValue::Parse(store.cached.at("preferences")),
              engine::JsonValue::Parse(R"({"recall_state":1,"story_id":"s1","episode_id":"e1"})"));
}

TEST_F(AppManagerTest, AnEpisodeLoadingWhenPausedIsRecalledOnTheNextStartAlsoOffline)
{
    auto& first = Launch();
    first.SetRecallState(AppRecallState::Gameplay);
    first.SetStoryId("s1");
    first.SetEpisodeId("e3");
    // There is no SavePrefs() call in this test, so the pause alone has to store the three values.
    Engine().SetPaused(true);

    SetOffline(true);
    ReopenPreferenceStore();
    auto& second = Launch();
    EXPECT_EQ(second.RecallState(), AppRecallState::Gameplay);
    EXPECT_EQ(second.StoryId(), "s1");
    EXPECT_EQ(second.EpisodeId(), "e3");
}

TEST_F(AppManagerTest, FinishingAnEpisodeRecallsItsStoryPageUntilThePageCloses)
{
    auto& manager = Launch();
    manager.SetRecallState(AppRecallState::ContentPage);
    manager.SetStoryId("s1");
    manager.SetEpisodeId(std::nullopt);
    manager.SavePrefs();
    auto stored = engine::JsonValue::Parse(store.cached.at("preferences"));
    // Recall state 2 is ContentPage. An episode that is not set is stored as an explicit null,
    // which replaces the id of an earlier episode.
    EXPECT_EQ(stored, engine::JsonValue::Parse(R"({"recall_state":2,"story_id":"s1","episode_id":null})"));

    // Only the recall state is cleared; the story id stays stored and comes back on the next
    // start. Code that reads StoryId() must therefore check RecallState() first.
    manager.SetRecallState(AppRecallState::None);
    manager.SavePrefs();
    ReopenPreferenceStore();
    auto& next = Launch();
    EXPECT_EQ(next.RecallState(), AppRecallState::None);
    EXPECT_EQ(next.StoryId(), "s1");
    EXPECT_EQ(next.EpisodeId(), std::nullopt);
}

TEST_F(AppManagerTest, TheLatestDeepLinkWaitsUntilConsumed)
{
    // Deep links need neither preferences nor Initialise(), so one can arrive before start-up has
    // finished.
    auto& manager = engine::GameObject::Create("App").AddComponent<AppManager>();
    manager.DeepLink("leaderboard", std::nullopt);
    EXPECT_TRUE(CrashLogHas("[AppManager.DeepLink] Target: leaderboard / Secondary Target: None"));
    EXPECT_TRUE(manager.IsDeepLinked());
    // Links are not queued: the second call replaces both parts, and consuming once leaves nothing
    // behind.
    manager.DeepLink("content", "s9");
    EXPECT_EQ(manager.DeepLinkTarget(), "content");
    EXPECT_EQ(manager.DeepLinkSecondaryTarget(), "s9");
    manager.ConsumeDeepLink();
    EXPECT_FALSE(manager.IsDeepLinked());
    EXPECT_EQ(manager.DeepLinkTarget(), std::nullopt);
    EXPECT_EQ(manager.DeepLinkSecondaryTarget(), std::nullopt);
}

TEST_F(AppManagerTest, TheFirstRunEndsWithNotFirstTime)
{
    Launch();
    EXPECT_TRUE(AppManager::IsFirstTime());
    // The stored flag is the negative one, so its absence on a fresh install means a first run.
    // The answer changes as soon as the flag is set, without a new start.
    player.preferences->SetPref("NotFirstTime", true);
    EXPECT_FALSE(AppManager::IsFirstTime());
}

} // namespace
} // namespace core_tests
