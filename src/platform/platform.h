#pragma once

#include <memory>

namespace quillmere
{

class FirebaseServices;
class ProductAnalytics;
class AppStore;
class SystemServices;
class SocialLogin;
class AdMediation;
class AdNetwork;
class BackendClient;

// Where the app reaches the outside services. The app sets the real ones up at start (and tests fakes);
// each getter fails loudly when its service was never set, since that is a wiring fault.
class Platform
{
public:
    struct Services
    {
        std::shared_ptr<FirebaseServices> firebase;
        std::shared_ptr<ProductAnalytics> productAnalytics;
        std::shared_ptr<AppStore> store;
        std::shared_ptr<SystemServices> system;
        std::shared_ptr<SocialLogin> socialLogin;
        std::shared_ptr<AdMediation> adMediation;
        std::shared_ptr<AdNetwork> adNetwork;
        std::shared_ptr<BackendClient> backend;
    };

    static void Install(Services services);
    static void Clear();
    static bool Installed();

    static FirebaseServices& Firebase();
    static ProductAnalytics& ProductAnalyticsService();
    static AppStore& Store();
    static SystemServices& System();
    static SocialLogin& Social();
    static AdMediation& Ads();
    static AdNetwork& SecondAdNetwork();
    static BackendClient& Backend();
};

} // namespace quillmere
