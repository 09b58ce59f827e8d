#pragma once

#include "engine/base/event.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

#include <cmath>
#include <optional>
#include <string>

namespace quillmere
{

// The answer of the code request; only the number the code went to is used.
struct GetWhatsAppOTPResult
{
    std::string number;
};

// The behaviour of the panel that links a phone number to the current backend account: the reader types a
// number, the backend sends a one-time code to it through the messenger, the reader types the code and the
// backend links the number. The view binds to the state below and calls the handlers. The code is never
// compared here and never logged; the linked number is remembered in the local preference "whatsapp_key".
class WhatsappLoginManager : public engine::Component
{
public:
    enum class View
    {
        PhoneNumber,
        Otp,
        Success
    };

    static constexpr const char* keyName = "whatsapp_key";
    // The fixed script revision of the two phone functions.
    static constexpr int FunctionRevision = 41;

    // Raised after a number has been linked and when the panel is closed.
    static engine::Event<>& OnLoginStatusChanged();
    static bool isLoggedin();

    // A setting of the panel: seconds before a resend is offered.
    float countdown = 50;

    // What the view shows.
    View CurrentView() const { return view_; }
    bool InvalidNumberShown() const { return invalidNumberShown_; }
    bool InvalidCodeShown() const { return invalidCodeShown_; }
    bool ResendButtonShown() const { return resendButtonShown_; }
    bool ResendTimerShown() const { return resendTimerShown_; }
    const std::string& ResendText() const { return resendText_; }
    // Whole seconds until a resend is offered, while the countdown runs.
    int ResendSecondsLeft() const { return static_cast<int>(std::ceil(resendCountDown_)); }
    const std::string& validNumber() const { return validNumber_; }

    // The inputs.
    std::string phoneNumberInput;
    std::string otpInput;

    // Number entered as 10 digits, 11 beginning with "0", or 12 with the country code.
    static std::optional<std::string> NormalisePhoneNumber(const std::string& entered);

    void SendPhoneNumber();
    void OnResendOTP();
    void OnEnterOTP();
    void OnCloseWhatsappLogin();

protected:
    void Start() override;

private:
    void RequestCode();
    void ActiveOTPObj();
    void ActiveSuccessFullObj(const std::string& number);
    engine::Routine Countdown();

    View view_ = View::PhoneNumber;
    bool invalidNumberShown_ = false;
    bool invalidCodeShown_ = false;
    bool resendButtonShown_ = false;
    bool resendTimerShown_ = false;
    std::string resendText_;
    float resendCountDown_ = 50;
    std::optional<GetWhatsAppOTPResult> whatsappOtp_;
    std::string validNumber_;
    engine::RoutineHandle countdownRoutine_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

} // namespace quillmere
