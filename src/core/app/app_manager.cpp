/*
 * Keeps the recall state in memory between one read from the player preferences and later writes
 * back to them. Initialise has to finish before a pause saves anything, which isInitialised_
 * guards. Every access goes through Preferences, which may return null. Deep links are held apart
 * from this and are never stored.
 */
#include "core/app/app_manager.h"

#include "core/logging/smart_debug.h"
#include "core/ports/player_preferences_holder.h"
#include "core/preferences/player_preferences.h"
#include "core/settings/settings.h"
#include "core/util/engine_extensions.h"
#include "engine/base/port.h"

namespace quillmere
{
namespace
{
constexpr const char* RecallStateKey = "recall_state";
constexpr const char* StoryIdKey = "story_id";
constexpr const char* EpisodeIdKey = "episode_id";
constexpr const char* NotFirstTimeKey = "NotFirstTime";
} // namespace

PlayerPreferences* AppManager::Preferences()
{
    auto* holder = engine::Port<PlayerPreferencesHolder>::Get();
    return holder ? holder->Preferences() : nullptr;
}

// Preferences that do not exist yet count as a first run, so a call before they are there returns
// true. Settings::ForceFirstTime wins over whatever is stored.
bool AppManager::IsFirstTime()
{
    if (Settings::ForceFirstTime)
        return true;
    auto* preferences = Preferences();
    return !preferences || !preferences->HasPref(NotFirstTimeKey);
}

engine::Routine AppManager::Initialise()
{
    SmartDebug::Log("[AppManager.Initialise]");
    {
        auto section = TaskTracker::StartTaskSection("wait-for-prefs");
        // The pointer is looked up again at each check, because the holder or its preferences may
        // appear while the routine waits.
        co_await engine::WaitUntil{[]
                                   {
                                       auto* preferences = Preferences();
                                       return preferences && preferences->IsInitialised();
                                   }};
    }
    SmartDebug::Log("[AppManager.Initialise] Getting prefs.");
    // The dereference relies on the wait above, which ends only with a non-null pointer. Nothing
    // suspends the routine between that check and this line.
    auto& preferences = *Preferences();
    recallState_ = preferences.GetPref<AppRecallState>(RecallStateKey, AppRecallState::None);
    storyId_ = preferences.GetPref<std::optional<std::string>>(StoryIdKey, std::nullopt);
    episodeId_ = preferences.GetPref<std::optional<std::string>>(EpisodeIdKey, std::nullopt);
    isInitialised_ = true;
    SmartDebug::Log("[AppManager.Initialise] Finished.");
}

void AppManager::SavePrefs()
{
    auto* preferences = Preferences();
    if (!preferences)
        return;
    // Only the final write passes true, so the save it triggers covers all three values; passing
    // true earlier would save the new state with the older ids.
    preferences->SetPref(RecallStateKey, recallState_, false);
    preferences->SetPref(StoryIdKey, storyId_, false);
    preferences->SetPref(EpisodeIdKey, episodeId_, true);
}

void AppManager::DeepLink(const std::string& target, const std::optional<std::string>& secondaryTarget)
{
    SmartDebug::Log("[AppManager.DeepLink] Target: " + target +
                    " / Secondary Target: " + secondaryTarget.value_or("None"));
    // All three fields are replaced together, so a link without a secondary target also clears the
    // one left by an earlier link.
    isDeepLinked_ = true;
    deepLinkTarget_ = target;
    deepLinkSecondaryTarget_ = secondaryTarget;
}

void AppManager::ConsumeDeepLink()
{
    isDeepLinked_ = false;
    deepLinkTarget_.reset();
    deepLinkSecondaryTarget_.reset();
}

void AppManager::OnApplicationPause(bool)
{
    if (isInitialised_)
        SavePrefs();
}

} // namespace quillmere
