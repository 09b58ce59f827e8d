#pragma once

#include "engine/base/event.h"
#include "engine/base/object.h"
#include "engine/scene/component.h"

#include <string>

namespace engine
{
class InputField;
class RectTransform;
} // namespace engine

namespace quillmere
{

class I18NText;
class WhatsappLoginManager;

// The modal that links a phone number: the number, then the code with its resend countdown, then the
// success. Shows the panel that the link's behaviour is on and hands it the typed text; the shell's modal
// framework hosts it, and closing goes through that framework.
class PhoneLinkModal : public engine::Component
{
public:
    static constexpr const char* Tag = "whatsapp-login";
    // Builds the three cards inside the framework's full-screen `view`, over one link behaviour, and answers
    // the controller, switched off: the framework enables it while the modal is open.
    static PhoneLinkModal& Build(engine::RectTransform& view);

    WhatsappLoginManager& Manager() const { return *manager_; }

    void OnSendClicked();
    void OnConfirmClicked();
    void OnResendClicked();
    void OnCloseClicked();

    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Views;
    void Refresh();
    void RefreshTexts();

    WhatsappLoginManager* manager_ = nullptr;
    std::shared_ptr<Views> views_;
    int shownPanel_ = -1;
    int shownSeconds_ = -1;
    std::string shownNumber_;
    engine::Subscription languageChanged_;
};

} // namespace quillmere
