/*
 * Connects the settings switches to the stored preferences, the music manager and the two logins,
 * and fills in the version and player ID. BindToggles carries taps from the switches to the
 * handlers. Enabling goes the other way: it sets the switches from the current state and listens
 * for language and login changes until the modal is disabled. Login switches are set again from
 * the player's real state after an attempt, so they do not rest on the tap alone.
 */
#include "shell/settings/settings_modal.h"

#include "account/login/playfab_facebook_auth.h"
#include "account/phone/phone_link_modal.h"
#include "account/phone/whatsapp_login_manager.h"
#include "account/player/player_info.h"
#include "core/connectivity/internet_connection.h"
#include "core/logging/smart_debug.h"
#include "core/settings/settings.h"
#include "core/sharing/pasteling.h"
#include "engine/scene/game_object.h"
#include "flowchart/runtime/music_manager.h"
#include "flowchart/runtime/verdel_manager.h"
#include "platform/platform.h"
#include "platform/system_services.h"
#include "shell/leaderboard/leaderboard_page.h"
#include "shell/navigation/modal_manager.h"
#include "shell/widgets/slide_toggle.h"
#include "text/engine/i18n_text.h"
#include "text/engine/ui_format.h"
#include "text/language/language_manager.h"

#include <exception>

namespace quillmere
{

namespace
{
// Null when there is no Verdel manager; the callers then store the preference and leave the volume
// alone.
verdel::MusicManager* Music()
{
    auto* verdel = verdel::VerdelManager::Instance();
    return verdel ? verdel->GetMusicManager() : nullptr;
}

// Both logouts return to the homepage once the scene has been reloaded.
void AfterLogout()
{
    SmartDebug::Log("ToggleOffLogin");
    ReturnToHomepage();
}

std::string PlayerId()
{
    auto* auth = PlayfabFacebookAuth::Instance();
    return auth ? auth->PlayFabId() : std::string();
}
} // namespace

void SettingsModal::BindToggles()
{
    // Dropping the old subscriptions first makes a second call harmless; otherwise each tap would
    // be handled twice.
    bindings_.clear();
    for (const ToggleValue& value : toggleValues)
    {
        auto* toggle = value.toggle.Get();
        if (!toggle)
            continue;
        // The handlers keep their own copy of the name, so they do not depend on the list entry
        // staying in place.
        const std::string name = value.prefName;
        bindings_.push_back(toggle->ToggledOn.Subscribe([this, name] { ToggleOn(name); }));
        bindings_.push_back(toggle->ToggledOff.Subscribe([this, name] { ToggleOff(name); }));
    }
    if (auto* toggle = loginToggle.Get())
    {
        bindings_.push_back(toggle->ToggledOn.Subscribe([this] { ToggleOnLogin(); }));
        bindings_.push_back(toggle->ToggledOff.Subscribe([this] { ToggleOffLogin(); }));
    }
    if (auto* toggle = loginWhatsappToggle.Get())
    {
        bindings_.push_back(toggle->ToggledOn.Subscribe([this] { ToggleOnWhatsAppLogin(); }));
        bindings_.push_back(toggle->ToggledOff.Subscribe([this] { ToggleOffWhatsAppLogin(); }));
    }
}

void SettingsModal::OnEnable()
{
    // Events that came while the modal was disabled were not heard, so the switches are read
    // afresh at each opening.
    UpdateToggles();
    if (auto* language = LanguageManager::Instance())
        languageChanged_ =
            language->LanguageChanged.Subscribe([this](LanguageManager&) { OnLanguageChanged(); });
    if (auto* auth = PlayfabFacebookAuth::Instance())
        loginStatusChanged_ = auth->LoginStatusChanged.Subscribe([this] { UpdateLoginToggle(); });
    whatsappLoginChanged_ =
        WhatsappLoginManager::OnLoginStatusChanged().Subscribe([this] { UpdateWhatsAppLoginToggle(); });
    OnLanguageChanged();
}

void SettingsModal::OnDisable()
{
    // Ends what OnEnable began. The switch bindings are kept, as they are made by BindToggles and
    // not at each opening.
    languageChanged_ = {};
    loginStatusChanged_ = {};
    whatsappLoginChanged_ = {};
}

void SettingsModal::UpdateToggles()
{
    auto* preferences = PlayerInfo::PlayerPreferences();
    // An unset preference and a missing preference store both lead to the switch's own default.
    for (const ToggleValue& value : toggleValues)
        if (auto* toggle = value.toggle.Get())
            toggle->SetIsActive(preferences ? preferences->GetPref<bool>(value.prefName, value.defaultValue)
                                            : value.defaultValue);
    UpdateLoginToggle();
    UpdateWhatsAppLoginToggle();
}

void SettingsModal::UpdateLoginToggle()
{
    auto* toggle = loginToggle.Get();
    // A hidden switch is not touched; it gets its state from the next update that finds it
    // visible. A missing player counts as logged out.
    if (toggle && toggle->Owner().ActiveInHierarchy())
        toggle->SetIsActive(PlayerInfo::Instance() && PlayerInfo::Instance()->IsLoggedIn());
}

void SettingsModal::UpdateWhatsAppLoginToggle()
{
    auto* toggle = loginWhatsappToggle.Get();
    if (toggle && toggle->Owner().ActiveInHierarchy())
        toggle->SetIsActive(PlayerInfo::isWhatsappLogin());
}

void SettingsModal::OnLanguageChanged()
{
    std::string version = Platform::System().AppVersion();
    // Version "2.1" with build 57 gives "2.1 (57)". If the build number cannot be had, the
    // exception comes before the assignment, so plain "2.1" is shown and the rest of the method
    // still runs.
    try
    {
        version = FormatUiString("{0} ({1})", {version, std::to_string(Settings::BuildNumber())});
    }
    catch (const std::exception& error)
    {
        SmartDebug::LogWarning(std::string("SettingsModal: no build number: ") + error.what());
    }
    if (auto* label = versionText.Get())
        label->SetText(FormatUiString(UiString("__Version", "Version"), {version}));
    // Written at each opening and language change; a login status event updates only the switch.
    if (auto* label = playerIdText.Get())
        label->SetText(FormatUiString(UiString("__PlayerId", "Player ID"), {PlayerId()}));
}

void SettingsModal::ToggleOn(const std::string& prefName)
{
    // Every preference is stored, but just "music" and "voiceover" also act at once, by setting
    // their volume to full. The counterpart below sets it to 0.
    if (auto* preferences = PlayerInfo::PlayerPreferences())
        preferences->SetPref(prefName, true, true);
    if (auto* music = Music())
    {
        if (prefName == "music")
            music->SetMusicVolume(1);
        else if (prefName == "voiceover")
            music->SetSoundVolume(1);
    }
}

void SettingsModal::ToggleOff(const std::string& prefName)
{
    if (auto* preferences = PlayerInfo::PlayerPreferences())
        preferences->SetPref(prefName, false, true);
    if (auto* music = Music())
    {
        if (prefName == "music")
            music->SetMusicVolume(0);
        else if (prefName == "voiceover")
            music->SetSoundVolume(0);
    }
}

void SettingsModal::ToggleOnLogin()
{
    if (InternetConnection::IsOfflineMode())
    {
        InternetConnection::ShowPopup();
        // The tap has already moved the switch to on, so it is put back before leaving without a
        // login attempt.
        if (auto* toggle = loginToggle.Get())
            toggle->SetIsActive(false);
        return;
    }
    StartRoutine(Login());
}

engine::Routine SettingsModal::Login()
{
    // Run on the login service: a login reloads the scene, and this modal with it.
    if (auto* auth = PlayfabFacebookAuth::Instance())
        co_await auth->StartRoutine(auth->FacebookLogin(
            [](bool success)
            {
                if (success)
                    SmartDebug::Log("FacebookLogin success");
            }));
    // Runs whether the login succeeded or not: after a failure the player is still logged out and
    // the switch returns to off.
    UpdateLoginToggle();
}

void SettingsModal::ToggleOffLogin()
{
    if (auto* toggle = loginToggle.Get())
        toggle->SetIsActive(false);
    // The callback is a free function that captures nothing of this modal, so it can still run
    // after the scene reload has removed the modal.
    if (auto* auth = PlayfabFacebookAuth::Instance())
        auth->Logout(AfterLogout);
}

void SettingsModal::ToggleOnWhatsAppLogin()
{
    // The login itself takes place in the phone modal. The switch here follows through the
    // WhatsApp status event, or at the next opening.
    if (auto* modals = ModalManager::Instance())
        modals->Open(PhoneLinkModal::Tag);
}

void SettingsModal::ToggleOffWhatsAppLogin()
{
    if (auto* toggle = loginWhatsappToggle.Get())
        toggle->SetIsActive(false);
    if (auto* auth = PlayfabFacebookAuth::Instance())
        auth->LogoutWhatsapp(AfterLogout);
}

void SettingsModal::OnPlayFabIdClicked()
{
    const std::string id = PlayerId();
    SmartDebug::Log("PlayfabFacebookAuth Id copied: " + id);
    // The message is passed with its {0} still in it and the ID beside it; nothing is formatted
    // here.
    Pasteling::SetText("Your ID:{0} copied to clipboard.", id);
}

} // namespace quillmere
