/*
 * Plays the part of a rewarded-video service as a small state machine driven by frame and second
 * timers. Initialise leads to the first Load, a finished load makes a video available,
 * ShowRewardedVideo uses it up, and Closed starts the next load. The boolean flags carry the state
 * between these steps and are changed before the matching event is raised, so a handler that asks
 * for availability sees the new state.
 */
#include "platform/local/local_ad_mediation.h"

#include "engine/base/log.h"

#include <utility>

namespace quillmere
{

void LocalAdMediation::ValidateIntegration()
{
    engine::Log::Info("[LocalAdMediation] The integration is a stand-in: rewarded videos play on a stand-in "
                      "screen.");
}

void LocalAdMediation::Initialise(const std::string&)
{
    // A repeated call is ignored both while the first is pending and after it, so
    // InitialisationCompleted is raised once.
    if (initialising_ || initialised_)
        return;
    initialising_ = true;
    AfterFrames(1, lifetime_.Guard(
                       [this]
                       {
                           initialised_ = true;
                           InitialisationCompleted.Raise();
                           Load();
                       }));
}

void LocalAdMediation::Load()
{
    if (loading_ || loaded_)
        return;
    loading_ = true;
    AfterSeconds(settings_.loadSeconds, lifetime_.Guard(
                                            [this]
                                            {
                                                loading_ = false;
                                                loaded_ = true;
                                                if (!showing_)
                                                    RewardedVideoAvailabilityChanged.Raise(true);
                                            }));
}

void LocalAdMediation::ShowRewardedVideo()
{
    if (!IsRewardedVideoAvailable())
    {
        // The first reason that applies wins: not started, then already showing, then not loaded.
        const std::string why = !initialised_ ? "The service has not started."
                                : showing_    ? "An advert is already showing."
                                              : "No advert has loaded yet.";
        AfterFrames(1, lifetime_.Guard([this, why] { RewardedVideoShowFailed.Raise(1, why); }));
        return;
    }
    // Both flags change at once, not in the later frame, so a second call in the same frame fails
    // instead of opening a second video.
    showing_ = true;
    loaded_ = false;
    AfterFrames(1,
                lifetime_.Guard(
                    [this]
                    {
                        RewardedVideoOpened.Raise();
                        RewardedVideoAvailabilityChanged.Raise(false);
                        RewardedVideoStarted.Raise();
                        StandInVideoEvents events;
                        events.ended = lifetime_.Guard(
                            [this]
                            {
                                RewardedVideoEnded.Raise();
                                RewardedVideoRewarded.Raise(settings_.rewardAmount, settings_.rewardName);
                            });
                        // Closing does not grant the reward; only the ended callback above raises
                        // it.
                        events.closed = lifetime_.Guard([this] { Closed(); });
                        PlayForReader({"Advert", "A rewarded video would play here.", settings_.videoSeconds},
                                      std::move(events));
                    }));
}

void LocalAdMediation::Closed()
{
    // A handler of RewardedVideoClosed cannot show again yet: loaded_ stays false until the load
    // started below finishes.
    showing_ = false;
    RewardedVideoClosed.Raise();
    Load();
}

} // namespace quillmere
