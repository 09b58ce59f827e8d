#pragma once

#include "support/journey/journey_script.h"
#include "support/journey/reader_records.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace journeys
{

struct DriverOptions
{
    std::filesystem::path appBinary;
    // What the local services serve: a packed content root and its backend catalogue.
    std::filesystem::path contentRoot;
    std::filesystem::path catalogueFile;
    std::optional<std::filesystem::path> playersFile;
    // Content paths that the content server answers with a file beside the journey (`serve`).
    std::map<std::string, std::filesystem::path> contentInstead;
    // The services' port: a packed root names its own address (0 chooses any free port).
    int port = 0;
    // Made afresh for the journey: the app's data folder, the services' data and the logs.
    std::filesystem::path workFolder;
    std::filesystem::path shotsFolder;
    // How long a step waits for what it looks for.
    double patienceSeconds = 30;
    // Opens the app in a window of the X display named by DISPLAY, and taps with the real pointer.
    bool inWindow = false;
    // The folder that a journey's own files (such as `players FILE`) are named from.
    std::filesystem::path journeyFolder;
    // The first request (as the services name it) for which this answers true fails once.
    std::function<bool(const std::string& request)> failWhen;
    // That request gets the backend's refusal (an error answer that sending it again would bring again)
    // rather than a failure of the service.
    bool refuseChosen = false;
    // While a step waits, a retry button that shows (a retry caption of the UI strings) is tapped.
    bool tapRetries = false;
};

// Runs a journey against the real app and the local services, as a person would: it launches, taps by
// visible text or by object name, types, drags, goes off line and on again, kills the app and launches
// it again on the same data. A step that does not come true in time fails the journey with the file and
// line, and the texts then on screen.
class JourneyDriver
{
public:
    explicit JourneyDriver(DriverOptions options);
    ~JourneyDriver();

    // Answers 0 when every step held; otherwise prints why and answers 1. The app is closed at the end.
    int Run(const std::vector<Step>& steps, const std::string& journeyName);
    // The same, leaving the app as the steps left it, so that more steps can follow.
    int RunPart(const std::vector<Step>& steps, const std::string& journeyName);

    // What the local services have served so far, in order, and how many retries were tapped.
    std::vector<std::string> ServedRequests() const;
    // The bodies of those requests, in the same order.
    std::vector<std::string> ServedBodies() const;
    int RetriesTapped() const;
    // Waits until the backend has answered no call for so many seconds; false when it never stops.
    bool Settle(double quietSeconds);
    // What the backend holds for the player who logged in last.
    ReaderHoldings Holdings() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace journeys
