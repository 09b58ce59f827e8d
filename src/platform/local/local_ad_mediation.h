#pragma once

#include "platform/ad_mediation.h"
#include "platform/local/reader_prompt.h"

#include <string>

namespace quillmere
{

// Ad mediation on this machine. Like a real service it loads a rewarded video by itself once it has
// started, and the next one after each show; a video is available only while one is loaded and none is
// showing. A shown video plays on a stand-in video screen, which the reader may close at any moment. The
// events come in a real service's order, a frame or more apart: opened, started, then (played to its end)
// ended and rewarded, then closed. A show while no video is available fails.
class LocalAdMediation final : public AdMediation
{
public:
    struct Settings
    {
        int rewardAmount = 1;
        std::string rewardName = "Reward";
        // Unscaled seconds that loading a video takes, and that a video plays.
        float loadSeconds = 1;
        float videoSeconds = 5;
    };

    LocalAdMediation() = default;
    explicit LocalAdMediation(Settings settings) : settings_(std::move(settings)) {}

    void ValidateIntegration() override;
    void Initialise(const std::string& appKey) override;
    void SetPaused(bool paused) override { paused_ = paused; }
    bool IsRewardedVideoAvailable() override { return initialised_ && loaded_ && !showing_; }
    void ShowRewardedVideo() override;

    bool Paused() const { return paused_; }

private:
    void Load();
    void Closed();

    Settings settings_;
    bool initialising_ = false;
    bool initialised_ = false;
    bool loading_ = false;
    bool loaded_ = false;
    bool showing_ = false;
    bool paused_ = false;
    Lifetime lifetime_;
};

} // namespace quillmere
