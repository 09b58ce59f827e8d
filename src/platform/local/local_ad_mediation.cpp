#include "platform/local/local_ad_mediation.h"

#include "engine/base/log.h"

namespace quillmere
{

void LocalAdMediation::ValidateIntegration()
{
    engine::Log::Info("[LocalAdMediation] The integration is a stand-in: rewarded videos are sheets.");
}

void LocalAdMediation::Initialise(const std::string&)
{
    if (initialising_ || initialised_)
        return;
    initialising_ = true;
    AfterFrames(1, lifetime_.Guard(
                       [this]
                       {
                           initialised_ = true;
                           InitialisationCompleted.Raise();
                           RewardedVideoAvailabilityChanged.Raise(true);
                       }));
}

void LocalAdMediation::ShowRewardedVideo()
{
    if (!IsRewardedVideoAvailable())
    {
        AfterFrames(1, lifetime_.Guard(
                           [this]
                           {
                               RewardedVideoShowFailed.Raise(1, initialised_ ? "An advert is already showing."
                                                                             : "No advert is available.");
                           }));
        return;
    }
    showing_ = true;
    AfterFrames(
        1, lifetime_.Guard(
               [this]
               {
                   RewardedVideoOpened.Raise();
                   RewardedVideoAvailabilityChanged.Raise(false);
                   RewardedVideoStarted.Raise();
                   AskReader(
                       {"Advert", "A rewarded video would play here.", "Watch to the end", "Close"},
                       lifetime_.Guard(std::function<void(bool)>([this](bool watched) { Finish(watched); })));
               }));
}

void LocalAdMediation::Finish(bool watched)
{
    if (watched)
    {
        RewardedVideoEnded.Raise();
        RewardedVideoRewarded.Raise(reward_.amount, reward_.name);
    }
    showing_ = false;
    RewardedVideoClosed.Raise();
    RewardedVideoAvailabilityChanged.Raise(true);
}

} // namespace quillmere
