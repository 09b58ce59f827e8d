/*
 * Plays small flowcharts written as JSON through the gameplay manager and checks what comes out of
 * it: analytics events, saves, exits and the position kept for resuming. Play starts a run and
 * EndRun closes it; RunSeconds, RunFrames and RunUntil move it on in between. An "ask" command
 * holds the story in place until AnswerAll releases it, which gives the tests a still point to
 * save or switch chunks at. Recorded events pile up across runs, so a test with several runs
 * clears them first. The translation id test needs no running story.
 */
#include "engine/input/input.h"
#include "playback/localisation/story_localisation.h"
#include "playback_fixture.h"
#include "support/assert_value.h"

namespace playback_tests
{
namespace
{
// Ask 12 stands behind end-episode, so it could come up only if the story ran on past its end. Ask
// 10 is where a fresh run stops and waits.
const char* Simple = R"json({"Name": "Flowchart (intro)", "FirstBlockId": 1,
  "Variables": [{"Key": "path", "Type": "string", "Value": ""}],
  "Blocks": [{"Tag": "b:start", "Name": "Start", "ItemId": 1, "Commands": [
      {"Tag": "ask", "itemId": 10}, {"Tag": "end-episode", "itemId": 11}, {"Tag": "ask", "itemId": 12}]}]})json";

std::vector<std::string> EventNames(const testing_support::FakeFirebase& firebase)
{
    std::vector<std::string> names;
    for (const auto& event : firebase.events)
        if (event.name.find("episode") != std::string::npos || event.name.find("story") != std::string::npos)
            names.push_back(event.name);
    return names;
}

class ControllerTest : public PlaybackTest
{
};

TEST_F(ControllerTest, TheEntryPointStartsReplaysOrFallsBack)
{
    // A first play of the story's first episode.
    auto& manager = Play(Simple);
    EXPECT_EQ(EventNames(*firebase),
              (std::vector<std::string>{"story_play", "episode_start", "story_start"}));
    EXPECT_EQ(manager.PlaythroughId.size(), 36u);
    EndRun();

    // A record whose block is gone, or that cannot be read back into the flowchart, starts afresh.
    for (const char* record : {R"({"LastBlockId": 99, "PlaythroughId": "old"})",
                               R"({"LastBlockId": 1, "Variables": {"q": {"Type": "int", "Value": "x"}}})"})
    {
        firebase->events.clear();
        testing_support::ExpectErrorLine("Error when loading existing progress, restarting.");
        testing_support::ExpectErrorLine("Can't find block with id: 99");
        // The first record names block 99, while block 1 is the flowchart's only one. The second
        // names the right block but gives an int variable the text "x". Both documents still parse
        // here; the failure comes later, when the run applies the record, and that is what has to
        // lead to a restart.
        auto read = quillmere::ProgressJson::Read(
            std::string(R"({"EpisodeProgress": {"ep1": )") + record + "}}", "p");
        ASSERT_HAS_VALUE(read) << record;
        auto progress = std::make_shared<quillmere::StoryProgress>(std::move(*read));
        Play(Simple, progress);
        EXPECT_EQ(EventNames(*firebase),
                  (std::vector<std::string>{"story_play", "episode_start", "story_start"}))
            << record;
        EXPECT_EQ(Ask::Waiting().size(), 1u) << record;
        EndRun();
    }

    // A finished record replays with a new playthrough.
    firebase->events.clear();
    auto finished = std::make_shared<quillmere::StoryProgress>();
    finished->EpisodeProgress.Set("ep1", {});
    finished->Find("ep1")->IsFinished = true;
    Play(Simple, finished);
    EXPECT_EQ(EventNames(*firebase), (std::vector<std::string>{"story_play", "episode_replay"}));
}

TEST_F(ControllerTest, NoSaveWritesAfterTheEndIsRecorded)
{
    // With a 1 s interval and saves of 0.5 s, the first autosave starts at about 1 s and is still
    // running at 1.2 s, when the episode ends. The 3 s afterwards leave room for its retry and for
    // several more intervals, so a late write over the finished record would be counted.
    store.saveSeconds = 0.5;
    store.retry = true;
    ChangeSettings([](quillmere::SettingsValues& v) { v.saveProgressInterval = 1; });
    auto& manager = Play(Simple);
    RunSeconds(1.2); // an autosave is under way and will retry
    ASSERT_TRUE(manager.IsSavingProgress());
    const int writes = store.writes;
    AnswerAll(1); // the end of the episode is recorded
    ASSERT_EQ(store.ends, 1);
    RunSeconds(3);
    EXPECT_EQ(store.writes, writes);
    EXPECT_TRUE(store.Reload()->Find("ep1")->IsFinished);
    EXPECT_EQ(store.Reload()->Find("ep1")->LastBlockId, -1);
    manager.Save();
    EXPECT_EQ(store.writes, writes);
}

TEST_F(ControllerTest, AutosavesCountTheIntervalFromTheEndOfTheLastSave)
{
    // The interval is 30 s and saves counts finished saves. The first save runs from 30 to 35 s,
    // so the count is 0 at 30.1 and 1 at 35.2. Counted from its end, the next one starts at 65 and
    // finishes at 70: still 1 at 69.2, then 2 at 70.4. Counted from its start, it would have
    // finished by 65.
    store.saveSeconds = 5;
    auto& manager = Play(Simple);
    (void)manager;
    RunSeconds(30.1);
    EXPECT_EQ(store.saves, 0);
    RunSeconds(5.1);
    EXPECT_EQ(store.saves, 1);
    RunSeconds(34);
    EXPECT_EQ(store.saves, 1);
    RunSeconds(1.2);
    EXPECT_EQ(store.saves, 2);
}

TEST_F(ControllerTest, AnExitAskedWhileLoadingWaitsForTheLoadingToEnd)
{
    auto& manager = Play(Simple);
    loading.loading = true;
    testing_support::ExpectErrorLine("Aborting gameplay");
    manager.AbortPlaying("broken");
    // The key is pressed and released while loading is still on, just after the abort. One exit at
    // the end shows that the requests are held back without being lost and do not add up to two.
    engine::Input::FeedKey(engine::Key::Escape, true);
    engine::Input::FeedKey(engine::Key::Escape, false);
    RunFrames(3);
    EXPECT_EQ(exit.exits, 0);
    loading.loading = false;
    RunFrames(2);
    EXPECT_EQ(exit.exits, 1);
}

const char* Intro = R"json({"Name": "Flowchart (intro)", "FirstBlockId": 1,
  "Variables": [{"Key": "n", "Type": "integer", "Value": 4}],
  "Blocks": [{"Tag": "b:intro", "Name": "Intro", "ItemId": 1, "Commands": [
      {"Tag": "ask", "itemId": 10}, {"Tag": "end-intro", "itemId": 11, "TargetBlockName": "Main"}]}]})json";
// Here n starts at 0 and in the intro at 4, so reading 4 after the switch proves that the value
// was carried over.
const char* Main = R"json({"Name": "Flowchart (main)", "FirstBlockId": 5,
  "Variables": [{"Key": "n", "Type": "integer", "Value": 0}],
  "Blocks": [{"Tag": "b:main", "Name": "Main", "ItemId": 5, "Commands": [{"Tag": "ask", "itemId": 50}]}]})json";

TEST_F(ControllerTest, TheChunkSwitchWaitsForTheNextChunkAndCarriesTheVariables)
{
    auto& manager = Play(Intro);
    manager.SetVariable<float>("f", 0.75f);
    AnswerAll(1);
    // Waiting for the main chunk: saves and variables still use the intro.
    EXPECT_EQ(loading.screens, (std::vector<std::string>{"main"}));
    EXPECT_EQ(manager.GetVariable<std::int32_t>("n", 0), 4);
    manager.Save();
    EXPECT_EQ(store.Reload()->Find("ep1")->ChunkId, "intro");
    EXPECT_EQ(store.Reload()->Find("ep1")->Variables.Size(), 3u); // n, f and path

    bool loaded = false;
    // The lambda captures nothing on purpose: it is a temporary that dies after this statement,
    // and a coroutine resumed later would read dead captures. Its parameters are copied into the
    // coroutine frame, which also keeps the chunk's shared pointer alive.
    manager.StartRoutine(
        [](quillmere::GameplayManager* m, std::shared_ptr<quillmere::EpisodeAssets> chunk,
           bool* done) -> engine::Routine
        {
            co_await m->InitialiseMainContent(chunk, {}, false, nullptr, {});
            *done = true;
        }(&manager, Chunk(Main, "main"), &loaded));
    ASSERT_TRUE(RunUntil([&] { return loaded && !Ask::Waiting().empty(); }));
    EXPECT_EQ(manager.CurrentFlowchart(), manager.MainFlowchart());
    EXPECT_EQ(manager.CurrentFlowchartNumber, 1);
    EXPECT_EQ(manager.GetVariable<std::int32_t>("n", 0), 4);
    EXPECT_EQ(manager.GetVariable<float>("f", 0), 0.75f);
    EXPECT_EQ(manager.IntroFlowchart()->VariableCount(), 0u);
    EXPECT_EQ(quillmere::ReturnPoint::BlockId(), 5); // registered anew in the main chunk
}

TEST_F(ControllerTest, TheChunkSwitchForgetsThePositionOfTheOldChunk)
{
    const char* intro = R"json({"Name": "Flowchart (intro)", "FirstBlockId": 1, "Variables": [],
      "Blocks": [{"Tag": "b:intro", "Name": "Intro", "ItemId": 1, "Commands": [
          {"Tag": "remember", "itemId": 10}, {"Tag": "end-intro", "itemId": 11, "TargetBlockName": "Main"}]}]})json";
    const char* main = R"json({"Name": "Flowchart (main)", "FirstBlockId": 5, "Variables": [],
      "Blocks": [{"Tag": "b:main", "Name": "Main", "ItemId": 5, "Commands": [
          {"Tag": "wait", "itemId": 50, "_duration": {"floatVal": 100}}]}]})json";
    auto& manager = Play(intro);
    RunFrames(2);
    EXPECT_EQ(quillmere::ReturnPoint::CommandId(), 10);
    bool loaded = false;
    manager.StartRoutine(
        [](quillmere::GameplayManager* m, std::shared_ptr<quillmere::EpisodeAssets> chunk,
           bool* done) -> engine::Routine
        {
            co_await m->InitialiseMainContent(chunk, {}, false, nullptr, {});
            *done = true;
        }(&manager, Chunk(main, "main"), &loaded));
    ASSERT_TRUE(RunUntil([&] { return loaded && manager.CurrentFlowchart() == manager.MainFlowchart(); }));
    RunFrames(2);
    EXPECT_FALSE(quillmere::ReturnPoint::IsSet()) << "the intro's ids mean nothing in the main chunk";
    manager.Save();
    // With no return point set, the save falls back on the command that is running, the long wait
    // 50. A leftover 10 from the intro would name a command that the main chunk does not have.
    EXPECT_EQ(store.Reload()->Find("ep1")->LastCommandId, 50);
}

TEST(StoryLocalisation, IdsKeepTheirFirstThreeParts)
{
    struct Case
    {
        // Only the first id is shortened: its fourth part, the speaker, goes. Ids with three parts
        // or fewer stay as they are, and so do the longer CHARACTER and INVENTORY_ITEM ids and the
        // one with an empty second part.
        const char *id, *expected;
    } cases[] = {{"SAY.loc.12.Bob", "SAY.loc.12"},
                 {"MENU.loc.7", "MENU.loc.7"},
                 {"SAYxlocx12", "SAYxlocx12"},
                 {"a.b", "a.b"},
                 {"CHARACTER.Bob.x.y", "CHARACTER.Bob.x.y"},
                 {"INVENTORY_ITEM.a.b.c", "INVENTORY_ITEM.a.b.c"},
                 {"a..b.c.d", "a..b.c.d"}};
    for (const Case& c : cases)
        EXPECT_EQ(quillmere::StoryLocalisation::FormatTranslationId(c.id), c.expected) << c.id;
}

} // namespace
} // namespace playback_tests

namespace playback_tests
{
namespace
{
int ResetPopups(const testing_support::FakeFirebase& firebase)
{
    return int(std::count_if(firebase.events.begin(), firebase.events.end(),
                             [](const auto& event) { return event.name == "reset_popup"; }));
}

// Taps on a line that does not move on: the first only records the line; the offer comes on a counted tap
// beyond the fifth, at least 15 s after the first counted one, and is reported only when it shows.
TEST_F(ControllerTest, AReaderStuckOnALineIsOfferedARestartOnlyOnce)
{
    auto& manager = Play(Simple);
    auto& offer = engine::GameObject::Create("RestartOffer");
    offer.SetActive(false);
    manager.restartCanvasgroup = &offer;
    const auto tap = [&](double secondsAfter)
    {
        RunSeconds(secondsAfter);
        engine::Input::FeedPointer(engine::PointerAction::Down, {10, 10});
        RunFrames(1);
        engine::Input::FeedPointer(engine::PointerAction::Up, {10, 10});
        RunFrames(1);
    };
    tap(0); // records the line
    for (int i = 0; i < 5; ++i)
        tap(1);
    EXPECT_FALSE(offer.ActiveSelf()) << "five counted taps within 10 s are not yet a stuck reader";
    // The counted taps fall at about 1, 2, 3, 4 and 5 s. This sixth one comes at about 17 s, 16 s
    // after the first counted, so both conditions are met for the first time.
    tap(12);
    EXPECT_TRUE(offer.ActiveSelf());
    EXPECT_EQ(ResetPopups(*firebase), 1);
    for (int i = 0; i < 7; ++i)
        tap(3);
    EXPECT_EQ(ResetPopups(*firebase), 1) << "an offer already showing is not shown or reported again";

    // A scene without the offer reports nothing.
    manager.HideRestartCanvas();
    manager.restartCanvasgroup = {};
    // The first tap may only record the line; the seven after it span 18 s, so both conditions are
    // met again. The count stays at 1 because there is no offer object to show.
    for (int i = 0; i < 8; ++i)
        tap(3);
    EXPECT_EQ(ResetPopups(*firebase), 1);
}
} // namespace
} // namespace playback_tests
