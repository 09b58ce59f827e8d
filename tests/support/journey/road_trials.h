#pragma once

#include "support/journey/journey_driver.h"
#include "support/journey/journey_script.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace journeys
{

// Which runs of a trial are made: `count` of them chosen by `seed`, or every one when count is 0.
struct RoadSample
{
    std::size_t count = 0;
    std::uint32_t seed = 1;
};

// A road (a journey that ends on what its reader came for) tried again and again, each run afresh in a
// folder of its own under the options' work folder.
struct RoadTrial
{
    DriverOptions options;
    std::vector<Step> road;
    std::string name;
    RoadSample sample;
};

// The numbers 1..total that a sample picks, in rising order.
std::vector<std::size_t> SampleOf(std::size_t total, RoadSample sample);

// Runs the road once without faults, counting the requests it makes; then afresh with each of those
// requests in turn (or the sample's) failing once, tapping the retries that show. Every run must reach the
// road's end. Answers why it did not, naming the request, or "" when every run held.
std::string EachRequestFails(const RoadTrial& trial);

// Runs the road afresh to after each of its steps (or the sample's), kills the app there and starts it
// again: it must come to one of the start targets, and what the backend holds of the reader (the balances
// and the saved stories' positions) must be what it held when the app was killed, or a later position.
// Answers why not, naming the step, or "" when every start held.
std::string KillAtEachStep(const RoadTrial& trial, const std::vector<Step::Word>& startTargets);

} // namespace journeys
