/*
 * Passes app events on to Firebase, to the registered MixPanelManager and to the backend. An
 * AnalyticsBody is converted separately for each destination: Parameters builds the Firebase list,
 * ToJson builds the backend body, and the manager filters the values for itself. The backend step
 * comes last and depends on BackendWanted. The screen methods work on two file-level names that no
 * event reads.
 */
#include "core/analytics/analytics.h"

#include "core/analytics/mix_panel_manager.h"
#include "core/connectivity/internet_connection.h"
#include "core/logging/secret_filter.h"
#include "engine/base/log.h"
#include "engine/reflect/json_value.h"
#include "engine/reflect/ordered_map.h"
#include "platform/backend/backend_client.h"
#include "platform/firebase.h"
#include "platform/platform.h"

#include <type_traits>

namespace quillmere
{
namespace
{
// Both names outlive any call and are changed only by SetCurrentScreen and Reset. The previous one
// stays empty until a second screen is set.
std::optional<std::string> currentScreen;
std::optional<std::string> previousScreen;

engine::JsonValue ToJson(const AnalyticsValue& value)
{
    return std::visit(
        [](const auto& v) -> engine::JsonValue
        {
            using V = std::decay_t<decltype(v)>;
            // The bool test must stand before the integral one, because std::is_integral_v is true
            // for bool too; in the other order true would reach the backend as the number 1.
            if constexpr (std::is_same_v<V, std::string>)
                return engine::JsonValue(std::string_view(v));
            else if constexpr (std::is_same_v<V, bool>)
                return engine::JsonValue(v);
            else if constexpr (std::is_integral_v<V>)
                return engine::JsonValue(static_cast<std::int64_t>(v));
            else
                return engine::JsonValue(static_cast<double>(v));
        },
        value);
}

// The body as the backend receives it: in the caller's order, a name given twice keeping its first place
// and its last value.
engine::OrderedMap<engine::JsonValue> ToJson(const AnalyticsBody& body)
{
    engine::OrderedMap<engine::JsonValue> object;
    for (const auto& [key, value] : body)
        object.Set(key, ToJson(value));
    return object;
}

// An entry that GetParameter refuses is skipped and the others keep their order. A name given
// twice stays in the list twice, whereas ToJson merges it.
FirebaseParameters Parameters(const AnalyticsBody& body)
{
    FirebaseParameters parameters;
    for (const auto& [key, value] : body)
        if (auto parameter = Analytics::GetParameter(key, value))
            parameters.push_back(std::move(*parameter));
    return parameters;
}

// Texts as texts, whole numbers as whole numbers, floating numbers as floating ones; none for other kinds.
std::optional<FirebaseParameter> FirebaseValue(const AnalyticsValue& value)
{
    return std::visit(
        [](const auto& v) -> std::optional<FirebaseParameter>
        {
            using V = std::decay_t<decltype(v)>;
            // Bool is refused before the integral test can accept it as 0 or 1. The remaining
            // integers widen to 64 bits and the floating values to double.
            if constexpr (std::is_same_v<V, std::string>)
                return FirebaseParameter(v);
            else if constexpr (std::is_same_v<V, bool>)
                return std::nullopt;
            else if constexpr (std::is_integral_v<V>)
                return FirebaseParameter(static_cast<std::int64_t>(v));
            else
                return FirebaseParameter(static_cast<double>(v));
        },
        value);
}

// Asked anew for each event, so a change of mode counts from the next event on. An event logged
// while offline is not kept for later.
bool BackendWanted()
{
    return !InternetConnection::IsOfflineMode();
}
} // namespace

void Analytics::LogEvent(const std::string& name)
{
    Platform::Firebase().LogEvent(name, {});
    if (auto* mixPanel = MixPanelManager::Instance())
        mixPanel->SendEvent_OnClick(name);
    if (BackendWanted())
        WritePlayerEvent(name, nullptr);
}

void Analytics::LogEvent(const std::string& name, const AnalyticsBody& body, bool skipPlayfab)
{
    // Without parameters the event takes the plain calls: product analytics gets SendEvent_OnClick
    // instead of the variant with arguments, and the null body leaves the request's body unset.
    if (body.empty())
    {
        Platform::Firebase().LogEvent(name, {});
        if (auto* mixPanel = MixPanelManager::Instance())
            mixPanel->SendEvent_OnClick(name);
        if (!skipPlayfab && BackendWanted())
            WritePlayerEvent(name, nullptr);
        return;
    }
    // Each destination drops entries on its own. With {"a", 1} and {"b", true}, Firebase and
    // product analytics receive just "a", while the backend receives both. If every entry is
    // refused, the event still goes out under its name.
    if (auto* mixPanel = MixPanelManager::Instance())
        mixPanel->SendEventWithArgs_OnClick(name, body);
    Platform::Firebase().LogEvent(name, Parameters(body));
    if (!skipPlayfab && BackendWanted())
        WritePlayerEvent(name, &body);
}

void Analytics::LogEvent(const std::string& name, const std::string& parameterName,
                         const AnalyticsValue& value)
{
    // The single value decides whether Firebase hears of the event: for a bool the whole event is
    // left out there, not just the parameter. The backend call below runs either way.
    if (auto parameter = FirebaseValue(value))
        Platform::Firebase().LogEvent(name, {{parameterName, std::move(*parameter)}});
    else
        engine::Log::Error("Error when logging firebase event (" + name +
                           "), parameter type not supported: " + AnalyticsKindName(value));
    if (BackendWanted())
    {
        const AnalyticsBody body{{parameterName, value}};
        WritePlayerEvent(name, &body);
    }
}

void Analytics::LogEpisodeProgress(const std::string& storyId, const std::string& episodeId, int commandId)
{
    LogPositionEvent("story_progress", storyId, episodeId, commandId);
}

void Analytics::LogResetPopUpEvent(const std::string& storyId, const std::string& episodeId, int commandId)
{
    LogPositionEvent("reset_popup", storyId, episodeId, commandId);
}

// The cast picks the 32-bit alternative of the variant explicitly. Text and Int32 are kinds that
// every destination takes, so all three entries arrive everywhere.
void Analytics::LogPositionEvent(const std::string& eventName, const std::string& storyId,
                                 const std::string& episodeId, int commandId)
{
    AnalyticsBody body{
        {"StoryId", storyId}, {"ContentId", episodeId}, {"CommandId", std::int32_t(commandId)}};
    if (auto* mixPanel = MixPanelManager::Instance())
        mixPanel->SendEventWithArgs_OnClick(eventName, body);
    Platform::Firebase().LogEvent(eventName, Parameters(body));
    if (BackendWanted())
        WritePlayerEvent(eventName, &body);
}

void Analytics::SetUserProperty(const std::string& name, const std::string& value)
{
    Platform::Firebase().SetUserProperty(name, value);
}

void Analytics::SetUserId(const std::string& id)
{
    Platform::Firebase().SetUserId(id);
    Platform::Firebase().SetCrashUserId(id);
}

void Analytics::SetCustomKey(const std::string& key, const std::string& value)
{
    Platform::Firebase().SetCustomKey(key, value);
}

// Setting the screen that is already current also moves it to previous: after "Home", "Shop",
// "Shop" both names are "Shop", and ExitCurrentScreen can no longer lead back to "Home".
void Analytics::SetCurrentScreen(std::string name)
{
    if (currentScreen)
        previousScreen = currentScreen;
    currentScreen = std::move(name);
}

void Analytics::ExitCurrentScreen()
{
    // SetCurrentScreen takes its argument by value, so the name is copied before previousScreen is
    // overwritten; a reference parameter would see the new value. From previous "Home" and current
    // "Shop" this yields current "Home" and previous "Shop".
    if (previousScreen)
        SetCurrentScreen(*previousScreen);
}

// The reference points at the file's own variable, so it shows later screen changes; copy the
// value to keep the name of this moment.
const std::optional<std::string>& Analytics::CurrentScreen()
{
    return currentScreen;
}

const std::optional<std::string>& Analytics::PreviousScreen()
{
    return previousScreen;
}

std::optional<std::pair<std::string, FirebaseParameter>> Analytics::GetParameter(const std::string& name,
                                                                                 const AnalyticsValue& value)
{
    if (auto parameter = FirebaseValue(value))
        return std::pair{name, std::move(*parameter)};
    engine::Log::Error("Error when creating firebase parameter (" + name +
                       "), parameter type not supported: " + AnalyticsKindName(value));
    return std::nullopt;
}

void Analytics::Reset()
{
    currentScreen.reset();
    previousScreen.reset();
}

// A null body marks a name-only event. Otherwise the body is converted before the request is sent,
// so callers can pass the address of a local one.
void Analytics::WritePlayerEvent(const std::string& name, const AnalyticsBody* body)
{
    WriteClientPlayerEventRequest request{.eventName = name};
    if (body)
        request.body = ToJson(*body);
    // The error callback holds its own copy of the name, since a reply may arrive after the
    // caller's string is gone. Success needs no action, and a failed event is not sent again.
    Platform::Backend().WritePlayerEvent(
        request, [](const WriteEventResponse&) {},
        [name](const BackendError& error)
        {
            engine::Log::Error(SecretFilter::Redact("Error when logging playfab analytics event (" + name +
                                                    "): " + error.errorMessage));
        });
}

} // namespace quillmere
