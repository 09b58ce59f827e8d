#pragma once

#include "core/analytics/analytics_body.h"
#include "platform/firebase.h"

#include <optional>
#include <string>

namespace quillmere
{

// Every analytics call of the app. An event fans out to the analytics service, to product analytics (while a
// MixPanelManager is registered) and, unless the app is offline or the caller skips it, to the backend's
// player events. A kind a destination does not take loses only its own entry there, with an error line in
// the engine log. Backend errors are logged and otherwise ignored. Main thread only.
class Analytics
{
public:
    static void LogEvent(const std::string& name);
    // An empty body is the name-only form.
    static void LogEvent(const std::string& name, const AnalyticsBody& body, bool skipPlayfab = false);
    // One parameter to the analytics service and the backend; product analytics is not told.
    static void LogEvent(const std::string& name, const std::string& parameterName,
                         const AnalyticsValue& value);

    // "story_progress" and "reset_popup" with "StoryId", "ContentId" (the episode) and "CommandId".
    static void LogEpisodeProgress(const std::string& storyId, const std::string& episodeId, int commandId);
    static void LogResetPopUpEvent(const std::string& storyId, const std::string& episodeId, int commandId);

    static void SetUserProperty(const std::string& name, const std::string& value);
    // The user id of the analytics service and of crash reporting.
    static void SetUserId(const std::string& id);
    // A key of crash reporting.
    static void SetCustomKey(const std::string& key, const std::string& value);

    // The former current screen becomes the previous one; no service is told.
    static void SetCurrentScreen(std::string name);
    // Makes the previous screen current again (so the two swap); nothing without a previous screen.
    static void ExitCurrentScreen();
    static const std::optional<std::string>& CurrentScreen();
    static const std::optional<std::string>& PreviousScreen();

    // The analytics-service parameter of one body entry: a text, a whole or a floating number; none, with
    // an error line, for a kind that service does not take.
    static std::optional<std::pair<std::string, FirebaseParameter>> GetParameter(const std::string& name,
                                                                                 const AnalyticsValue& value);

    // Forgets the screens (between runs of the tests).
    static void Reset();

private:
    // A name-only event without a body.
    static void WritePlayerEvent(const std::string& name, const AnalyticsBody* body);
    static void LogPositionEvent(const std::string& eventName, const std::string& storyId,
                                 const std::string& episodeId, int commandId);
};

} // namespace quillmere
