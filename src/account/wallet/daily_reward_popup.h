#pragma once

#include "engine/base/object.h"
#include "engine/scene/component.h"

namespace engine
{
class CanvasGroup;
class RectTransform;
} // namespace engine

namespace quillmere
{

class I18NText;

// The modal "dailyreward", opened by the homepage with the day's reward amount after the check-in granted
// it. The balance takes the reward only when the reader collects it, which also closes the modal.
class DailyRewardPopup : public engine::Component
{
public:
    static constexpr const char* Tag = "dailyreward";
    // Builds the modal's card inside the framework's full-screen `view` and answers its controller, switched
    // off: the framework enables it while the modal is open, and it reads the amount then.
    static DailyRewardPopup& Build(engine::RectTransform& view);

    engine::Handle<I18NText> quantityText;
    // The view's group.
    engine::Handle<engine::CanvasGroup> canvasGroup;

    int RewardQuantity() const { return rewardQuantity_; }

    void Show(int quantity);
    void OnCollectButtonClicked();

    // Reads the amount from the modal's arguments and shows it; with none it logs the error and stays hidden.
    void OnEnable() override;

private:
    int rewardQuantity_ = 0;
};

} // namespace quillmere
