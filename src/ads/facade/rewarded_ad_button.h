#pragma once

#include "engine/base/event.h"
#include "engine/base/object.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

#include <string>

namespace engine
{
class Button;
class CanvasGroup;
} // namespace engine

namespace quillmere
{

// A button that offers a rewarded video for gems or keys: pressable, and fully opaque, only while a video is
// ready.
class RewardedAdButton : public engine::Component
{
public:
    // "gems"; any other value asks for keys.
    std::string RewardType;
    engine::Handle<engine::Button> button;
    engine::Handle<engine::CanvasGroup> canvasGroup;

    void OnEnable() override;
    void OnDisable() override;
    void UpdateButton();
    void OnRewardedAdLoadStateChanged(bool) { UpdateButton(); }
    void OnClick();

private:
    engine::Routine ShowAd(std::string type);

    engine::Subscription loadState_;
    engine::Subscription click_;
};

} // namespace quillmere
