#include "support/journey/random_reader.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

// A stand-in app for the random reader: an episode's loading screen whose "Loading" label grows its dots
// on every read, which back does not leave and whose cancel leads to the homepage.
struct LoadingScreenApp
{
    bool home = false;
    int reads = 0;
    int backs = 0;
    std::vector<std::string> taps;

    std::string Answer(const std::string& command)
    {
        if (command.starts_with("find "))
            return home ? "ok 0 0 10 10" : "ok none";
        if (command == "dump")
        {
            if (home)
                return "ok 1\nQuillmere\t#AppTitle\t24 21 148 54";
            const std::string dots(std::size_t(1 + reads++ % 4), '.');
            return "ok 3\nGetting your episode ready\t#PreparingEpisode\t24 699 492 57\nLoading" + dots +
                   "\t#Label\t24 798 492 36\nCancel\t#CancelLoading\t48 868 444 40";
        }
        if (command == "key escape")
            ++backs;
        if (command.starts_with("tap "))
        {
            taps.push_back(command);
            home = home || command == "tap 270 888"; // the middle of the cancel control
        }
        return "ok";
    }
};

journeys::ReaderHands HandsOn(LoadingScreenApp& app)
{
    return {.ask = [&app](const std::string& command) { return app.Answer(command); },
            .setOnline = [](bool) {},
            .running = [] { return true; },
            .sleep = [](double) {}};
}

// Back changes nothing on a screen whose label animates by itself: the reader goes on to the controls shown,
// and the loading screen's cancel takes it home.
TEST(RandomReaderTest, ALabelThatAnimatesIsNoChangeAndTheReaderFindsTheCancel)
{
    LoadingScreenApp app;
    journeys::RandomReader reader(HandsOn(app), 9202, "#AppTitle");
    std::vector<std::string> log;
    ASSERT_NO_THROW(reader.Roam(0, [&log](const std::string& action) { log.push_back(action); }));
    EXPECT_TRUE(app.home);
    EXPECT_FALSE(app.taps.empty());
    EXPECT_LT(app.backs, 10) << "the reader keeps pressing back on a screen that back does not leave";
}

// A screen that nothing leaves still fails the roam, naming what it showed.
TEST(RandomReaderTest, AScreenThatNothingLeavesFailsNamingIt)
{
    LoadingScreenApp app;
    journeys::ReaderHands hands = HandsOn(app);
    hands.ask = [&app](const std::string& command)
    { return command.starts_with("tap ") ? std::string("ok") : app.Answer(command); };
    journeys::RandomReader reader(std::move(hands), 9202, "#AppTitle");
    try
    {
        reader.Roam(0, [](const std::string&) {});
        FAIL() << "the roam ended at home";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_NE(std::string(error.what()).find("could not get back to the homepage"), std::string::npos);
        EXPECT_NE(std::string(error.what()).find("#CancelLoading"), std::string::npos);
    }
}

} // namespace
