/*
 * Fills in the two gem amounts on enabling and passes each tap on: to the referral share, the
 * rewarded video port or the modal port. Inviting and watching do not close the modal from here,
 * only the close button does, and no gems are credited in this code.
 */
#include "account/wallet/not_enough_gems_modal.h"

#include "account/economy/iap_manager.h"
#include "account/ports/account_screens.h"
#include "account/referral/referral.h"
#include "core/analytics/mix_panel_manager.h"
#include "engine/base/log.h"
#include "engine/base/port.h"
#include "text/engine/i18n_text.h"

#include <string>

namespace quillmere
{

void NotEnoughGemsModal::OnEnable()
{
    auto* economy = IAPManager::Instance();
    if (auto* text = inviteGemsText.Get())
        text->SetText("+" + std::to_string(economy ? economy->ReferralGemsReward : 0));
    if (auto* text = adGemsText.Get())
        text->SetText("+" + std::to_string(economy ? economy->AdGemsReward : 0));
}

void NotEnoughGemsModal::OnInviteClicked()
{
    if (auto* referral = Referral::Instance())
        referral->Share();
}

void NotEnoughGemsModal::OnAdClicked()
{
    // Recorded before the advert is asked for, so the tap counts even when no rewarded video is
    // connected.
    if (auto* analytics = MixPanelManager::Instance())
        analytics->SendEvent_OnClick("NotEnoughGems watching ad");
    if (auto* video = engine::Port<RewardedVideo>::Get())
        video->ShowRewardBasedVideo("gems");
    else
        engine::Log::Warning("No rewarded video is connected; the advert is not shown.");
}

void NotEnoughGemsModal::OnCloseClicked()
{
    if (auto* modals = engine::Port<AccountModals>::Get())
        modals->CloseModal();
}

} // namespace quillmere
