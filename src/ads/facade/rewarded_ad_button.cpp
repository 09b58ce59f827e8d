/*
 * Keeps a button's look in step with whether a rewarded video is ready. Enabling subscribes to the
 * facade's load-state event and to the button's click; both paths end in UpdateButton, which asks
 * the facade afresh instead of using the value the event carried.
 */
#include "ads/facade/rewarded_ad_button.h"

#include "ads/facade/ads_manager.h"
#include "core/logging/smart_debug.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"

#include <fmt/format.h>

namespace quillmere
{

void RewardedAdButton::OnEnable()
{
    if (auto* ads = AdsManager::Instance())
        loadState_ = ads->RewardedAdLoadStateChanged.Subscribe([this](bool loaded)
                                                               { OnRewardedAdLoadStateChanged(loaded); });
    if (auto* pressable = button.Get())
        click_ = pressable->OnClick.Subscribe([this] { OnClick(); });
    // The load state may have changed while the button was disabled and unsubscribed, so it is
    // read once here.
    UpdateButton();
}

void RewardedAdButton::OnDisable()
{
    loadState_ = {};
    click_ = {};
}

void RewardedAdButton::UpdateButton()
{
    auto* ads = AdsManager::Instance();
    const bool loaded = ads && ads->IsRewardedAdLoaded();
    if (auto* pressable = button.Get())
        pressable->SetInteractable(loaded);
    if (auto* group = canvasGroup.Get())
        group->SetAlpha(loaded ? 1.0f : 0.4f);
    SmartDebug::Log(
        fmt::format("[RewardedAdButton.UpdateButton] Ad button enabled: {}", loaded ? "True" : "False"));
}

void RewardedAdButton::OnClick()
{
    StartRoutine(ShowAd(RewardType == "gems" ? "gems" : "keys"));
}

engine::Routine RewardedAdButton::ShowAd(std::string type)
{
    if (auto* ads = AdsManager::Instance())
        co_await ads->ShowRewardBasedVideo(type, {}, {});
    // Runs after the whole show has ended, since that video is now used up.
    UpdateButton();
}

} // namespace quillmere
