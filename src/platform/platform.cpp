/*
 * Keeps one process-wide set of services, which Install replaces as a whole and the getters read
 * through Require. A getter throws std::logic_error while its entry is null, so Install or Clear
 * must not pull services from under code still using them.
 */
#include "platform/platform.h"

#include <stdexcept>

namespace quillmere
{
namespace
{
Platform::Services& Current()
{
    static Platform::Services services;
    return services;
}

// The reference shares no ownership: it must not be kept past an Install or Clear that drops the
// last shared_ptr.
template <class T>
T& Require(const std::shared_ptr<T>& service, const char* name)
{
    if (!service)
        throw std::logic_error(std::string("The platform service '") + name + "' was not installed");
    return *service;
}
} // namespace

void Platform::Install(Services services)
{
    Current() = std::move(services);
}
void Platform::Clear()
{
    Current() = {};
}
bool Platform::Installed()
{
    // Looks at system alone: with only that entry set, this is true, yet Store() still throws.
    return static_cast<bool>(Current().system);
}

FirebaseServices& Platform::Firebase()
{
    return Require(Current().firebase, "firebase");
}
ProductAnalytics& Platform::ProductAnalyticsService()
{
    return Require(Current().productAnalytics, "product analytics");
}
AppStore& Platform::Store()
{
    return Require(Current().store, "store");
}
SystemServices& Platform::System()
{
    return Require(Current().system, "system");
}
SocialLogin& Platform::Social()
{
    return Require(Current().socialLogin, "social login");
}
AdMediation& Platform::Ads()
{
    return Require(Current().adMediation, "ad mediation");
}
AdNetwork& Platform::SecondAdNetwork()
{
    return Require(Current().adNetwork, "second ad network");
}
BackendClient& Platform::Backend()
{
    return Require(Current().backend, "backend");
}

} // namespace quillmere
