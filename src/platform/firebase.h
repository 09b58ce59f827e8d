#pragma once

#include "engine/base/event.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace quillmere
{

enum class DependencyStatus
{
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther
};
const char* ToString(DependencyStatus status);

// An analytics event's parameter: a text, a whole number or a floating number.
using FirebaseParameter = std::variant<std::string, std::int64_t, double>;
// An event's parameters in the order they were given.
using FirebaseParameters = std::vector<std::pair<std::string, FirebaseParameter>>;

// The services of the mobile platform suite the app starts at launch. Every callback runs on the main thread.
class FirebaseServices
{
public:
    virtual ~FirebaseServices() = default;

    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;

    // Analytics.
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void LogEvent(const std::string& name, const FirebaseParameters& parameters) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void SetUserId(const std::string& id) = 0;

    // Crash reporting.
    virtual void CrashLog(const std::string& line) = 0;
    virtual void RecordException(const std::string& message) = 0;
    virtual void SetCustomKey(const std::string& key, const std::string& value) = 0;
    virtual void SetCrashUserId(const std::string& id) = 0;

    // Remote configuration: defaults, a fetch (cache expiration 0) and an activation, then text values.
    virtual void SetRemoteDefaults(const std::map<std::string, std::string>& defaults) = 0;
    virtual void FetchRemoteConfig(std::function<void(bool succeeded)> done) = 0;
    virtual void ActivateRemoteConfig(std::function<void()> done) = 0;
    virtual std::string RemoteValue(const std::string& key) const = 0;

    // Push messages and dynamic links.
    virtual void RequestPushToken(std::function<void(bool succeeded, const std::string& token)> done) = 0;
    engine::Event<const std::string&> PushTokenReceived;
    // The data dictionary and the raw data of a message.
    engine::Event<const std::map<std::string, std::string>&, const std::string&> PushMessageReceived;
    engine::Event<const std::string&> DynamicLinkReceived;
};

} // namespace quillmere
