#pragma once

#include "engine/base/object.h"
#include "engine/scene/component.h"

namespace engine
{
class RectTransform;
}

namespace quillmere
{

class I18NText;
namespace widgets
{
class Fader;
}

// The modal "dailyreward", opened by the homepage with the day's reward amount after the check-in granted
// it. The balance takes the reward only when the reader collects it, which also closes the modal.
class DailyRewardPopup : public engine::Component
{
public:
    static constexpr const char* Tag = "dailyreward";
    // The sheet inside `parent` (a canvas), its object inactive until the framework opens it.
    static DailyRewardPopup& Create(engine::RectTransform& parent);

    engine::Handle<I18NText> quantityText;
    engine::Handle<widgets::Fader> canvasGroup;

    int RewardQuantity() const { return rewardQuantity_; }

    void Show(int quantity);
    void OnCollectButtonClicked();

    // Reads the amount from the modal's arguments and shows it; with none it logs the error and stays hidden.
    void OnEnable() override;

private:
    int rewardQuantity_ = 0;
};

} // namespace quillmere
