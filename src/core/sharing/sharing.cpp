#include "core/sharing/sharing.h"

#include "core/ports/login_state.h"
#include "core/settings/settings.h"
#include "core/sharing/pasteling.h"
#include "engine/base/port.h"
#include "engine/scene/game_object.h"
#include "platform/platform.h"
#include "platform/system_services.h"

namespace quillmere
{

namespace
{
LoginState* LoggedIn()
{
    auto* login = engine::Port<LoginState>::Get();
    return login && login->IsAuthenticatedWithBackend() ? login : nullptr;
}
} // namespace

void Sharing::Share(const std::string& subject, const std::string& text)
{
    Platform::System().Share({.subject = subject, .text = text});
}

void Sharing::ShareToWhatsApp(const std::string& subject, const std::string& text)
{
    Platform::System().Share({.subject = subject, .text = text, .targetPackage = "com.whatsapp"});
}

void CopyrightText::Start()
{
    StartRoutine(WaitForLogin());
}

engine::Routine CopyrightText::WaitForLogin()
{
    co_await engine::WaitUntil{[] { return LoggedIn() != nullptr; }};
    if (setText)
        setText("<size=30>\u00A9</size> Quillmere. All rights reserved.\n" + LoggedIn()->PlayerId() + " (" +
                Settings::Version() + ")");
}

void CopyrightText::OnCopyrightTextClicked()
{
    if (auto* login = LoggedIn())
        Pasteling::SetText("Your ID:{0} copied to clipboard.", login->PlayerId());
}

void AppleSignIn::Awake()
{
    engine::GameObject::Destroy(Owner());
}

} // namespace quillmere
