/*
 * Turns the command line into options, starts the services, prints their addresses and waits for
 * SIGINT or SIGTERM before stopping them. A standard exception on the way is printed to stderr and
 * gives exit code 1.
 */
#include "services.h"

#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace
{
// The handler does nothing but set this flag; volatile makes the waiting loop read it afresh each
// time.
volatile std::sig_atomic_t stopRequested = 0;
void RequestStop(int)
{
    stopRequested = 1;
}
} // namespace

// The local content server and backend for a first run and for tests; binds 127.0.0.1 only.
int main(int argc, char** argv)
{
    quillmere::services::ServicesOptions options;
    std::string playersFile;
    std::string faultsFile;
    CLI::App app{"Quillmere's local services: content root and backend on loopback"};
    app.add_option("--content-root", options.contentRoot, "Folder served as the content root")
        ->required()
        ->check(CLI::ExistingDirectory);
    app.add_option("--data-dir", options.dataDir, "Folder of the players, the certificate and services.json")
        ->required();
    app.add_option("--port", options.port, "Port of the content root and backend (0: any free one)");
    app.add_option("--tls-port", options.tlsPort, "Port of the https avatar lookup (0: any free one)");
    app.add_option("--catalogue", options.catalogueFile, "Catalogue: items, prices, rewards, episodes")
        ->required()
        ->check(CLI::ExistingFile);
    app.add_option("--players", playersFile, "Other players for the leaderboards")->check(CLI::ExistingFile);
    app.add_option("--faults", faultsFile, "Fault rules to start with")->check(CLI::ExistingFile);
    app.add_option("--title-id", options.titleId, "The title id logins must name");
    // Returns from main on a bad command line and also after --help.
    CLI11_PARSE(app, argc, argv);
    // An empty string means the option was not given; the optional path then stays unset and
    // Start() skips that file.
    if (!playersFile.empty())
        options.playersFile = playersFile;
    if (!faultsFile.empty())
        options.faultsFile = faultsFile;

    try
    {
        quillmere::services::Services services(options);
        services.Start();
        std::printf("Serving %s (avatars %s); settings in %s\n", services.ContentUrl().c_str(),
                    services.AvatarUrl().c_str(), services.SettingsFile().string().c_str());
        // Piped output is buffered in blocks, so without the flush a parent process waiting for
        // this line would not see it. Start() has returned by now, so both servers are running.
        std::fflush(stdout);
        std::signal(SIGINT, RequestStop);
        std::signal(SIGTERM, RequestStop);
        while (!stopRequested)
            ::usleep(50000);
        services.Stop();
        return 0;
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "quillmere-services: %s\n", error.what());
        return 1;
    }
}
