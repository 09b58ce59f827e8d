/*
 * Drives a player's story progress against a test backend and a local file cache, and checks which
 * copy wins when devices change, the connection drops, a run ends early or a file operation fails.
 * The usual path is StartPlayer(), Load() for the story's document, SaveProgress() to change and
 * send it, and Flush() before BackendStory() or LocalFile() reads back what was stored. After
 * Restart() a new StartPlayer() has to come before the progress is used again. The backend
 * outlives such a restart, so a test can play several runs or devices against the same stored
 * data.
 */
#include "progress_fixture.h"
#include "support/assert_value.h"

namespace account_tests
{
namespace
{

// Wraps the awaited save so that a test can see when it is over, retries included: the flag is set
// only after the co_await resumes. Story, episode and record are taken by value because the
// coroutine frame must own them; a reference to a caller's temporary would dangle after the first
// suspension. Both pointers must outlive the routine.
engine::Routine SaveAndMark(PlayerProgress* progress, Story story, Episode episode,
                            EpisodeRecordSource record, bool* ended)
{
    co_await progress->SaveProgressAsync(story, episode, std::move(record));
    *ended = true;
}

TEST_F(ProgressTest, ProgressSavedOnOneDeviceResumesOnAnotherThatLogsInToTheSameAccount)
{
    testing_support::ExpectErrorLine("OnLoginStatusChanged");
    testing_support::ExpectErrorLine("ProcessPlayFabFacebookLogin");
    // The first device links its account to the social login and plays.
    auto& first = StartPlayer();
    // Empty while the login is under way, so the wait ends on either answer and the assertion
    // after it tells success from failure.
    std::optional<bool> linked;
    first.StartRoutine(first.FacebookLogin([&](bool ok) { linked = ok; }));
    RunUntil([&] { return linked.has_value(); });
    ASSERT_EQ(linked, true);
    Load();
    EXPECT_TRUE(progress->SaveProgress(story, EpisodeAt(1), Record(4, 17)));
    Flush();
    social->LogOut();

    // The second device starts anonymous, plays elsewhere in the story, then logs in with the social login.
    system->deviceId = "device-2";
    Restart();
    // A cache under another name gives the second device local files of its own, so the place in
    // e2 can reach it only through the backend.
    StartCache("device-2");
    auto& second = StartPlayer();
    // Taken as a copy before the login, because the comparison further down needs the id the
    // player had before the switch.
    const std::string anonymous = second.PlayFabId();
    Load();
    InternetConnection::SetOffline(); // the anonymous player's writes are still pending at the switch
    progress->SaveProgress(story, EpisodeAt(0), Record(1, 1));
    InternetConnection::Reset();
    linked.reset();
    second.StartRoutine(second.FacebookLogin([&](bool ok) { linked = ok; }));
    RunUntil([&] { return linked.has_value(); });
    ASSERT_EQ(linked, true);
    ASSERT_NE(second.PlayFabId(), anonymous);
    WaitInitialised();
    Flush();

    EXPECT_EQ(progress->GetCurrentEpisodeIndex(story), 1);
    auto& resumed = Load();
    EXPECT_EQ(resumed.CurrentEpisodeId, "e2");
    // An ASSERT, since the next line dereferences the record and must not run without one.
    ASSERT_TRUE(resumed.Find("e2"));
    EXPECT_EQ(resumed.Find("e2")->LastCommandId, 17);
    EXPECT_FALSE(resumed.Find("e1")); // the anonymous player's place was not carried over
    // The offline save above wrote e1 under this same key. The file has to hold the account's
    // document after the switch, or a later offline start would resume at the anonymous player's
    // place.
    const auto local = LocalFile(PlayerProgress::StoryCacheKey("s1"));
    ASSERT_HAS_VALUE(local);
    auto localProgress = ProgressJson::Read(*local, "local");
    ASSERT_HAS_VALUE(localProgress);
    EXPECT_EQ(localProgress->CurrentEpisodeId, "e2");
}

TEST_F(ProgressTest, ALoadedDocumentIsTheRunsOneCopyAndAnAbsentBackendCopyIgnoresTheLocalFile)
{
    StartPlayer();
    // Written before Load(), so the file with e3 is there to be picked up. The backend is
    // reachable and has no document for s1, and that absence counts: the loaded document stays
    // empty and the file is left untouched.
    cache->WriteAllText(PlayerProgress::StoryCacheKey("s1"), "", R"({"CurrentEpisodeId": "e3"})");
    auto& first = Load();
    EXPECT_FALSE(first.CurrentEpisodeId);
    EXPECT_EQ(LocalFile(PlayerProgress::StoryCacheKey("s1")), R"({"CurrentEpisodeId": "e3"})");
    // Changed through the reference only, without a save. The address comparison that follows
    // shows that a second Load() hands out this same object, so such edits are seen by everyone
    // holding it.
    first.CurrentEpisodeId = "e2";
    EXPECT_EQ(&Load(), &first);
    EXPECT_TRUE(testing_support::Logged("Already had progress cached for story 's1'"));
}

// SaveProgress() answers true when the document goes out to the backend, and false both when
// nothing changed and when it could only be stored locally. Command 5 gives true and then false;
// command 9 gives false offline, and true for the identical record once online.
TEST_F(ProgressTest, UnchangedProgressIsSentOnceAndOfflineSavesAreSentOnceOnline)
{
    StartPlayer();
    Load();
    EXPECT_TRUE(progress->SaveProgress(story, EpisodeAt(0), Record(2, 5)));
    EXPECT_FALSE(progress->SaveProgress(story, EpisodeAt(0), Record(2, 5)));
    EXPECT_TRUE(testing_support::Logged("Progress already up to date"));

    InternetConnection::SetOffline();
    EXPECT_FALSE(progress->SaveProgress(story, EpisodeAt(0), Record(3, 9)));
    const auto local = LocalFile(PlayerProgress::StoryCacheKey("s1"));
    ASSERT_HAS_VALUE(local);
    auto localProgress = ProgressJson::Read(*local, "local");
    ASSERT_HAS_VALUE(localProgress);
    ASSERT_TRUE(localProgress->Find("e1"));
    EXPECT_EQ(localProgress->Find("e1")->LastCommandId, 9);
    // LastProgressJson() stands for what was last sent, not last saved. If the offline save had
    // moved it on to command 9, the repeat after the reconnect would look unchanged and 9 would
    // never reach the backend.
    EXPECT_EQ(progress->LastProgressJson().find("\"LastCommandId\":9"), std::string::npos);

    InternetConnection::Reset();
    EXPECT_TRUE(progress->SaveProgress(story, EpisodeAt(0), Record(3, 9))); // unchanged, yet never sent
    Flush();
    auto backend = BackendStory();
    ASSERT_HAS_VALUE(backend);
    ASSERT_TRUE(backend->Find("e1"));
    EXPECT_EQ(backend->Find("e1")->LastCommandId, 9);
    // The save goes out directly, past the player data store, so the store's cached value must be
    // brought into step with it; otherwise readers of the cache would get the older document.
    EXPECT_EQ(PlayerInfo::PlayerData()->GetDataIfInCache("story.s1", ""), progress->LastProgressJson());
}

TEST_F(ProgressTest, ADocumentMadeOfflineWithoutAnyCopyNeverReplacesTheBackends)
{
    StartPlayer();
    Load();
    progress->SaveProgress(story, EpisodeAt(1), Record(8, 30));
    Flush();

    // A new run on a device without the local file, offline from the start of the story.
    Restart();
    StartCache("device-fresh");
    StartPlayer();
    // The player starts online and the connection goes before the story is loaded, so Load() finds
    // neither a backend copy nor a local file and has to make an empty document.
    InternetConnection::SetOffline();
    EXPECT_FALSE(Load().CurrentEpisodeId);
    progress->SaveProgress(story, EpisodeAt(0), Record(1, 2));
    InternetConnection::Reset();
    // Being online again is not enough to send this document. It knows nothing of the backend's
    // e2, and sending it would put the reader back in e1, so it is held back until a Load() has
    // seen the backend's copy.
    EXPECT_FALSE(progress->SaveProgress(story, EpisodeAt(0), Record(1, 3)));
    Flush();
    const auto offline = BackendStory();
    ASSERT_HAS_VALUE(offline);
    EXPECT_EQ(offline->CurrentEpisodeId, "e2");

    // Loaded online, the backend's copy takes over and saves go out again.
    auto& online = Load();
    EXPECT_EQ(online.CurrentEpisodeId, "e2");
    EXPECT_TRUE(progress->SaveProgress(story, EpisodeAt(1), Record(8, 31)));
    Flush();
    auto sent = BackendStory();
    ASSERT_HAS_VALUE(sent);
    ASSERT_TRUE(sent->Find("e2"));
    EXPECT_EQ(sent->Find("e2")->LastCommandId, 31);
}

TEST_F(ProgressTest, ADirectSaveWithdrawsAnOlderQueuedWriteOfItsKey)
{
    StartPlayer();
    Load();
    // Queued under the key that the direct save uses. If this write were still waiting after the
    // save, the flush would send it last and leave the backend at e3 instead of e1.
    PlayerInfo::PlayerData()->UpdateUserData({{"story.s1", R"({"CurrentEpisodeId": "e3"})"}});
    EXPECT_TRUE(progress->SaveProgress(story, EpisodeAt(0), Record(2, 2)));
    Flush();
    auto backend = BackendStory();
    ASSERT_HAS_VALUE(backend);
    EXPECT_EQ(backend->CurrentEpisodeId, "e1");
    EXPECT_EQ(PlayerInfo::PlayerData()->GetDataIfInCache("story.s1", ""), progress->LastProgressJson());
}

TEST_F(ProgressTest, AFailedSaveIsRetriedOnceASecondLaterAndThenGoesWithTheStoresWrites)
{
    // A count of 1 fails the first attempt only, so the retry succeeds. With -1 the calls go on
    // failing until ClearFaults(), which uses up the attempts. The same number is passed on as the
    // record's last command, so the backend check can tell the two cases apart.
    struct Case
    {
        int failures;
        bool exhausted;
    };
    // Each failure shows the connectivity popup; the connection comes back before the retry. A save whose
    // attempts are exhausted is not lost: it leaves with the store's writes once the backend answers.
    for (const Case& test : {Case{1, false}, Case{-1, true}})
    {
        SCOPED_TRACE(test.failures);
        testing_support::ExpectErrorLine("Error saving story progress");
        testing_support::ExpectErrorLine("Error when saving progress");
        testing_support::ExpectErrorLine("Error when attempting data update");
        StartPlayer();
        Load();
        Fail("UpdateUserData", test.failures);
        bool ended = false;
        // The routine keeps a pointer to a flag that lives in this loop iteration, so the wait
        // below must see it end before the iteration does.
        PlayerInfo::Instance()->StartRoutine(
            SaveAndMark(progress, story, EpisodeAt(2), Record(5, test.failures), &ended));
        // The predicate also acts: each time it finds the game offline it restores the connection.
        // Without that the retry would have no connection to use.
        RunUntil(
            [&]
            {
                if (InternetConnection::IsOfflineMode())
                    InternetConnection::Reset();
                return ended;
            });
        // Must come before the flush: in the exhausted case the store's own write can get through
        // only when the backend answers again.
        services_->ClearFaults();
        Flush();
        auto held = BackendStory();
        EXPECT_TRUE(held && held->Find("e3") && held->Find("e3")->LastCommandId == test.failures);
        EXPECT_EQ(testing_support::Logged("Attempts exhausted, giving up."), test.exhausted);
        Restart();
    }
}

// Covers three unreadable documents: the overall map and the story document on the backend, and a
// story file in the local cache. Each must leave a log line naming it and then behave as if it did
// not exist.
TEST_F(ProgressTest, DocumentsThatDoNotParseAreLoggedAndTreatedAsAbsent)
{
    testing_support::ExpectErrorLine("overall-progress.json");
    testing_support::ExpectErrorLine("story.s1");
    testing_support::ExpectErrorLine("progress/s2.json");
    {
        // A separate client logs in with the device id that the player will use, so both reach the
        // same account. It must write the broken values before StartPlayer() reads them, and it
        // creates the account because none exists yet.
        auto& observer = Observer();
        bool done = false;
        observer.LoginWithAndroidDeviceID(
            {.androidDeviceId = system->DeviceUniqueId(), .createAccount = true},
            [&](const LoginResult&) { done = true; }, [&](const BackendError&) { done = true; });
        RunUntil([&] { return done; });
        engine::OrderedMap<std::string> values;
        values.Set("stories-progress", "{\"s1\": [1,");
        values.Set("story.s1", "not a document");
        done = false;
        observer.UpdateUserData(
            {.data = values}, [&](const UpdateUserDataResult&) { done = true; },
            [&](const BackendError&) { done = true; });
        RunUntil([&] { return done; });
    }
    // A readable local map beside the unreadable backend one. The backend was reached, so its copy
    // counts as absent rather than unknown: the map starts empty, and the local file neither fills
    // it nor is overwritten.
    cache->WriteAllText(PlayerProgress::OverallCacheKey, "", R"({"s1": {"CurrentEpisodeId": "e1"}})");
    StartPlayer();
    EXPECT_TRUE(progress->IsInitialised());
    EXPECT_TRUE(progress->OverallStoryProgress().empty());
    EXPECT_EQ(LocalFile(PlayerProgress::OverallCacheKey), R"({"s1": {"CurrentEpisodeId": "e1"}})");
    EXPECT_FALSE(Load().CurrentEpisodeId);

    // Offline, an unreadable local file counts as none too.
    Restart();
    StartPlayer();
    InternetConnection::SetOffline();
    cache->WriteAllText(PlayerProgress::StoryCacheKey("s2"), "", "{{{");
    Story other;
    other.Id = "s2";
    // Stays null until the load hands over its document, which makes it both the signal to stop
    // waiting and the way to the result.
    StoryProgress* loaded = nullptr;
    PlayerInfo::Instance()->StartRoutine(
        progress->LoadStoryProgress(other, [&](StoryProgress& document) { loaded = &document; }));
    RunUntil([&] { return loaded != nullptr; });
    EXPECT_FALSE(loaded->CurrentEpisodeId);
    EXPECT_TRUE(AnyLogHas("progress/s2.json"));
}

TEST_F(ProgressTest, TheOverallMapRoundTripsAndFinishedCurrentEpisodesPointToTheNext)
{
    PlayerProgress::OverallProgress map;
    map["s1"] = StoryProgressStub("e2");
    // Half a day's offset and a fraction test the format: 14 March 2026, 09:00 UTC plus 250 ms is
    // written with seven decimals, as .2500000.
    map["s1"].LastPlayed = std::chrono::sys_days(std::chrono::year(2026) / 3 / 14) + std::chrono::hours(9) +
                           std::chrono::milliseconds(250);
    map["s2"] = StoryProgressStub();
    const std::string text = PlayerProgress::WriteOverall(map);
    EXPECT_NE(text.find("\"2026-03-14T09:00:00.2500000Z\""), std::string::npos);
    auto read = PlayerProgress::ReadOverall(text);
    ASSERT_HAS_VALUE(read);
    EXPECT_EQ((*read)["s1"].LastPlayed, map["s1"].LastPlayed);
    // An entry that was never played reads back as the clock's earliest moment, so any real date
    // compares as later.
    EXPECT_EQ((*read)["s2"].LastPlayed, std::chrono::system_clock::time_point::min());
    // An entry may also be a bare string instead of an object; it is then taken as the current
    // episode's id.
    const auto plain = PlayerProgress::ReadOverall(R"({"s3": "e1"})");
    ASSERT_HAS_VALUE(plain);
    EXPECT_EQ(plain->at("s3").CurrentEpisodeId, "e1");
    // A date the clock cannot hold reads as its last moment, and writes and reads again as that.
    auto far = PlayerProgress::ReadOverall(R"({"s4": {"LastPlayed": "9999-12-31T23:59:59.9999999Z"}})");
    ASSERT_HAS_VALUE(far);
    EXPECT_EQ(far->at("s4").LastPlayed, std::chrono::system_clock::time_point::max());
    // Seven decimals are too coarse for a clock that counts nanoseconds: its last moment ends in
    // 807 ns and would come back as 800. The round trip must still give exactly max().
    const auto again = PlayerProgress::ReadOverall(PlayerProgress::WriteOverall(*far));
    ASSERT_HAS_VALUE(again);
    EXPECT_EQ(again->at("s4").LastPlayed, std::chrono::system_clock::time_point::max());

    StartPlayer();
    Load();
    progress->SaveProgress(story, EpisodeAt(1), Record(1, 1));
    EXPECT_EQ(progress->GetCurrentEpisodeIndex(story), 1);
    EXPECT_FLOAT_EQ(progress->GetStoryProgressPercentage(story), 2.0f / 3.0f);
    EXPECT_TRUE(LocalFile(PlayerProgress::OverallCacheKey));
}

// Fails the Nth file operation of a save (a write, a sync, a link, a rename, the manifest's save), for every
// N: after a crash there, each local copy of the progress is still listed and is wholly the old save or
// wholly the new one.
TEST_F(ProgressTest, AFailedFileOperationOfASaveLeavesEachLocalCopyWhollyOldOrNew)
{
    testing_support::ExpectErrorLine("");
    StartPlayer();
    Load();
    progress->SaveProgress(story, EpisodeAt(0), Record(1, 10));
    const std::string storyKey = PlayerProgress::StoryCacheKey(story.Id);
    const std::string overallKey = PlayerProgress::OverallCacheKey;
    // Baseline texts of a completed save, at e1 and command 10. Old copies are recognised by
    // comparing with these byte for byte.
    const auto oldStory = LocalFile(storyKey);
    const auto oldOverall = LocalFile(overallKey);
    ASSERT_HAS_VALUE(oldStory);
    ASSERT_HAS_VALUE(oldOverall);
    // New copies are recognised by their content, e2 at command 20, since their exact text is not
    // known beforehand. A half-written file matches neither the baseline nor this test.
    auto newStory = [](const std::string& text)
    {
        auto read = ProgressJson::Read(text, "story");
        return read && read->CurrentEpisodeId == "e2" && read->Find("e2") &&
               read->Find("e2")->LastCommandId == 20;
    };
    auto newOverall = [](const std::string& text)
    {
        auto read = PlayerProgress::ReadOverall(text);
        return read && read->contains("s1") && read->at("s1").CurrentEpisodeId == "e2";
    };
    int operations = 0;
    // Has no upper bound because the number of file operations is found by running. If a save
    // makes k of them, rounds 1 to k each lose one, and round k + 1 completes undisturbed and
    // leaves through the break.
    for (int n = 1;; ++n)
    {
        SCOPED_TRACE("operation " + std::to_string(n));
        engine::FileFaults::Arm(n);
        progress->SaveProgress(story, EpisodeAt(1), Record(2, 20));
        // Read while the fault is still armed. Disarming has to precede the cache restart, or the
        // restart's own file operations could be the ones that fail.
        const bool fired = engine::FileFaults::Fired();
        operations = engine::FileFaults::Operations();
        engine::FileFaults::Disarm();
        // Reopens the cache from disk, so the checks see what a crash would have left there and
        // not what the failed save still held in memory.
        RestartCacheAfterCrash("device-1");
        const auto storyText = LocalFile(storyKey);
        const auto overallText = LocalFile(overallKey);
        ASSERT_HAS_VALUE(storyText);
        ASSERT_HAS_VALUE(overallText);
        EXPECT_TRUE(*storyText == *oldStory || newStory(*storyText)) << *storyText;
        EXPECT_TRUE(*overallText == *oldOverall || newOverall(*overallText)) << *overallText;
        if (!fired)
        {
            EXPECT_TRUE(newStory(*storyText));
            EXPECT_TRUE(newOverall(*overallText));
            break;
        }
        // Puts both files back to the baseline for the next round. ASSERT is used because a round
        // starting from a mixed state would prove nothing.
        ASSERT_TRUE(cache->WriteAllText(storyKey, "", *oldStory));
        ASSERT_TRUE(cache->WriteAllText(overallKey, "", *oldOverall));
    }
    // Guards against an empty pass: if no operation were counted, the loop would end in its first
    // round without having failed anything.
    EXPECT_GE(operations, 10);
}

// A run killed with its progress writes unconfirmed keeps them for the next login; meanwhile another device
// of the player may have gone further. The kept writes never move the place back: the further one wins.
TEST_F(ProgressTest, WritesKeptFromAKilledRunNeverMoveTheBackendsPlaceBack)
{
    testing_support::ExpectErrorLine("Error");
    // Builds the other device's story document as JSON. With e1 as the current episode there is
    // one record, holding the given command and percentage. With another one, e1 becomes a
    // completed predecessor at command -1 and percentage 1, and the current episode gets its own
    // record.
    auto document = [](const std::string& current, int command, float percentage, bool firstFinished)
    {
        StoryProgress progress;
        progress.CurrentEpisodeId = current;
        EpisodeProgress first;
        first.IsFinished = firstFinished;
        first.LastCommandId = current == "e1" ? command : -1;
        first.EpisodeProgressPercentage = current == "e1" ? percentage : 1;
        progress.EpisodeProgress.Set("e1", first);
        if (current != "e1")
        {
            EpisodeProgress record;
            record.LastCommandId = command;
            record.EpisodeProgressPercentage = percentage;
            progress.EpisodeProgress.Set(current, record);
        }
        return ProgressJson::Write(progress);
    };
    // Called while the cases are built, before the loop runs, so the other device's LastPlayed is
    // earlier than each kept save. How far the reader got must decide, not which write is younger.
    auto overall = [](const std::string& current)
    {
        PlayerProgress::OverallProgress map;
        map["s1"] = StoryProgressStub(current);
        map["s1"].LastPlayed = std::chrono::system_clock::now();
        return PlayerProgress::WriteOverall(map);
    };
    struct Case
    {
        const char* name;
        std::string elsewhere;
        std::string elsewhereOverall;
        int expectedCommand;
        std::string expectedEpisode;
    };
    // The kept place is e1, command 20, at 0.5. A later episode beats it even at 0.1; within e1,
    // 0.8 beats it and 0.2 does not, so the expected commands are 30, 40 and 20.
    for (const Case& c :
         {Case{"another device finished the episode", document("e2", 30, 0.1f, true), overall("e2"), 30,
               "e2"},
          Case{"another device is further in it", document("e1", 40, 0.8f, false), overall("e1"), 40, "e1"},
          Case{"the kept place is further", document("e1", 5, 0.2f, false), overall("e1"), 20, "e1"}})
    {
        SCOPED_TRACE(c.name);
        StartPlayer();
        Load();
        // The save cannot reach the backend, and the app is killed before anything is confirmed.
        Fail("UpdateUserData");
        const auto record = []
        {
            EpisodeProgress kept;
            kept.ChunkId = "main";
            kept.LastCommandId = 20;
            kept.EpisodeProgressPercentage = 0.5f;
            return std::optional<EpisodeProgress>(kept);
        };
        progress->SaveProgress(story, EpisodeAt(0), record);
        // Going offline shows that the send has failed. Only then is the run ended, so its writes
        // are left unconfirmed rather than unsent.
        RunUntil([] { return InternetConnection::IsOfflineMode(); });
        RunFrames(2);
        Restart();
        // Cleared after the restart, so the ended run cannot deliver its writes late, and before
        // the other device's update, which needs the same call to work.
        services_->ClearFaults();

        bool written = false;
        engine::OrderedMap<std::string> values;
        values.Set(PlayerProgress::StoryKey("s1"), c.elsewhere);
        values.Set(PlayerProgress::OverallStoryProgressKey, c.elsewhereOverall);
        Observer().UpdateUserData(
            {.data = values}, [&](const UpdateUserDataResult&) { written = true; },
            [&](const BackendError&) { written = true; });
        RunUntil([&] { return written; });

        StartPlayer();
        // The kept writes are settled, sent or dropped, once nothing is unconfirmed. Reading the
        // backend earlier could catch the other device's document before the two were compared.
        RunUntil([] { return PlayerInfo::PlayerData()->UnconfirmedCount() == 0; });
        Flush();
        auto held = BackendStory();
        ASSERT_HAS_VALUE(held);
        EXPECT_EQ(held->CurrentEpisodeId, c.expectedEpisode);
        const auto* place = held->Find(c.expectedEpisode);
        ASSERT_NE(place, nullptr);
        EXPECT_EQ(place->LastCommandId, c.expectedCommand);
        // The overall map is stored under its own key and could drift from the story document, so
        // it has to name the same episode.
        auto map = PlayerProgress::ReadOverall(BackendUserData()[PlayerProgress::OverallStoryProgressKey]);
        ASSERT_HAS_VALUE(map);
        EXPECT_EQ(map->at("s1").CurrentEpisodeId, c.expectedEpisode);
        EXPECT_EQ(progress->GetCurrentEpisodeIndex(story), c.expectedEpisode == "e2" ? 1 : 0);
        Restart();
    }
}

} // namespace
} // namespace account_tests
