#pragma once

#include "platform/firebase.h"

namespace testing_support
{

// Answers at once; remote values are the defaults unless a test sets fetched ones.
class FakeFirebase final : public quillmere::FirebaseServices
{
public:
    quillmere::DependencyStatus status = quillmere::DependencyStatus::Available;
    std::map<std::string, std::string> defaults;
    std::map<std::string, std::string> fetched;
    bool tokenSucceeds = true;
    std::string token = "push-token-secret";

    void CheckAndFixDependencies(std::function<void(quillmere::DependencyStatus)> done) override
    {
        done(status);
    }
    void SetAnalyticsCollectionEnabled(bool) override {}
    void LogEvent(const std::string&, const std::map<std::string, std::string>&) override {}
    void SetUserProperty(const std::string&, const std::string&) override {}
    void SetUserId(const std::string&) override {}
    void CrashLog(const std::string&) override {}
    void RecordException(const std::string&) override {}
    void SetCustomKey(const std::string&, const std::string&) override {}
    void SetCrashUserId(const std::string&) override {}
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
