#pragma once

#include "platform/firebase.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace testing_support
{

// Records what the app hands to the platform's analytics and crash reporting; the rest answers plainly.
class FakeFirebase : public quillmere::FirebaseServices
{
public:
    struct LoggedEvent
    {
        std::string name;
        std::map<std::string, std::string> parameters;
    };

    void CheckAndFixDependencies(std::function<void(quillmere::DependencyStatus)> done) override
    {
        done(dependencyStatus);
    }
    void SetAnalyticsCollectionEnabled(bool enabled) override { collectionEnabled = enabled; }
    void LogEvent(const std::string& name, const std::map<std::string, std::string>& parameters) override
    {
        events.push_back({name, parameters});
    }
    void SetUserProperty(const std::string& name, const std::string& value) override
    {
        userProperties[name] = value;
    }
    void SetUserId(const std::string& id) override { userId = id; }

    void CrashLog(const std::string& line) override { crashLines.push_back(line); }
    void RecordException(const std::string& message) override { exceptions.push_back(message); }
    void SetCustomKey(const std::string& key, const std::string& value) override { customKeys[key] = value; }
    void SetCrashUserId(const std::string& id) override { crashUserId = id; }

    void SetRemoteDefaults(const std::map<std::string, std::string>& defaults) override
    {
        remoteDefaults = defaults;
    }
    void FetchRemoteConfig(std::function<void(bool)> done) override { done(fetchSucceeds); }
    void ActivateRemoteConfig(std::function<void()> done) override { done(); }
    std::string RemoteValue(const std::string& key) const override
    {
        auto found = remoteValues.find(key);
        if (found != remoteValues.end())
            return found->second;
        auto fallback = remoteDefaults.find(key);
        return fallback == remoteDefaults.end() ? std::string() : fallback->second;
    }

    void RequestPushToken(std::function<void(bool, const std::string&)> done) override { done(false, ""); }

    quillmere::DependencyStatus dependencyStatus = quillmere::DependencyStatus::Available;
    bool collectionEnabled = false;
    bool fetchSucceeds = true;
    std::vector<LoggedEvent> events;
    std::map<std::string, std::string> userProperties;
    std::string userId;
    std::vector<std::string> crashLines;
    std::vector<std::string> exceptions;
    std::map<std::string, std::string> customKeys;
    std::string crashUserId;
    std::map<std::string, std::string> remoteDefaults;
    std::map<std::string, std::string> remoteValues;
};

} // namespace testing_support
