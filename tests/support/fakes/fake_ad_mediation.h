/*
 * Stands in for the ad network by counting calls and keeping the last values it was given.
 */
#pragma once

#include "platform/ad_mediation.h"

#include <stdexcept>
#include <string>

namespace testing_support
{

// Answers what the test set; the test raises the service's events itself.
class FakeAdMediation final : public quillmere::AdMediation
{
public:
    bool available = true;
    bool throwsOnInitialise = false;
    int initialisations = 0;
    int shows = 0;
    std::string appKey;
    int pauses = 0;
    bool paused = false;

    void ValidateIntegration() override {}
    void Initialise(const std::string& key) override
    {
        if (throwsOnInitialise)
            throw std::runtime_error("The ad network refused to start.");
        // Reached only when no exception is thrown, so a refused start leaves both the key and the
        // count as they were.
        appKey = key;
        ++initialisations;
    }
    void SetPaused(bool value) override
    {
        paused = value;
        // Counts resuming as well as pausing; `paused` tells which came last.
        ++pauses;
    }
    bool IsRewardedVideoAvailable() override { return available; }
    void ShowRewardedVideo() override { ++shows; }
};

} // namespace testing_support
