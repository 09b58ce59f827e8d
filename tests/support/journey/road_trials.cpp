/*
 * Replays a road of steps many times, with one fault in each replay, and gathers in a string what
 * went wrong; an empty string means that the trial held. RunRoadTrial reads the step that asks for
 * a trial, fills a RoadTrial and passes it to one of two loops. EachRequestFails first runs the
 * road without faults to learn its requests, then fails or refuses one per run. KillAtEachStep
 * kills the app after a chosen step, starts it again and compares what the backend held before and
 * after. Each run has its own driver and work folder, so runs share no saved data.
 */
#include "support/journey/road_trials.h"

#include "engine/reflect/json_value.h"
#include "engine/reflect/reflect_error.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fmt/format.h>
#include <fstream>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace journeys
{
namespace
{
// How far a reader has come in one episode: a finished one is past every unfinished one.
struct Reach
{
    // The default comparison goes through the members in the order they are declared, so finished
    // must stay above percent: {true, 0} is past {false, 99}.
    bool finished = false;
    double percent = 0;
    auto operator<=>(const Reach&) const = default;
};

// Reads the progress of each episode from one saved story position. Compare calls it for the save
// before the kill and the one after the restart, so an episode missing from the earlier map asks
// nothing, while one missing from the later map counts as lost.
std::map<std::string, Reach> ReachesOf(const std::string& saved)
{
    std::map<std::string, Reach> reaches;
    try
    {
        const auto parsed = engine::JsonValue::Parse(saved);
        for (const engine::JsonMember& episode : parsed.View().Find("EpisodeProgress").Members())
        {
            // The entry is made before its fields are looked at, so an episode with neither field
            // still counts, as unfinished at 0%.
            Reach& reach = reaches[std::string(episode.key)];
            if (auto finished = episode.value.Find("IsFinished"); finished.Exists())
                reach.finished = finished.AsBool();
            if (auto percent = episode.value.Find("EpisodeProgressPercentage"); percent.IsNumber())
                reach.percent = percent.AsDouble();
        }
    }
    catch (const engine::ReadError&)
    {
        // A save that cannot be read to its end counts for what was read before the fault.
        return reaches;
    }
    return reaches;
}

// A spend that the app keeps in its stored queue, to be sent at its next start.
struct StoredSpend
{
    // The item is matched against the served purchases; the currency is the key under which the
    // cost is taken off the expected balance.
    std::string item, currency;
    std::int64_t cost = 0;
};

// The purchases of the app's stored spending queue (its preference "purchaseItemList").
std::vector<StoredSpend> StoredSpends(const std::filesystem::path& appData)
{
    std::vector<StoredSpend> spends;
    try
    {
        std::ifstream in(appData / "preferences.json", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const auto preferences = engine::JsonValue::Parse(text.str());
        const auto queue = preferences.View().Find("purchaseItemList");
        if (!queue.IsString() || queue.AsString().empty())
            return spends;
        // The preference is a string that itself holds JSON, so it is parsed a second time.
        const auto saved = engine::JsonValue::Parse(queue.AsString());
        const auto purchases = saved.View().Find("purchaseItem");
        // The array test sits in the loop condition, so a queue of another shape yields no spends.
        // The cost is read as a double and cut to a whole number.
        for (std::size_t index = 0; purchases.IsArray() && index < purchases.Size(); ++index)
            spends.push_back({std::string(purchases[index].Find("ItemId").AsString()),
                              std::string(purchases[index].Find("VirtualCurrency").AsString()),
                              static_cast<std::int64_t>(purchases[index].Find("Cost").AsDouble())});
    }
    catch (const engine::ReadError&)
    {
        // An unreadable queue counts for the spends read before the fault.
        return spends;
    }
    return spends;
}

// The stories' saved positions on the device, by path: the cache's progress entries and the overall one.
std::map<std::string, std::string> SavedPositions(const std::filesystem::path& appData)
{
    std::map<std::string, std::string> files;
    std::error_code error;
    // The error-code form ends the walk instead of throwing, so a missing folder gives an empty
    // map, and an error on the way leaves the files found up to then.
    for (auto it = std::filesystem::recursive_directory_iterator(appData, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
    {
        // The generic form has forward slashes on every platform, which the two path tests below
        // rely on.
        const std::string relative = std::filesystem::relative(it->path(), appData).generic_string();
        if (!it->is_regular_file() || (relative.find("contents/progress/") == std::string::npos &&
                                       !relative.ends_with("contents/results/overall-progress.json")))
            continue;
        std::ifstream in(it->path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        // The whole content is kept, not a size or a time, so that a later snapshot can be
        // compared byte for byte.
        files[relative] = bytes.str();
    }
    return files;
}

// Why the holdings after a restart are not those at the kill, less the spends that the next start was to
// send, or "".
std::string Compare(const ReaderHoldings& killed, const ReaderHoldings& started,
                    const std::map<std::string, std::int64_t>& spentSince)
{
    // Before the first login there is no balance to keep: the next start makes the player.
    std::string changed;
    // Goes through the currencies held at the kill, so one that first appears after the restart is
    // not reported. A currency gone from the later holdings counts as 0.
    for (const auto& [code, held] : killed.balances)
    {
        // With 100 held at the kill and a stored spend of 30, the restart must leave exactly 70; a
        // higher balance is reported just as a lower one is.
        const std::int64_t amount = held - (spentSince.contains(code) ? spentSince.at(code) : 0);
        const std::int64_t now = started.balances.contains(code) ? started.balances.at(code) : 0;
        if (now != amount)
            changed += fmt::format(" {} {} -> {};", code, amount, now);
    }
    if (!changed.empty())
        return "the balances changed across the restart:" + changed;
    // Progress may grow across the restart, and new stories or episodes may appear; only a missing
    // story, a missing episode or a smaller reach is an answer. The first one found is returned.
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

// The values that a user-data write carries, by key.
std::map<std::string, std::string> WrittenValues(const std::string& body)
{
    std::map<std::string, std::string> values;
    try
    {
        const auto parsed = engine::JsonValue::Parse(body);
        for (const engine::JsonMember& member : parsed.View().Find("Data").Members())
            if (member.value.IsString())
                values[std::string(member.key)] = std::string(member.value.AsString());
    }
    catch (const engine::ReadError&)
    {
        // Unlike the readers of saves and queues, this one drops what it had read before the
        // fault: a partly read write gives no values, and AfterRefusal then has none to look for.
        values.clear();
    }
    return values;
}

// The user-data values that the app keeps to send again at its next start (its preference
// "unconfirmed_user_data": by player, key to value), by key.
std::multimap<std::string, std::string> KeptToSendAgain(const std::filesystem::path& appData)
{
    std::multimap<std::string, std::string> kept;
    try
    {
        std::ifstream in(appData / "preferences.json", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const auto preferences = engine::JsonValue::Parse(text.str());
        const auto queue = preferences.View().Find("unconfirmed_user_data");
        if (!queue.IsString() || queue.AsString().empty())
            return kept;
        const auto players = engine::JsonValue::Parse(queue.AsString());
        // The outer members are players and the inner ones their values. The player is dropped, so
        // two players may keep the same key, which is why the result is a multimap.
        for (const engine::JsonMember& player : players.View().Members())
            for (const engine::JsonMember& value : player.value.Members())
                if (value.value.IsString())
                    kept.emplace(std::string(value.key), std::string(value.value.AsString()));
    }
    catch (const engine::ReadError&)
    {
        // An unreadable queue counts for what was read before the fault.
        return kept;
    }
    return kept;
}

// After the refusal of the `occurrence`th request named `target`: no connection popup may stay up (nothing
// was lost), the rest of the run may not send the refused values again, as a retry of a refusal would, and
// once the app has closed it may keep none of them to send at its next start. Answers why not, or "".
std::string AfterRefusal(JourneyDriver& run, const std::filesystem::path& appData, const std::string& target,
                         long occurrence, const std::string& name)
{
    // This runs while the app is still up and comes before the request lists are taken, so what
    // the app sends during the step's wait is looked at too.
    if (run.RunPart({Verb("expect-not", {{"#InternetConnectionPopup"}})}, name) != 0)
        return "the connection popup stayed up after the refusal";
    const auto requests = run.ServedRequests();
    const auto bodies = run.ServedBodies();
    // Finds the index of the refused request by counting the requests equal to the target. The two
    // lists are fetched by separate calls, so both sizes bound the index. For the second Login in
    // Login, GET /a/b, Login the loop stops at index 2, which the messages call request 3.
    std::size_t refused = 0;
    for (long seen = 0; refused < requests.size() && refused < bodies.size(); ++refused)
        if (requests[refused] == target && ++seen == occurrence)
            break;
    if (refused >= requests.size() || refused >= bodies.size())
        return "the refused request is not among those served";
    const auto values = WrittenValues(bodies[refused]);
    const std::string refusedWrite =
        fmt::format("the refused write (request {}: {})", refused + 1, bodies[refused].substr(0, 200));
    // Without the test for empty values, a refused request that carried none would match any later
    // one, because all_of is true for an empty range.
    for (std::size_t later = refused + 1; !values.empty() && later < std::min(requests.size(), bodies.size());
         ++later)
    {
        if (requests[later] != target)
            continue;
        const auto sent = WrittenValues(bodies[later]);
        // Counts as a resend only when the later write has every refused key with its refused
        // value. A write that gives one of the keys a new value is a new write, and extra keys
        // beside the refused ones make no difference.
        if (std::ranges::all_of(
                values, [&](const auto& value)
                { return sent.contains(value.first) && sent.at(value.first) == value.second; }))
            return fmt::format("{} was sent again as request {}", refusedWrite, later + 1);
    }
    // The app must have closed before its preferences are read, since the check is about what it
    // leaves behind for the next start.
    if (run.RunPart({Verb("quit")}, name) != 0)
        return "the app did not close cleanly after the refusal";
    const auto kept = KeptToSendAgain(appData);
    // One kept pair equal to a refused one is enough to fail here, whereas the resend check above
    // needs them all.
    for (const auto& [key, value] : values)
        for (auto [at, end] = kept.equal_range(key); at != end; ++at)
            if (at->second == value)
                return fmt::format("{} is kept to be sent again at the next start", refusedWrite);
    return "";
}
} // namespace

// Picks run numbers from 1 to total. A count of 0, or one that covers the total, gives them all;
// otherwise the numbers are shuffled with the seed, cut to the count and sorted again, so that the
// runs follow the order of the road. With total 5 and count 2 the answer might be 2 and 5.
std::vector<std::size_t> SampleOf(std::size_t total, const RoadSample& sample)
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

std::string RequestKind(const std::string& request)
{
    const auto space = request.find(' ');
    if (space == std::string::npos || request[space + 1] != '/')
        return request;
    const std::string path = request.substr(space + 1);
    const auto second = path.find('/', 1);
    const bool deep = second != std::string::npos && path.find('/', second + 1) != std::string::npos;
    const std::string folder = second == std::string::npos ? "" : path.substr(0, second);
    if (!deep && folder != "/ui" && folder != "/ads")
        return request;
    std::string kind = request.substr(0, space + 1) + folder;
    // From here the path has a second slash, since a path without one has an empty folder and has
    // already returned. One star is added for each folder between the first folder and the file
    // name.
    for (auto slash = path.find('/', second + 1); slash != std::string::npos;
         slash = path.find('/', slash + 1))
        kind += "/*";
    const std::string last = path.substr(path.rfind('/') + 1);
    const auto dot = last.rfind('.');
    return kind + "/*" + (dot == std::string::npos ? "" : last.substr(dot));
}

// Answers positions counted from 1, as SampleOf does. For "GET /ui/a.png", "GET /ui/b.png",
// "Login" it gives 1 and 3, because the second request is of the same kind as the first.
std::vector<std::size_t> FirstOfEachKind(const std::vector<std::string>& requests)
{
    std::vector<std::size_t> numbers;
    std::set<std::string> seen;
    for (std::size_t index = 0; index < requests.size(); ++index)
        if (seen.insert(RequestKind(requests[index])).second)
            numbers.push_back(index + 1);
    return numbers;
}

// Finds the position, from 1, of a request given as "NAME", "NAME #2" or "NAME #last"; 0 means
// there is none. For Login, GET /a/b, Login the name "Login" gives 1, "Login #2" and "Login #last"
// give 3, and "Login #3" gives 0.
std::size_t NumberOf(const std::vector<std::string>& requests, const std::string& named)
{
    const auto mark = named.rfind(" #");
    const std::string name = mark == std::string::npos ? named : named.substr(0, mark);
    const std::string which = mark == std::string::npos ? "1" : named.substr(mark + 2);
    std::vector<std::size_t> numbers;
    for (std::size_t index = 0; index < requests.size(); ++index)
        if (requests[index] == name)
            numbers.push_back(index + 1);
    if (numbers.empty())
        return 0;
    if (which == "last")
        return numbers.back();
    // Text that is not a number becomes 0 here, which the range test below turns into the answer
    // for no such request.
    const std::size_t nth = std::strtoul(which.c_str(), nullptr, 10);
    return nth >= 1 && nth <= numbers.size() ? numbers[nth - 1] : 0;
}

// Needs a road that passes without faults, because the requests of that first run are what the
// later runs choose from and count by. Answers one line of text per failed run, or an early reason
// when the trial cannot begin.
std::string EachRequestFails(const RoadTrial& trial)
{
    DriverOptions options = trial.options;
    options.workFolder = trial.options.workFolder / "clean";
    std::vector<std::string> requests;
    {
        // The inner scope destroys this driver before the faulty runs make their own; the list of
        // requests is copied out first.
        JourneyDriver clean(options);
        if (clean.Run(trial.road, trial.name + "-clean") != 0)
            return "the road does not reach its end without faults";
        requests = clean.ServedRequests();
    }
    std::printf("%s: the requests of the road without faults:\n", trial.name.c_str());
    for (std::size_t number = 1; number <= requests.size(); ++number)
        std::printf("  %zu %s\n", number, requests[number - 1].c_str());
    // Kinds go before listed numbers, and listed numbers before a sample. Requests given by name
    // replace whichever choice was made here.
    std::vector<std::size_t> chosen = trial.sample.kinds           ? FirstOfEachKind(requests)
                                      : !trial.sample.only.empty() ? trial.sample.only
                                                                   : SampleOf(requests.size(), trial.sample);
    if (!trial.sample.named.empty())
    {
        chosen.clear();
        // The names are looked up in the clean run's list, and one that is not there ends the
        // trial before any faulty run.
        for (const std::string& named : trial.sample.named)
            if (const std::size_t number = NumberOf(requests, named))
                chosen.push_back(number);
            else
                return "the road makes no request '" + named + "' without faults";
    }
    std::printf("%s: %zu requests on the road; failing %zu of them in turn\n", trial.name.c_str(),
                requests.size(), chosen.size());
    std::string failures;
    for (const std::size_t number : chosen)
    {
        // The request is told by what it is and how many of its like came before it, so that the same
        // request fails however the start-up's concurrent requests happen to be ordered.
        const std::string target = number <= requests.size() ? requests[number - 1] : "";
        // Counts the target among the requests up to and including this one. For Login, GET /a/b,
        // Login the number 3 gives target Login and occurrence 2, so the run lets the first Login
        // through and fails the second.
        const auto occurrence = std::count(requests.begin(), requests.begin() + long(number), target);
        // Shared, because copies of the callback must count together and this function reads the
        // count after the run. It is made anew for each run, so that every run counts from 0.
        auto seen = std::make_shared<std::atomic<long>>(0);
        options.workFolder = trial.options.workFolder / fmt::format("request-{}", number);
        // Only a request equal to the target raises the count, and the answer is true for one
        // value of it, so a retry of the failed request, which raises the count again, goes
        // through.
        options.failWhen = [target, occurrence, seen](const std::string& request)
        { return request == target && ++*seen == occurrence; };
        options.refuseChosen = trial.sample.refuse;
        // With retries tapped, a road can go on past a retry prompt that its own steps know
        // nothing of.
        options.tapRetries = true;
        const char* failing = trial.sample.refuse ? "refused" : "failing";
        const auto began = std::chrono::steady_clock::now();
        JourneyDriver run(options);
        const std::string name = fmt::format("{}-request-{}", trial.name, number);
        // RunPart leaves the app open, which the checks after a refusal need.
        const int result = run.RunPart(trial.road, name);
        // A run may take another course than the clean one and never come to this request. It is
        // then printed as never made, and counts as a failure only if the road did not reach its
        // end.
        const bool made = *seen >= occurrence;
        const std::string after =
            result == 0 && made && trial.sample.refuse
                ? AfterRefusal(run, options.workFolder / "app-data", target, occurrence, name)
                : std::string();
        // Has no steps of its own: Run closes the app at its end, whichever way the road went.
        run.Run({}, name);
        const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        const std::string request = occurrence > 1 ? fmt::format("{} #{}", target, occurrence) : target;
        std::printf("  request %zu (%s) %s: %s%s%s, %d retries tapped, %.0f s\n", number, request.c_str(),
                    made ? (trial.sample.refuse ? "refused" : "failed") : "was never made",
                    result == 0 ? "reached the end" : "STUCK", after.empty() ? "" : "; ", after.c_str(),
                    run.RetriesTapped(), seconds);
        // Flushed after each run, so that progress shows during a long trial.
        std::fflush(stdout);
        if (result != 0)
            failures += fmt::format("\n  with request {} ({}) {} the road did not reach its end", number,
                                    request, failing);
        else if (!after.empty())
            failures += fmt::format("\n  with request {} ({}) refused {}", number, request, after);
    }
    return failures;
}

// For each chosen point this plays the road that far, kills the app, notes what the backend holds,
// starts the app again on the same data and compares. startTargets are the things of which the new
// start must show at least one. A failed run is noted and the next point follows, but a disk trial
// that cannot be set up returns at once.
std::string KillAtEachStep(const RoadTrial& trial, const std::vector<Step::Word>& startTargets)
{
    // Points where the app runs: after a launch and before it is closed or killed.
    std::vector<std::size_t> points;
    bool running = false;
    for (std::size_t index = 0; index < trial.road.size(); ++index)
    {
        const std::string& verb = trial.road[index].verb;
        // A road of launch, tap, kill, launch gives the points 1, 2 and 4: the kill ends the
        // running state, and the second launch begins it again.
        running = verb == "launch" || (running && verb != "quit" && verb != "kill");
        if (running)
            points.push_back(index + 1);
    }
    std::vector<std::size_t> chosen;
    // The listed numbers are lines of the journey file here, not positions, so blank lines and
    // comments count towards them. A line on which the app does not run is passed over.
    if (!trial.sample.only.empty())
    {
        for (const std::size_t point : points)
            if (std::ranges::find(trial.sample.only, std::size_t(trial.road[point - 1].line)) !=
                trial.sample.only.end())
                chosen.push_back(point);
    }
    else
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
        // Turns the line on which the disk fills into a count of steps to play first. Without a
        // full disk that count is simply the kill point, and the second half of the road below is
        // skipped. RunRoadTrial has made sure that the line exists.
        const auto fill = std::ranges::find_if(trial.road, [&](const Step& step)
                                               { return step.line == trial.diskFillsAfterLine; });
        const long filled = trial.diskFillsAfterLine > 0 ? long(fill - trial.road.begin()) + 1 : long(after);
        // At least one step has to run on the full disk. If it fills after step 3, a kill after
        // step 3 is refused, while a kill after step 4 plays steps 1 to 3, fills the disk, plays
        // step 4 and then kills.
        if (trial.diskFillsAfterLine > 0 && filled >= long(after))
            return fmt::format("\n  the kill {} does not come after the disk fills", where);
        std::map<std::string, std::string> saved;
        if (run.RunPart({trial.road.begin(), trial.road.begin() + filled}, name) != 0)
        {
            failures += "\n  the road did not reach " +
                        (filled < long(after) ? "the filling of the disk" : "the kill " + where);
            continue;
        }
        if (filled < long(after))
        {
            // Taken while there is still room, so these bytes are the state that the full disk
            // must leave as it is. An empty snapshot would prove nothing, so it ends the trial.
            saved = SavedPositions(options.workFolder / "app-data");
            if (saved.empty())
                return "\n  nothing was saved on the device before the disk filled";
            // The disk must be full before the remaining steps begin; if filling it fails, they
            // are not played.
            if (run.RunPart({Verb("disk", {{"full"}})}, name) != 0 ||
                run.RunPart({trial.road.begin() + filled, trial.road.begin() + long(after)}, name) != 0)
            {
                failures += "\n  on a full disk the road did not reach the kill " + where;
                continue;
            }
        }
        run.RunPart({Verb("kill")}, name);
        // Only a run with a full disk has a snapshot, so an ordinary kill skips this comparison.
        if (!saved.empty())
        {
            // Read before the restart, so that the next start cannot mend or rewrite a file first.
            // Any difference counts: a file gone, a file with other bytes, or a new file that
            // appeared after the disk filled.
            const auto now = SavedPositions(options.workFolder / "app-data");
            std::string harmed;
            for (const auto& [path, bytes] : saved)
                if (!now.contains(path))
                    harmed += fmt::format(" '{}' was lost;", path);
                else if (now.at(path) != bytes)
                    harmed += fmt::format(" '{}' changed ({} bytes, {} before the disk filled);", path,
                                          now.at(path).size(), bytes.size());
            for (const auto& [path, bytes] : now)
                if (!saved.contains(path))
                    harmed +=
                        fmt::format(" '{}' was written on the full disk ({} bytes);", path, bytes.size());
            std::printf("  killed %s on a full disk: %zu saved positions %s\n", where.c_str(), saved.size(),
                        harmed.empty() ? "whole" : harmed.c_str());
            if (!harmed.empty())
                failures += fmt::format("\n  killed {} on a full disk:{}", where, harmed);
        }
        // A request under way when the app died may still complete on the backend.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        // Read after the pause and before the launch, so this is the state that the restart is
        // measured against.
        const ReaderHoldings killed = run.Holdings();
        // A spend stored but never sent is sent by the next start. One whose purchase the backend served
        // but whose answer died with the app is already paid: the next start must use the item it bought
        // rather than buy it again (the road buys each item once, so counting by item tells).
        const auto served = run.ServedRequests();
        std::map<std::string, std::int64_t> spentSince;
        for (const StoredSpend& spend : StoredSpends(options.workFolder / "app-data"))
        {
            // Unsent costs add up by currency: stored spends of 30 and 20 in one currency lower
            // its expected balance by 50. A spend whose purchase was served adds nothing, so a
            // second payment for it shows up in Compare as a changed balance.
            if (std::ranges::count(served, "PurchaseItem " + spend.item) == 0)
                spentSince[spend.currency] += spend.cost;
            else
                std::printf("  killed %s: the answer to the purchase of %s was lost with the app; the next "
                            "start must not pay for it again\n",
                            where.c_str(), spend.item.c_str());
        }
        // The same driver launches again, so the app finds the data that the killed one left.
        if (run.RunPart({Verb("launch"), Verb("expect-any", startTargets)}, name + "-restart") != 0)
        {
            failures += "\n  the start after the kill " + where + " came to no working screen";
            continue;
        }
        // The new start may still be sending its stored spends and positions when its screen
        // appears, so the holdings are read only after the backend has had three quiet seconds or
        // Settle has given up.
        run.Settle(3);
        const std::string changed = Compare(killed, run.Holdings(), spentSince);
        std::printf("  killed %s: %s\n", where.c_str(), changed.empty() ? "held" : changed.c_str());
        std::fflush(stdout);
        if (!changed.empty())
            failures += fmt::format("\n  killed {}: {}", where, changed);
        // Run rather than RunPart, because this is the last use of the driver and the app is to be
        // closed whatever the quit did.
        if (run.Run({Verb("quit")}, name + "-quit") != 0)
            failures += "\n  the app did not close cleanly after the kill " + where;
    }
    return failures;
}

// Checks the number of words before it reads any of them, then opens the road. The answer is a
// reason in words or "", but a word that should be a number and is not throws
// std::invalid_argument, and ReadJourney throws for a road that it cannot read or parse.
std::string RunRoadTrial(const DriverOptions& options, const Step& given)
{
    const bool full = given.verb == "kill-on-a-full-disk";
    const bool kills = full || given.verb == "kill-at-each-step";
    if (given.words.empty() || (kills && given.words.size() < 4))
        return full    ? "'kill-on-a-full-disk' needs a road, a line, the kills and what a start may show"
               : kills ? "'kill-at-each-step' needs a road, a count, a seed and what a start may show"
                       : "'each-request-fails' needs a road";
    // Both a missing word and one that does not start with a number end in the same message, which
    // names the word by its place counted from 1.
    auto number = [&](const Step& step, std::size_t index, const char* what)
    {
        try
        {
            return std::stoul(step.words.at(index).text);
        }
        catch (const std::exception&)
        {
            throw std::invalid_argument(
                fmt::format("'{}' needs {} as its word {}", step.verb, what, index + 1));
        }
    };
    // `kill-on-a-full-disk ROAD LINE RUNS TARGET...` is read as `kill-at-each-step ROAD RUNS 1 TARGET...`
    // with the disk filling after LINE.
    Step step = given;
    int diskFillsAfterLine = 0;
    if (full)
    {
        diskFillsAfterLine = static_cast<int>(number(given, 1, "the line after which the disk fills"));
        // ROAD 40 3 TARGET loses its line and becomes ROAD 3 TARGET, then gains a seed and becomes
        // ROAD 3 1 TARGET. The line has to be read before this, and the targets end up at index 3
        // for both kill verbs.
        step.words.erase(step.words.begin() + 1);
        step.words.insert(step.words.begin() + 2, {"1"});
    }
    RoadTrial trial{.options = options,
                    .road = ReadJourney(options.journeyFolder / step.words[0].text),
                    .name = step.words[0].text,
                    .diskFillsAfterLine = diskFillsAfterLine};
    // KillAtEachStep looks this line up to find where the road is split, so a blank or comment
    // line is turned down here.
    if (full &&
        std::ranges::none_of(trial.road, [&](const Step& road) { return road.line == diskFillsAfterLine; }))
        return fmt::format("the road has no step on line {}", diskFillsAfterLine);
    if (step.words.size() > 1)
    {
        // The second word has several forms: "kinds", "only" or "refuse" with names, a list of
        // numbers, or a count. The word forms belong to each-request-fails; after a kill verb they
        // fall through to the count and are refused as no number.
        const std::string& runs = step.words[1].text;
        if (runs == "kinds" && !kills)
            trial.sample.kinds = true;
        else if ((runs == "only" || runs == "refuse") && !kills)
        {
            trial.sample.refuse = runs == "refuse";
            // All the remaining words are names, which is why no seed is read when there are any.
            // A name with a space in it, such as "GET /a/b", needs quotes in the journey to stay
            // one word.
            for (std::size_t index = 2; index < step.words.size(); ++index)
                trial.sample.named.push_back(step.words[index].text);
            if (trial.sample.named.empty())
                return "'each-request-fails ROAD " + runs + "' needs the requests to fail";
        }
        else if (runs.find(',') != std::string::npos || runs.starts_with('='))
        {
            // "=12" or "12,40": these runs alone.
            std::stringstream list(runs.substr(runs.starts_with('=') ? 1 : 0));
            for (std::string item; std::getline(list, item, ',');)
                trial.sample.only.push_back(std::stoul(item));
        }
        else
            trial.sample.count = number(step, 1, "a number of runs");
    }
    if (step.words.size() > 2 && trial.sample.named.empty())
        trial.sample.seed = static_cast<std::uint32_t>(number(step, 2, "a seed"));
    // Each verb gets a folder of its own, under which the loops make one for each run.
    trial.options.workFolder = options.workFolder / step.verb;
    if (!kills)
        return EachRequestFails(trial);
    return KillAtEachStep(trial, {step.words.begin() + 3, step.words.end()});
}

// Collects the caption of the retry button in each language of the content's UI strings, in the
// order of the file; a language without one as a string is passed over. Unlike the readers above,
// it does not catch a ReadError, so that goes on to the caller.
std::vector<std::string> RetryCaptions(const std::filesystem::path& contentRoot)
{
    std::vector<std::string> captions;
    std::ifstream in(contentRoot / "data" / "ui-languages.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const auto tables = engine::JsonValue::Parse(text.str());
    for (const engine::JsonMember& language : tables.View().Members())
        if (auto caption = language.value.Find("__Retry"); caption.IsString())
            captions.emplace_back(caption.AsString());
    return captions;
}

} // namespace journeys
