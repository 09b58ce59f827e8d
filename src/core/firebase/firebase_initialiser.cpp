/*
 * Starts the Firebase services and routes what they deliver into the app. Waking asks for the
 * dependency check, and a routine begun in Start waits for its answer before it enables anything,
 * subscribes to links, tokens and messages, and requests a push token. Tokens are stored with the
 * user's data once the backend login is done. Links and messages both end in the app's deep links,
 * while links can also carry referrals and messages can open a web page. Remote configuration is a
 * separate static routine that its caller has to run.
 */
#include "core/firebase/firebase_initialiser.h"

#include "core/analytics/analytics.h"
#include "core/app/app_manager.h"
#include "core/config/address.h"
#include "core/logging/smart_debug.h"
#include "core/ports/login_state.h"
#include "core/ports/referral_inbox.h"
#include "core/ports/user_data_store.h"
#include "core/settings/settings.h"
#include "core/sharing/pasteling.h"
#include "engine/base/port.h"
#include "engine/base/time.h"
#include "platform/firebase.h"
#include "platform/platform.h"
#include "platform/system_services.h"

#include <chrono>
#include <memory>
#include <vector>

namespace quillmere
{

namespace
{
// Ticks: 100-nanosecond units since the start of year 1.
std::string TicksNow()
{
    // This is the tick count at the start of 1970, and a microsecond is 10 ticks: one second into
    // 1970 gives 621355968010000000.
    constexpr std::int64_t epochTicks = 621355968000000000;
    const auto since = engine::Time::UtcNow().time_since_epoch();
    return std::to_string(epochTicks +
                          std::chrono::duration_cast<std::chrono::microseconds>(since).count() * 10);
}

// The path's segments after the root, each with the "/" that follows it.
std::vector<std::string> Segments(const std::string& path)
{
    // "/content/42" gives "content/" and "42", while "/" and an empty path give no segments.
    std::vector<std::string> segments;
    std::size_t start = path.starts_with("/") ? 1 : 0;
    while (start < path.size())
    {
        const std::size_t slash = path.find('/', start);
        const std::size_t end = slash == std::string::npos ? path.size() : slash + 1;
        segments.push_back(path.substr(start, end - start));
        start = end;
    }
    return segments;
}

std::string Trimmed(std::string segment)
{
    if (segment.ends_with("/"))
        segment.pop_back();
    return segment;
}

void DeepLink(const std::string& target, const std::optional<std::string>& secondary)
{
    if (auto* app = AppManager::Instance())
        app->DeepLink(target, secondary);
}

const std::string* Entry(const std::map<std::string, std::string>& data, const std::string& key)
{
    // The pointer refers into the map, so it holds only while the map lives. Null means the key is
    // absent; an entry with an empty value is still found.
    auto found = data.find(key);
    return found == data.end() ? nullptr : &found->second;
}
} // namespace

void FirebaseInitialiser::OnAwake()
{
    SmartDebug::Log("Beginning firebase initialisation.");
    // The answer may come after this component is gone, so the callback holds a handle and checks
    // it instead of capturing the bare pointer.
    Platform::Firebase().CheckAndFixDependencies(
        [self = engine::Handle<FirebaseInitialiser>(this)](DependencyStatus status)
        {
            if (auto* alive = self.Get())
                alive->dependencyStatus_ = status;
        });
}

void FirebaseInitialiser::Start()
{
    StartRoutine(Initialise());
}

engine::Routine FirebaseInitialiser::Initialise()
{
    // The status is kept in an optional, so it makes no difference whether the check answers
    // before or after this routine starts.
    co_await engine::WaitUntil{[this] { return dependencyStatus_.has_value(); }};
    const DependencyStatus status = dependencyStatus_.value_or(DependencyStatus::UnavailableOther);
    if (status != DependencyStatus::Available)
    {
        // The routine ends here with isInitialised_ still false, so nothing is subscribed and
        // SmartDebug keeps sending its lines to the local sinks only.
        SmartDebug::LogError(std::string("Could not resolve all Firebase dependencies: ") + ToString(status));
        co_return;
    }
    auto& firebase = Platform::Firebase();
    firebase.SetAnalyticsCollectionEnabled(true);
    // Set before the next log line, because SmartDebug reads this flag to decide whether a line
    // also goes to the crash log.
    isInitialised_ = true;
    SmartDebug::Log("Firebase initialised.");
    Analytics::SetCurrentScreen("splash-loader");
    subscriptions_.push_back(firebase.DynamicLinkReceived.Subscribe([this](const std::string& link)
                                                                    { OnDynamicLinkReceived(link); }));
    subscriptions_.push_back(
        firebase.PushTokenReceived.Subscribe([this](const std::string& token) { OnTokenReceived(token); }));
    subscriptions_.push_back(firebase.PushMessageReceived.Subscribe(
        [this](const std::map<std::string, std::string>& data, const std::string& raw)
        { OnMessageReceived(data, raw); }));

    // Routine and callback share ownership of the result, so a late answer still has somewhere
    // valid to write.
    auto result = std::make_shared<std::optional<std::pair<bool, std::string>>>();
    firebase.RequestPushToken([result](bool succeeded, const std::string& token)
                              { *result = {succeeded, token}; });
    co_await engine::WaitUntil{[result] { return result->has_value(); }};
    const auto [succeeded, token] = result->value_or(std::pair<bool, std::string>{false, {}});
    // A failed request ends the routine quietly; a token that arrives later is registered through
    // OnTokenReceived.
    if (succeeded)
        co_await RegisterToken(token);
}

// The token is taken by value because the routine outlives the call that starts it: a reference to
// the caller's string could dangle after the first wait.
engine::Routine FirebaseInitialiser::RegisterToken(std::string token)
{
    SmartDebug::Log("[FirebaseInitialiser.RegisterTokenWithPlayFab]");
    // The port is looked up again on each poll, so a login state that is registered later is still
    // noticed.
    auto loggedIn = []
    {
        auto* login = engine::Port<LoginState>::Get();
        return login && login->IsAuthenticatedWithBackend();
    };
    if (!loggedIn())
    {
        SmartDebug::Log("[FirebaseInitialiser.RegisterTokenWithPlayFab] Waiting for playfab to login.");
        co_await engine::WaitUntil{loggedIn};
    }
    SmartDebug::Log("[FirebaseInitialiser.RegisterTokenWithPlayFab] Waiting for a few seconds.");
    co_await engine::WaitSeconds{3};
    SmartDebug::Log("[FirebaseInitialiser.RegisterTokenWithPlayFab] Updating playfab user data.");
    if (auto* store = engine::Port<UserDataStore>::Get())
        store->UpdateUserData({{"fcm_android", token}});
}

void FirebaseInitialiser::OnTokenReceived(const std::string& token)
{
    fcmToken_ = token;
    StartRoutine(RegisterToken(token));
}

engine::Routine FirebaseInitialiser::InitialiseRemoteConfig()
{
    auto& firebase = Platform::Firebase();
    // Defaults go in before the fetch, so these keys have a value even when nothing can be
    // fetched. The version default is the current time and so changes from one call to the next.
    firebase.SetRemoteDefaults({{Settings::ConfigUriKey, Settings::ConfigUri()},
                                {Settings::ConfigVersionKey, TicksNow()},
                                {Settings::ConfigCompressionKey, ""}});
    co_await engine::NextFrame{};
    auto activated = std::make_shared<bool>(false);
    // Activation follows whether or not the fetch succeeded, and the routine waits for the
    // activation rather than for the fetch.
    firebase.FetchRemoteConfig(
        [activated](bool) { Platform::Firebase().ActivateRemoteConfig([activated] { *activated = true; }); });
    co_await engine::WaitUntil{[activated] { return *activated; }};
}

std::string FirebaseInitialiser::GetRemoteConfigValue(const std::string& key)
{
    return Platform::Firebase().RemoteValue(key);
}

void FirebaseInitialiser::OnDynamicLinkReceived(const std::string& link)
{
    const auto address = Address::Parse(link);
    if (!address)
    {
        SmartDebug::LogWarning("[FirebaseInitialiser.OnDynamicLinkReceived] Ignoring a malformed link.");
        return;
    }
    const auto segments = Segments(address->path);
    const std::string& referralLinkHost = Settings::ReferralLinkHost();
    const std::string& deepLinkHost = Settings::DeepLinkHost();
    // The empty check keeps an unset host from matching a link whose own host is empty.
    if (address->host == referralLinkHost && !referralLinkHost.empty())
    {
        if (!segments.empty())
            if (auto* referrals = engine::Port<ReferralInbox>::Get())
                referrals->ReferralLinkReceived(segments[0]);
    }
    else if (address->host == deepLinkHost && !deepLinkHost.empty() && !segments.empty())
    {
        // "/content/42" opens "content" with "42". For another target only the first segment
        // counts, so "/shop/42" opens "shop" alone, and "/content" without an id does nothing.
        const std::string target = Trimmed(segments[0]);
        if (target != "content")
            DeepLink(target, std::nullopt);
        else if (segments.size() > 1)
            DeepLink("content", Trimmed(segments[1]));
    }
}

void FirebaseInitialiser::OnMessageReceived(const std::map<std::string, std::string>& data,
                                            const std::string& raw)
{
    SmartDebug::Log("[FirebaseInitialiser.OnMessageReceived] Message: '" + raw + "'");
    // A message without an action is dropped silently, as it asks for nothing; an action other
    // than "deeplink" is logged as an error.
    const std::string* action = Entry(data, "action");
    if (!action)
        return;
    if (*action != "deeplink")
    {
        SmartDebug::LogError("[FirebaseInitialiser.OnMessageReceived] Unsupported action '" + *action +
                             "' received. Ignoring.");
        return;
    }
    HandleDeepLinkFromNotification(data);
}

void FirebaseInitialiser::HandleDeepLinkFromNotification(const std::map<std::string, std::string>& data)
{
    constexpr const char* prefix = "[FirebaseInitialiser.HandleDeepLinkFromNotification] ";
    const std::string* target = Entry(data, "deeplinkTarget");
    if (!target)
    {
        SmartDebug::LogError(std::string(prefix) + "Can't find 'deeplinkTarget' item in notification data.");
        return;
    }
    // Two targets need a further entry: "content" takes its id from "deeplinkContentId" and "url"
    // its address from "urlTarget". If that entry is missing, an error is logged and nothing
    // opens. Other targets are passed on as they are, without an id.
    if (*target == "content")
    {
        if (const std::string* id = Entry(data, "deeplinkContentId"))
            DeepLink("content", *id);
        else
            SmartDebug::LogError(std::string(prefix) +
                                 "Can't find 'deeplinkContentId' item in notification data.");
    }
    else if (*target == "url")
    {
        const std::string* url = Entry(data, "urlTarget");
        if (!url)
        {
            SmartDebug::LogError(std::string(prefix) + "Can't find 'urlTarget' item in notification data.");
            return;
        }
        // The page is opened before the check below, since that may quit the app.
        OpenWebAddress(*url);
        if (auto* app = AppManager::Instance(); !app || !app->AppIsLoaded())
            Platform::System().Quit(); // the message started the app
    }
    else
        DeepLink(*target, std::nullopt);
}

} // namespace quillmere
