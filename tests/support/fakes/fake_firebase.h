/*
 * Plays the part of Firebase within a test, without a network. Every callback runs before the call
 * that received it returns, so code under test must be ready for its answer at once. Analytics and
 * crash calls go into separate public members, while remote values are looked up in two maps that
 * a test can fill.
 */
#pragma once

#include "platform/firebase.h"

#include <map>
#include <sstream>
#include <string>
#include <type_traits>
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
    // Filled by the test itself: neither fetching nor activating changes it, so an entry counts
    // from the moment it is set.
    std::map<std::string, std::string> fetched;
    bool tokenSucceeds = true;
    std::string token = "push-token-secret";

    struct LoggedEvent
    {
        std::string name;
        // Each parameter's text form, by name.
        std::map<std::string, std::string> parameters;
        // As they were given: in order, with their kinds.
        quillmere::FirebaseParameters given;
    };
    std::vector<LoggedEvent> events;
    std::map<std::string, std::string> userProperties;
    std::string userId;
    std::vector<std::string> crashLines;
    std::vector<std::string> exceptions;
    std::map<std::string, std::string> customKeys;
    // Kept apart from `userId`, so a test can tell whether the crash reports and the analytics
    // were each given the player.
    std::string crashUserId;

    void CheckAndFixDependencies(std::function<void(quillmere::DependencyStatus)> done) override
    {
        done(status);
    }
    void SetAnalyticsCollectionEnabled(bool) override {}
    void LogEvent(const std::string& name, const quillmere::FirebaseParameters& given) override
    {
        std::map<std::string, std::string> parameters;
        for (const auto& [key, value] : given)
            parameters[key] = std::visit(
                [](const auto& v)
                {
                    // A string is taken as it is, and other kinds go through a stream, so the
                    // number 5 becomes "5". Both branches yield a std::string, as std::visit needs
                    // one result type for all kinds.
                    if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                        return v;
                    else
                    {
                        std::ostringstream text;
                        text << v;
                        return text.str();
                    }
                },
                value);
        events.push_back({name, std::move(parameters), given});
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
    // Replaces the whole set; defaults from an earlier call are not merged in.
    void SetRemoteDefaults(const std::map<std::string, std::string>& values) override { defaults = values; }
    void FetchRemoteConfig(std::function<void(bool)> done) override { done(true); }
    void ActivateRemoteConfig(std::function<void()> done) override { done(); }
    // A fetched value wins over a default, and a key found in neither map gives an empty string.
    std::string RemoteValue(const std::string& key) const override
    {
        if (auto it = fetched.find(key); it != fetched.end())
            return it->second;
        auto it = defaults.find(key);
        return it == defaults.end() ? std::string() : it->second;
    }
    void RequestPushToken(std::function<void(bool, const std::string&)> done) override
    {
        // The token is handed over even when `tokenSucceeds` is false, so the receiver has to look
        // at the flag first.
        done(tokenSucceeds, token);
    }
};

} // namespace testing_support
