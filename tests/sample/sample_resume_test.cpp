// Every sample episode broken off where it waits for the reader: saved there, the app gone, and played on
// from the saved record in a new scene, with the same answers. It must end as the unbroken run ends.
#include "sample_playthrough.h"

#include <algorithm>
#include <cctype>

namespace sample_tests
{
namespace
{

// One case per episode, so that the episodes run side by side; the story's earlier episodes are played
// through first, as their choices carry over.
const std::vector<std::string> ResumedEpisodes = {
    "monsoon-lanterns/ep1-lanterns-in-the-rain",   "monsoon-lanterns/ep2-the-clock-tower",
    "monsoon-lanterns/ep3-festival-of-light",      "the-star-seller/ep1-the-star-seller",
    "the-lighthouse-cat/ep1-one-stormy-night",     "kites-over-kesarpur/ep1-one-golden-evening",
    "the-backwards-clock/ep1-one-strange-midnight"};

// A break costs a new scene and a new load of the episode. Every wait on a choice, a field, a picture or an
// item is a break; of the waits for a tap on a finished line, which all resume alike, every third is.
constexpr int LineStride = 3;

std::string NameOf(const SampleEpisode& episode)
{
    return episode.story->Id + "/" + episode.episode->Id;
}

class SampleResumeTest : public SamplePlaythroughTest, public testing::WithParamInterface<std::string>
{
};

TEST_P(SampleResumeTest, ResumingWhereTheStoryWaitsEndsAsTheUnbrokenRun)
{
    const std::vector<SampleEpisode>& episodes = Episodes();
    std::vector<std::string> names;
    names.reserve(episodes.size());
    for (const SampleEpisode& episode : episodes)
        names.push_back(NameOf(episode));
    ASSERT_EQ(names, ResumedEpisodes) << "the resumed episodes are the catalogue's";
    const auto found = std::find_if(episodes.begin(), episodes.end(), [](const SampleEpisode& episode)
                                    { return NameOf(episode) == GetParam(); });
    ASSERT_NE(found, episodes.end());
    for (auto earlier = episodes.begin(); earlier != found; ++earlier)
        if (earlier->story == found->story)
        {
            Start(*earlier, store.Reload());
            Answer(-1);
            EndScene();
        }
    const std::string before = store.text;

    wallet.spent = 0;
    itemTries = 0;
    Start(*found, store.Reload());
    const Outcome unbroken = Result(Answer(-1));
    ASSERT_TRUE(unbroken.finished);
    EndScene();

    // Each answer at a break is given in a scene started afresh from the record saved while the story waited
    // for it.
    // The resume starts at the saved position, which may lie one wait before the break: a line that does
    // not both wait for a tap and fade away is the return point of what follows it (a picture to tap, the
    // inventory), so the resumed story shows that line again. The reader answers again up to the place of
    // the break, and the answers are the same whatever the question, as the reader's would be. So the number
    // of answers may differ from the unbroken run's; the variables and the gems spent may not.
    RestoreStore(before);
    wallet.spent = 0;
    itemTries = 0;
    Start(*found, store.Reload());
    int breaks = 0;
    int waits = 0;
    int lines = 0;
    while (waits <= 3 * unbroken.waits + 2 && WaitForReader())
    {
        if (!WaitingOnDialog() && lines++ % LineStride != 0)
        {
            AnswerOnce();
            ++waits;
            continue;
        }
        const std::string place = WaitPlace();
        scene.manager->Save();
        const std::string saved = store.text;
        EndScene();
        RestoreStore(saved);
        Start(*found, store.Reload());
        ASSERT_TRUE(scene.manager->IsPlaying()) << "after " << waits << " answers";
        ++breaks;
        bool waiting = WaitForReader();
        for (int again = 0; waiting && again < 3 && WaitPlace() != place; ++again)
        {
            AnswerOnce();
            ++waits;
            waiting = WaitForReader();
        }
        if (!waiting)
            break;
        AnswerOnce();
        ++waits;
    }
    const Outcome resumed = Result(waits);
    EXPECT_TRUE(resumed.finished) << "after " << waits << " answers and " << breaks << " breaks";
    EXPECT_GE(breaks, unbroken.waits / LineStride);
    EXPECT_EQ(resumed.variables, unbroken.variables);
    EXPECT_EQ(resumed.gems, unbroken.gems) << "every priced choice is charged once";
    EXPECT_EQ(store.ends, 1) << "the end is recorded once";
}

INSTANTIATE_TEST_SUITE_P(Episodes, SampleResumeTest, testing::ValuesIn(ResumedEpisodes),
                         [](const testing::TestParamInfo<std::string>& info)
                         {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

} // namespace
} // namespace sample_tests
