#include "support/journey/road_trials.h"

#include "engine/reflect/json_value.h"
#include "engine/reflect/reflect_error.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fmt/format.h>
#include <numeric>
#include <random>
#include <thread>

namespace journeys
{
namespace
{
// How far a reader has come in one episode: a finished one is past every unfinished one.
struct Reach
{
    bool finished = false;
    double percent = 0;
    auto operator<=>(const Reach&) const = default;
};

std::map<std::string, Reach> ReachesOf(const std::string& saved)
{
    std::map<std::string, Reach> reaches;
    try
    {
        const auto parsed = engine::JsonValue::Parse(saved);
        for (const engine::JsonMember& episode : parsed.View().Find("EpisodeProgress").Members())
        {
            Reach& reach = reaches[std::string(episode.key)];
            if (auto finished = episode.value.Find("IsFinished"); finished.Exists())
                reach.finished = finished.AsBool();
            if (auto percent = episode.value.Find("EpisodeProgressPercentage"); percent.IsNumber())
                reach.percent = percent.AsDouble();
        }
    }
    catch (const engine::ReadError&)
    {
    }
    return reaches;
}

// Why the holdings after a restart are not those at the kill, or "".
std::string Compare(const ReaderHoldings& killed, const ReaderHoldings& started)
{
    // Before the first login there is no balance to keep: the next start makes the player.
    std::string changed;
    for (const auto& [code, amount] : killed.balances)
    {
        const std::int64_t now = started.balances.contains(code) ? started.balances.at(code) : 0;
        if (now != amount)
            changed += fmt::format(" {} {} -> {};", code, amount, now);
    }
    if (!changed.empty())
        return "the balances changed across the restart:" + changed;
    for (const auto& [key, saved] : killed.stories)
    {
        if (!started.stories.contains(key))
            return fmt::format("the saved position '{}' was lost", key);
        const auto before = ReachesOf(saved);
        const auto after = ReachesOf(started.stories.at(key));
        for (const auto& [episode, reach] : before)
            if (!after.contains(episode) || after.at(episode) < reach)
                return fmt::format("the saved position of '{}' went back from {}% to {}%", episode,
                                   reach.percent, after.contains(episode) ? after.at(episode).percent : 0.0);
    }
    return "";
}

Step Verb(const std::string& verb, std::vector<Step::Word> words = {})
{
    return Step{.verb = verb, .words = std::move(words), .line = 0};
}
} // namespace

std::vector<std::size_t> SampleOf(std::size_t total, RoadSample sample)
{
    std::vector<std::size_t> numbers(total);
    std::iota(numbers.begin(), numbers.end(), std::size_t{1});
    if (sample.count == 0 || sample.count >= total)
        return numbers;
    std::mt19937 random(sample.seed);
    std::shuffle(numbers.begin(), numbers.end(), random);
    numbers.resize(sample.count);
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

std::string EachRequestFails(const RoadTrial& trial)
{
    DriverOptions options = trial.options;
    options.workFolder = trial.options.workFolder / "clean";
    std::vector<std::string> requests;
    {
        JourneyDriver clean(options);
        if (clean.Run(trial.road, trial.name + "-clean") != 0)
            return "the road does not reach its end without faults";
        requests = clean.ServedRequests();
    }
    const auto chosen = SampleOf(requests.size(), trial.sample);
    std::printf("%s: %zu requests on the road; failing %zu of them in turn\n", trial.name.c_str(),
                requests.size(), chosen.size());
    std::string failures;
    for (const std::size_t number : chosen)
    {
        options.workFolder = trial.options.workFolder / fmt::format("request-{}", number);
        options.failRequest = number;
        options.tapRetries = true;
        JourneyDriver run(options);
        const int result = run.Run(trial.road, fmt::format("{}-request-{}", trial.name, number));
        const auto served = run.ServedRequests();
        const std::string request = number <= served.size() ? served[number - 1] : "none (never made)";
        std::printf("  request %zu (%s) failed: %s, %d retries tapped\n", number, request.c_str(),
                    result == 0 ? "reached the end" : "STUCK", run.RetriesTapped());
        std::fflush(stdout);
        if (result != 0)
            failures += fmt::format("\n  with request {} ({}) failing the road did not reach its end", number,
                                    request);
    }
    return failures;
}

std::string KillAtEachStep(const RoadTrial& trial, const std::vector<Step::Word>& startTargets)
{
    // Points where the app runs: after a launch and before it is closed or killed.
    std::vector<std::size_t> points;
    bool running = false;
    for (std::size_t index = 0; index < trial.road.size(); ++index)
    {
        const std::string& verb = trial.road[index].verb;
        running = verb == "launch" || (running && verb != "quit" && verb != "kill");
        if (running)
            points.push_back(index + 1);
    }
    std::vector<std::size_t> chosen;
    for (const std::size_t pick : SampleOf(points.size(), trial.sample))
        chosen.push_back(points[pick - 1]);
    std::printf("%s: killing the app after %zu of its %zu steps\n", trial.name.c_str(), chosen.size(),
                trial.road.size());
    std::string failures;
    for (const std::size_t after : chosen)
    {
        DriverOptions options = trial.options;
        options.workFolder = trial.options.workFolder / fmt::format("after-step-{}", after);
        const std::string name = fmt::format("{}-killed-after-{}", trial.name, after);
        const Step& last = trial.road[after - 1];
        const std::string where = fmt::format("after line {} ({})", last.line, last.verb);
        JourneyDriver run(options);
        if (run.RunPart({trial.road.begin(), trial.road.begin() + long(after)}, name) != 0)
        {
            failures += "\n  the road did not reach the kill " + where;
            continue;
        }
        run.RunPart({Verb("kill")}, name);
        // A request under way when the app died may still complete on the backend.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const ReaderHoldings killed = run.Holdings();
        if (run.RunPart({Verb("launch"), Verb("expect-any", startTargets)}, name + "-restart") != 0)
        {
            failures += "\n  the start after the kill " + where + " came to no working screen";
            continue;
        }
        run.Settle(3);
        const std::string changed = Compare(killed, run.Holdings());
        std::printf("  killed %s: %s\n", where.c_str(), changed.empty() ? "held" : changed.c_str());
        std::fflush(stdout);
        if (!changed.empty())
            failures += "\n  killed " + where + ": " + changed;
        if (run.Run({Verb("quit")}, name + "-quit") != 0)
            failures += "\n  the app did not close cleanly after the kill " + where;
    }
    return failures;
}

} // namespace journeys
