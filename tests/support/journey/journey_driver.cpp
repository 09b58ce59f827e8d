/*
 * Carries out the steps of a journey against a running app and local services. RunPart hands each
 * step to Perform, which chooses the action by its verb; a step that fails throws, and RunPart
 * reports it and stops. Screen actions travel as text commands through Ask, while checks of the
 * backend read its database file. The services start at their first use with the options as they
 * are then, so steps that change those options must come earlier. Most waiting goes through
 * Eventually, which polls until a condition holds or the patience ends.
 */
#include "support/journey/journey_driver.h"

#include "database.h"
#include "services.h"
#include "support/journey/app_process.h"
#include "support/journey/random_reader.h"
#include "support/journey/road_trials.h"
#include "support/journey/window_pointer.h"

#include <chrono>
#include <cstdio>
#include <deque>
#include <fmt/format.h>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace journeys
{
namespace
{
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// The link hosts of the app's settings in journeys: `launch --link https://HOST/...` opens the app as
// such a dynamic link would.
constexpr const char* ReferralLinkHost = "invite.quillmere.test";
constexpr const char* DeepLinkHost = "open.quillmere.test";

// A step's failure: the reason, shown with the journey's file and line.
struct StepFailed : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// Where a reader taps to go on with the story: high on the picture, clear of the dialogs and buttons
// (window pixels of the 540 x 960 window).
constexpr int ReadingTapX = 270;
constexpr int ReadingTapY = 260;

// A target's place, as the app's answer to "find" gives it. With x = 100 and w = 40 the centre
// across is 120, which is where a tap goes.
struct Box
{
    float x = 0, y = 0, w = 0, h = 0;
    float CentreX() const { return x + w / 2; }
    float CentreY() const { return y + h / 2; }
};

// Turns a step's word into what "find" expects. An unquoted #AppTitle is passed as it stands;
// Start is sent in quotes as a text to look for. A quoted "#1" and a lone # count as text too, so
// a caption that begins with # can still be found.
std::string Query(const Step::Word& word)
{
    if (!word.quoted && word.text.size() > 1 && word.text.front() == '#')
        return word.text;
    return "\"" + word.text + "\"";
}

// The description goes into the message when the word is missing, as in "'tap' needs what to tap".
// The result refers into the step, which must outlive it.
const Step::Word& Arg(const Step& step, std::size_t index, const char* what)
{
    if (index >= step.words.size())
        throw StepFailed(fmt::format("'{}' needs {}", step.verb, what));
    return step.words[index];
}

// Arg is called outside the try, so a missing word keeps its own message. Text that cannot be read
// as a number, or is too large for a double, becomes a StepFailed that quotes it.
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

// What a driver keeps between steps. Members are destroyed in reverse order, so the app declared
// after the services goes first, and its process is ended while the services it talks to still
// exist.
struct JourneyDriver::State
{
    DriverOptions options;
    std::unique_ptr<quillmere::services::Services> services;
    std::unique_ptr<AppProcess> app;
    std::optional<WindowPointer> pointer;
    // Numbers the console logs: the second launch writes app-2.log and leaves app-1.log as it was.
    int launches = 0;
    // The device that the next launch runs on: each has a data folder of its own.
    std::string device;
    int retriesTapped = 0;
    // The targets the steps tapped, and whether a retry has been tapped since the last: a retry that starts
    // the app again takes the reader back, and the reader does again what the app asks again.
    std::vector<std::string> tapped;
    bool retriedSinceTap = false;
    // Empty until the first search for a retry button, then kept, so the content is read for
    // captions once.
    std::optional<std::vector<std::string>> retryCaptions;
    Clock::time_point retryLookedFor;

    // Device "b" gets app-data-b, and no name gives app-data. The "app-" at the front matters:
    // ExpectSecretsUnlogged picks the files it searches by it.
    fs::path AppData() const
    {
        return options.workFolder / (device.empty() ? "app-data" : "app-data-" + device);
    }

    // Starts the services at the first call and returns the same ones from then on. The options
    // are copied at that moment, so a later change to the players file or the replaced content
    // would not reach them.
    quillmere::services::Services& Services()
    {
        if (!services)
        {
            quillmere::services::ServicesOptions serving;
            serving.contentRoot = options.contentRoot;
            serving.dataDir = options.workFolder / "services";
            serving.catalogueFile = options.catalogueFile;
            serving.playersFile = options.playersFile;
            serving.contentInstead = options.contentInstead;
            serving.port = options.port;
            services = std::make_unique<quillmere::services::Services>(serving);
            services->Start();
            if (options.failWhen)
                services->FailRequestWhen(options.failWhen, options.refuseChosen);
        }
        return *services;
    }

    // Asks the process itself instead of trusting the pointer, so an app that crashed between two
    // steps is reported here and not by a command without an answer.
    AppProcess& App()
    {
        if (!app || !app->Running())
            throw StepFailed("the app is not running (launch it first)");
        return *app;
    }

    // Returns only answers that begin with "ok", and leaves that prefix in place for callers to
    // strip. No answer in time and a refusal both throw, so callers need no check of their own.
    std::string Ask(const std::string& command)
    {
        auto answer = App().Ask(command, std::chrono::milliseconds(long(options.patienceSeconds * 1000)));
        if (!answer)
            throw StepFailed(fmt::format("the app gave no answer to '{}'", command));
        if (!answer->starts_with("ok"))
            throw StepFailed(fmt::format("the app answered '{}' to '{}'", *answer, command));
        return *answer;
    }

    // Looks once, without waiting. The answer "ok 10 20 100 40" loses its first three characters
    // and gives x = 10, y = 20, w = 100, h = 40.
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

    // Taps a retry button when one shows (when the options ask for it), looking at most once a second.
    void TapRetryIfShown()
    {
        if (!options.tapRetries || !app || !app->Running() ||
            Clock::now() - retryLookedFor < std::chrono::seconds(1))
            return;
        // Set before the search, so a look that finds nothing counts too. Eventually comes by
        // about every 50 ms, and a query for each caption at that rate would flood the app.
        retryLookedFor = Clock::now();
        // After a retry, earlier targets are tried from the newest back. If A, B and C were tapped
        // and only B shows, B is tapped. The flag stays set, so further looks can walk the reader
        // on, until the next "tap" step clears it.
        if (retriedSinceTap)
            for (auto target = tapped.rbegin(); target != tapped.rend(); ++target)
                if (auto box = Find(*target))
                {
                    Tap(*box);
                    return;
                }
        if (!retryCaptions)
            retryCaptions = RetryCaptions(options.contentRoot);
        for (const std::string& caption : *retryCaptions)
            if (auto box = Find("\"" + caption + "\""))
            {
                Tap(*box);
                ++retriesTapped;
                retriedSinceTap = true;
                return;
            }
    }

    // Asks again and again until the answer is what is wanted or the patience runs out.
    template <class Condition>
    bool Eventually(Condition condition, std::optional<double> seconds = std::nullopt)
    {
        // Fractions of a second count: a patience of 1.5 gives 1500 ms.
        const auto until =
            Clock::now() + std::chrono::milliseconds(long(seconds.value_or(options.patienceSeconds) * 1000));
        while (true)
        {
            // Checked before the clock, so the condition is tried at least once even with no
            // patience at all. An exception from it leaves the loop at once, which is how an app
            // that has gone ends the wait early.
            if (condition())
                return true;
            if (Clock::now() >= until)
                return false;
            TapRetryIfShown();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }

    // Returns the place where the target was first seen, which may still be moving; a tap needs
    // AwaitSteady instead.
    Box Await(const std::string& query, std::optional<double> seconds = std::nullopt)
    {
        std::optional<Box> found;
        if (!Eventually([&] { return (found = Find(query)).has_value(); }, seconds) || !found)
            throw StepFailed(fmt::format("{} never showed", query));
        return *found;
    }

    // Waits until the target shows and has come to rest (a page that slides in moves its buttons), so that
    // a tap lands where the target stays.
    Box AwaitSteady(const std::string& query)
    {
        // Two looks in a row must give the same box, so the first look never suffices. A target
        // seen at y = 300, 280, 280 is at rest on the third look.
        std::optional<Box> last;
        Box found;
        if (!Eventually(
                [&]
                {
                    const auto now = Find(query);
                    const bool still = now && last && now->x == last->x && now->y == last->y &&
                                       now->w == last->w && now->h == last->h;
                    // A look that finds nothing is stored as well, so a target that vanishes and
                    // comes back has to prove itself at rest again.
                    last = now;
                    if (still)
                        found = *now;
                    return still;
                }))
            throw StepFailed(fmt::format("{} never showed at rest", query));
        return found;
    }

    // A step's own patience, when its words give one after the target.
    std::optional<double> Patience(const Step& step, std::size_t index)
    {
        // The index counts the words after the verb: in "expect Start 5" word 0 is the target and
        // word 1 the seconds. Without that word the caller's default applies.
        if (step.words.size() <= index)
            return std::nullopt;
        return Number(step, index, "seconds");
    }

    // Taps the story, as a reader taps through its lines, until the target shows.
    void ReadUntil(const Step& step)
    {
        const std::string query = Query(Arg(step, 0, "what to read on to"));
        const auto seconds = Patience(step, 1).value_or(options.patienceSeconds);
        const auto until = Clock::now() + std::chrono::milliseconds(long(seconds * 1000));
        // The target is looked for before each tap, so that no reading tap is sent once it shows;
        // another tap could carry the story past it.
        while (!Find(query))
        {
            if (Clock::now() >= until)
                throw StepFailed(fmt::format("{} never showed while reading on", query));
            TapRetryIfShown();
            Ask(fmt::format("tap {} {}", ReadingTapX, ReadingTapY));
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
        }
    }

    // The app's settings file, pointing it at the local services as a deployment points it at its own.
    fs::path AppSettings()
    {
        auto& serving = Services();
        // Written afresh at each launch. The stream closes when the function returns, so the whole
        // file is on disk before the app starts.
        const fs::path file = options.workFolder / "settings.json";
        std::string root = serving.ContentUrl();
        // The template adds "/config.json" itself, so slashes at the end are taken off first;
        // otherwise the path would hold two in a row.
        while (!root.empty() && root.back() == '/')
            root.pop_back();
        std::ofstream out(file);
        // Doubled braces stand for single ones in the output, because fmt reads a single brace as
        // the start of a placeholder.
        out << fmt::format(R"({{"configUri": "{0}/config.json", "connectionTestUrl": "{0}/config.json",)"
                           R"( "backendUrl": "{1}", "titleId": "{2}", "caFile": "{3}",)"
                           R"( "referralLinkHost": "{4}", "deepLinkHost": "{5}", "socialGraphHost": "{6}"}})",
                           root, serving.BackendUrl(), serving.TitleId(), serving.CaFile().string(),
                           ReferralLinkHost, DeepLinkHost, serving.AvatarUrl());
        return file;
    }

    void Launch(const Step& step)
    {
        if (app && app->Running())
            throw StepFailed("the app is already running (quit or kill it first)");
        fs::create_directories(AppData());
        // AppSettings starts the services if they do not run yet, so they are up before the app
        // makes its first request.
        std::vector<std::string> arguments{"--settings", AppSettings().string(), "--data-dir",
                                           AppData().string()};
        bool sized = false;
        // The step's words go to the app as arguments unchanged. A --size among them replaces the
        // default below, and that default is the window for which the reading tap's position was
        // chosen.
        for (const auto& word : step.words)
        {
            sized = sized || word.text == "--size";
            arguments.push_back(word.text);
        }
        if (!sized)
            arguments.insert(arguments.end(), {"--size", "540x960"});
        ++launches;
        app = std::make_unique<AppProcess>(options.appBinary, arguments,
                                           options.workFolder / fmt::format("app-{}.log", launches),
                                           options.inWindow);
        // The first answer shows that the app's frame loop runs.
        if (!app->Ask("find #none", std::chrono::seconds(long(options.patienceSeconds * 4))))
            throw StepFailed("the app did not start (see " +
                             (options.workFolder / fmt::format("app-{}.log", launches)).string() + ")");
        // A pointer from an earlier launch belongs to the window of a process that has ended. It
        // is dropped here and looked for again under the new process id.
        pointer.reset();
        if (options.inWindow &&
            !Eventually([&] { return (pointer = WindowPointer::ForProcess(app->Pid())).has_value(); }))
            throw StepFailed("the app's window never showed on the display");
    }

    // With a window, the click goes through the pointer; otherwise it is a command with whole
    // pixels, so a centre of 119.6 is sent as 120.
    void Tap(const Box& box)
    {
        if (pointer)
            pointer->Click(box.CentreX(), box.CentreY());
        else
            Ask(fmt::format("tap {:.0f} {:.0f}", box.CentreX(), box.CentreY()));
    }

    // The one-time code of the last message that the services sent to a number (their outbox stands for
    // the reader's phone). The code screen shows while the request is still on its way, so the reader waits
    // for the message as one waits for a text to arrive.
    std::string SentCode(const std::string& number)
    {
        std::string code;
        // Reads the outbox from its start at each look and lets later messages overwrite earlier
        // ones. If 1111 and then 2222 went to the number, 2222 is the result.
        const auto arrived = [&]
        {
            std::ifstream outbox(Services().Outbox());
            for (std::string line; std::getline(outbox, line);)
            {
                // Parsing without exceptions turns a line that is only partly written into a value
                // that is no object. It is skipped and read again at the next look.
                const auto message = nlohmann::json::parse(line, nullptr, false);
                if (message.is_object() && message.value("to", "") == number)
                    code = message.value("code", "");
            }
            return !code.empty();
        };
        if (!Eventually(arrived))
            throw StepFailed("no code has been sent to " + number);
        return code;
    }

    // No session ticket, entity or access token that the backend saw, and no one-time code that it sent,
    // is in any log or file that the app wrote (its console logs and its data folders).
    void ExpectSecretsUnlogged()
    {
        auto secrets = Services().SecretsSeen();
        std::ifstream outbox(Services().Outbox());
        for (std::string line; std::getline(outbox, line);)
            if (const auto message = nlohmann::json::parse(line, nullptr, false); message.is_object())
                secrets.push_back(message.value("code", ""));
        // Short values would turn up in files by chance, and the empty string, which a message
        // without a code yields, would be found in every file.
        std::erase_if(secrets, [](const std::string& secret) { return secret.size() < 6; });
        // With nothing to look for, the search would pass without having shown anything, so the
        // step fails instead.
        if (secrets.empty())
            throw StepFailed("the backend saw no ticket, token or code to look for");
        for (const auto& entry : fs::recursive_directory_iterator(options.workFolder))
        {
            const fs::path& path = entry.path();
            // The path from the work folder decides what is searched: app-1.log, everything under
            // app-data and roam-7.log are included, while the services' folder and settings.json
            // are left out.
            const std::string relative = fs::relative(path, options.workFolder).string();
            if (!entry.is_regular_file() || !(relative.starts_with("app-") || relative.starts_with("roam-")))
                continue;
            // Read as raw bytes and searched whole, so a secret inside a database or another
            // binary file is found as well.
            std::ifstream in(path, std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (const auto& secret : secrets)
                if (bytes.find(secret) != std::string::npos)
                    throw StepFailed(fmt::format("{} holds a ticket, token or code", relative));
        }
    }

    void Players(const Step& step)
    {
        // The services copy the players file's path when they start, so a change after that would
        // have no effect.
        if (services)
            throw StepFailed("'players' comes before the first launch");
        const fs::path file = options.journeyFolder / Arg(step, 0, "a players file").text;
        if (!fs::exists(file))
            throw StepFailed("no players file " + file.string());
        options.playersFile = file;
    }

    void Serve(const Step& step)
    {
        if (services)
            throw StepFailed("'serve' comes before the first launch");
        const std::string path = Arg(step, 0, "a content path").text;
        const fs::path file = options.journeyFolder / Arg(step, 1, "a file").text;
        if (!fs::exists(file))
            throw StepFailed("no file " + file.string());
        // A second "serve" for the same content path replaces the first.
        options.contentInstead[path] = file;
    }

    // The reader is whoever has the newest session, so after a change of device it is the player
    // who logged in last. Nothing is returned while there is no session.
    std::optional<std::string> ReaderId()
    {
        quillmere::services::Database db(options.workFolder / "services" / "players.sqlite");
        auto row = db.QueryOne("SELECT player FROM sessions ORDER BY created DESC LIMIT 1");
        if (!row)
            return std::nullopt;
        return row->Text(0);
    }

    // What the backend holds changes with the app's requests: the step waits until it holds.
    void ExpectBackend(const Step& step)
    {
        // Holds the reason of the latest failed look. Reasons can change while waiting, from "no
        // player has logged in" to a wrong amount, and the last one is reported when the patience
        // ends.
        std::string why;
        if (!Eventually(
                [&]
                {
                    try
                    {
                        CheckBackend(step);
                        return true;
                    }
                    catch (const StepFailed& failed)
                    {
                        why = failed.what();
                        return false;
                    }
                }))
            throw StepFailed(why);
    }

    // Looks at the database once and throws when it does not match; ExpectBackend repeats it. The
    // player is looked up again each time, since the login may happen during the wait.
    void CheckBackend(const Step& step)
    {
        const auto reader = ReaderId();
        if (!reader)
            throw StepFailed("no player has logged in");
        quillmere::services::Database db(options.workFolder / "services" / "players.sqlite");
        if (step.verb == "expect-referred-by")
        {
            const std::string code = Arg(step, 0, "a referral code").text;
            auto row = db.QueryOne("SELECT referred_by FROM players WHERE id = ?", {*reader});
            // A missing player and an empty column both read as "nobody", so "expect-referred-by
            // nobody" checks that there was no referral.
            const std::string by = row && !row->IsNull(0) ? row->Text(0) : "nobody";
            if (by != code)
                throw StepFailed(fmt::format("the reader was referred by {}, not {}", by, code));
        }
        else if (step.verb == "expect-currency")
        {
            const std::string code = Arg(step, 0, "a currency code").text;
            const auto wanted = static_cast<std::int64_t>(Number(step, 1, "an amount"));
            auto row =
                db.QueryOne("SELECT amount FROM currency WHERE player = ? AND code = ?", {*reader, code});
            // A currency without a row counts as 0, so expecting 0 holds for a player who never
            // received any.
            const std::int64_t held = row ? row->Integer(0) : 0;
            if (held != wanted)
                throw StepFailed(fmt::format("the backend holds {} {}, not {}", held, code, wanted));
        }
        else if (step.verb == "expect-owned")
        {
            const std::string item = Arg(step, 0, "an item id").text;
            if (!db.QueryOne("SELECT 1 FROM items WHERE player = ? AND item = ?", {*reader, item}))
                throw StepFailed("the backend holds no item " + item + " for the reader");
        }
        else
        {
            const std::string key = Arg(step, 0, "a user-data key").text;
            auto row =
                db.QueryOne("SELECT value FROM user_data WHERE player = ? AND key = ?", {*reader, key});
            if (!row)
                throw StepFailed("the backend holds no user data '" + key + "'");
            // The second word is optional and need only occur somewhere in the value: "expect-data
            // KEY 12" accepts "a12b". Without it, the key's presence is enough. The message quotes
            // at most 300 bytes of the value.
            if (step.words.size() > 1 && row->Text(0).find(step.words[1].text) == std::string::npos)
                throw StepFailed(fmt::format("the user data '{}' does not contain '{}': {}", key,
                                             step.words[1].text, row->Text(0).substr(0, 300)));
        }
    }

    // The player's balance as the backend holds it; the app learns it at its next login.
    void SetCurrency(const Step& step)
    {
        if (app && app->Running())
            throw StepFailed(
                "'set-currency' changes the backend under a running app (quit or kill it first)");
        const auto reader = ReaderId();
        if (!reader)
            throw StepFailed("no player has logged in");
        const std::string code = Arg(step, 0, "a currency code").text;
        const auto amount = static_cast<std::int64_t>(Number(step, 1, "an amount"));
        quillmere::services::Database db(options.workFolder / "services" / "players.sqlite");
        // Sets the balance and does not add to it: with 50 held, an amount of 20 leaves 20. A
        // player without a row for the currency gets one.
        db.Run("INSERT INTO currency(player, code, amount) VALUES(?, ?, ?)"
               " ON CONFLICT(player, code) DO UPDATE SET amount = excluded.amount",
               {*reader, code, amount});
    }

    void Fault(const Step& step)
    {
        // The words after the target differ by verb: "fail" takes a status and a count, "stall"
        // seconds and a byte count, "cut" a byte count and a count. Optional words that are absent
        // leave the rule's own defaults in force.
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
        // Starts the services if needed, so a fault can be in place before the first launch. From
        // then on "players" and "serve" are refused.
        Services().AddFault(rule);
    }

    void Shot(const std::string& name)
    {
        // The app is given the path and no order to create folders, so the folder is made before
        // the command goes out.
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
        // These functions are how the random reader reaches the app and the services. A failing
        // Ask throws through the reader and is caught below.
        ReaderHands hands{.ask = [this](const std::string& command) { return Ask(command); },
                          .setOnline =
                              [this](bool online)
                          {
                              // Existing rules go first in both directions, so going offline twice
                              // does not pile them up. Coming back online also removes faults that
                              // earlier steps had set.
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
                          // Flushed at each action, so the log is complete up to the last one even
                          // if the driver ends abruptly.
                          file << action << '\n' << std::flush;
                          latest.push_back(action);
                          // Only the last 12 actions are kept for the failure message; the log
                          // file has them all.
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

    // Verbs are compared one after another and each branch leaves the function, so the end is
    // reached only by a verb that none of them knows. Failure is always an exception, never a
    // return value.
    void Perform(const Step& step)
    {
        const std::string& verb = step.verb;
        if (verb == "launch")
            return Launch(step);
        if (verb == "tap")
        {
            // Recorded before the wait, because the wait itself may tap a retry; this target is
            // then the first one to be tried again. Clearing the flag makes the search begin with
            // retry buttons.
            tapped.push_back(Query(Arg(step, 0, "what to tap")));
            retriedSinceTap = false;
            Tap(AwaitSteady(tapped.back()));
            return;
        }
        if (verb == "tap-if-shown")
        {
            // Something that may rightly not come, such as a notice whose document came late: tapped if it
            // shows in time.
            const std::string query = Query(Arg(step, 0, "what to tap"));
            // This loop does not go through Eventually, so no retry is tapped while it waits, and
            // the target is not recorded for a later replay. Once it shows, coming to rest has the
            // usual patience.
            const auto until = Clock::now() + std::chrono::duration<double>(Number(step, 1, "seconds"));
            while (Clock::now() < until)
            {
                if (Find(query))
                {
                    Tap(AwaitSteady(query));
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            return;
        }
        if (verb == "expect")
        {
            Await(Query(Arg(step, 0, "what to see")), Patience(step, 1));
            return;
        }
        if (verb == "expect-any")
        {
            // Called for its check alone: without words the search below could never succeed, and
            // the step would use up its patience before failing.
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
            // Passes at the first look without the target, so one that has not appeared yet counts
            // as gone. An "expect" before it makes sure that it was there.
            if (!Eventually([&] { return !Find(query); }))
                throw StepFailed(query + " is still on screen");
            return;
        }
        if (verb == "type")
        {
            Ask("text " + Arg(step, 0, "the text to type").text);
            return;
        }
        if (verb == "type-code")
        {
            Ask("text " + SentCode(Arg(step, 0, "a phone number").text));
            return;
        }
        if (verb == "players")
            return Players(step);
        if (verb == "serve")
            return Serve(step);
        if (verb == "device")
        {
            // The data folder is given to the app at launch, so a new name has no effect on a
            // process that already runs.
            if (app && app->Running())
                throw StepFailed(
                    "'device' changes the data folder under a running app (quit or kill it first)");
            // With no name, the first device again.
            device = step.words.empty() ? std::string() : Arg(step, 0, "a device name").text;
            return;
        }
        if (verb == "expect-secrets-unlogged")
            return ExpectSecretsUnlogged();
        if (verb == "drag")
        {
            // Four words are two points in the window. Fewer name a target and a distance from its
            // centre: a centre of 100, 200 with 0 and -50 drags to 100, 150.
            if (step.words.size() >= 4)
                Ask(fmt::format("drag {} {} {} {} 12", Number(step, 0, "x"), Number(step, 1, "y"),
                                Number(step, 2, "x"), Number(step, 3, "y")));
            else
            {
                const Box box = AwaitSteady(Query(Arg(step, 0, "what to drag")));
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
            // The answer is ignored, since the app may close before it gives one; what counts is
            // that the process ends in time.
            App().Ask("quit");
            if (!app->WaitForExit(std::chrono::milliseconds(long(options.patienceSeconds * 1000))))
                throw StepFailed("the app did not close");
            // An end by a signal counts as 128 plus its number, so a crash while closing fails the
            // step too.
            if (app->ExitStatus() != 0)
                throw StepFailed(fmt::format("the app ended with status {}", app->ExitStatus()));
            return;
        }
        if (verb == "kill")
        {
            App().Kill();
            return;
        }
        if (verb == "disk")
        {
            Ask("disk " + Arg(step, 0, "full or healthy").text);
            return;
        }
        if (verb == "offline" || verb == "online")
        {
            // Both verbs begin with a clean slate: "online" also lifts what "fail", "stall" and
            // "cut" set up, and "offline" replaces it with one rule for every target.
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
        if (verb == "expect-currency" || verb == "expect-owned" || verb == "expect-data" ||
            verb == "expect-referred-by")
            return ExpectBackend(step);
        if (verb == "set-currency")
            return SetCurrency(step);
        if (verb == "settle")
        {
            // The word is the length of the silence, 2 seconds by default, and not the time to
            // wait for it. That remains the driver's patience.
            const double quiet = Patience(step, 0).value_or(2);
            if (!Eventually([&] { return Services().SecondsSinceLastCall() >= quiet; }))
                throw StepFailed(fmt::format("the app never left the backend alone for {} s", quiet));
            return;
        }
        if (verb == "each-request-fails" || verb == "kill-at-each-step" || verb == "kill-on-a-full-disk")
        {
            // A trial answers with its reason for failing, and an empty string means that it
            // passed.
            if (const std::string failure = RunRoadTrial(options, step); !failure.empty())
                throw StepFailed(failure);
            return;
        }
        throw StepFailed("unknown step '" + verb + "'");
    }
};

JourneyDriver::JourneyDriver(DriverOptions options) : state_(std::make_unique<State>())
{
    state_->options = std::move(options);
    // Everything in the work folder is deleted, so it must not hold anything worth keeping. A
    // fresh folder keeps an earlier run's player database and logs out of the checks.
    fs::remove_all(state_->options.workFolder);
    fs::create_directories(state_->options.workFolder);
}

// Defined here because State is complete only in this file, and the unique_ptr needs the whole
// type to delete it.
JourneyDriver::~JourneyDriver() = default;

int JourneyDriver::Run(const std::vector<Step>& steps, const std::string& journeyName)
{
    const int result = RunPart(steps, journeyName);
    // RunPart leaves the app running, so that a caller can add further parts. Here it is asked to
    // quit, without effect on the result; one that stays is killed when the AppProcess is
    // destroyed.
    if (state_->app && state_->app->Running())
    {
        state_->app->Ask("quit", std::chrono::seconds(5));
        state_->app->WaitForExit(std::chrono::seconds(10));
    }
    return result;
}

std::vector<std::string> JourneyDriver::ServedRequests() const
{
    // Starts the services if no step has used them yet.
    return state_->Services().ServedRequests();
}

std::vector<std::string> JourneyDriver::ServedBodies() const
{
    return state_->Services().ServedBodies();
}

int JourneyDriver::RetriesTapped() const
{
    return state_->retriesTapped;
}

bool JourneyDriver::Settle(double quietSeconds)
{
    // The same wait as the "settle" step, but running out of patience is answered with false
    // instead of an exception.
    return state_->Eventually([&] { return state_->Services().SecondsSinceLastCall() >= quietSeconds; });
}

ReaderHoldings JourneyDriver::Holdings() const
{
    // Reads the database file directly, so this does not start the services.
    return ReaderRecords(state_->options.workFolder / "services" / "players.sqlite").Holdings();
}

// Returns 0 when all steps passed and 1 at the first failure. Later steps are not tried, since
// they build on the screen that the failed one should have reached.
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
                // Goes to the process directly, because State's Ask throws when there is no
                // answer, and that would replace the report of the first failure.
                if (auto dump = state_->app->Ask("dump", std::chrono::seconds(5)))
                    std::fprintf(stderr, "On screen:\n%s\n", dump->c_str());
                // No earlier step may have made the folder: the picture of the failure must not be lost.
                std::error_code ignored;
                fs::create_directories(state_->options.shotsFolder, ignored);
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
