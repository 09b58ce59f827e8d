// Every sample episode broken off where it waits for the reader: saved there, the app gone, and played on
// from the saved record in a new scene, with the same answers. It must end as the unbroken run ends.
#include "sample_playthrough.h"

#include <algorithm>
#include <cctype>

namespace sample_tests
{
namespace
{

// One case per episode and language it lists, so that they run side by side; the story's earlier episodes are
// played through first, as their choices carry over.
const std::vector<std::string> ResumedEpisodes = {
    "monsoon-lanterns/ep1-lanterns-in-the-rain@en",   "monsoon-lanterns/ep1-lanterns-in-the-rain@hi",
    "monsoon-lanterns/ep2-the-clock-tower@en",        "monsoon-lanterns/ep2-the-clock-tower@hi",
    "monsoon-lanterns/ep3-festival-of-light@en",      "monsoon-lanterns/ep3-festival-of-light@hi",
    "the-star-seller/ep1-the-star-seller@en",         "the-star-seller/ep1-the-star-seller@hi",
    "the-star-seller/ep1-the-star-seller@ar",         "the-lighthouse-cat/ep1-one-stormy-night@en",
    "the-lighthouse-cat/ep1-one-stormy-night@hi",     "kites-over-kesarpur/ep1-one-golden-evening@en",
    "kites-over-kesarpur/ep1-one-golden-evening@hi",  "the-backwards-clock/ep1-one-strange-midnight@en",
    "the-backwards-clock/ep1-one-strange-midnight@hi"};

// A break costs a new scene and a new load of the episode. Every wait on a choice, a field, a picture or an
// item is a break; of the waits for a tap on a finished line, which all resume alike, every third is.
constexpr int LineStride = 3;

class SampleResumeTest : public SamplePlaythroughTest, public testing::WithParamInterface<std::string>
{
};

TEST_P(SampleResumeTest, ResumingWhereTheStoryWaitsEndsAsTheUnbrokenRun)
{
    const std::vector<SampleEpisode>& episodes = Episodes();
    ASSERT_EQ(EpisodeLanguageNames(episodes), ResumedEpisodes) << "the resumed episodes are the catalogue's";
    const EpisodeLanguage wanted = ParseEpisodeLanguage(GetParam());
    const auto found = std::find_if(episodes.begin(), episodes.end(), [&](const SampleEpisode& episode)
                                    { return NameOf(episode) == wanted.episode; });
    ASSERT_NE(found, episodes.end());
    UseLanguage(wanted.language);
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
    shown.clear();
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
    EXPECT_EQ(Untranslated(*found, wanted.language), std::vector<std::string>{})
        << "a resumed story shows its lines in the reader's language";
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
