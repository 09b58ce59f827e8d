#pragma once

#include "engine/base/event.h"
#include "engine/scene/singleton.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quillmere
{

enum class DependencyStatus;

// Brings up the platform suite's services, loads the remote configuration, and turns dynamic links and
// push messages into deep links, referrals or opened web pages. The link hosts and the configuration's
// address are build settings.
class FirebaseInitialiser : public engine::Singleton<FirebaseInitialiser>
{
public:
    static bool IsInitialised() { return Instance() && Instance()->isInitialised_; }
    static engine::Routine InitialiseRemoteConfig();
    static std::string GetRemoteConfigValue(const std::string& key);

    void OnDynamicLinkReceived(const std::string& link);
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const std::map<std::string, std::string>& data, const std::string& raw);

protected:
    void OnAwake() override;
    void Start() override;

private:
    engine::Routine Initialise();
    engine::Routine RegisterToken(std::string token);
    void HandleDeepLinkFromNotification(const std::map<std::string, std::string>& data);

    bool isInitialised_ = false;
    std::optional<DependencyStatus> dependencyStatus_;
    std::string fcmToken_;
    std::vector<engine::Subscription> subscriptions_;
};

} // namespace quillmere
