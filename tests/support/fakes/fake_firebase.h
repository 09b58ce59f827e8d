#pragma once

#include "platform/firebase.h"

#include <map>
#include <string>
#include <vector>

namespace testing_support
{

// Answers at once; remote values are the defaults unless a test sets fetched ones. Analytics and crash
// reporting calls are recorded.
class FakeFirebase final : public quillmere::FirebaseServices
{
public:
    quillmere::DependencyStatus status = quillmere::DependencyStatus::Available;
    std::map<std::string, std::string> defaults;
    std::map<std::string, std::string> fetched;
    bool tokenSucceeds = true;
    std::string token = "push-token-secret";

    struct LoggedEvent
    {
        std::string name;
        std::map<std::string, std::string> parameters;
    };
    std::vector<LoggedEvent> events;
    std::map<std::string, std::string> userProperties;
    std::string userId;
    std::vector<std::string> crashLines;
    std::vector<std::string> exceptions;
    std::map<std::string, std::string> customKeys;
    std::string crashUserId;

    void CheckAndFixDependencies(std::function<void(quillmere::DependencyStatus)> done) override
    {
        done(status);
    }
    void SetAnalyticsCollectionEnabled(bool) override {}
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
    void SetRemoteDefaults(const std::map<std::string, std::string>& values) override { defaults = values; }
    void FetchRemoteConfig(std::function<void(bool)> done) override { done(true); }
    void ActivateRemoteConfig(std::function<void()> done) override { done(); }
    std::string RemoteValue(const std::string& key) const override
    {
        if (auto it = fetched.find(key); it != fetched.end())
            return it->second;
        auto it = defaults.find(key);
        return it == defaults.end() ? std::string() : it->second;
    }
    void RequestPushToken(std::function<void(bool, const std::string&)> done) override
    {
        done(tokenSucceeds, token);
    }
};

} // namespace testing_support
