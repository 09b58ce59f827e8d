// start_vs_bare_window: how long the app takes from exec to a homepage that takes taps, on a warm cache and
// with no splash time, over how long a program that only opens the window takes to draw its first frame.
// Both run in the same way against the local services on the packed sample catalogue; each time is the
// median of several starts, taken in turns.
#include "support/figures.h"
#include "support/journey/app_process.h"
#include "support/served_sample.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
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

constexpr int Port = 8479;
constexpr int Starts = 7;

struct Spot
{
    int x = 0, y = 0;
};

// Where the remote control finds `query`, when it shows and nothing covers it.
std::optional<Spot> Find(AppProcess& app, const std::string& query)
{
    auto answer = app.Ask("find " + query, std::chrono::seconds(10));
    if (!answer || !answer->starts_with("ok ") || *answer == "ok none")
        return std::nullopt;
    std::istringstream numbers(answer->substr(3));
    float x = 0, y = 0, w = 0, h = 0;
    numbers >> x >> y >> w >> h;
    return Spot{int(x + w / 2), int(y + h / 2)};
}

void Close(AppProcess& app)
{
    app.Ask("quit", std::chrono::seconds(5));
    if (!app.WaitForExit(std::chrono::seconds(20)))
        app.Kill();
}

struct Bench
{
    fs::path work;
    fs::path settings;
    int launches = 0;

    std::unique_ptr<AppProcess> Launch(const fs::path& binary, const std::vector<std::string>& arguments)
    {
        ++launches;
        return std::make_unique<AppProcess>(binary, arguments,
                                            work / ("run-" + std::to_string(launches) + ".log"));
    }

    std::unique_ptr<AppProcess> LaunchApp()
    {
        return Launch(QM_APP_BINARY, {"--settings", settings.string(), "--data-dir", (work / "app").string(),
                                      "--size", "540x960"});
    }

    // The first run's questions answered, the catalogue and its posters in the cache.
    void Warm()
    {
        auto app = LaunchApp();
        const std::vector<std::string> answers{"\"She / her\"", "\"How old are you?\"", "\"18\"",
                                               "\"Play now\"",  "\"See all stories\"",  "\"Collect\""};
        auto until = Clock::now() + std::chrono::seconds(120);
        std::size_t next = 0;
        while (!Find(*app, "#Poster"))
        {
            if (Clock::now() > until || !app->Running())
            {
                auto screen = app->Ask("dump");
                throw std::runtime_error("the homepage never showed; on screen: " +
                                         screen.value_or("nothing"));
            }
            // A notice (the house ads' welcome) may come at any point of the first run: it is closed.
            if (auto notice = Find(*app, "#Ok"))
            {
                app->Ask("tap " + std::to_string(notice->x) + " " + std::to_string(notice->y));
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                continue;
            }
            // Each answer once, in order; a screen that skips a question skips its answer.
            for (std::size_t i = next; i < answers.size(); ++i)
                if (auto spot = Find(*app, answers[i]))
                {
                    app->Ask("tap " + std::to_string(spot->x) + " " + std::to_string(spot->y));
                    next = i + 1;
                    break;
                }
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
        // Posters near the screen come in a little after the shelf.
        std::this_thread::sleep_for(std::chrono::seconds(3));
        Close(*app);
    }

    double AppStart()
    {
        auto began = Clock::now();
        auto app = LaunchApp();
        auto until = began + std::chrono::seconds(60);
        while (!Find(*app, "#Poster"))
        {
            if (Clock::now() > until || !app->Running())
                throw std::runtime_error("the homepage did not show (see " + work.string() + ")");
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        double milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - began).count();
        Close(*app);
        return milliseconds;
    }

    double BareStart()
    {
        auto began = Clock::now();
        auto bare = Launch(QM_BARE_WINDOW_BINARY, {});
        if (!bare->Ask("find #none", std::chrono::seconds(30)))
            throw std::runtime_error("the bare window did not start");
        double milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - began).count();
        Close(*bare);
        return milliseconds;
    }
};
} // namespace

int main()
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Bench bench;
    bench.work = fs::temp_directory_path() / ("qm-bench-start-" + std::to_string(std::random_device()()));
    fs::create_directories(bench.work / "app");
    std::vector<double> app, bare;
    try
    {
        const bench::ServedSample sample(bench.work, Port);
        bench.settings = sample.Settings();
        bench.Warm();
        for (int i = 0; i < Starts; ++i)
        {
            bare.push_back(bench.BareStart());
            app.push_back(bench.AppStart());
        }
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "bench_start: %s\n", error.what());
        return 1;
    }
    double appMedian = bench::Median(app), bareMedian = bench::Median(bare);
    std::fprintf(stderr, "bench_start: app %.0f ms, bare window %.0f ms (medians of %d)\n", appMedian,
                 bareMedian, Starts);
    bench::Figure("start_vs_bare_window", appMedian / bareMedian);
    fs::remove_all(bench.work);
    return 0;
}
