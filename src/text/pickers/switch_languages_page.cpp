/*
 * Keeps the selected tag and applies it on request. Selecting only updates the tiles;
 * OnSwitchClicked starts Switch, which shows the overlay and waits for LanguageManager to finish.
 */
#include "text/pickers/switch_languages_page.h"

#include "core/analytics/analytics.h"
#include "core/connectivity/internet_connection.h"
#include "engine/base/port.h"
#include "text/language/language_manager.h"
#include "text/pickers/language_button.h"
#include "text/ports/loading_overlay.h"

namespace quillmere
{

void SwitchLanguagesPage::Rebuilt()
{
    auto* manager = LanguageManager::Instance();
    SetLanguage(manager ? manager->LanguageTag() : std::string());
}

void SwitchLanguagesPage::SetLanguage(const std::string& tag)
{
    targetLanguageTag = tag;
    // The tile whose tag matches is disabled and the rest are enabled: with "en" and "fr" listed,
    // selecting "fr" leaves only "en" tappable.
    for (auto& item : Items)
        if (item)
            item->SetInteractable(item->LanguageTag() != tag);
}

void SwitchLanguagesPage::OnSwitchClicked()
{
    if (InternetConnection::IsOfflineMode())
    {
        InternetConnection::ShowPopup();
        return;
    }
    // A blank tag selects nothing, and a tap during a running switch is dropped because the
    // manager takes one switch at a time.
    if (targetLanguageTag.find_first_not_of(" \t\r\n") == std::string::npos || switching_)
        return;
    StartRoutine(Switch(targetLanguageTag));
}

// The tag is taken by value, so a selection made during the switch cannot change it.
engine::Routine SwitchLanguagesPage::Switch(std::string tag)
{
    // Cleared however the routine ends, with the overlay taken away.
    struct Guard
    {
        bool& flag;
        ~Guard()
        {
            flag = false;
            if (auto* overlay = engine::Port<LoadingOverlay>::Get())
                overlay->Hide();
        }
    };
    switching_ = true;
    Guard guard{switching_};
    if (auto* overlay = engine::Port<LoadingOverlay>::Get())
        overlay->Show();
    Analytics::SetUserProperty("LanguageTag", tag);
    auto* manager = LanguageManager::Instance();
    auto language = manager ? manager->GetLanguage(tag) : nullptr;
    if (!language)
        co_return;
    // The switch runs on the service, so that it ends even when the page goes away meanwhile.
    engine::RoutineHandle running = manager->StartRoutine(manager->SetLanguage(language, true));
    // Waiting here keeps the guard alive, and with it the overlay, until the switch ends.
    co_await running;
}

} // namespace quillmere
