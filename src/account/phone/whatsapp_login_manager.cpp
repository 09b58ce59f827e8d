/*
 * Links a phone number through two backend scripts: one requests a code for the number, the other
 * checks the code and links. SendPhoneNumber normalises the entry, requests the code and moves to
 * the code step with its countdown; OnEnterOTP confirms, and success stores the number in the
 * preferences and raises the status event. The manager draws nothing: it only changes the state
 * that its view reads. Backend answers may arrive after it is destroyed, so the callbacks check
 * life_ before they touch a member.
 */
#include "account/phone/whatsapp_login_manager.h"

#include "core/logging/smart_debug.h"
#include "engine/base/log.h"
#include "engine/io/preference_store.h"
#include "engine/reflect/json_value.h"
#include "engine/reflect/reflect_error.h"
#include "platform/backend/backend_client.h"
#include "platform/platform.h"

#include <cmath>

namespace quillmere
{
namespace
{
std::string ScriptErrorLine(const ScriptExecutionError& error)
{
    return error.error + ": " + error.message.value_or("");
}

// Values go out as strings, so a code such as 004217 keeps its leading zeros.
engine::JsonValue Parameter(std::initializer_list<std::pair<std::string_view, std::string>> members)
{
    auto object = engine::JsonValue::Object();
    for (const auto& [key, value] : members)
        object.Set(key, std::string_view(value));
    return object;
}
} // namespace

// One event shared by all managers, created on first use, so listeners can subscribe without
// having an instance.
engine::Event<>& WhatsappLoginManager::OnLoginStatusChanged()
{
    static engine::Event<> event;
    return event;
}

// The presence of the stored key is what counts, so the link is remembered across runs.
bool WhatsappLoginManager::isLoggedin()
{
    return engine::PreferenceStore::Instance().HasKey(keyName);
}

void WhatsappLoginManager::Start()
{
    view_ = View::PhoneNumber;
    invalidNumberShown_ = false;
    phoneNumberInput.clear();
}

// Decides by length, and by the first character at 11: 9000000000 and 09000000000 both become
// 919000000000, while 12 characters pass unchanged as already prefixed. It does not check for
// digits; that is left to the input field.
std::optional<std::string> WhatsappLoginManager::NormalisePhoneNumber(const std::string& entered)
{
    switch (entered.size())
    {
    case 10:
        return "91" + entered;
    case 11:
        if (entered[0] == '0')
            return "91" + entered.substr(1);
        return std::nullopt;
    case 12:
        return entered;
    default:
        return std::nullopt;
    }
}

void WhatsappLoginManager::SendPhoneNumber()
{
    engine::Log::Info("phNumber.Length: " + std::to_string(phoneNumberInput.size()));
    auto number = NormalisePhoneNumber(phoneNumberInput);
    if (!number)
    {
        invalidNumberShown_ = true;
        engine::Log::Info("Please enter a valid Phone Number");
        return;
    }
    invalidNumberShown_ = false;
    // Set before RequestCode, which reads it. A resend uses it too, and so goes to the last
    // accepted number even if the typed text has changed since.
    validNumber_ = *number;
    RequestCode();
    // The code step opens without waiting for the backend's answer.
    ActiveOTPObj();
}

void WhatsappLoginManager::OnResendOTP()
{
    RequestCode();
}

void WhatsappLoginManager::RequestCode()
{
    std::weak_ptr<int> life = life_;
    Platform::Backend().ExecuteCloudScript(
        {.functionName = "requestOTPWA",
         .functionParameter = Parameter({{"number", validNumber_}}),
         .specificRevision = FunctionRevision},
        [this, life](const ExecuteCloudScriptResult& result)
        {
            if (result.error)
                SmartDebug::LogError(ScriptErrorLine(*result.error));
            auto text = result.ResultText();
            if (!text || life.expired())
                return;
            try
            {
                auto document = engine::JsonValue::Parse(*text);
                auto number = document.View().Find("number");
                // A missing or non-text number is thrown as a read error so that it shares the
                // handler below with malformed JSON; whatsappOtp_ then keeps its earlier value.
                if (!number.IsString())
                    throw engine::ReadError("no number");
                whatsappOtp_ = GetWhatsAppOTPResult{std::string(number.AsString())};
            }
            catch (const engine::ReadError& error)
            {
                SmartDebug::LogError(
                    std::string("[WhatsappLoginManager] The code request's answer could not be "
                                "read: ") +
                    error.what());
            }
        },
        [](const BackendError& error) { SmartDebug::LogError(error.errorMessage); });
}

void WhatsappLoginManager::ActiveOTPObj()
{
    view_ = View::Otp;
    resendButtonShown_ = false;
    invalidCodeShown_ = false;
    resendTimerShown_ = false;
    resendCountDown_ = countdown;
    // Without this stop, an earlier countdown would go on lowering the same counter, and the
    // seconds would fall twice as fast.
    countdownRoutine_.Stop();
    countdownRoutine_ = StartRoutine(Countdown());
}

engine::Routine WhatsappLoginManager::Countdown()
{
    resendTimerShown_ = true;
    // From 3 the text reads 3, 2, 1, one second each, and the resend button appears after the
    // third.
    while (resendCountDown_ > 0)
    {
        resendText_ =
            "Resend Otp in " + std::to_string(static_cast<int>(std::ceil(resendCountDown_))) + " sec";
        co_await engine::WaitSeconds{1};
        resendCountDown_ -= 1;
    }
    resendTimerShown_ = false;
    resendButtonShown_ = true;
}

void WhatsappLoginManager::OnEnterOTP()
{
    // Until a code request has been answered there is no number to confirm, so the tap does
    // nothing.
    if (!whatsappOtp_)
        return;
    // Copied so that the number stored on success is the one sent with this code, even if a resend
    // replaces whatsappOtp_ meanwhile.
    const std::string number = whatsappOtp_->number;
    std::weak_ptr<int> life = life_;
    // Serves script errors and failed calls alike. The emptied otpInput also tells the modal to
    // clear its code field.
    auto rejected = [this, life](const std::string& line)
    {
        SmartDebug::LogError(line);
        if (life.expired())
            return;
        otpInput.clear();
        invalidCodeShown_ = true;
    };
    Platform::Backend().ExecuteCloudScript(
        {.functionName = "onLinkWhatsapp",
         .functionParameter = Parameter({{"number", number}, {"OTP", otpInput}}),
         .specificRevision = FunctionRevision},
        [this, life, number, rejected](const ExecuteCloudScriptResult& result)
        {
            if (result.error)
            {
                rejected(ScriptErrorLine(*result.error));
                return;
            }
            if (!life.expired())
                ActiveSuccessFullObj(number);
        },
        [rejected](const BackendError& error) { rejected(error.errorMessage); });
}

void WhatsappLoginManager::ActiveSuccessFullObj(const std::string& number)
{
    view_ = View::Success;
    auto& preferences = engine::PreferenceStore::Instance();
    // Stored before the event is raised, so a listener that asks isLoggedin gets true.
    preferences.SetString(keyName, number);
    preferences.Save();
    OnLoginStatusChanged().Raise();
}

void WhatsappLoginManager::OnCloseWhatsappLogin()
{
    engine::Log::Error("OnCloseWhatsappLogin");
    // Closing raises the event even when nothing was linked, so listeners must ask isLoggedin for
    // the outcome.
    OnLoginStatusChanged().Raise();
}

} // namespace quillmere
