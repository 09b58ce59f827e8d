/*
 * Serves analytics, crash reports, remote configuration, push messages and links from local files
 * and injected input. Reports become JSON records tagged with a kind and are written at once to
 * one of two bounded files, while answers to requests come a frame later through callbacks.
 * Injected messages and links are validated first, then queued, and a check that repeats each
 * frame hands them over once a handler is subscribed.
 */
#include "platform/local/local_firebase.h"

#include "engine/base/log.h"
#include "engine/reflect/json_value.h"
#include "platform/local/stand_in_secret.h"
#include "platform/local/url_check.h"

#include <exception>
#include <stdexcept>

namespace quillmere
{
namespace
{
engine::JsonValue Text(std::string_view text)
{
    return engine::JsonValue(text);
}

// Starts a record whose "kind" tells a reader of the file which other fields to expect. An event
// named "open" with a whole-number parameter "level" of 3 ends up with the kind "event", that
// name, and a "parameters" object holding level 3.
engine::JsonValue Record(std::string_view kind)
{
    auto record = engine::JsonValue::Object();
    record.Set("kind", Text(kind));
    return record;
}
} // namespace

// The settings parameter is moved from first, so the later initialisers read the member settings_.
// This depends on settings_ being declared before the two logs and the remote configuration,
// because members are initialised in declaration order. The secret is needed only when a push
// token is requested, and must not be null then.
LocalFirebase::LocalFirebase(Settings settings, std::shared_ptr<StandInSecret> secret)
    : settings_(std::move(settings)),
      secret_(std::move(secret)),
      analytics_(settings_.dataFolder / "analytics.jsonl", settings_.logLimitBytes),
      crashLog_(settings_.dataFolder / "crash-log.jsonl", settings_.logLimitBytes),
      remoteConfig_(settings_.remoteConfigFile)
{
}

void LocalFirebase::CheckAndFixDependencies(std::function<void(DependencyStatus)> done)
{
    AfterFrames(1, lifetime_.Guard([done = std::move(done)] { done(DependencyStatus::Available); }));
}

void LocalFirebase::Analytics(const engine::JsonValue& record)
{
    // Records made while collection is off are dropped, not held back for later. Crash records do
    // not pass through this check.
    if (collectionEnabled_)
        analytics_.Append(record);
}

void LocalFirebase::Crash(const engine::JsonValue& record)
{
    crashLog_.Append(record);
}

void LocalFirebase::SetAnalyticsCollectionEnabled(bool enabled)
{
    collectionEnabled_ = enabled;
}

void LocalFirebase::LogEvent(const std::string& name, const FirebaseParameters& parameters)
{
    auto record = Record("event");
    record.Set("name", Text(name));
    auto values = engine::JsonValue::Object();
    // The visitor builds the JSON value from whichever type the variant holds, so numbers are not
    // turned into texts.
    for (const auto& [key, value] : parameters)
        values.Set(key, std::visit([](const auto& v) { return engine::JsonValue(v); }, value));
    record.Set("parameters", std::move(values));
    Analytics(record);
}

void LocalFirebase::SetUserProperty(const std::string& name, const std::string& value)
{
    auto record = Record("userProperty");
    record.Set("name", Text(name));
    record.Set("value", Text(value));
    Analytics(record);
}

void LocalFirebase::SetUserId(const std::string& id)
{
    auto record = Record("userId");
    record.Set("id", Text(id));
    Analytics(record);
}

void LocalFirebase::CrashLog(const std::string& line)
{
    auto record = Record("log");
    record.Set("line", Text(line));
    Crash(record);
}

void LocalFirebase::RecordException(const std::string& message)
{
    auto record = Record("exception");
    record.Set("message", Text(message));
    Crash(record);
}

void LocalFirebase::SetCustomKey(const std::string& key, const std::string& value)
{
    auto record = Record("customKey");
    record.Set("key", Text(key));
    record.Set("value", Text(value));
    Crash(record);
}

void LocalFirebase::SetCrashUserId(const std::string& id)
{
    // The same kind is used for the analytics user id; the file it is written to tells the two
    // apart.
    auto record = Record("userId");
    record.Set("id", Text(id));
    Crash(record);
}

void LocalFirebase::SetRemoteDefaults(const std::map<std::string, std::string>& defaults)
{
    remoteConfig_.SetDefaults(defaults);
}

void LocalFirebase::FetchRemoteConfig(std::function<void(bool succeeded)> done)
{
    // The fetch runs during this call and only its result waits for the next frame.
    bool succeeded = remoteConfig_.Fetch();
    AfterFrames(1, lifetime_.Guard([done = std::move(done), succeeded] { done(succeeded); }));
}

void LocalFirebase::ActivateRemoteConfig(std::function<void()> done)
{
    // Activation is done before this call returns; the callback merely reports it a frame later.
    remoteConfig_.Activate();
    AfterFrames(1, lifetime_.Guard(std::move(done)));
}

std::string LocalFirebase::RemoteValue(const std::string& key) const
{
    return remoteConfig_.Value(key);
}

void LocalFirebase::RequestPushToken(std::function<void(bool succeeded, const std::string& token)> done)
{
    AfterFrames(1, lifetime_.Guard(
                       [this, done = std::move(done)]
                       {
                           auto token = secret_->Derive("push-token");
                           // The requester gets the token first, then the subscribers of
                           // PushTokenReceived, both in the same frame.
                           done(true, token);
                           PushTokenReceived.Raise(token);
                       }));
}

// Builds the whole message in a local before queueing it, so input that fails halfway leaves the
// queue untouched. The text {"data":{"id":"a","n":3}} gives the dictionary id = a, n = 3, both as
// texts, while raw keeps the full input, including the outer object.
bool LocalFirebase::InjectPushMessage(std::string_view json)
{
    PushMessage message{{}, std::string(json)};
    try
    {
        auto document = engine::JsonValue::Parse(json);
        auto view = document.View();
        if (!view.IsObject())
            throw std::runtime_error("a push message is a JSON object");
        // Without a "data" member the view stays on the outer object, so {"id":"a"} gives id = a.
        if (auto data = view.Find("data"); data.Exists())
        {
            if (!data.IsObject())
                throw std::runtime_error("its \"data\" is not an object");
            view = data;
        }
        for (auto member : view.Members())
            message.data[std::string(member.key)] =
                member.value.IsString() ? std::string(member.value.AsString()) : member.value.Dump();
    }
    catch (const std::exception& fault)
    {
        engine::Log::Error(std::string("[LocalFirebase.InjectPushMessage] The push message is ignored: ") +
                           fault.what());
        return false;
    }
    pushMessages_.push_back(std::move(message));
    DeliverInjected();
    return true;
}

bool LocalFirebase::InjectDynamicLink(std::string_view url)
{
    std::string why;
    if (!IsWebAddress(url, why))
    {
        engine::Log::Error("[LocalFirebase.InjectDynamicLink] The link " + AddressForLog(url) +
                           " is ignored: " + why + ".");
        return false;
    }
    // The link is stored as its own string, since the view passed in need not outlive this call,
    // while delivery may be many frames away.
    links_.emplace_back(url);
    DeliverInjected();
    return true;
}

void LocalFirebase::DeliverInjected()
{
    // At most one check is pending, however many items are injected before it runs.
    if (delivering_)
        return;
    delivering_ = true;
    // Checked once a frame: the app subscribes only once its start-up has the services up.
    AfterFrames(1, lifetime_.Guard(
                       [this]
                       {
                           // Cleared before any handler runs, so that an item injected by a
                           // handler, or the call at the end, can schedule the next check.
                           delivering_ = false;
                           // The subscription is tested again for each item, because a handler may
                           // unsubscribe; the remaining messages then stay queued.
                           while (!pushMessages_.empty() && PushMessageReceived.HasHandlers())
                           {
                               // The message leaves the queue before it is raised, so a handler
                               // that injects another one does not disturb the one being
                               // delivered.
                               auto message = std::move(pushMessages_.front());
                               pushMessages_.pop_front();
                               PushMessageReceived.Raise(message.data, message.raw);
                           }
                           // Links have their own test, so messages that nobody listens for do not
                           // hold them up.
                           while (!links_.empty() && DynamicLinkReceived.HasHandlers())
                           {
                               auto link = std::move(links_.front());
                               links_.pop_front();
                               DynamicLinkReceived.Raise(link);
                           }
                           // Leftovers mean that one of the events has no handler yet, so the
                           // check is repeated in a later frame; with both queues empty it stops
                           // until the next injection.
                           if (!pushMessages_.empty() || !links_.empty())
                               DeliverInjected();
                       }));
}

} // namespace quillmere
