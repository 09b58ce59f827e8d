#include "support/journey/journey_driver.h"

#include "engine/reflect/json_value.h"
#include "services.h"
#include "support/journey/app_process.h"
#include "support/journey/random_reader.h"
#include "support/journey/road_trials.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <deque>
#include <fmt/format.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace journeys
{
namespace
{
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// A step's failure: the reason, shown with the journey's file and line.
struct StepFailed : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// Where a reader taps to go on with the story: high on the picture, clear of the dialogs and buttons
// (window pixels of the 540 x 960 window).
constexpr int ReadingTapX = 270;
constexpr int ReadingTapY = 260;

struct Box
{
    float x = 0, y = 0, w = 0, h = 0;
    float CentreX() const { return x + w / 2; }
    float CentreY() const { return y + h / 2; }
};

std::string Query(const Step::Word& word)
{
    if (!word.quoted && word.text.size() > 1 && word.text.front() == '#')
        return word.text;
    return "\"" + word.text + "\"";
}

const Step::Word& Arg(const Step& step, std::size_t index, const char* what)
{
    if (index >= step.words.size())
        throw StepFailed(fmt::format("'{}' needs {}", step.verb, what));
    return step.words[index];
}

double Number(const Step& step, std::size_t index, const char* what)
{
    const std::string& text = Arg(step, index, what).text;
    try
    {
        return std::stod(text);
    }
    catch (const std::exception&)
    {
        throw StepFailed(fmt::format("'{}': {} is not a number: '{}'", step.verb, what, text));
    }
}
} // namespace

struct JourneyDriver::State
{
    DriverOptions options;
    std::unique_ptr<quillmere::services::Services> services;
    std::unique_ptr<AppProcess> app;
    int launches = 0;
    int retriesTapped = 0;
    std::optional<std::vector<std::string>> retryCaptions;
    Clock::time_point retryLookedFor;

    fs::path AppData() const { return options.workFolder / "app-data"; }

    quillmere::services::Services& Services()
    {
        if (!services)
        {
            quillmere::services::ServicesOptions serving;
            serving.contentRoot = options.contentRoot;
            serving.dataDir = options.workFolder / "services";
            serving.catalogueFile = options.catalogueFile;
            serving.playersFile = options.playersFile;
            serving.port = options.port;
            services = std::make_unique<quillmere::services::Services>(serving);
            services->Start();
            services->FailRequest(options.failRequest);
        }
        return *services;
    }

    AppProcess& App()
    {
        if (!app || !app->Running())
            throw StepFailed("the app is not running (launch it first)");
        return *app;
    }

    std::string Ask(const std::string& command)
    {
        auto answer = App().Ask(command, std::chrono::milliseconds(long(options.patienceSeconds * 1000)));
        if (!answer)
            throw StepFailed(fmt::format("the app gave no answer to '{}'", command));
        if (!answer->starts_with("ok"))
            throw StepFailed(fmt::format("the app answered '{}' to '{}'", *answer, command));
        return *answer;
    }

    std::optional<Box> Find(const std::string& query)
    {
        const std::string answer = Ask("find " + query);
        if (answer == "ok none")
            return std::nullopt;
        Box box;
        std::istringstream numbers(answer.substr(3));
        numbers >> box.x >> box.y >> box.w >> box.h;
        return box;
    }

    // The retry captions of every language in the served UI strings.
    const std::vector<std::string>& RetryCaptions()
    {
        if (retryCaptions)
            return *retryCaptions;
        retryCaptions.emplace();
        std::ifstream in(options.contentRoot / "data" / "ui-languages.json", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const auto tables = engine::JsonValue::Parse(text.str());
        const engine::JsonView root = tables.View();
        for (const engine::JsonMember& language : root.Members())
            if (auto caption = language.value.Find("__Retry"); caption.IsString())
                retryCaptions->emplace_back(caption.AsString());
        return *retryCaptions;
    }

    // Taps a retry button when one shows, looking at most once a second.
    void TapRetryIfShown()
    {
        if (!options.tapRetries || !app || !app->Running() ||
            Clock::now() - retryLookedFor < std::chrono::seconds(1))
            return;
        retryLookedFor = Clock::now();
        for (const std::string& caption : RetryCaptions())
            if (auto box = Find("\"" + caption + "\""))
            {
                Ask(fmt::format("tap {:.0f} {:.0f}", box->CentreX(), box->CentreY()));
                ++retriesTapped;
                return;
            }
    }

    // Asks again and again until the answer is what is wanted or the patience runs out.
    template <class Condition>
    bool Eventually(Condition condition)
    {
        const auto until = Clock::now() + std::chrono::milliseconds(long(options.patienceSeconds * 1000));
        while (true)
        {
            if (condition())
                return true;
            if (Clock::now() >= until)
                return false;
            TapRetryIfShown();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }

    // Taps the story, as a reader taps through its lines, until the target shows.
    void ReadUntil(const Step& step)
    {
        const std::string query = Query(Arg(step, 0, "what to read on to"));
        const double seconds = step.words.size() > 1 ? Number(step, 1, "seconds") : options.patienceSeconds;
        const auto until = Clock::now() + std::chrono::milliseconds(long(seconds * 1000));
        while (!Find(query))
        {
            if (Clock::now() >= until)
                throw StepFailed(fmt::format("{} never showed while reading on", query));
            TapRetryIfShown();
            Ask(fmt::format("tap {} {}", ReadingTapX, ReadingTapY));
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
        }
    }

    // Waits until the target shows and has come to rest: a page that slides or a popup that grows in is
    // found at the same place twice in a row before it is tapped.
    Box Await(const std::string& query)
    {
        std::optional<Box> found, before;
        auto settled = [&]
        {
            before = found;
            found = Find(query);
            return found && before && std::abs(found->x - before->x) < 1 &&
                   std::abs(found->y - before->y) < 1 && std::abs(found->w - before->w) < 1 &&
                   std::abs(found->h - before->h) < 1;
        };
        if (!Eventually(settled))
            throw StepFailed(query + (found ? " never came to rest" : " never showed"));
        return *found;
    }

    // The app's settings file, pointing it at the local services as a deployment points it at its own.
    fs::path AppSettings()
    {
        auto& serving = Services();
        const fs::path file = options.workFolder / "settings.json";
        std::string root = serving.ContentUrl();
        while (!root.empty() && root.back() == '/')
            root.pop_back();
        std::ofstream out(file);
        out << fmt::format(R"({{"configUri": "{0}/config.json", "connectionTestUrl": "{0}/config.json",)"
                           R"( "backendUrl": "{1}", "titleId": "{2}", "caFile": "{3}"}})",
                           root, serving.BackendUrl(), serving.TitleId(), serving.CaFile().string());
        return file;
    }

    void Launch(const Step& step)
    {
        if (app && app->Running())
            throw StepFailed("the app is already running (quit or kill it first)");
        fs::create_directories(AppData());
        std::vector<std::string> arguments{
            "--settings", AppSettings().string(), "--data-dir", AppData().string(), "--size", "540x960"};
        for (const auto& word : step.words)
            arguments.push_back(word.text);
        ++launches;
        app = std::make_unique<AppProcess>(options.appBinary, arguments,
                                           options.workFolder / fmt::format("app-{}.log", launches));
        // The first answer shows that the app's frame loop runs.
        if (!app->Ask("find #none", std::chrono::seconds(long(options.patienceSeconds * 4))))
            throw StepFailed("the app did not start (see " +
                             (options.workFolder / fmt::format("app-{}.log", launches)).string() + ")");
    }

    ReaderRecords Records() const
    {
        return ReaderRecords(options.workFolder / "services" / "players.sqlite");
    }

    void ExpectBackend(const Step& step)
    {
        const ReaderRecords records = Records();
        if (!records.Reader())
            throw StepFailed("no player has logged in");
        if (step.verb == "expect-currency")
        {
            const std::string code = Arg(step, 0, "a currency code").text;
            const auto wanted = static_cast<std::int64_t>(Number(step, 1, "an amount"));
            const std::int64_t held = records.Currency(code);
            if (held != wanted)
                throw StepFailed(fmt::format("the backend holds {} {}, not {}", held, code, wanted));
        }
        else if (step.verb == "expect-owned")
        {
            const std::string item = Arg(step, 0, "an item id").text;
            if (!records.Owns(item))
                throw StepFailed("the backend holds no item " + item + " for the reader");
        }
        else
        {
            const std::string key = Arg(step, 0, "a user-data key").text;
            const auto value = records.UserData(key);
            if (!value)
                throw StepFailed("the backend holds no user data '" + key + "'");
            if (step.words.size() > 1 && value->find(step.words[1].text) == std::string::npos)
                throw StepFailed(fmt::format("the user data '{}' does not contain '{}': {}", key,
                                             step.words[1].text, value->substr(0, 300)));
        }
    }

    // Waits until the app has sent no request for so many seconds.
    bool Settle(double quietSeconds)
    {
        std::size_t served = Services().ServedRequests().size();
        auto quietSince = Clock::now();
        return Eventually(
            [&]
            {
                const std::size_t now = Services().ServedRequests().size();
                if (now != served)
                    served = now, quietSince = Clock::now();
                return Clock::now() - quietSince >= std::chrono::duration<double>(quietSeconds);
            });
    }

    // A road named by a trial step, read from beside the journey.
    std::vector<Step> Road(const Step& step)
    {
        return ReadJourney(options.scriptFolder / Arg(step, 0, "a road file").text);
    }

    // The trial's sample: how many runs, and the seed that chooses them.
    RoadSample Sample(const Step& step)
    {
        RoadSample sample;
        if (step.words.size() > 1)
            sample.count = static_cast<std::size_t>(Number(step, 1, "a number of runs"));
        if (step.words.size() > 2)
            sample.seed = static_cast<std::uint32_t>(Number(step, 2, "a seed"));
        return sample;
    }

    void Fault(const Step& step)
    {
        quillmere::services::FaultRule rule;
        rule.target = Arg(step, 0, "an address or call").text;
        if (step.verb == "fail")
        {
            rule.kind = quillmere::services::FaultRule::Kind::Fail;
            if (step.words.size() > 1)
                rule.status = static_cast<int>(Number(step, 1, "a status"));
            if (step.words.size() > 2)
                rule.times = static_cast<int>(Number(step, 2, "a count"));
        }
        else if (step.verb == "stall")
        {
            rule.kind = quillmere::services::FaultRule::Kind::Stall;
            rule.seconds = Number(step, 1, "seconds");
            if (step.words.size() > 2)
                rule.afterBytes = static_cast<std::uint64_t>(Number(step, 2, "a byte count"));
        }
        else
        {
            rule.kind = quillmere::services::FaultRule::Kind::Cut;
            rule.afterBytes = static_cast<std::uint64_t>(Number(step, 1, "a byte count"));
            if (step.words.size() > 2)
                rule.times = static_cast<int>(Number(step, 2, "a count"));
        }
        Services().AddFault(rule);
    }

    void Shot(const std::string& name)
    {
        fs::create_directories(options.shotsFolder);
        Ask("shot " + (options.shotsFolder / (name + ".png")).string());
    }

    // roam SEED ACTIONS [HOME]: a random reader; HOME (by default the title of the homepage's header) is what
    // it must find its way back to. Its actions go to roam-SEED.log in the work folder.
    void Roam(const Step& step)
    {
        const auto seed = static_cast<std::uint32_t>(Number(step, 0, "a seed"));
        const int actions = static_cast<int>(Number(step, 1, "a number of actions"));
        const std::string home = step.words.size() > 2 ? Query(step.words[2]) : "#AppTitle";
        std::ofstream file(options.workFolder / fmt::format("roam-{}.log", seed));
        std::deque<std::string> latest;
        ReaderHands hands{.ask = [this](const std::string& command) { return Ask(command); },
                          .setOnline =
                              [this](bool online)
                          {
                              Services().ClearFaults();
                              if (!online)
                                  Services().AddFault(
                                      {.target = "*", .kind = quillmere::services::FaultRule::Kind::Fail});
                          },
                          .running = [this] { return app && app->Running(); },
                          .sleep = [](double seconds)
                          { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }};
        try
        {
            RandomReader(std::move(hands), seed, home)
                .Roam(actions,
                      [&](const std::string& action)
                      {
                          file << action << '\n' << std::flush;
                          latest.push_back(action);
                          if (latest.size() > 12)
                              latest.pop_front();
                      });
        }
        catch (const std::exception& error)
        {
            std::string recent;
            for (const std::string& action : latest)
                recent += "\n  " + action;
            throw StepFailed(fmt::format("{}\nthe last actions:{}", error.what(), recent));
        }
    }

    void Perform(const Step& step)
    {
        const std::string& verb = step.verb;
        if (verb == "launch")
            return Launch(step);
        if (verb == "tap")
        {
            const Box box = Await(Query(Arg(step, 0, "what to tap")));
            Ask(fmt::format("tap {:.0f} {:.0f}", box.CentreX(), box.CentreY()));
            return;
        }
        if (verb == "tap-if-shown")
        {
            // Something that may rightly not come, such as a reward whose call failed: tapped if it shows.
            const std::string query = Query(Arg(step, 0, "what to tap"));
            const auto until = Clock::now() + std::chrono::duration<double>(Number(step, 1, "seconds"));
            while (Clock::now() < until)
            {
                if (Find(query))
                {
                    const Box box = Await(query);
                    Ask(fmt::format("tap {:.0f} {:.0f}", box.CentreX(), box.CentreY()));
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            return;
        }
        if (verb == "expect")
        {
            Await(Query(Arg(step, 0, "what to see")));
            return;
        }
        if (verb == "expect-any")
        {
            Arg(step, 0, "what to see");
            if (!Eventually(
                    [&]
                    {
                        for (const auto& word : step.words)
                            if (Find(Query(word)))
                                return true;
                        return false;
                    }))
                throw StepFailed("none of the targets showed");
            return;
        }
        if (verb == "read-until")
            return ReadUntil(step);
        if (verb == "expect-not")
        {
            const std::string query = Query(Arg(step, 0, "what not to see"));
            if (!Eventually([&] { return !Find(query); }))
                throw StepFailed(query + " is still on screen");
            return;
        }
        if (verb == "type")
        {
            Ask("text " + Arg(step, 0, "the text to type").text);
            return;
        }
        if (verb == "drag")
        {
            if (step.words.size() >= 4)
                Ask(fmt::format("drag {} {} {} {} 12", Number(step, 0, "x"), Number(step, 1, "y"),
                                Number(step, 2, "x"), Number(step, 3, "y")));
            else
            {
                const Box box = Await(Query(Arg(step, 0, "what to drag")));
                const double dx = Number(step, 1, "a distance across"),
                             dy = Number(step, 2, "a distance down");
                Ask(fmt::format("drag {:.0f} {:.0f} {:.0f} {:.0f} 12", box.CentreX(), box.CentreY(),
                                box.CentreX() + dx, box.CentreY() + dy));
            }
            return;
        }
        if (verb == "back")
        {
            Ask("key escape");
            return;
        }
        if (verb == "key")
        {
            Ask("key " + Arg(step, 0, "a key name").text);
            return;
        }
        if (verb == "wait")
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(long(Number(step, 0, "seconds") * 1000)));
            return;
        }
        if (verb == "pause")
        {
            Ask("focus 0");
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            Ask("focus 1");
            return;
        }
        if (verb == "shot")
            return Shot(Arg(step, 0, "a picture name").text);
        if (verb == "dump")
        {
            std::puts(Ask("dump").c_str());
            return;
        }
        if (verb == "quit")
        {
            App().Ask("quit");
            if (!app->WaitForExit(std::chrono::milliseconds(long(options.patienceSeconds * 1000))))
                throw StepFailed("the app did not close");
            if (app->ExitStatus() != 0)
                throw StepFailed(fmt::format("the app ended with status {}", app->ExitStatus()));
            return;
        }
        if (verb == "kill")
        {
            App().Kill();
            return;
        }
        if (verb == "offline" || verb == "online")
        {
            Services().ClearFaults();
            if (verb == "offline")
                Services().AddFault({.target = "*", .kind = quillmere::services::FaultRule::Kind::Fail});
            return;
        }
        if (verb == "fail" || verb == "stall" || verb == "cut")
            return Fault(step);
        if (verb == "clear-faults")
        {
            Services().ClearFaults();
            return;
        }
        if (verb == "roam")
            return Roam(step);
        if (verb == "expect-currency" || verb == "expect-owned" || verb == "expect-data")
            return ExpectBackend(step);
        if (verb == "each-request-fails" || verb == "kill-at-each-step")
        {
            if (verb == "kill-at-each-step" && step.words.size() < 4)
                throw StepFailed(
                    "'kill-at-each-step' needs a road, a count, a seed and what a start may show");
            RoadTrial trial{.options = options,
                            .road = Road(step),
                            .name = Arg(step, 0, "a road file").text,
                            .sample = Sample(step)};
            trial.options.workFolder = options.workFolder / verb;
            const std::string failure =
                verb == "each-request-fails"
                    ? EachRequestFails(trial)
                    : KillAtEachStep(trial, {step.words.begin() + std::min<long>(3, long(step.words.size())),
                                             step.words.end()});
            if (!failure.empty())
                throw StepFailed(failure);
            return;
        }
        throw StepFailed("unknown step '" + verb + "'");
    }
};

JourneyDriver::JourneyDriver(DriverOptions options) : state_(std::make_unique<State>())
{
    state_->options = std::move(options);
    fs::remove_all(state_->options.workFolder);
    fs::create_directories(state_->options.workFolder);
}

JourneyDriver::~JourneyDriver() = default;

int JourneyDriver::Run(const std::vector<Step>& steps, const std::string& journeyName)
{
    const int result = RunPart(steps, journeyName);
    if (state_->app && state_->app->Running())
    {
        state_->app->Ask("quit", std::chrono::seconds(5));
        state_->app->WaitForExit(std::chrono::seconds(10));
    }
    return result;
}

std::vector<std::string> JourneyDriver::ServedRequests() const
{
    return state_->Services().ServedRequests();
}

int JourneyDriver::RetriesTapped() const
{
    return state_->retriesTapped;
}

bool JourneyDriver::Settle(double quietSeconds)
{
    return state_->Settle(quietSeconds);
}

ReaderHoldings JourneyDriver::Holdings() const
{
    return state_->Records().Holdings();
}

int JourneyDriver::RunPart(const std::vector<Step>& steps, const std::string& journeyName)
{
    for (const Step& step : steps)
    {
        try
        {
            state_->Perform(step);
        }
        catch (const std::exception& error)
        {
            std::fprintf(stderr, "%s:%d: %s\n", journeyName.c_str(), step.line, error.what());
            if (state_->app && state_->app->Running())
            {
                if (auto dump = state_->app->Ask("dump", std::chrono::seconds(5)))
                    std::fprintf(stderr, "On screen:\n%s\n", dump->c_str());
                state_->app->Ask("shot " +
                                     (state_->options.shotsFolder / (journeyName + "-failed.png")).string(),
                                 std::chrono::seconds(5));
            }
            return 1;
        }
    }
    return 0;
}

} // namespace journeys
