/*
 * Keeps the phone-link modal in step with its manager by polling: Update calls Refresh, which
 * reads the manager's state and switches panels, hints and texts to match. The button handlers go
 * the other way, handing over the typed text and starting the manager's requests. Build must have
 * set manager_ and views_ before a button is tapped.
 */
#include "account/phone/phone_link_modal.h"

#include "account/phone/phone_link_views.h"
#include "account/phone/whatsapp_login_manager.h"
#include "account/ports/account_screens.h"
#include "engine/base/port.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "text/engine/i18n_text.h"
#include "text/engine/ui_format.h"
#include "text/language/language_manager.h"

namespace quillmere
{
namespace
{
// Runs for several widgets on every update, so it touches the object only when its state differs;
// an empty handle is skipped.
void SetShown(engine::Component* part, bool shown)
{
    if (part && part->Owner().ActiveSelf() != shown)
        part->Owner().SetActive(shown);
}
} // namespace

void PhoneLinkModal::OnEnable()
{
    // No panel has index -1, so the next Refresh sets up the panels and texts again even if the
    // manager's step is unchanged since the last opening.
    shownPanel_ = -1;
    shownSeconds_ = -1;
    languageChanged_ = {};
    if (auto* languages = LanguageManager::Instance())
        languageChanged_ = languages->LanguageChanged.Subscribe([this](LanguageManager&) { RefreshTexts(); });
    Refresh();
}

void PhoneLinkModal::OnDestroy()
{
    languageChanged_ = {};
}

void PhoneLinkModal::Update()
{
    Refresh();
}

void PhoneLinkModal::OnSendClicked()
{
    // A missing field counts as empty text, which the manager rejects as an invalid number.
    manager_->phoneNumberInput = views_->number ? views_->number->Text() : std::string();
    manager_->SendPhoneNumber();
    // Shows the code panel or the invalid-number hint at once instead of on the next Update.
    Refresh();
}

void PhoneLinkModal::OnConfirmClicked()
{
    manager_->otpInput = views_->code ? views_->code->Text() : std::string();
    manager_->OnEnterOTP();
}

void PhoneLinkModal::OnResendClicked()
{
    manager_->OnResendOTP();
}

void PhoneLinkModal::OnCloseClicked()
{
    manager_->OnCloseWhatsappLogin();
    if (auto* modals = engine::Port<AccountModals>::Get())
        modals->CloseModal();
}

void PhoneLinkModal::Refresh()
{
    if (!manager_ || !views_)
        return;
    // The enum value doubles as the index into the panels array below, so the two orders must stay
    // the same.
    const int panel = static_cast<int>(manager_->CurrentView());
    if (panel != shownPanel_)
    {
        shownPanel_ = panel;
        engine::RectTransform* panels[] = {views_->numberPanel.Get(), views_->codePanel.Get(),
                                           views_->successPanel.Get()};
        for (int i = 0; i < 3; ++i)
            SetShown(panels[i], i == panel);
        RefreshTexts();
    }
    SetShown(views_->invalidNumber.Get(), manager_->InvalidNumberShown());
    SetShown(views_->invalidCode.Get(), manager_->InvalidCodeShown());
    SetShown(views_->countdown.Get(), manager_->ResendTimerShown());
    SetShown(views_->resend.Get(), manager_->ResendButtonShown());
    // A rejected code is cleared so that the reader types it afresh.
    if (manager_->InvalidCodeShown() && views_->code && !views_->code->Text().empty() &&
        manager_->otpInput.empty())
        views_->code->SetTextWithoutNotify("");
    if (manager_->ResendSecondsLeft() != shownSeconds_ || manager_->validNumber() != shownNumber_)
        RefreshTexts();
}

void PhoneLinkModal::RefreshTexts()
{
    if (!manager_ || !views_)
        return;
    // Remembering what is shown lets Refresh skip the formatting until something changes, such as
    // 12 seconds becoming 11.
    shownSeconds_ = manager_->ResendSecondsLeft();
    shownNumber_ = manager_->validNumber();
    // The manager's number already starts with its country prefix, so only the plus is added:
    // 919000000000 shows as +919000000000.
    const std::string number = "+" + shownNumber_;
    if (auto* text = views_->codeSentTo.Get())
        text->SetText(
            FormatUiString(UiString("__PhoneCodeSentTo", "We sent a code on WhatsApp to {0}."), {number}));
    if (auto* text = views_->countdown.Get())
        text->SetText(FormatUiString(UiString("__PhoneResendIn", "You can ask for a new code in {0} s"),
                                     {std::to_string(shownSeconds_)}));
    if (auto* text = views_->linkedTo.Get())
        text->SetText(
            FormatUiString(UiString("__PhoneLinkedBody", "Your account is now linked to {0}."), {number}));
}

} // namespace quillmere
