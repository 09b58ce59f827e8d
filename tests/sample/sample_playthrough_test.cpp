// Every sample episode played to its end through the gameplay scene, by taps and a fixed path of choices.
#include "sample_playthrough.h"

namespace sample_tests
{
namespace
{

TEST_F(SamplePlaythroughTest, EveryEpisodePlaysToItsEnd)
{
    const std::vector<SampleEpisode>& episodes = Episodes();
    ASSERT_GE(episodes.size(), 7u);
    takeShots = true;
    std::string story;
    for (const SampleEpisode& episode : episodes)
    {
        SCOPED_TRACE(episode.story->Id + "/" + episode.episode->Id);
        // A story's episodes share its saved progress: later ones read the choices of earlier ones.
        if (episode.story->Id != story)
            store = playback_tests::FakeProgressStore(), story = episode.story->Id;
        Start(episode, store.Reload());
        ASSERT_TRUE(scene.manager->IsPlaying());
        bool stuck = false;
        const int waits = Answer(-1, &stuck);
        EXPECT_FALSE(stuck) << "the story stopped waiting for the reader after " << waits << " answers";
        const Outcome outcome = Result(waits);
        EXPECT_TRUE(outcome.finished);
        EXPECT_GT(outcome.waits, 5);
        EXPECT_EQ(store.ends, 1) << "the end is recorded once";
        EndScene();
        store.ends = 0;
    }
}

} // namespace
} // namespace sample_tests
