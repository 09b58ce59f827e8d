#pragma once

#include "platform/ad_mediation.h"
#include "platform/local/reader_prompt.h"

#include <string>

namespace quillmere
{

// Ad mediation on this machine: a rewarded video is a sheet on which the reader closes the advert or
// watches it to the end. The events come in a real service's order, a frame or more apart: opened,
// started, then (watched to the end) ended and rewarded, then closed. A video is available from the frame
// after initialisation, except while one is showing.
class LocalAdMediation final : public AdMediation
{
public:
    struct Reward
    {
        int amount = 1;
        std::string name = "Reward";
    };

    LocalAdMediation() = default;
    explicit LocalAdMediation(Reward reward) : reward_(std::move(reward)) {}

    void ValidateIntegration() override;
    void Initialise(const std::string& appKey) override;
    void SetPaused(bool paused) override { paused_ = paused; }
    bool IsRewardedVideoAvailable() override { return initialised_ && !showing_; }
    void ShowRewardedVideo() override;

    bool Paused() const { return paused_; }

private:
    void Finish(bool watched);

    Reward reward_;
    bool initialising_ = false;
    bool initialised_ = false;
    bool showing_ = false;
    bool paused_ = false;
    Lifetime lifetime_;
};

} // namespace quillmere
