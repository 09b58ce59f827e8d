/*
 * Plays a new reader's first run from the gender and age questions to whatever the quick-start
 * settings lead to: a story, a choice of starter stories or the homepage. The fixture supplies a
 * small story index, a hidden homepage, replaceable preferences and a loopback backend. Tests set
 * the configuration first, then enable the screen manager and tap through its steps in order. They
 * judge the outcome by the stories loaded, the clips asked for, the events reported, the data
 * stored and whether the homepage is visible. The older screens have a test of their own.
 */
#include "core/analytics/analytics.h"
#include "core/config/quick_start_info.h"
#include "core/ports/player_preferences_holder.h"
#include "core/ports/user_data_store.h"
#include "core/preferences/player_preferences.h"
#include "engine/base/port.h"
#include "engine/io/resources.h"
#include "engine/media/audio_clip.h"
#include "engine/media/audio_source.h"
#include "engine/reflect/registry.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "platform/backend/backend_client.h"
#include "platform/backend/backend_types.h"
#include "platform/platform.h"
#include "playback/onboarding/onboarding_voice_manager.h"
#include "shell/onboarding/first_time_screen_manager.h"
#include "shell/onboarding/old_first_time_screen_manager.h"
#include "shell/onboarding/onboarding_view.h"
#include "shell/onboarding/quick_start_screen_manager.h"
#include "shell/startup/first_screens.h"
#include "shell/story_fixture.h"
#include "shell/story_page/player_story_services.h"
#include "support/fakes/fake_user_data_store.h"
#include "support/log_watch.h"
#include "support/loopback_server.h"
#include "text/engine/i18n_text.h"
#include "text/widgets/part.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace shell_tests
{
namespace
{
using namespace quillmere;

class PreferencesHolder final : public PlayerPreferencesHolder
{
public:
    testing_support::FakeUserDataStore store;
    // The preferences keep using the store they are given, so the store is declared first: members
    // are built in this order and destroyed in reverse.
    PlayerPreferences preferences{store};
    PlayerPreferences* Preferences() override { return &preferences; }
};

class FirstRunTest : public StoryTest
{
protected:
    void SetUp() override
    {
        StoryTest::SetUp();
        // The backend is installed before the screens exist, so their reports have somewhere to go
        // from the start.
        ConnectBackend();
        engine::Port<UserDataStore>::Connect(&userData);
        engine::Port<PlayerPreferencesHolder>::Connect(holder.get());
        auto& home = engine::GameObject::Create("Homepage");
        homeGroup = &home.AddComponent<engine::CanvasGroup>();
        // The homepage begins both transparent and disabled, so that HomepageShown can turn true
        // only when the flow under test reveals it.
        homeGroup->SetAlpha(0);
        homepage = &home.AddComponent<HomeScreen>();
        homepage->SetEnabled(false);
        manager = &BuildFirstRunScreens(10);
        Category genre;
        // "romance" is the one category a test may name without an error; the cases below use
        // "horror" as one the index lacks.
        genre.Id = "romance";
        data->Index->Categories.push_back(genre);
        AddStory(MakeStory("starter", {{"en"}}));
        // This story has Hindi alone. It is in the data, yet looking it up is expected to fail
        // just like an unknown ID.
        AddStory(MakeStory("hindi-only", {{"hi"}}));
        RunFrames(1);
    }
    void TearDown() override
    {
        // The ports let go of the fixture's objects before those are destroyed. The backend is
        // dropped before the server whose address it holds.
        engine::Port<PlayerPreferencesHolder>::Disconnect(holder.get());
        engine::Port<UserDataStore>::Disconnect(&userData);
        StoryTest::TearDown();
        backend.reset();
        server.reset();
    }

    // The first run's report also goes to the backend's player events: a loopback backend takes them.
    void ConnectBackend()
    {
        server = std::make_unique<testing_support::LoopbackServer>();
        RegisterBackendTypes(backendTypes);
        backend = std::make_shared<BackendClient>(BackendSettings{server->Url(""), "T1", std::nullopt, 5},
                                                  backendTypes);
        // The replies are registered before the login below, which is the first request to need
        // one.
        server->Handle("POST", "/Client/LoginWithAndroidDeviceID",
                       [](const testing_support::LoopbackRequest&)
                       {
                           return testing_support::LoopbackReply{
                               200,
                               R"({"code":200,"status":"OK","data":{"SessionTicket":"T1","PlayFabId":"P1"}})",
                               "application/json"};
                       });
        server->Handle("POST", "/Client/WritePlayerEvent",
                       [](const testing_support::LoopbackRequest&)
                       {
                           return testing_support::LoopbackReply{
                               200, R"({"code":200,"status":"OK","data":{"EventId":"e1"}})",
                               "application/json"};
                       });
        // Installing takes a whole set of services, and a field left out would get its default.
        // The fixture's other services are therefore named again beside the new backend.
        Platform::Install({.firebase = firebase,
                           .productAnalytics = productAnalytics,
                           .store = appStore,
                           .system = system,
                           .backend = backend});
        bool loggedIn = false;
        backend->LoginWithAndroidDeviceID({.androidDeviceId = "d1", .createAccount = true},
                                          [&](const LoginResult&) { loggedIn = true; }, {});
        // The login is answered over the loopback connection, so the wait is needed for each test
        // to start with a logged-in backend.
        RunUntil([&] { return loggedIn; });
    }

    void Configure(QuickStartMode mode, std::string forcePlay = {}, std::vector<QuickStartGenre> genres = {},
                   bool allowAll = false)
    {
        // A new Config each time, so no setting from an earlier case carries over. Call this
        // before the screens are enabled.
        data->Config = std::make_shared<Config>();
        data->Config->DefaultQuickStart.Mode = mode;
        data->Config->DefaultQuickStart.ForcePlayStoryId = std::move(forcePlay);
        data->Config->DefaultQuickStart.Genres = std::move(genres);
        data->Config->DefaultQuickStart.AllowAllStories = allowAll;
    }
    // As the scene switch reveals the screen, then the reader's three taps.
    void Answer(const std::string& gender, int ageIndex)
    {
        // The calls must follow the screen's own steps: enabling shows the gender question,
        // choosing a gender leads to the age, and choosing an age allows play. The last wait gives
        // the fades time to end.
        manager->SetEnabled(true);
        RunFrames(1);
        manager->OnGenderButtonClicked(gender);
        manager->ageDropdown->OnValueChanged(ageIndex);
        manager->OnPlayNowButtonClicked();
        RunSeconds(1);
    }
    // A player with no preferences stored at all.
    void FreshPreferences()
    {
        holder->preferences.SetPref("NotFirstTime", std::optional<std::string>(), false);
        // The port must drop the old holder before the assignment destroys it, and gets the new
        // one only once it exists. The pointer the port hands out is therefore not left dangling.
        engine::Port<PlayerPreferencesHolder>::Disconnect(holder.get());
        holder = std::make_unique<PreferencesHolder>();
        engine::Port<PlayerPreferencesHolder>::Connect(holder.get());
    }
    // Both conditions matter: a homepage that is enabled but still transparent, or visible but
    // disabled, does not count as shown.
    bool HomepageShown() const { return homepage->Enabled() && homeGroup->Alpha() == 1; }

    std::unique_ptr<testing_support::LoopbackServer> server;
    engine::Registry backendTypes;
    std::shared_ptr<BackendClient> backend;
    testing_support::FakeUserDataStore userData;
    // Held by pointer so that FreshPreferences can swap the whole object, store included, in the
    // middle of a test.
    std::unique_ptr<PreferencesHolder> holder = std::make_unique<PreferencesHolder>();
    engine::CanvasGroup* homeGroup = nullptr;
    HomeScreen* homepage = nullptr;
    FirstTimeScreenManager* manager = nullptr;
};

// With onboarding audio on, each first-run question is spoken as it shows, in the app's own packaged voice.
TEST_F(FirstRunTest, TheQuestionsAreSpokenWhenTheConfigurationAsks)
{
    const auto previousRoot = engine::Resources::Root();
    // The asset root is changed only while the screens are built, which is when the voice's five
    // clips are loaded, and is put back straight after.
    engine::Resources::SetRoot(QM_ASSETS);
    FirstTimeScreenManager& spoken = BuildFirstRunScreens(11);
    engine::Resources::SetRoot(previousRoot);
    OnboardingVoiceManager* voice = OnboardingVoiceManager::Instance();
    ASSERT_NE(voice, nullptr);
    ASSERT_EQ(voice->clips.size(), 5u);
    // The fixture's services merely record clip names. They leave the port so that the real
    // services can take it and actually set a clip on the audio source.
    engine::Port<StoryPageServices>::Disconnect(&services);
    auto& real = engine::GameObject::Create("StoryServices").AddComponent<PlayerStoryServices>();
    data->Config->OnboardingAudioEnabled = true;
    // Gives the name of the clip now on the source, or an empty string before there is one.
    const auto speaking = [&]
    { return voice->audioSource->Clip() ? voice->audioSource->Clip()->Name() : ""; };

    spoken.SetEnabled(true);
    RunFrames(1);
    EXPECT_EQ(speaking(), "onboarding/intro.wav");
    spoken.OnGenderButtonClicked("female");
    RunFrames(1);
    EXPECT_EQ(speaking(), "onboarding/select_age.wav");
    spoken.ageDropdown->OnValueChanged(3);
    RunFrames(1);
    EXPECT_EQ(speaking(), "onboarding/continue.wav");
    // The real services go first, and only then do the fixture's return to the port, ready for its
    // teardown.
    engine::GameObject::Destroy(real.Owner());
    engine::Port<StoryPageServices>::Connect(&services);
}

TEST_F(FirstRunTest, TheOldestAgeIsStoredWithAPlus)
{
    auto texts = manager->ageDropdown->AgeTexts();
    // Indexes 0 to 26 are the ages 13 to 39, so index 26 reads 13 + 26 = 39. Index 27 is the
    // open-ended last entry, which makes 28.
    ASSERT_EQ(texts.size(), 28u);
    EXPECT_EQ(texts.front(), "13");
    EXPECT_EQ(texts[26], "39");
    EXPECT_EQ(texts.back(), "40+");

    Configure(QuickStartMode::Bookshelf);
    manager->SetEnabled(true);
    RunFrames(1);
    manager->OnGenderButtonClicked("female");
    manager->ageDropdown->OnValueChanged(5);
    // Measured after the first choice, since choosing may itself change the size. A second choice
    // must leave it as it is and not scale it again.
    const float chosen = manager->ageDropdown->placeholderText->FontSize();
    manager->ageDropdown->OnValueChanged(27);
    EXPECT_FLOAT_EQ(manager->ageDropdown->placeholderText->FontSize(), chosen);
    // Another gender goes back to the age step.
    manager->OnGenderButtonClicked("male");
    EXPECT_EQ(manager->State(), FirstTimeScreenManager::ScreenState::AgeChoice);
    manager->OnAgeSelected("40+");
    manager->OnPlayNowButtonClicked();
    // A second tap must do nothing: the checks below allow one stored update and one report.
    manager->OnPlayNowButtonClicked();
    RunSeconds(1);

    ASSERT_EQ(userData.updates.size(), 1u);
    // The last answers win: "male" replaced "female", and "40+" is stored as text, not as a
    // number.
    EXPECT_EQ(userData.updates[0], (UserData{{"age", "40+"}, {"gender", "male"}}));
    int reports = 0;
    for (const auto& event : firebase->events)
        if (event.name == "player_firsttime")
        {
            ++reports;
            EXPECT_EQ(event.parameters.at("age"), "40+");
        }
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(HomepageShown());
    EXPECT_FALSE(manager->Enabled());
    EXPECT_EQ(manager->Owner().GetComponent<engine::CanvasGroup>()->Alpha(), 0);
    // Traced through the calls: "intro" on enabling, "select_age" after "female", "continue" for
    // index 5 and again for 27, "select_age" when "male" reopens the age step, and "continue"
    // after "40+".
    EXPECT_EQ(services.clips, (std::vector<std::string>{"intro", "select_age", "continue", "continue",
                                                        "select_age", "continue"}));
    // The flag is set once the run is complete, so the next start is not treated as a first one.
    EXPECT_TRUE(holder->preferences.GetPref("NotFirstTime", false));
}

TEST_F(FirstRunTest, GoesOnAsTheQuickStartSettingSays)
{
    // One row of the table: the settings, the error lines they should cause, and the result. An
    // empty load means that no story was started, and starterButtons counts the offers that
    // survived the checks against the index.
    struct Case
    {
        const char* name;
        QuickStartMode mode;
        std::string forcePlay;
        std::vector<QuickStartGenre> genres;
        bool allowAll;
        bool notFirstTime;
        std::vector<std::string> errors;
        const char* load;
        bool homepage;
        std::size_t starterButtons;
    };
    // A run ends on the homepage whenever nothing else can be shown: the forced story cannot be
    // found, the flag says it is not a first run, or no offer is left. In the fourth case four
    // offers shrink to one button, since one names an unknown category and two name stories that
    // cannot be found. In the last there are no buttons, but the offer of all stories is enough to
    // keep the quick-start screen up.
    const std::vector<Case> cases{
        {"force play",
         QuickStartMode::ForcePlay,
         "starter",
         {},
         false,
         false,
         {},
         "starter/starter-e1",
         false,
         0},
        {"force play of a story this build cannot show",
         QuickStartMode::ForcePlay,
         "hindi-only",
         {},
         false,
         false,
         {"Can't find story with ID 'hindi-only'"},
         "",
         true,
         0},
        {"not a first run", QuickStartMode::ForcePlay, "starter", {}, false, true, {}, "", true, 0},
        {"quick start, skipping what the index lacks",
         QuickStartMode::Quickstart,
         "",
         {{"romance", "starter"}, {"horror", "starter"}, {"romance", "missing"}, {"romance", "hindi-only"}},
         false,
         false,
         {"Can't find category with ID 'horror'", "Can't find story with ID 'missing'",
          "Can't find story with ID 'hindi-only'"},
         "",
         false,
         1},
        {"quick start offering nothing",
         QuickStartMode::Quickstart,
         "",
         {{"horror", "starter"}},
         false,
         false,
         {"Can't find category with ID 'horror'"},
         "",
         true,
         0},
        {"quick start with only all stories",
         QuickStartMode::Quickstart,
         "",
         {},
         true,
         false,
         {},
         "",
         false,
         0},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        Configure(test.mode, test.forcePlay, test.genres, test.allowAll);
        // Without this, the flag set by the previous case would turn the next one into a later
        // run. It also has to come before the flag is set by hand below.
        FreshPreferences();
        if (test.notFirstTime)
            holder->preferences.SetPref("NotFirstTime", true, false);
        for (const auto& error : test.errors)
            testing_support::ExpectErrorLine(error);
        // A fresh set of screens for each run, as each first run has its own scene.
        engine::GameObject::Destroy(manager->Owner().GetTransform().Parent()->Owner());
        // Earlier cases may have revealed the homepage, so it is hidden again, and the recorded
        // loads are emptied for the same reason.
        homepage->SetEnabled(false);
        homeGroup->SetAlpha(0);
        services.loads.clear();
        // A frame passes between destroying the old screens and building the new ones, and another
        // before the answers begin.
        RunFrames(1);
        manager = &BuildFirstRunScreens(10);
        RunFrames(1);
        Answer("female", 0);
        EXPECT_EQ(services.loads.empty() ? "" : services.loads.back(), std::string(test.load));
        EXPECT_EQ(HomepageShown(), test.homepage);
        // Read from the newly built manager; the pointer was replaced above because the old one's
        // object has been destroyed.
        EXPECT_EQ(manager->quickStartManager->Categories().size(), test.starterButtons);
    }
}

TEST_F(FirstRunTest, AStarterStoryStartsItsFirstEpisode)
{
    Configure(QuickStartMode::Quickstart, "", {{"romance", "starter"}}, true);
    Answer("male", 3);
    auto* quickStart = manager->quickStartManager.Get();
    ASSERT_EQ(quickStart->Categories().size(), 1u);
    EXPECT_TRUE(quickStart->showAllStoriesButton->ActiveSelf());
    EXPECT_FLOAT_EQ(quickStart->canvasGroup->Alpha(), 1);
    // The button stands for a story, but what gets loaded is its first episode, written as story
    // and episode ID with a slash between them.
    quickStart->Categories()[0]->OnClicked();
    EXPECT_EQ(services.loads, std::vector<std::string>{"starter/starter-e1"});
    EXPECT_EQ(services.clips.back(), "loading_story");
    bool reported = false;
    // Goes through all events, as others are recorded too. The name is tested first because at()
    // throws when an event has no "StoryId".
    for (const auto& event : firebase->events)
        reported =
            reported || (event.name == "quickstart_choice" && event.parameters.at("StoryId") == "starter");
    EXPECT_TRUE(reported);

    // The reader can still ask for all stories, which fades the quick-start screen out and brings
    // in the homepage.
    quickStart->OnShowAllStoriesClicked();
    RunSeconds(1);
    EXPECT_TRUE(HomepageShown());
    EXPECT_FLOAT_EQ(quickStart->canvasGroup->Alpha(), 0);
}

TEST_F(FirstRunTest, TheOlderScreensChooseALanguageThenOfferTheLoginOrPlay)
{
    Configure(QuickStartMode::Bookshelf);
    auto& rect = widgets::NewRect("OldFirstRun", Canvas("Old", 20));
    auto& object = rect.Owner();
    auto& language = widgets::NewRect("LanguageScreen", rect).Owner();
    auto& login = widgets::NewRect("LoginScreen", rect).Owner();
    auto& reward = widgets::NewRect("Reward", widgets::RectOf(login)).Owner().AddComponent<I18NText>();
    auto& old = object.AddComponent<OldFirstTimeScreenManager>();
    // The fields are filled before the first frame runs, since the manager picks which of the two
    // screens to show by then.
    old.languageScreenGameObject = &language;
    old.loginScreenGameObject = &login;
    old.loginRewardText = &reward;
    RunFrames(1);
    EXPECT_TRUE(language.ActiveSelf());
    EXPECT_FALSE(login.ActiveSelf());

    old.OnLanguageChosen();
    EXPECT_FALSE(language.ActiveSelf());
    EXPECT_TRUE(login.ActiveSelf());
    // Configure sets no reward, so the text is built with an amount of zero.
    EXPECT_EQ(reward.Text(), "0 Gems Free");

    old.OnPlayButtonClicked();
    // The second tap finds the screen no longer interactable. The homepage is checked without any
    // wait, so these screens switch at once instead of fading.
    old.OnPlayButtonClicked();
    EXPECT_FALSE(old.IsInteractable());
    EXPECT_TRUE(HomepageShown());
    // Every run of the older screens is marked, first run or not.
    EXPECT_TRUE(holder->preferences.GetPref("NotFirstTime", false));
}

} // namespace
} // namespace shell_tests
