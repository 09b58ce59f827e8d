#pragma once

#include "support/journey/journey_driver.h"
#include "support/journey/journey_script.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace journeys
{

// Which runs of a trial are made: `count` of them chosen by `seed`, or every one when count is 0; or those
// named outright (request numbers, or the road's line numbers for kills); or, for requests, the first of
// each kind, or requests named as the services name them ("GetUserData", "UpdateUserData #2" for the
// second of its name, "UpdateUserData #last").
struct RoadSample
{
    std::size_t count = 0;
    std::uint32_t seed = 1;
    std::vector<std::size_t> only;
    bool kinds = false;
    std::vector<std::string> named;
    // The chosen requests get the backend's refusal rather than a failure of the service.
    bool refuse = false;
};

// A road (a journey that ends on what its reader came for) tried again and again, each run afresh in a
// folder of its own under the options' work folder.
struct RoadTrial
{
    DriverOptions options;
    std::vector<Step> road;
    std::string name;
    RoadSample sample;
    // For kills: the disk fills after the step on this line of the road (0 for never), before each kill
    // that comes later.
    int diskFillsAfterLine = 0;
};

// The numbers 1..total that a sample picks, in rising order.
std::vector<std::size_t> SampleOf(std::size_t total, const RoadSample& sample);

// What kind of request a served request is: a backend call as it is named, a start-up document by its
// path, and other content by its folder and file type ("GET /content/*/*/*.png").
std::string RequestKind(const std::string& request);
// The numbers (from 1) of the first request of each kind, in rising order.
std::vector<std::size_t> FirstOfEachKind(const std::vector<std::string>& requests);
// The number (from 1) of a request named as RoadSample::named names it, or 0 when there is none such.
std::size_t NumberOf(const std::vector<std::string>& requests, const std::string& named);

// Runs the road once without faults, counting the requests it makes; then afresh with each of those
// requests in turn (or the sample's) failing once, tapping the retries that show. Every run must reach the
// road's end. A refused request (the sample's `refuse`) must leave no connection popup standing, the rest
// of the run may not send the refused write again, and the app may keep none of it for its next start.
// Answers why a run did not hold, naming the request, or "" when every run held.
std::string EachRequestFails(const RoadTrial& trial);

// Runs the road afresh to after each of its steps (or the sample's), kills the app there and starts it
// again: it must come to one of the start targets, and what the backend holds of the reader (the balances
// and the saved stories' positions) must be what it held when the app was killed, or a later position.
// With the trial's `diskFillsAfterLine`, every file write fails from that step on: the stories' saved
// positions on the device must then be, at the kill, wholly those saved before the disk filled.
// Answers why not, naming the step, or "" when every start held.
std::string KillAtEachStep(const RoadTrial& trial, const std::vector<Step::Word>& startTargets);

// Runs the trial that a journey's step names: `each-request-fails ROAD [RUNS]` or
// `kill-at-each-step ROAD COUNT SEED TARGET...` or `kill-on-a-full-disk ROAD LINE RUNS TARGET...`, the road
// read from beside the journey. Answers why it
// failed, or "".
std::string RunRoadTrial(const DriverOptions& options, const Step& step);

// The retry captions of every language in a content root's served UI strings.
std::vector<std::string> RetryCaptions(const std::filesystem::path& contentRoot);

} // namespace journeys
