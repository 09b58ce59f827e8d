/*
 * Leads through an optional language choice to a login offer, and from there to ShowHomepage by
 * login or by play. The language step waits for LanguageManager's change event; the login step
 * waits for a routine. Both buttons share isInteractable_, so one action at a time is accepted,
 * and only a failed login makes them usable again.
 */
#include "shell/onboarding/old_first_time_screen_manager.h"

#include "account/economy/iap_manager.h"
#include "account/login/playfab_facebook_auth.h"
#include "core/analytics/analytics.h"
#include "core/app/app_manager.h"
#include "core/logging/smart_debug.h"
#include "engine/scene/game_object.h"
#include "shell/onboarding/first_run_continuation.h"
#include "shell/onboarding/quick_start_screen_manager.h"
#include "shell/overlays/loading_overlay_manager.h"
#include "text/engine/i18n_text.h"
#include "text/engine/ui_format.h"
#include "text/language/language_manager.h"

#include <memory>

namespace quillmere
{

void OldFirstTimeScreenManager::Start()
{
    auto* languages = LanguageManager::Instance();
    // Exactly one available language skips the choice; an empty list does not.
    if (languages && languages->AvailableTags().size() == 1)
        ShowLoginScreen();
    else
        ShowLanguageScreen();
    Analytics::SetCurrentScreen("first-time-prompt");
}

void OldFirstTimeScreenManager::OnDestroy()
{
    languageChanged_ = {};
}

void OldFirstTimeScreenManager::ShowLanguageScreen()
{
    if (auto* languages = LanguageManager::Instance())
    {
        // The event may fire after this controller is gone, so the callback holds a handle and not
        // a bare pointer.
        engine::Handle<OldFirstTimeScreenManager> self(this);
        languageChanged_ = languages->LanguageChanged.Subscribe(
            [self](LanguageManager&)
            {
                if (self)
                    self->OnLanguageChosen();
            });
    }
    if (auto* screen = languageScreenGameObject.Get())
        screen->SetActive(true);
    if (auto* screen = loginScreenGameObject.Get())
        screen->SetActive(false);
}

void OldFirstTimeScreenManager::OnLanguageChosen()
{
    // Lets go of the subscription, so later language changes don't bring the login screen back.
    languageChanged_ = {};
    ShowLoginScreen();
}

void OldFirstTimeScreenManager::ShowLoginScreen()
{
    if (auto* screen = languageScreenGameObject.Get())
        screen->SetActive(false);
    if (auto* screen = loginScreenGameObject.Get())
        screen->SetActive(true);
    auto* economy = IAPManager::Instance();
    // The translated template is fetched first and then filled: a reward of 50 reads "50 Gems
    // Free" in the fallback text. Without an economy manager it shows 0.
    if (auto* label = loginRewardText.Get())
        label->SetText(FormatUiString(UiString("__XGemsFree", "{0} Gems Free"),
                                      {std::to_string(economy ? economy->LoginGemsReward : 0)}));
}

void OldFirstTimeScreenManager::OnLoginButtonClicked()
{
    if (!isInteractable_)
        return;
    // Cleared before the routine starts, so a second tap, or a tap on play, is ignored while the
    // login runs.
    isInteractable_ = false;
    SmartDebug::Log("FirstTimeScreenManager.OnLoginButtonClicked");
    StartRoutine(PerformLogin());
}

engine::Routine OldFirstTimeScreenManager::PerformLogin()
{
    LoadingOverlayManager::Show(LoginOverlaySeconds);
    // Shared with the callback, so the flag stays valid even if the callback outlives this
    // routine. It starts as false, so a missing login service takes the failure path.
    auto succeeded = std::make_shared<bool>(false);
    if (auto* login = PlayfabFacebookAuth::Instance())
        co_await login->StartRoutine(
            login->FacebookLogin([succeeded](bool success) { *succeeded = success; }));
    if (*succeeded)
        ShowHomepage();
    else
        isInteractable_ = true;
    LoadingOverlayManager::Hide();
}

void OldFirstTimeScreenManager::OnPlayButtonClicked()
{
    if (!isInteractable_)
        return;
    isInteractable_ = false;
    ShowHomepage();
}

void OldFirstTimeScreenManager::ShowHomepage()
{
    // Marks this run of it even when it is not the first: the older flow always went on by the setting.
    ContinueAfterFirstRun(true, quickStartManager.Get());
}

} // namespace quillmere
