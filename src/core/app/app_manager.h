#pragma once

#include "engine/routine/routine.h"
#include "engine/scene/singleton.h"

#include <cstdint>
#include <optional>
#include <string>

namespace quillmere
{

class PlayerPreferences;

// Where the reader was when the app last went to the background.
enum class AppRecallState : std::int32_t
{
    None = 0,
    Gameplay = 1,
    ContentPage = 2
};

// The app-wide run state: whether loading has finished, a waiting deep link, and the recall state, which
// lives in the player preferences ("recall_state", "story_id", "episode_id"). Lives for the whole run.
// Pauses and resumes write the recall state only once Initialise has read it, so a pause during start-up
// cannot overwrite what was stored. Main thread only.
class AppManager : public engine::Singleton<AppManager>
{
public:
    // True while the preference "NotFirstTime" does not exist.
    static bool IsFirstTime();

    // Waits for the player's preferences, then reads the recall state from them.
    engine::Routine Initialise();
    bool IsInitialised() const { return isInitialised_; }

    // Writes the recall state; the last of the three writes saves the preferences to the backend. Nothing
    // is written while the player's preferences do not exist.
    void SavePrefs();

    // Records a waiting deep link; a later one replaces one not yet consumed.
    void DeepLink(const std::string& target, const std::optional<std::string>& secondaryTarget);
    void ConsumeDeepLink();

    void OnApplicationPause(bool paused) override;

    // Set by start-up once the app has finished loading.
    bool AppIsLoaded() const { return appIsLoaded_; }
    void SetAppIsLoaded(bool loaded) { appIsLoaded_ = loaded; }
    bool IsDeepLinked() const { return isDeepLinked_; }
    const std::optional<std::string>& DeepLinkTarget() const { return deepLinkTarget_; }
    // For "content", the story to open.
    const std::optional<std::string>& DeepLinkSecondaryTarget() const { return deepLinkSecondaryTarget_; }

    AppRecallState RecallState() const { return recallState_; }
    void SetRecallState(AppRecallState state) { recallState_ = state; }
    const std::optional<std::string>& StoryId() const { return storyId_; }
    void SetStoryId(std::optional<std::string> id) { storyId_ = std::move(id); }
    const std::optional<std::string>& EpisodeId() const { return episodeId_; }
    void SetEpisodeId(std::optional<std::string> id) { episodeId_ = std::move(id); }

private:
    static PlayerPreferences* Preferences();

    bool isInitialised_ = false;
    bool appIsLoaded_ = false;
    bool isDeepLinked_ = false;
    std::optional<std::string> deepLinkTarget_;
    std::optional<std::string> deepLinkSecondaryTarget_;
    AppRecallState recallState_ = AppRecallState::None;
    std::optional<std::string> storyId_;
    std::optional<std::string> episodeId_;
};

} // namespace quillmere
