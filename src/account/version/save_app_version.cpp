/*
 * Sends the running app's version to the backend from a routine that Start launches. The routine
 * waits twice, first for the start-up to settle whether the app is online and then for the login,
 * and it leaves between the two when offline. The write is not awaited: its two callbacks only
 * log, so a failed write is not tried again here.
 */
#include "account/version/save_app_version.h"

#include "account/login/playfab_facebook_auth.h"
#include "account/ports/account_screens.h"
#include "core/connectivity/internet_connection.h"
#include "core/logging/smart_debug.h"
#include "engine/base/port.h"
#include "platform/backend/backend_client.h"
#include "platform/platform.h"
#include "platform/system_services.h"

namespace quillmere
{

void SaveAppVerOnPlayfab::Start()
{
    StartRoutine(SaveAppVersion(AppVersionKey, Platform::System().AppVersion()));
}

engine::Routine SaveAppVerOnPlayfab::SaveAppVersion(std::string key, std::string value)
{
    // The component starts with the app, before the start-up has chosen between an online and an offline
    // start; until then the offline flag is always clear.
    co_await engine::WaitUntil{[]
                               {
                                   auto* startup = engine::Port<StartupProgress>::Get();
                                   return startup && startup->InternetAvailabilityTested();
                               }};
    // Tested once, right after the choice is made. A start that chose online goes on to wait for
    // the login even if the connection drops later.
    if (InternetConnection::IsOfflineMode())
    {
        SmartDebug::Log("[SaveAppVerOnPlayfab.SaveAppVersion] Offline mode, can't save app version.");
        co_return;
    }
    // Instance() is looked up again on each check, so the wait also covers a login object that
    // does not exist yet. There is no time limit: without a login the routine stays here and
    // writes nothing.
    co_await engine::WaitUntil{[]
                               {
                                   auto* login = PlayfabFacebookAuth::Instance();
                                   return login && login->IsAuthenticatedWithPlayFab();
                               }};
    engine::OrderedMap<std::string> data;
    data.Set(key, value);
    // The callbacks capture nothing, so an answer that comes after the component is gone touches
    // none of its members.
    Platform::Backend().UpdateUserData(
        {.data = std::move(data), .permission = UserDataPermission::Public},
        [](const UpdateUserDataResult& result)
        {
            SmartDebug::Log("Saved App Version successfully {\"DataVersion\":" +
                            std::to_string(result.dataVersion) + "}");
        },
        [](const BackendError& error)
        {
            SmartDebug::LogError("OnSaveAppVersionError Error playfab " + error.errorMessage + " " +
                                 error.error + " /Client/UpdateUserData");
        });
}

} // namespace quillmere
