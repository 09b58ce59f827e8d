#pragma once

#include "platform/firebase.h"
#include "platform/local/bounded_json_lines.h"
#include "platform/local/reader_prompt.h"
#include "platform/local/remote_config_file.h"

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quillmere
{

class StandInSecret;

// The mobile suite's services on this machine. Analytics and the crash log are bounded JSON-lines files in
// the data folder ("analytics.jsonl", "crash-log.jsonl"); the remote configuration is a JSON file; push
// messages and dynamic links come from the app's command line through the Inject methods. The dependency
// check answers Available. Every callback and event arrives in a later frame, on the main thread.
class LocalFirebase final : public FirebaseServices
{
public:
    struct Settings
    {
        std::filesystem::path dataFolder;
        std::optional<std::filesystem::path> remoteConfigFile;
        std::int64_t logLimitBytes = BoundedJsonLines::DefaultLimit;
    };

    LocalFirebase(Settings settings, std::shared_ptr<StandInSecret> secret);

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;

    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void LogEvent(const std::string& name, const FirebaseParameters& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SetUserId(const std::string& id) override;

    void CrashLog(const std::string& line) override;
    void RecordException(const std::string& message) override;
    void SetCustomKey(const std::string& key, const std::string& value) override;
    void SetCrashUserId(const std::string& id) override;

    void SetRemoteDefaults(const std::map<std::string, std::string>& defaults) override;
    void FetchRemoteConfig(std::function<void(bool succeeded)> done) override;
    void ActivateRemoteConfig(std::function<void()> done) override;
    std::string RemoteValue(const std::string& key) const override;

    // The token is made up, the same for the data folder, and never logged.
    void RequestPushToken(std::function<void(bool succeeded, const std::string& token)> done) override;

    // A push message as JSON: an object whose "data" object (or, without one, the object itself) is the
    // data dictionary; values that are not texts become their JSON text. Messages and links wait until
    // someone listens. Malformed input is logged as an error and refused (false).
    bool InjectPushMessage(std::string_view json);
    // An absolute http or https address with a host.
    bool InjectDynamicLink(std::string_view url);

private:
    void Analytics(const engine::JsonValue& record);
    void Crash(const engine::JsonValue& record);
    void DeliverInjected();

    struct PushMessage
    {
        std::map<std::string, std::string> data;
        std::string raw;
    };

    Settings settings_;
    std::shared_ptr<StandInSecret> secret_;
    BoundedJsonLines analytics_;
    BoundedJsonLines crashLog_;
    RemoteConfigFile remoteConfig_;
    bool collectionEnabled_ = true;
    std::deque<PushMessage> pushMessages_;
    std::deque<std::string> links_;
    bool delivering_ = false;
    Lifetime lifetime_;
};

} // namespace quillmere
