#include "platform/local/local_platform.h"

#include "engine/base/port.h"
#include "platform/local/local_ad_mediation.h"
#include "platform/local/local_ad_network.h"
#include "platform/local/local_app_store.h"
#include "platform/local/local_firebase.h"
#include "platform/local/local_product_analytics.h"
#include "platform/local/local_system_services.h"
#include "platform/local/stand_in_secret.h"
#include "platform/ports/stand_in_sheets.h"

#include <cstdlib>

namespace quillmere
{
namespace
{
// Without a display this gives nothing, and LocalSystemServices then records addresses instead of
// opening them.
std::optional<std::string> DesktopOpener()
{
    // A variable that is set but empty counts as unset.
    auto set = [](const char* name)
    {
        const char* value = std::getenv(name);
        return value && *value;
    };
    if (set("DISPLAY") || set("WAYLAND_DISPLAY"))
        return "xdg-open";
    return std::nullopt;
}
} // namespace

Platform::Services LocalPlatform::Services() const
{
    Platform::Services services;
    services.firebase = firebase;
    services.productAnalytics = productAnalytics;
    services.store = store;
    services.system = system;
    services.socialLogin = socialLogin;
    services.adMediation = adMediation;
    services.adNetwork = adNetwork;
    return services;
}

LocalPlatform MakeLocalPlatform(const LocalPlatformOptions& options)
{
    if (options.presenter)
        engine::Port<StandInSheets>::Connect(options.presenter);
    // One secret object is shared by Firebase and the social login, so both rest on the same data
    // folder.
    auto secret = std::make_shared<StandInSecret>(options.dataFolder);
    LocalPlatform platform;
    platform.firebase = std::make_shared<LocalFirebase>(
        LocalFirebase::Settings{options.dataFolder, options.remoteConfigFile, BoundedJsonLines::DefaultLimit},
        secret);
    platform.productAnalytics = std::make_shared<LocalProductAnalytics>(options.dataFolder);
    platform.store = std::make_shared<LocalAppStore>(LocalAppStore::Settings{options.updateAvailable, 2});
    // An opener given in the options wins even with no display; DesktopOpener is asked only when
    // it is unset.
    platform.system = std::make_shared<LocalSystemServices>(LocalSystemServices::Settings{
        options.dataFolder, options.appVersion, options.urlOpener ? options.urlOpener : DesktopOpener()});
    platform.socialLogin =
        std::make_shared<LocalSocialLogin>(options.dataFolder, options.socialProfile, secret);
    platform.adMediation = std::make_shared<LocalAdMediation>();
    platform.adNetwork = std::make_shared<LocalAdNetwork>();
    return platform;
}

} // namespace quillmere
