/*
 * Reads the command line once, then runs the given journey files in order, each with a driver and
 * a work folder of its own. A journey that fails or throws is counted and the others still run, so
 * one call reports on all of them. The exit status is 0 when none failed and 1 otherwise.
 */
#include "support/journey/journey_driver.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>

// Runs journey files against the app and the local services; pictures go to the shots folder.
int main(int argc, char** argv)
{
    journeys::DriverOptions options;
    options.appBinary = QM_APP_BINARY;
    std::vector<std::string> files;
    std::string players;
    const std::filesystem::path source = QM_SOURCE_DIR;
    options.shotsFolder = source / "build" / "shots";
    options.workFolder = source / "build" / "journeys";
    CLI::App app{"Runs journeys: the app used as a person would, through the screen"};
    app.add_option("journeys", files, "Journey files")->required()->check(CLI::ExistingFile);
    app.add_option("--app", options.appBinary, "The app's program");
    app.add_option("--content-root", options.contentRoot, "The packed content root to serve")->required();
    app.add_option("--catalogue", options.catalogueFile, "The backend's catalogue")->required();
    app.add_option("--players", players, "Other players for the leaderboards");
    app.add_option("--port", options.port, "The services' port, as the content root's addresses name it");
    app.add_option("--shots", options.shotsFolder, "Where pictures go");
    app.add_option("--work", options.workFolder, "A folder the journeys may fill (emptied first)");
    app.add_option("--patience", options.patienceSeconds, "Seconds a step waits for what it looks for");
    // The macro returns from main by itself when the arguments are wrong or help was asked for.
    CLI11_PARSE(app, argc, argv);
    if (!players.empty())
        options.playersFile = players;

    int failed = 0;
    for (const std::string& file : files)
    {
        const std::string name = std::filesystem::path(file).stem().string();
        try
        {
            // The changes below go to a copy, so that they do not carry over into the next
            // journey.
            auto run = options;
            // The driver empties the folder it is given; a subfolder named after the file, such as
            // "login" for login.txt, leaves the logs of other journeys in place.
            run.workFolder = options.workFolder / name;
            run.scriptFolder = std::filesystem::path(file).parent_path();
            journeys::JourneyDriver driver(run);
            const int result = driver.Run(journeys::ReadJourney(file), name);
            std::printf("%s %s\n", result == 0 ? "passed" : "FAILED", file.c_str());
            failed += result;
        }
        catch (const std::exception& error)
        {
            std::fprintf(stderr, "%s\n", error.what());
            ++failed;
        }
    }
    return failed == 0 ? 0 : 1;
}
