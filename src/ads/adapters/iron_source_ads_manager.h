#pragma once

#include "engine/base/event.h"
#include "engine/scene/component.h"

#include <optional>
#include <string>
#include <vector>

namespace quillmere
{

// Starts the ad-mediation service on its own and writes each of its events to the engine log. A reward the
// service reports is passed to the ad facade only for a video this component showed itself, so that a video
// shown through the facade is never rewarded twice.
class IronSourceAdsManager : public engine::Component
{
public:
    static IronSourceAdsManager* instance;

    // Shows a rewarded video, when the service has one, whose reward is of `type`.
    void ShowRewardVideo(std::string type);

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    // The reward of the video this component showed; none when it showed none.
    std::optional<std::string> rewardType_;
    std::vector<engine::Subscription> events_;
};

} // namespace quillmere
