// rss_growth_mib: how much the app's resident memory grows, in MiB, from the end of the 2nd to the end of
// the 20th episode that one process plays. A reader plays them one after another as a person would: from
// the homepage to a story's page, through the episode (a tap for each line, the first option of each
// choice) to its end page, and home again; the stories are taken in turn. The app runs against the local
// services on the packed sample catalogue, driven by the remote control as the journeys drive it.
#include "database.h"
#include "support/figures.h"
#include "support/journey/app_process.h"
#include "support/journey/random_reader.h"
#include "support/served_sample.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using journeys::AppProcess;
using journeys::OnScreen;

constexpr int Port = 8478;
constexpr int Episodes = 20;
// Where a reader taps to read on: high on the story's picture, clear of the dialogs' buttons.
constexpr int ReadingX = 270, ReadingY = 300;

// The stories of one episode each, taken in turn; replayed once finished.
const std::vector<std::string> Stories{"Kites over Kesarpur", "The Backwards Clock", "The Lighthouse Cat",
                                       "The Star Seller"};
// Notices a reader closes wherever they come.
const std::vector<std::string> Notices{"OK", "Collect", "Not now"};
// What a reader answers on the way into an episode and in it, first found first.
const std::vector<std::string> Answers{"OK",   "Collect",   "Not now", "Replay this episode",
                                       "Play", "She / her", "Confirm", "Choose"};
// Where a reader taps when a line does not move on: a grid over the picture, clear of the top corners.
constexpr int GridColumns[] = {90, 270, 450};
constexpr int GridRows[] = {240, 380, 520, 660, 800};

void Pause(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// The app's resident memory in MiB: the whole (what the figure reads), and its anonymous and file-backed
// parts. The file-backed part is mostly the shared libraries' pages, which the system may drop and fault in
// again while other programs run, so the split tells a growth of the app's own memory from that noise.
struct Resident
{
    double total = 0, anonymous = 0, files = 0;
};

Resident ResidentMiB(int pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    Resident resident;
    bool read = false;
    auto field = [&line](const char* name, double& into)
    {
        if (line.rfind(name, 0) != 0)
            return false;
        into = std::stod(line.substr(std::strlen(name))) / 1024.0;
        return true;
    };
    while (std::getline(status, line))
    {
        read = field("VmRSS:", resident.total) || read;
        field("RssAnon:", resident.anonymous);
        field("RssFile:", resident.files);
    }
    if (!read)
        throw std::runtime_error("the app's resident memory cannot be read");
    return resident;
}

// A text shown exactly so, or an object of that name ("#Name").
const OnScreen* Shown(const std::vector<OnScreen>& screen, const std::string& query)
{
    for (const OnScreen& item : screen)
        if (query.starts_with('#') ? item.name == query.substr(1) : item.text == query)
            return &item;
    return nullptr;
}

class Reader
{
public:
    Reader(AppProcess& app) : app_(app) {}

    std::vector<OnScreen> Screen()
    {
        auto answer = app_.Ask("dump", std::chrono::seconds(20));
        if (!answer || !app_.Running())
            throw std::runtime_error("the app stopped answering");
        return journeys::ReadDump(*answer);
    }

    void Tap(const OnScreen& item) { Tap(int(item.x + item.w / 2), int(item.y + item.h / 2)); }
    void Tap(int x, int y) { app_.Ask("tap " + std::to_string(x) + " " + std::to_string(y)); }

    // Taps the named object when it shows and nothing covers it (a choice's first option, whose label
    // the screen's texts show but not the option itself).
    bool TapNamed(const std::string& name)
    {
        auto answer = app_.Ask("find #" + name, std::chrono::seconds(20));
        if (!answer || !answer->starts_with("ok ") || *answer == "ok none")
            return false;
        std::istringstream numbers(answer->substr(3));
        float x = 0, y = 0, w = 0, h = 0;
        numbers >> x >> y >> w >> h;
        Tap(int(x + w / 2), int(y + h / 2));
        return true;
    }

    // From the homepage, through one episode of the story (or the first shown after it in turn), to its
    // end page and home again.
    void PlayOne(std::size_t turn)
    {
        const auto until = Clock::now() + std::chrono::minutes(4);
        bool chosen = false;
        std::string lastLine;
        auto moved = Clock::now();
        std::size_t search = 0;
        while (Clock::now() < until)
        {
            const auto screen = Screen();
            const auto now = Clock::now();
            if (Shown(screen, "Episode Complete") || Shown(screen, "Story Complete"))
                return GoHome();
            const OnScreen* line = Shown(screen, "#Line");
            if (line && line->text != lastLine)
            {
                lastLine = line->text;
                moved = now;
                search = 0;
            }
            if (const OnScreen* answer = Answer(screen, Answers))
            {
                Tap(*answer);
                moved = now;
            }
            else if (TapNamed("Option1"))
                moved = now;
            else if (Shown(screen, "#AppTitle"))
            {
                // The story's page comes up over the homepage a little after the tap.
                if (chosen && now - moved < std::chrono::seconds(15))
                {
                    Pause(150);
                    continue;
                }
                if (chosen)
                    throw std::runtime_error("the reader came home before the episode's end");
                const OnScreen* story = nullptr;
                for (std::size_t i = 0; i < Stories.size() && !story; ++i)
                    story = Shown(screen, Stories[(turn + i) % Stories.size()]);
                // The shelves fill in a little after the homepage's title.
                if (!story && now - moved < std::chrono::seconds(15))
                {
                    Pause(150);
                    continue;
                }
                if (!story)
                    throw std::runtime_error("no story shows on the homepage; on screen:" + Describe(screen));
                Tap(*story);
                chosen = true;
                moved = now;
            }
            else if (chosen && now - moved > std::chrono::seconds(4))
            {
                // Something in the picture waits to be touched.
                const std::size_t rows = std::size(GridRows);
                Tap(GridColumns[(search / rows) % std::size(GridColumns)], GridRows[search % rows]);
                ++search;
            }
            else if (chosen)
                Tap(ReadingX, ReadingY);
            Pause(150);
        }
        throw std::runtime_error("an episode took longer than four minutes; on screen:" + Describe(Screen()));
    }

private:
    static std::string Describe(const std::vector<OnScreen>& screen)
    {
        std::string out;
        for (const OnScreen& item : screen)
            out += "\n  \"" + item.text + "\" #" + item.name;
        return out;
    }

    static const OnScreen* Answer(const std::vector<OnScreen>& screen,
                                  const std::vector<std::string>& answers)
    {
        for (const std::string& answer : answers)
            if (const OnScreen* item = Shown(screen, answer))
                return item;
        return nullptr;
    }

    // From the end page home, and back from the story's page.
    void GoHome()
    {
        const auto until = Clock::now() + std::chrono::seconds(60);
        while (Clock::now() < until)
        {
            Pause(700);
            const auto screen = Screen();
            if (Shown(screen, "#AppTitle"))
                return;
            if (const OnScreen* notice = Answer(screen, Notices))
                Tap(*notice);
            else if (const OnScreen* home = Shown(screen, "Home"); home && !Shown(screen, "#TabHome"))
                Tap(*home);
            else
                app_.Ask("key escape");
        }
        throw std::runtime_error("the reader could not get home from:" + Describe(Screen()));
    }

    AppProcess& app_;
};

struct Bench
{
    fs::path work;
    fs::path settings;
    int launches = 0;

    std::unique_ptr<AppProcess> Launch()
    {
        ++launches;
        return std::make_unique<AppProcess>(QM_APP_BINARY,
                                            std::vector<std::string>{"--settings", settings.string(),
                                                                     "--data-dir", (work / "app").string(),
                                                                     "--size", "540x960"},
                                            work / ("run-" + std::to_string(launches) + ".log"));
    }

    // The first run's questions, answered once, up to the homepage.
    void FirstRun()
    {
        auto app = Launch();
        Reader reader(*app);
        const std::vector<std::string> answers{"She / her", "How old are you?", "18", "Play now"};
        const auto until = Clock::now() + std::chrono::seconds(120);
        std::size_t next = 0;
        while (next < answers.size())
        {
            if (Clock::now() > until)
                throw std::runtime_error("the first run never reached the homepage");
            const auto screen = reader.Screen();
            for (std::size_t i = next; i < answers.size(); ++i)
                if (const OnScreen* item = Shown(screen, answers[i]))
                {
                    reader.Tap(*item);
                    next = i + 1;
                    break;
                }
            Pause(300);
        }
        Pause(3000);
        app->Ask("quit", std::chrono::seconds(5));
        if (!app->WaitForExit(std::chrono::seconds(20)))
            app->Kill();
    }

    // Enough gems for every premium choice and every unlock of the run.
    void Enrich()
    {
        quillmere::services::Database db(work / "services" / "players.sqlite");
        auto reader = db.QueryOne("SELECT player FROM sessions ORDER BY created DESC LIMIT 1");
        if (!reader)
            throw std::runtime_error("no player logged in on the first run");
        db.Run("INSERT INTO currency(player, code, amount) VALUES(?, 'GM', 100000)"
               " ON CONFLICT(player, code) DO UPDATE SET amount = excluded.amount",
               {reader->Text(0)});
    }

    std::vector<double> Play()
    {
        auto app = Launch();
        Reader reader(*app);
        std::vector<double> resident;
        for (int episode = 0; episode < Episodes; ++episode)
        {
            const auto began = Clock::now();
            reader.PlayOne(std::size_t(episode));
            // What the homepage loads as it opens has come in.
            Pause(2000);
            const Resident now = ResidentMiB(app->Pid());
            resident.push_back(now.total);
            std::fprintf(stderr,
                         "bench_episodes: episode %d in %.0f s, %.1f MiB (%.1f anonymous, %.1f files)\n",
                         episode + 1, std::chrono::duration<double>(Clock::now() - began).count(), now.total,
                         now.anonymous, now.files);
        }
        app->Ask("quit", std::chrono::seconds(5));
        if (!app->WaitForExit(std::chrono::seconds(20)))
            app->Kill();
        return resident;
    }
};
} // namespace

int main()
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Bench bench;
    bench.work = fs::temp_directory_path() / ("qm-bench-episodes-" + std::to_string(std::random_device()()));
    fs::create_directories(bench.work / "app");
    std::vector<double> resident;
    try
    {
        const bench::ServedSample sample(bench.work, Port);
        bench.settings = sample.Settings();
        bench.FirstRun();
        bench.Enrich();
        resident = bench.Play();
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "bench_episodes: %s (see %s)\n", error.what(), bench.work.c_str());
        return 1;
    }
    bench::Figure("rss_growth_mib", resident[Episodes - 1] - resident[1]);
    fs::remove_all(bench.work);
    return 0;
}
