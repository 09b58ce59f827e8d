/*
 * Drives the phone-number login panel against the fixture's backend services, frame by frame. A
 * number typed into the panel is normalised and sent, the backend's one-time code is read back
 * from the services' outbox, and entering that code links the number. Views, countdown text and
 * the login event are checked along the way.
 */
#include "account/phone/whatsapp_login_manager.h"
#include "account_fixture.h"

#include <sstream>

namespace account_tests
{
namespace
{

class PhoneLinkTest : public AccountTest
{
protected:
    void SetUp() override
    {
        AccountTest::SetUp();
        testing_support::ExpectErrorLine("OnLoginStatusChanged");
        StartAccount();
        WaitInitialised();
        panel = &engine::GameObject::Create("WhatsappLogin").AddComponent<WhatsappLoginManager>();
        RunFrames(1);
    }

    // The code the backend sent to the phone: the last line of the services' outbox.
    std::string SentCode() const
    {
        // The outbox is read as one JSON document per line, so a later code request supersedes an
        // earlier one.
        std::ifstream in(services_->Outbox());
        std::string line, last;
        while (std::getline(in, line))
            last = line;
        auto document = engine::JsonValue::Parse(last);
        return std::string(document.View().Find("code").AsString());
    }

    WhatsappLoginManager* panel = nullptr;
};

TEST_F(PhoneLinkTest, NumbersAreNormalisedToTheCountryCodeForm)
{
    // Ten digits gain 91 in front, and a leading 0 is dropped first. Twelve digits pass unchanged
    // even when they start with 44, while ten digits short by one, or eleven starting with 1, give
    // no number.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases{
        {"9876543210", "919876543210"}, {"09876543210", "919876543210"}, {"449876543210", "449876543210"},
        {"19876543210", std::nullopt},  {"987654321", std::nullopt},     {"9198765432101", std::nullopt}};
    for (const auto& [entered, expected] : cases)
        EXPECT_EQ(WhatsappLoginManager::NormalisePhoneNumber(entered), expected) << entered;

    panel->phoneNumberInput = "12345";
    panel->SendPhoneNumber();
    EXPECT_TRUE(panel->InvalidNumberShown());
    EXPECT_EQ(panel->CurrentView(), WhatsappLoginManager::View::PhoneNumber);
}

TEST_F(PhoneLinkTest, AWrongCodeIsRejectedAndTheRightOneLinksTheNumber)
{
    testing_support::ExpectErrorLine("OnCloseWhatsappLogin");
    testing_support::ExpectErrorLine("InvalidOneTimeCode");
    int changes = 0;
    auto subscription = WhatsappLoginManager::OnLoginStatusChanged().Subscribe([&] { ++changes; });
    panel->OnEnterOTP(); // before any code request: nothing is sent
    panel->phoneNumberInput = "9876543210";
    panel->SendPhoneNumber();
    EXPECT_EQ(panel->CurrentView(), WhatsappLoginManager::View::Otp);
    EXPECT_EQ(panel->ResendText(), "Resend Otp in 50 sec");
    RunSeconds(1.05);
    EXPECT_EQ(panel->ResendText(), "Resend Otp in 49 sec");
    const std::string code = SentCode();

    // Picks a value that is certain to differ from the code sent, even if that happens to be
    // 000000.
    panel->otpInput = code == "000000" ? "111111" : "000000";
    panel->OnEnterOTP();
    RunUntil([&] { return panel->InvalidCodeShown(); });
    EXPECT_TRUE(panel->otpInput.empty());
    EXPECT_FALSE(WhatsappLoginManager::isLoggedin());

    panel->otpInput = code;
    panel->OnEnterOTP();
    RunUntil([&] { return panel->CurrentView() == WhatsappLoginManager::View::Success; });
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(PlayerInfo::isWhatsappLogin());
    EXPECT_EQ(engine::PreferenceStore::Instance().GetString("whatsapp_key", ""), "919876543210");
    // The code is a login credential, so it must not reach the log.
    EXPECT_FALSE(AnyLogHas(code));

    RunSeconds(50);
    EXPECT_TRUE(panel->ResendButtonShown());
    panel->OnCloseWhatsappLogin();
    // Closing after a success raises the event a second time.
    EXPECT_EQ(changes, 2);
}

} // namespace
} // namespace account_tests
