#pragma once

#include "engine/base/event.h"
#include "engine/base/object.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

#include <string>
#include <vector>

namespace quillmere
{

class I18NText;
class SlideToggle;

// The settings modal: switches stored as player preferences (the music and the voice-over among them), the
// social login and the phone link, the app's version and the player id, which a tap copies.
class SettingsModal : public engine::Component
{
public:
    struct ToggleValue
    {
        engine::Handle<SlideToggle> toggle;
        std::string prefName;
        // Shown while the preference has never been stored.
        bool defaultValue = true;
    };

    std::vector<ToggleValue> toggleValues;
    engine::Handle<SlideToggle> loginToggle;
    engine::Handle<SlideToggle> loginWhatsappToggle;
    engine::Handle<I18NText> versionText;
    engine::Handle<I18NText> playerIdText;

    void ToggleOn(const std::string& prefName);
    void ToggleOff(const std::string& prefName);
    void ToggleOnLogin();
    void ToggleOffLogin();
    void ToggleOnWhatsAppLogin();
    void ToggleOffWhatsAppLogin();
    void OnPlayFabIdClicked();

    void UpdateToggles();
    void UpdateLoginToggle();
    void UpdateWhatsAppLoginToggle();
    void OnLanguageChanged();

    // Binds each switch's events to its handler; once, when the view is built.
    void BindToggles();

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Login();

    std::vector<engine::Subscription> bindings_;
    engine::Subscription languageChanged_;
    engine::Subscription loginStatusChanged_;
    engine::Subscription whatsappLoginChanged_;
};

} // namespace quillmere
