#pragma once

#include "engine/base/event.h"

#include <functional>
#include <string>

namespace quillmere
{

// The ad-mediation service: one rewarded-video kind and its events. Events arrive on the main thread.
class AdMediation
{
public:
    virtual ~AdMediation() = default;
    virtual void ValidateIntegration() = 0;
    virtual void Initialise(const std::string& appKey) = 0;
    virtual void SetPaused(bool paused) = 0;
    virtual bool IsRewardedVideoAvailable() = 0;
    virtual void ShowRewardedVideo() = 0;

    engine::Event<> InitialisationCompleted;
    engine::Event<> RewardedVideoOpened;
    engine::Event<> RewardedVideoClosed;
    engine::Event<bool> RewardedVideoAvailabilityChanged;
    engine::Event<> RewardedVideoStarted;
    engine::Event<> RewardedVideoEnded;
    // Amount and reward name.
    engine::Event<int, const std::string&> RewardedVideoRewarded;
    // Code and description.
    engine::Event<int, const std::string&> RewardedVideoShowFailed;
    engine::Event<const std::string&> RewardedVideoClicked;
};

// The second ad network: banners, interstitials and rewarded videos by placement id.
class AdNetwork
{
public:
    virtual ~AdNetwork() = default;
    virtual void Initialise() = 0;

    enum class Kind
    {
        Banner,
        Interstitial,
        RewardedVideo
    };
    struct Callbacks
    {
        std::function<void()> loaded;
        std::function<void(const std::string& error)> failed;
        std::function<void()> willLogImpression;
        std::function<void()> closed;
    };
    // Loads an ad of the kind; answers an id for Show and Dispose.
    virtual int Load(Kind kind, const std::string& placementId, Callbacks callbacks) = 0;
    virtual void Show(int ad) = 0;
    virtual void Dispose(int ad) = 0;
};

} // namespace quillmere
