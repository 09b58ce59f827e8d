/*
 * Pins down how a journey script is split into steps, and how trial runs and recorded requests are
 * picked and named. The script tests feed text to the parser and look at verbs, words, quoting and
 * line numbers, or at the error thrown. The trial tests cover seeded sampling, then group requests
 * by kind and turn a request's name into its place in the served list. Places and run numbers
 * count from 1.
 */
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
    // The first text never closes its quote; the second puts its verb in quotes.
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
    // A count above the number of runs is cut down to it: 9 out of 3 gives all three.
    EXPECT_EQ(journeys::SampleOf(3, {.count = 9}), (std::vector<std::size_t>{1, 2, 3}));
    const auto picked = journeys::SampleOf(66, {.count = 5, .seed = 3});
    ASSERT_EQ(picked.size(), 5u);
    EXPECT_TRUE(std::is_sorted(picked.begin(), picked.end()));
    // adjacent_find sees only neighbouring repeats, so it proves the runs distinct because they
    // are sorted.
    EXPECT_EQ(std::adjacent_find(picked.begin(), picked.end()), picked.end());
    EXPECT_TRUE(picked.front() >= 1 && picked.back() <= 66);
    EXPECT_EQ(picked, journeys::SampleOf(66, {.count = 5, .seed = 3}));
    EXPECT_NE(picked, journeys::SampleOf(66, {.count = 5, .seed = 4}));
}

TEST(RoadTrialTest, RequestsAreToldByKindAndNamedByTheirPlaceAmongTheirLike)
{
    // In these cases picture and archive paths keep their first folder and last extension, with a
    // star for each part between, while .json paths stay whole.
    const std::pair<const char*, const char*> kinds[] = {
        {"GetUserData", "GetUserData"},
        {"ExecuteCloudScript finishedContent", "ExecuteCloudScript finishedContent"},
        {"GET /data/index.json", "GET /data/index.json"},
        {"HEAD /config.json", "HEAD /config.json"},
        {"GET /ui/en.png", "GET /ui/*.png"},
        {"GET /content/posters/a/full-size.png", "GET /content/*/*/*.png"},
        {"GET /content/a/e1/intro.tar.lz4", "GET /content/*/*/*.lz4"},
    };
    for (const auto& [request, kind] : kinds)
        EXPECT_EQ(journeys::RequestKind(request), kind) << request;

    const std::vector<std::string> served{"GetUserData",    "UpdateUserData", "GET /ui/en.png",
                                          "UpdateUserData", "GET /ui/hi.png", "UpdateUserData"};
    // The picture at place 5 is of the same kind as the one at 3, so it adds nothing.
    EXPECT_EQ(journeys::FirstOfEachKind(served), (std::vector<std::size_t>{1, 2, 3}));
    EXPECT_EQ(journeys::NumberOf(served, "UpdateUserData"), 2u);
    // UpdateUserData stands at 2, 4 and 6: "#2" gives 4, "#last" gives 6, and "#4" gives 0, the
    // answer for no match.
    EXPECT_EQ(journeys::NumberOf(served, "UpdateUserData #2"), 4u);
    EXPECT_EQ(journeys::NumberOf(served, "UpdateUserData #last"), 6u);
    EXPECT_EQ(journeys::NumberOf(served, "UpdateUserData #4"), 0u);
    EXPECT_EQ(journeys::NumberOf(served, "PurchaseItem"), 0u);
}

} // namespace
