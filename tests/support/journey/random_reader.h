#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace journeys
{

// What the random reader needs of the driver: the app's answers, the connection of the local services,
// and whether the app still runs.
struct ReaderHands
{
    // Sends a remote-control command and answers the app's answer; throws when the app gives none or refuses.
    std::function<std::string(const std::string&)> ask;
    std::function<void(bool online)> setOnline;
    std::function<bool()> running;
    // Sleeps for so many seconds of real time.
    std::function<void(double)> sleep;
};

// One visible text or named object on screen, in window pixels (y down).
struct OnScreen
{
    std::string text;
    std::string name;
    float x = 0, y = 0, w = 0, h = 0;
};

// Reads the answer of the remote control's "dump".
std::vector<OnScreen> ReadDump(const std::string& answer);

// A reader who roams the whole app at random: taps what shows and where nothing shows, drags, scrolls,
// types, presses back, pauses, and goes off line and on again. Every so often, and at the end, it must
// find its way back to the homepage (back, or a tap when back changes nothing): a screen that it cannot
// leave fails the run. The same seed makes the same choices; what they meet depends on the app's timing.
class RandomReader
{
public:
    RandomReader(ReaderHands hands, std::uint32_t seed, std::string homeQuery);

    // Throws std::runtime_error naming the action and the screen when the app ends or a screen traps the
    // reader. Each action goes to the log as it is taken.
    void Roam(int actions, const std::function<void(const std::string&)>& log);

private:
    struct Impl;
    ReaderHands hands_;
    std::uint32_t seed_;
    std::string homeQuery_;
};

} // namespace journeys
