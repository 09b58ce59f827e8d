/*
 * Checks how player preferences are kept in three places: the dictionary in memory, the local
 * preference store that mirrors it, and one JSON object at the backend under "preferences". Reads
 * try the dictionary, then the mirror, then the caller's default. Saves go to the backend only
 * after a load from it has succeeded; until then they wait and are merged into the loaded object.
 * The fake user data store counts fetches, updates and forced saves, which shows when something
 * was sent as well as what.
 */
#include "core/app/app_manager.h"
#include "core/core_fixture.h"
#include "core/preferences/player_preferences.h"
#include "engine/reflect/json_value.h"
#include "engine/scene/game_object.h"
#include "support/fakes/fake_user_data_store.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

namespace core_tests
{
namespace
{
using quillmere::AppRecallState;
using quillmere::PlayerPreferences;

// PlayerPreferences is no component, so its load routine needs one to run on; this one does
// nothing else.
class Host : public engine::Component
{
};

class PlayerPreferencesTest : public CoreTest
{
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        host = &engine::GameObject::Create("Player").AddComponent<Host>();
    }

    // Runs the load to its end, so the routine does not outlive the local `preferences` it works
    // on. The load must count as initialised even when it is offline or the backend's answer is
    // unusable.
    void Load(PlayerPreferences& preferences)
    {
        auto load = host->StartRoutine(preferences.LoadPrefs());
        RunUntil([&] { return !load.IsRunning(); });
        EXPECT_TRUE(preferences.IsInitialised());
    }

    // Parsed, so that values are compared and not their spelling. It needs a stored copy: at()
    // throws if nothing was saved or set up.
    engine::JsonValue BackendCopy() const { return engine::JsonValue::Parse(store.cached.at("preferences")); }

    engine::PreferenceStore& Local() { return engine::PreferenceStore::Instance(); }

    Host* host = nullptr;
    testing_support::FakeUserDataStore store;
};

TEST_F(PlayerPreferencesTest, ASavedBooleanIsInTheDictionaryTheMirrorAndTheBackendCopy)
{
    PlayerPreferences preferences(store);
    Load(preferences);
    preferences.SetPref("music", true);
    EXPECT_TRUE(preferences.GetPref<bool>("music"));
    // The mirror holds booleans as integers, true as 1.
    EXPECT_EQ(Local().GetInt("music"), 1);
    ASSERT_EQ(store.updates.size(), 1u);
    EXPECT_EQ(BackendCopy(), engine::JsonValue::Parse(R"({"music":true})"));
}

// A choice saved "now" goes out at once after a backend load, and waits for the load like any other before.
TEST_F(PlayerPreferencesTest, ASaveNowIsSentAtOnceOnlyOnceTheBackendCopyIsLoaded)
{
    PlayerPreferences preferences(store);
    // The last argument, false, changes the value without asking for a save, so only SavePrefsNow
    // can cause one here.
    preferences.SetPref("languageTag", "hi", false);
    preferences.SavePrefsNow();
    EXPECT_TRUE(store.updates.empty());
    EXPECT_EQ(store.forced, 0);
    Load(preferences);
    // The save asked for before the load goes out once the load is done.
    ASSERT_EQ(store.updates.size(), 1u);
    preferences.SetPref("languageTag", "ar", false);
    preferences.SavePrefsNow();
    // A count of 1, not 2, shows that the earlier, waiting save was sent as an ordinary update.
    EXPECT_EQ(store.forced, 1);
    EXPECT_EQ(BackendCopy(), engine::JsonValue::Parse(R"({"languageTag":"ar"})"));
}

TEST_F(PlayerPreferencesTest, NamesTheDictionaryLacksAreAnsweredByTheMirrorThenTheDefault)
{
    PlayerPreferences preferences(store);
    // The stored 0 must win over the default of true, which proves that the mirror was asked.
    Local().SetInt("music", 0);
    Local().SetString("languageTag", "hi");
    EXPECT_FALSE(preferences.GetPref<bool>("music", true));
    EXPECT_TRUE(preferences.GetPref<bool>("voiceover", true));
    EXPECT_EQ(preferences.GetPref<std::string>("languageTag", "en"), "hi");
    EXPECT_EQ(preferences.GetPref<std::string>("input_name", ""), "");
    EXPECT_TRUE(preferences.HasPref("music"));
    // Reading "voiceover" with a default above did not create the preference.
    EXPECT_FALSE(preferences.HasPref("voiceover"));
}

TEST_F(PlayerPreferencesTest, ALoadedObjectReplacesTheDictionaryAndNumbersReadAsEnumerations)
{
    // The 2 must read as an enumeration value, and the null as none: "story_id" is present, so the
    // default "x" is not used.
    store.cached["preferences"] = R"({"recall_state":2,"story_id":null,"languageTag":"ar"})";
    PlayerPreferences preferences(store);
    Load(preferences);
    EXPECT_TRUE(CrashLogHas("Got prefs from server."));
    EXPECT_EQ(preferences.GetPref<AppRecallState>("recall_state"), AppRecallState::ContentPage);
    EXPECT_EQ(preferences.GetPref<std::optional<std::string>>("story_id", "x"), std::nullopt);
    EXPECT_EQ(preferences.GetPref<std::string>("languageTag"), "ar");
}

TEST_F(PlayerPreferencesTest, NoneIsSavedAsNullAndReadBackAsNone)
{
    PlayerPreferences preferences(store);
    Load(preferences);
    preferences.SetPref("story_id", std::optional<std::string>());
    EXPECT_TRUE(BackendCopy().View().Find("story_id").IsNull());

    PlayerPreferences again(store);
    Load(again);
    // A saved none still counts as present, which keeps the fallback from replacing it.
    EXPECT_TRUE(again.HasPref("story_id"));
    EXPECT_EQ(again.GetPref<std::optional<std::string>>("story_id", "fallback"), std::nullopt);
}

TEST_F(PlayerPreferencesTest, AnOfflineLoadFallsBackOnTheMirror)
{
    SetOffline(true);
    Local().SetInt("hasRegisteredGender", 1);
    PlayerPreferences preferences(store);
    Load(preferences);
    EXPECT_TRUE(
        CrashLogHas("[PlayerPreferences.LoadPrefs] Internet offline, falling back on local preferences."));
    EXPECT_EQ(store.fetches, 0);
    // The dictionary stays empty after an offline load, so the answer below can only come from the
    // mirror, its default being false.
    EXPECT_EQ(preferences.Dictionary().View().Size(), 0u);
    EXPECT_TRUE(preferences.GetPref<bool>("hasRegisteredGender", false));
}

// After an offline start a save must not replace the reader's backend preferences with the few names set
// since; they wait, and are laid over the backend's object once it is loaded.
TEST_F(PlayerPreferencesTest, SavesAfterAnOfflineLoadWaitForTheBackendAndMergeOverIt)
{
    store.cached["preferences"] = R"({"languageTag":"hi","music":true,"NotFirstTime":true})";
    SetOffline(true);
    PlayerPreferences preferences(store);
    Load(preferences);
    // One change asks for a save and the other does not; both have to wait while the backend's
    // object is unknown.
    preferences.SetPref("music", false);
    preferences.SetPref("ad-7", true, false);
    EXPECT_TRUE(store.updates.empty());

    SetOffline(false);
    // The second load sends the waiting save by itself, in a single update. "music" turns from
    // true to false, "ad-7" is added, and the two names not touched since keep the backend's
    // values.
    Load(preferences);
    ASSERT_EQ(store.updates.size(), 1u);
    EXPECT_EQ(BackendCopy(), engine::JsonValue::Parse(
                                 R"({"languageTag":"hi","music":false,"NotFirstTime":true,"ad-7":true})"));
    EXPECT_FALSE(preferences.GetPref<bool>("music"));
}

TEST_F(PlayerPreferencesTest, ChangesBeforeTheFirstLoadAreKeptButAreNotSavedUnasked)
{
    store.cached["preferences"] = R"({"voiceover":false})";
    PlayerPreferences preferences(store);
    preferences.SetPref("languageTag", "en", false);
    Load(preferences);
    // The change made with false is laid over the loaded object in memory, but no save was asked
    // for, so the load sends none.
    EXPECT_TRUE(store.updates.empty());
    EXPECT_EQ(preferences.GetPref<std::string>("languageTag"), "en");
    EXPECT_FALSE(preferences.GetPref<bool>("voiceover", true));
}

TEST_F(PlayerPreferencesTest, AMalformedBackendAnswerIsReportedAndReadsFallBackOnTheMirror)
{
    struct Case
    {
        const char* stored;
        const char* error;
    };
    testing_support::ExpectErrorLine("[PlayerPreferences.LoadPrefs] The backend preferences");
    // The first text breaks off in the middle of the JSON; the second is valid JSON but an array.
    for (auto c : {Case{R"({"music":)", "cannot be read"}, Case{"[1,2]", "are not an object"}})
    {
        // Emptied for each round, so that exactly one report can be expected from each load.
        firebase->exceptions.clear();
        store.cached["preferences"] = c.stored;
        // With 0 here and a default of true, a false answer can only come from the mirror.
        Local().SetInt("music", 0);
        PlayerPreferences preferences(store);
        Load(preferences);
        ASSERT_EQ(firebase->exceptions.size(), 1u) << c.stored;
        EXPECT_NE(firebase->exceptions[0].find(c.error), std::string::npos) << firebase->exceptions[0];
        EXPECT_FALSE(preferences.GetPref<bool>("music", true));
    }
}

TEST_F(PlayerPreferencesTest, AValueOfAnotherKindIsReportedAndTheMirrorAnswers)
{
    testing_support::ExpectErrorLine("holds a value of another kind; reading the local copy.");
    // Both names hold strings where a boolean and an enumeration are read; neither text is
    // converted.
    store.cached["preferences"] = R"({"music":"yes","recall_state":"Gameplay"})";
    Local().SetInt("music", 1);
    PlayerPreferences preferences(store);
    Load(preferences);
    EXPECT_TRUE(preferences.GetPref<bool>("music"));
    // The mirror was given nothing for this name and the call passes no default, so the answer is
    // None.
    EXPECT_EQ(preferences.GetPref<AppRecallState>("recall_state"), AppRecallState::None);
    // Each of the two reads makes its own report; the load, which got a proper object, adds none.
    EXPECT_EQ(firebase->exceptions.size(), 2u);
}

} // namespace
} // namespace core_tests
