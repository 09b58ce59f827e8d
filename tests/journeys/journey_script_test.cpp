#include "support/journey/journey_script.h"
#include "support/journey/road_trials.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace
{

TEST(JourneyScriptTest, StepsKeepQuotedWordsAndNamesAndDropComments)
{
    const auto steps = journeys::ParseJourney(R"(launch --link "quill://story/s 1"
# a whole-line comment

tap "Play now"     # by visible text
tap #PlayButton #
expect-not "Episode 1 of 3"
drag #Shelf -300 0
)",
                                              "road.journey");
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_EQ(steps[0].verb, "launch");
    ASSERT_EQ(steps[0].words.size(), 2u);
    EXPECT_EQ(steps[0].words[1].text, "quill://story/s 1");
    EXPECT_TRUE(steps[0].words[1].quoted);
    EXPECT_EQ(steps[1].line, 4);
    ASSERT_EQ(steps[1].words.size(), 1u);
    EXPECT_EQ(steps[1].words[0].text, "Play now");
    ASSERT_EQ(steps[2].words.size(), 1u) << "a name is no comment; a lone # ending the line is";
    EXPECT_EQ(steps[2].words[0].text, "#PlayButton");
    EXPECT_FALSE(steps[2].words[0].quoted);
    EXPECT_EQ(steps[4].words.size(), 3u);
}

TEST(JourneyScriptTest, MalformedStepsNameTheFileAndLine)
{
    for (const char* text : {"launch\ntap \"Play now\n", "\"tap\" now\n"})
    {
        try
        {
            journeys::ParseJourney(text, "bad.journey");
            ADD_FAILURE() << "accepted: " << text;
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_NE(std::string(error.what()).find("bad.journey:"), std::string::npos) << error.what();
        }
    }
}

TEST(RoadTrialTest, ASampleTakesDistinctRunsInOrderTheSameForASeedAndEveryOneWithoutACount)
{
    EXPECT_EQ(journeys::SampleOf(4, {}), (std::vector<std::size_t>{1, 2, 3, 4}));
    EXPECT_EQ(journeys::SampleOf(3, {.count = 9}), (std::vector<std::size_t>{1, 2, 3}));
    const auto picked = journeys::SampleOf(66, {.count = 5, .seed = 3});
    ASSERT_EQ(picked.size(), 5u);
    EXPECT_TRUE(std::is_sorted(picked.begin(), picked.end()));
    EXPECT_EQ(std::adjacent_find(picked.begin(), picked.end()), picked.end());
    EXPECT_TRUE(picked.front() >= 1 && picked.back() <= 66);
    EXPECT_EQ(picked, journeys::SampleOf(66, {.count = 5, .seed = 3}));
    EXPECT_NE(picked, journeys::SampleOf(66, {.count = 5, .seed = 4}));
}

} // namespace
