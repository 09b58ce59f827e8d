/*
 * Checks how one call to the static Analytics interface spreads to Firebase, to product analytics
 * through MixPanelManager, and to the backend as a player event. The fixture connects the backend
 * and creates the manager before each test, so a logged event can reach all three. The tests read
 * firebase and productAnalytics straight after the call, but backend events travel as requests and
 * are read through Received(), which settles them first. The other tests cover user ids and keys,
 * the current and previous screen, and the manager's single instance.
 */
#include "core/analytics/analytics.h"
#include "core/analytics/mix_panel_manager.h"
#include "core/core_fixture.h"
#include "core/logging/smart_debug.h"
#include "engine/reflect/json_value.h"
#include "engine/scene/game_object.h"
#include "support/assert_value.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

namespace core_tests
{
namespace
{
using quillmere::Analytics;
using quillmere::AnalyticsBody;

class AnalyticsTest : public CoreTest
{
protected:
    struct PlayerEvent
    {
        std::string name;
        engine::JsonValue body; // null for a name-only event, which sends none
    };

    // The manager has to exist before a test logs anything: once it is destroyed, nothing is
    // tracked in product analytics.
    void SetUp() override
    {
        CoreTest::SetUp();
        ConnectBackend();
        mixPanel = &engine::GameObject::Create("MixPanel").AddComponent<quillmere::MixPanelManager>();
    }

    // What the backend has received.
    std::vector<PlayerEvent> Received()
    {
        // Requests may still be under way when a test asks, so they are settled before the list is
        // read. A test can therefore also call Received() just to let a request finish.
        SettlePlayerEvents();
        std::vector<PlayerEvent> received;
        for (const auto& event : PlayerEvents())
        {
            // A missing Body is turned into a null value, so a name-only event differs from one
            // that carries an empty object.
            const auto body = event.View().Find("Body");
            received.push_back({std::string(event.View().Find("EventName").AsString()),
                                body.Exists() ? body.Copy() : engine::JsonValue()});
        }
        return received;
    }

    // The body of the one event of that name the backend received; requests sent together may arrive in
    // any order.
    engine::JsonValue ReceivedBody(const std::string& name)
    {
        // Received() builds a new list on every call, so moving bodies out of it takes nothing
        // from what the backend holds.
        std::vector<engine::JsonValue> bodies;
        for (auto& event : Received())
            if (event.name == name)
                bodies.push_back(std::move(event.body));
        // EXPECT is used because ASSERT needs a function that returns void. With no match the
        // caller gets null, and with duplicates the first body, but the test has failed by then in
        // both cases.
        EXPECT_EQ(bodies.size(), 1u) << name;
        return bodies.empty() ? engine::JsonValue() : std::move(bodies[0]);
    }

    static engine::JsonValue Json(const char* text) { return engine::JsonValue::Parse(text); }

    quillmere::MixPanelManager* mixPanel = nullptr;
};

TEST_F(AnalyticsTest, ANameOnlyEventReachesEachDestinationOnceOnlineAndNotTheBackendOffline)
{
    struct Case
    {
        bool offline;
        bool skip;
        bool backend;
    };
    // The backend's list keeps growing through the loop while the other two are cleared, so this
    // remembers how many events earlier cases left. The first case slices from 0 and finds one
    // event; the second and third slice from 1 and find none.
    std::size_t sent = 0;
    for (auto c : {Case{false, false, true}, Case{false, true, false}, Case{true, false, false}})
    {
        firebase->events.clear();
        productAnalytics->tracked.clear();
        SetOffline(c.offline);
        // The skip flag holds back only the backend event, as being offline does; Firebase and
        // product analytics get the event in all three cases.
        Analytics::LogEvent("player_firsttime", AnalyticsBody{}, c.skip);
        const auto received = Received();
        const auto playerEvents =
            std::vector<PlayerEvent>(received.begin() + std::ptrdiff_t(sent), received.end());
        sent = received.size();

        ASSERT_EQ(firebase->events.size(), 1u);
        EXPECT_EQ(firebase->events[0].name, "player_firsttime");
        EXPECT_TRUE(firebase->events[0].parameters.empty());
        ASSERT_EQ(productAnalytics->tracked.size(), 1u);
        // A name-only event is tracked with no properties at all, not with an empty set.
        EXPECT_FALSE(productAnalytics->tracked[0].properties);
        ASSERT_EQ(playerEvents.size(), c.backend ? 1u : 0u) << c.offline << c.skip;
        if (c.backend)
            EXPECT_TRUE(playerEvents[0].body.View().IsNull());
    }
}

TEST_F(AnalyticsTest, ABodyGoesEverywhereAndAKindAServiceDoesNotTakeLosesOnlyItsEntryThere)
{
    testing_support::ExpectErrorLine("parameter type not supported: Boolean");
    // Text, a double, a 64-bit integer and a Boolean are sent. Both services refuse the Boolean,
    // so they keep three entries, while the backend receives all four.
    Analytics::LogEvent(
        "episode_finish",
        AnalyticsBody{{"StoryId", "s1"}, {"Seconds", 12.5}, {"Count", std::int64_t(3)}, {"Replay", true}});

    // Each service has the entries in the caller's order, numbers as numbers.
    ASSERT_EQ(firebase->events.size(), 1u);
    EXPECT_EQ(
        firebase->events[0].given,
        (quillmere::FirebaseParameters{{"StoryId", "s1"}, {"Seconds", 12.5}, {"Count", std::int64_t(3)}}));
    ASSERT_EQ(productAnalytics->tracked.size(), 1u);
    const auto& properties = productAnalytics->tracked[0].properties;
    ASSERT_HAS_VALUE(properties);
    EXPECT_EQ(properties->size(), 3u);
    EXPECT_FALSE(properties->contains("Replay"));
    EXPECT_TRUE(testing_support::Logged("Error when creating firebase parameter (Replay)"));
    EXPECT_TRUE(testing_support::Logged("Error when creating mixpanel parameter (Replay)"));
    const auto playerEvents = Received();
    ASSERT_EQ(playerEvents.size(), 1u);
    // Comparing the dumped text pins the order of the keys as well as their values.
    EXPECT_EQ(playerEvents[0].body.Dump(), R"({"StoryId":"s1","Seconds":12.5,"Count":3,"Replay":true})");
}

TEST_F(AnalyticsTest, OfflineABodyStillReachesBothAnalyticsServices)
{
    SetOffline(true);
    Analytics::LogEvent("episode_start", AnalyticsBody{{"ContentId", "e1"}});
    EXPECT_EQ(firebase->events.size(), 1u);
    EXPECT_EQ(productAnalytics->tracked.size(), 1u);
    EXPECT_TRUE(Received().empty());
}

TEST_F(AnalyticsTest, EpisodeProgressCarriesStoryEpisodeAndCommandInOrder)
{
    Analytics::LogEpisodeProgress("s1", "e2", 41);
    Analytics::LogResetPopUpEvent("s1", "e2", 7);
    EXPECT_EQ(Received().size(), 2u);
    EXPECT_EQ(ReceivedBody("story_progress").Dump(), R"({"StoryId":"s1","ContentId":"e2","CommandId":41})");
    EXPECT_EQ(ReceivedBody("reset_popup").Dump(), R"({"StoryId":"s1","ContentId":"e2","CommandId":7})");
    // Firebase records in call order, so index 1 is the reset event with command 7, and index 0 of
    // the tracked events below is the progress event with command 41.
    EXPECT_EQ(firebase->events[1].given,
              (quillmere::FirebaseParameters{
                  {"StoryId", "s1"}, {"ContentId", "e2"}, {"CommandId", std::int64_t(7)}}));
    const auto& properties = productAnalytics->tracked[0].properties;
    ASSERT_HAS_VALUE(properties);
    // The command id reaches product analytics as a 32-bit integer but Firebase as a 64-bit one;
    // std::get throws if the other kind is held.
    EXPECT_EQ(std::get<std::int32_t>(properties->at("CommandId")), 41);
}

TEST_F(AnalyticsTest, WithoutProductAnalyticsTheOtherDestinationsAreServed)
{
    // From here on mixPanel must not be used, since its owner has been destroyed.
    engine::GameObject::Destroy(mixPanel->Owner());
    EXPECT_EQ(quillmere::MixPanelManager::Instance(), nullptr);
    Analytics::LogEvent("story_play");
    EXPECT_TRUE(productAnalytics->tracked.empty());
    EXPECT_EQ(firebase->events.size(), 1u);
    EXPECT_EQ(Received().size(), 1u);
}

TEST_F(AnalyticsTest, TheOneParameterFormSkipsProductAnalytics)
{
    testing_support::ExpectErrorLine(
        "Error when logging firebase event (flag), parameter type not supported");
    Analytics::LogEvent("count", "n", std::int32_t(2));
    // In this form an unsupported kind costs Firebase the whole event, not just one entry: of the
    // two calls only "count" arrives there. The backend still gets both.
    Analytics::LogEvent("flag", "on", true);
    ASSERT_EQ(firebase->events.size(), 1u);
    EXPECT_EQ(firebase->events[0].given, (quillmere::FirebaseParameters{{"n", std::int64_t(2)}}));
    EXPECT_TRUE(productAnalytics->tracked.empty());
    EXPECT_EQ(ReceivedBody("count"), Json(R"({"n":2})"));
    EXPECT_EQ(ReceivedBody("flag"), Json(R"({"on":true})"));
}

TEST_F(AnalyticsTest, ABackendErrorIsLoggedWithoutTheTicketItEchoes)
{
    testing_support::ExpectErrorLine("Error when logging playfab analytics event (story_play)");
    // The reply has to be set before the event is logged. Its message repeats a request header,
    // and only the short error name may reach the log.
    AnswerPlayerEvents(401,
                       R"({"code":401,"status":"Unauthorized","error":"NotAuthenticated","errorCode":1074,)"
                       R"("errorMessage":"NotAuthenticated: {\"X-Authorization\":\"SECRET-TICKET-42\"}"})");
    Analytics::LogEvent("story_play");
    // Called only to settle the request, so that the failure has been logged before the log is
    // searched.
    Received();
    EXPECT_TRUE(
        testing_support::Logged("Error when logging playfab analytics event (story_play): NotAuthenticated"));
    for (const auto& line : testing_support::LoggedLines())
        EXPECT_EQ(line.find("SECRET-TICKET-42"), std::string::npos) << line;
}

TEST_F(AnalyticsTest, IdsPropertiesAndKeysReachTheirServices)
{
    // One call sets the id for both analytics and crash reports.
    Analytics::SetUserId("P1");
    Analytics::SetUserProperty("LanguageTag", "hi");
    Analytics::SetCustomKey("ContentId", "e1");
    EXPECT_EQ(firebase->userId, "P1");
    EXPECT_EQ(firebase->crashUserId, "P1");
    EXPECT_EQ(firebase->userProperties.at("LanguageTag"), "hi");
    EXPECT_EQ(firebase->customKeys.at("ContentId"), "e1");
}

TEST_F(AnalyticsTest, LeavingAScreenSwapsItWithThePreviousOne)
{
    // The platform start-up has set the first screen; with none before it, leaving changes nothing.
    Analytics::ExitCurrentScreen();
    EXPECT_EQ(Analytics::CurrentScreen(), "splash-loader");
    EXPECT_FALSE(Analytics::PreviousScreen());
    Analytics::SetCurrentScreen("a");
    Analytics::SetCurrentScreen("b");
    // Leaving swaps the two names and does not unwind a stack: with b current and a previous it
    // gives a and b, and leaving again gives b and a. The start-up screen is not reached again.
    Analytics::ExitCurrentScreen();
    EXPECT_EQ(Analytics::CurrentScreen(), "a");
    EXPECT_EQ(Analytics::PreviousScreen(), "b");
    Analytics::ExitCurrentScreen();
    EXPECT_EQ(Analytics::CurrentScreen(), "b");
}

TEST_F(AnalyticsTest, TheProductAnalyticsWrapperStartsOnceAndKeepsTheFirstInstance)
{
    RunFrames(1);
    EXPECT_EQ(productAnalytics->initialisations, 1);
    EXPECT_TRUE(testing_support::Logged(
        "[MixPanelManager].ShowToast() : [message] [MixPanelManager].Start() SDK initialized"));
    auto& second = engine::GameObject::Create("Second").AddComponent<quillmere::MixPanelManager>();
    EXPECT_EQ(quillmere::MixPanelManager::Instance(), mixPanel);
    // The second wrapper is not the shared instance, yet its calls still reach the same service.
    second.SetCustomUserId_OnClick("P1");
    EXPECT_EQ(productAnalytics->personEmail, "P1");
    EXPECT_TRUE(testing_support::Logged("Custom User Id was set to 'P1'"));
}

} // namespace
} // namespace core_tests
