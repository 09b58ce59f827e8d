/*
 * Shows what each way of earning gems pays and carries out the page's taps. The amounts are
 * written once at the start and again on each language change, through one shared path that takes
 * the numbers from the IAP manager. Sharing is handed to the referral service, while the login
 * runs as a routine behind a loading overlay and hides its button on success. Managers are looked
 * up at the moment of use and passed over when absent.
 */
#include "shell/referrals/referrals_page.h"

#include "account/economy/iap_manager.h"
#include "account/login/playfab_facebook_auth.h"
#include "account/player/player_info.h"
#include "account/referral/referral.h"
#include "core/logging/smart_debug.h"
#include "engine/scene/game_object.h"
#include "shell/overlays/loading_overlay_manager.h"
#include "text/engine/i18n_text.h"
#include "text/engine/ui_format.h"
#include "text/language/language_manager.h"

#include <memory>

namespace quillmere
{

namespace
{
constexpr float LoginOverlaySeconds = 60;

// The translated format gets the amount in place of {0}: "{0} Gems" with 50 becomes "50 Gems".
// Without a language manager the English fallback is formatted the same way.
void SetReward(const engine::Handle<I18NText>& label, const char* key, const char* fallback, int amount)
{
    auto* text = label.Get();
    if (!text)
        return;
    auto* language = LanguageManager::Instance();
    const std::string format = language ? language->Get(key, fallback) : std::string(fallback);
    text->SetText(FormatUiString(format, {std::to_string(amount)}));
}
} // namespace

void ReferralsPage::Start()
{
    if (auto* language = LanguageManager::Instance())
        languageChanged_ =
            language->LanguageChanged.Subscribe([this](LanguageManager&) { OnLanguageChanged(); });
    auto* player = PlayerInfo::Instance();
    if (player && player->IsLoggedIn())
        if (auto* button = loginButtonGameObject.Get())
            button->SetActive(false);
    OnLanguageChanged();
}

void ReferralsPage::OnDestroy()
{
    languageChanged_ = {};
}

void ReferralsPage::OnLanguageChanged()
{
    // Without the IAP manager the amounts read 0, so the labels still hold complete sentences.
    const IAPManager* rewards = IAPManager::Instance();
    SetReward(xGemsText, "__XGems", "{0} Gems", rewards ? rewards->ReferralGemsReward : 0);
    SetReward(adGemsText, "__+XFree", "+{0} Free", rewards ? rewards->AdGemsReward : 0);
    SetReward(loginGemsText, "__+XFree", "+{0} Free", rewards ? rewards->LoginGemsReward : 0);
    if (auto* label = loginGemsText.Get())
        label->ForceRebuild();
}

void ReferralsPage::OnShareButtonClicked()
{
    if (auto* referral = Referral::Instance())
        referral->Share();
}

void ReferralsPage::OnWhatsAppButtonClicked()
{
    if (auto* referral = Referral::Instance())
        referral->ShareWhatsApp();
}

void ReferralsPage::OnLoginButtonClicked()
{
    SmartDebug::Log("ReferralsPage.OnLoginButtonClicked");
    StartRoutine(PerformLogin());
}

engine::Routine ReferralsPage::PerformLogin()
{
    LoadingOverlayManager::Show(LoginOverlaySeconds);
    // The callback owns a share of the flag, so it can write to it whenever it runs. If it never
    // runs, the flag stays false and the button stays.
    auto succeeded = std::make_shared<bool>(false);
    if (auto* auth = PlayfabFacebookAuth::Instance())
        co_await auth->StartRoutine(auth->FacebookLogin([succeeded](bool success) { *succeeded = success; }));
    // The button is looked up again after the wait, since it may have gone in the meantime.
    if (*succeeded)
        if (auto* button = loginButtonGameObject.Get())
            button->SetActive(false);
    // Reached after a success, a failure and a missing login service alike, so none of them leaves
    // the overlay up.
    LoadingOverlayManager::Hide();
}

} // namespace quillmere
