/*
 * Shows the day's gem amount whenever the modal is enabled and lets the held-back inventory result
 * through on collecting. OnEnable takes the amount from the first modal argument and hands it to
 * Show, which fills the label and reveals the canvas group. The amount is for display: collecting
 * does not pass it on.
 */
#include "account/wallet/daily_reward_popup.h"

#include "account/player/player_info.h"
#include "account/ports/account_screens.h"
#include "core/logging/smart_debug.h"
#include "core/util/canvas_group_extensions.h"
#include "engine/base/port.h"
#include "engine/ui/canvas_group.h"
#include "text/engine/i18n_text.h"

#include <string>

namespace quillmere
{

void DailyRewardPopup::OnEnable()
{
    auto* modals = engine::Port<AccountModals>::Get();
    const auto arguments = modals ? modals->ModalArguments() : std::vector<std::any>{};
    // Without an amount there is nothing to show: the error is reported and the modal stays hidden.
    if (arguments.empty())
    {
        SmartDebug::LogError("No argument in modal manager.");
        return;
    }
    // The pointer form of any_cast answers null on a type mismatch instead of throwing. The match
    // is exact, so a long or a float is refused even when its value is whole.
    const int* quantity = std::any_cast<int>(&arguments.front());
    if (!quantity)
    {
        SmartDebug::LogError("The daily reward's modal argument is not a whole number.");
        return;
    }
    rewardQuantity_ = *quantity;
    Show(rewardQuantity_);
}

void DailyRewardPopup::Show(int quantity)
{
    if (auto* text = quantityText.Get())
        text->SetText("+" + std::to_string(quantity));
    if (auto* group = canvasGroup.Get())
        CanvasGroupExtensions::Show(*group);
}

void DailyRewardPopup::OnCollectButtonClicked()
{
    if (auto* player = PlayerInfo::Instance())
        player->ProcessDeferredInventoryResult();
    if (auto* modals = engine::Port<AccountModals>::Get())
        modals->CloseModal();
}

} // namespace quillmere
