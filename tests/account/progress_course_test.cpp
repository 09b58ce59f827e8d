/*
 * Tests how reading progress moves through a story: ending episodes, restarting from one of them
 * and forgetting the story. Each change has to show in the store's own state, in the local cache
 * file and on the backend, where saved progress and the finished marks are separate records. The
 * tests therefore flush before they read the backend, and restart the account to see what a new
 * run would load.
 */
#include "progress_fixture.h"
#include "support/assert_value.h"

namespace account_tests
{
namespace
{

class ProgressCourseTest : public ProgressTest
{
protected:
    // A record with a real position, command 40, so that a test can see ending an episode replace
    // it.
    static EpisodeProgress Finished()
    {
        EpisodeProgress record;
        record.ChunkId = "main";
        record.LastCommandId = 40;
        record.PlaythroughId = "run-1";
        return record;
    }

    // What the backend's finished record says, as the next run reads it.
    bool FinishedOnBackend(const std::string& episodeId)
    {
        auto& observer = Observer();
        std::optional<bool> found;
        observer.GetUserReadOnlyData(
            {},
            [&](const GetUserDataResult& result)
            {
                // The id is searched for with its quotes, so looking for e1 does not match a
                // longer id such as e10.
                found = result.data.Contains("FinishedContent") &&
                        result.data.Find("FinishedContent")->value.find("\"" + episodeId + "\"") !=
                            std::string::npos;
            },
            [&](const BackendError&) { found = false; });
        // A failed read also ends the wait and counts as not finished.
        RunUntil([&] { return found.has_value(); });
        return found.value_or(false);
    }

    void Reconnect()
    {
        // Raises the status event by itself, which is what listeners react to, without going
        // through an offline period first.
        InternetStatusArgs args{.isConnected = true};
        InternetConnection::InternetStatusChanged().Raise(args);
    }
};

TEST_F(ProgressCourseTest, EndingEpisodesMarksThemFinishedAndTheLastLeavesNoCurrentEpisode)
{
    StartPlayer();
    Load();
    progress->EndEpisode(story, EpisodeAt(0), Finished());
    EXPECT_TRUE(progress->IsFinishedEpisode(EpisodeAt(0)));
    EXPECT_EQ(progress->GetCurrentEpisodeIndex(story), 1);
    Flush();
    EXPECT_TRUE(FinishedOnBackend("e1"));
    auto saved = BackendStory();
    ASSERT_HAS_VALUE(saved);
    ASSERT_TRUE(saved->Find("e1"));
    EXPECT_TRUE(saved->Find("e1")->IsFinished);
    // Ending the episode overwrites the position 40 from the record with -1.
    EXPECT_EQ(saved->Find("e1")->LastCommandId, -1);

    progress->EndEpisode(story, EpisodeAt(2), Finished());
    // Ending the last episode finishes the story even though e2 was skipped. With no current
    // episode left, progress reads as none and the percentage as 0.
    EXPECT_TRUE(progress->IsFinishedStory(story));
    EXPECT_FALSE(progress->HasProgressForStory(story));
    EXPECT_EQ(progress->GetStoryProgressPercentage(story), 0.0f);

    // The next run reads the marks from the backend.
    Flush();
    Restart();
    StartPlayer();
    EXPECT_TRUE(progress->IsFinishedEpisode(EpisodeAt(0)));
    EXPECT_TRUE(progress->IsFinishedEpisode(EpisodeAt(2)));
    // Finishing the story does not mark the skipped episode, neither now nor after a reload.
    EXPECT_FALSE(progress->IsFinishedEpisode(EpisodeAt(1)));
}

TEST_F(ProgressCourseTest, AFailedFinishedNoticeIsSentAgainOnReconnectOrWhenTheEpisodeEndsAgain)
{
    for (bool byReconnect : {true, false})
    {
        SCOPED_TRACE(byReconnect);
        testing_support::ExpectErrorLine("Error sending finished episode notice");
        StartPlayer();
        Load();
        Fail("finishedContent", 1);
        // Each round uses its own episode. The mark from the first round stays on the backend
        // across the restart and would otherwise make the check before the resend fail.
        const Episode& episode = EpisodeAt(byReconnect ? 0 : 1);
        progress->EndEpisode(story, episode, Finished());
        RunUntil([&] { return AnyLogHas("Error sending finished episode notice"); });
        RunSeconds(1);
        ASSERT_FALSE(FinishedOnBackend(episode.Id));
        if (byReconnect)
            Reconnect();
        else
            progress->EndEpisode(story, episode, Finished());
        RunSeconds(2);
        EXPECT_TRUE(FinishedOnBackend(episode.Id));
        // Faults are cleared so that none carries over into the next round's start.
        services_->ClearFaults();
        Restart();
    }
}

TEST_F(ProgressCourseTest, AFinishedNoticeThatFailsWhileOnLineIsSentAgainSecondsLater)
{
    testing_support::ExpectErrorLine("Error sending finished episode notice");
    StartPlayer();
    Load();
    Fail("finishedContent", 1);
    progress->EndEpisode(story, EpisodeAt(0), Finished());
    RunUntil([&] { return AnyLogHas("Error sending finished episode notice"); });
    // The failed notice does not put the app offline, so no reconnect will come to trigger the
    // resend; the store has to retry by itself.
    ASSERT_FALSE(InternetConnection::IsOfflineMode());
    RunSeconds(6);
    EXPECT_TRUE(FinishedOnBackend(EpisodeAt(0).Id));
}

TEST_F(ProgressCourseTest, RestartingFromAnEpisodeKeepsEarlierRecordsAndRewritesTheLocalFile)
{
    testing_support::ExpectErrorLine("is not a valid episode choice");
    StartPlayer();
    Load();
    progress->SaveProgress(story, EpisodeAt(0), Record(1, 1));
    progress->EndEpisode(story, EpisodeAt(0), Finished());
    progress->SaveProgress(story, EpisodeAt(1), Record(2, 2));
    progress->EndEpisode(story, EpisodeAt(1), Finished());
    Flush();

    bool ended = false;
    auto run = [&](const Episode& target)
    {
        ended = false;
        // The coroutine takes pointers as parameters and captures nothing, because the lambda
        // object is gone once the call returns while captures would still be needed after the
        // first suspension. The pointers stay valid because run waits for the flag before it
        // returns.
        PlayerInfo::Instance()->StartRoutine(
            [](PlayerProgress* store, const Story* s, const Episode* e, bool* done) -> engine::Routine
            {
                co_await store->ResetStoryProgress(s, e);
                *done = true;
            }(progress, &story, &target, &ended));
        RunUntil([&] { return ended; });
    };
    run(EpisodeAt(1));
    auto& restarted = Load();
    // Restarting from e2 keeps the record of e1, drops that of e2 and makes e2 current again, with
    // its finished mark withdrawn.
    EXPECT_EQ(restarted.CurrentEpisodeId, "e2");
    EXPECT_TRUE(restarted.Find("e1"));
    EXPECT_FALSE(restarted.Find("e2"));
    EXPECT_TRUE(progress->IsFinishedEpisode(EpisodeAt(0)));
    EXPECT_FALSE(progress->IsFinishedEpisode(EpisodeAt(1)));
    // The local file has to match the document in memory exactly, or an offline start could bring
    // the dropped record back.
    EXPECT_EQ(LocalFile(PlayerProgress::StoryCacheKey("s1")), ProgressJson::Write(restarted));
    Flush();
    // The finished mark has a record of its own on the backend, so it is checked apart from the
    // saved story.
    EXPECT_FALSE(FinishedOnBackend("e2"));
    auto backend = BackendStory();
    ASSERT_HAS_VALUE(backend);
    EXPECT_FALSE(backend->Find("e2"));

    // Once the reader is back in the second episode, a later one is refused and changes nothing.
    progress->SaveProgress(story, EpisodeAt(1), Record(3, 3));
    // A refused choice still lets the routine run to its end; otherwise the wait inside run would
    // not be satisfied.
    run(EpisodeAt(2));
    EXPECT_EQ(Load().CurrentEpisodeId, "e2");
}

TEST_F(ProgressCourseTest, ForgettingAStoryRemovesEveryCopyAndItsFinishedMarks)
{
    StartPlayer();
    Load();
    progress->EndEpisode(story, EpisodeAt(0), Finished());
    Flush();
    // Called without an episode, this forgets the whole story. No frame runs before the next three
    // checks, so the marks, the progress and the local file have to be gone at once.
    progress->ResetStoryProgress(story);
    EXPECT_FALSE(progress->IsFinishedEpisode(EpisodeAt(0)));
    EXPECT_FALSE(progress->OverallStoryProgress().contains("s1"));
    EXPECT_FALSE(LocalFile(PlayerProgress::StoryCacheKey("s1")));
    // The backend's copies go later than the local ones, through queued requests.
    Flush();
    EXPECT_FALSE(BackendStory());
    EXPECT_FALSE(FinishedOnBackend("e1"));

    // Offline, the story starts over rather than coming back from a stale file.
    InternetConnection::SetOffline();
    EXPECT_FALSE(Load().CurrentEpisodeId);
}

} // namespace
} // namespace account_tests
