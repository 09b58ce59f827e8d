/*
 * Picks the one next step after the first-run questions: a story load, the quick-start screen or
 * the homepage. ContinueAfterFirstRun reads the configuration and asks FindShowableStory for the
 * forced story. RevealHomepage is both a normal destination and the fallback when the
 * configuration, the story, the page services or the quick-start screen is missing.
 */
#include "shell/onboarding/first_run_continuation.h"

#include "core/catalogue/index.h"
#include "core/config/data_manager.h"
#include "core/logging/smart_debug.h"
#include "core/ports/player_preferences_holder.h"
#include "core/preferences/player_preferences.h"
#include "core/util/canvas_group_extensions.h"
#include "engine/base/port.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas_group.h"
#include "shell/onboarding/quick_start_screen_manager.h"
#include "shell/startup/first_screens.h"
#include "shell/story_page/story_page_services.h"

namespace quillmere
{

Story* FindShowableStory(const std::string& id)
{
    auto* data = DataManager::Instance();
    if (!data || !data->Index)
        return nullptr;
    // The first story with this id settles the search: if it is not valid, the answer is null and
    // no later entry is tried. The pointer refers into the index's own list, so it must not
    // outlive that list.
    for (auto& story : data->Index->Stories)
        if (story.Id == id)
            return Index::IsValidStory(&story) ? &story : nullptr;
    return nullptr;
}

bool RevealHomepage()
{
    auto* homepage = engine::SceneManager::FindObjectOfType<HomeScreen>(true);
    if (!homepage)
    {
        SmartDebug::LogError("Can't find homepage manager.");
        return false;
    }
    homepage->SetEnabled(true);
    homepage->Owner().SetActive(true);
    if (auto* group = homepage->Owner().GetComponent<engine::CanvasGroup>())
        CanvasGroupExtensions::Show(*group);
    return true;
}

void ContinueAfterFirstRun(bool firstRun, QuickStartScreenManager* screen)
{
    auto* data = DataManager::Instance();
    if (!firstRun || !data || !data->Config)
    {
        RevealHomepage();
        return;
    }
    // Stored before the mode is looked at, so a forced story that can't be found still uses up the
    // first run.
    if (auto* holder = engine::Port<PlayerPreferencesHolder>::Get())
        if (auto* preferences = holder->Preferences())
            preferences->SetPref("NotFirstTime", true, true);
    const QuickStartInfo& setting = data->Config->QuickStart();
    switch (setting.Mode)
    {
    case QuickStartMode::ForcePlay:
    {
        Story* story = FindShowableStory(setting.ForcePlayStoryId);
        auto* services = engine::Port<StoryPageServices>::Get();
        if (story && services)
        {
            services->BeginLoad(*story, story->Episodes.front());
            return;
        }
        SmartDebug::LogError("[FirstTimeScreenManager.ShowHomepage] Can't find story with ID '" +
                             setting.ForcePlayStoryId + "'");
        RevealHomepage();
        return;
    }
    case QuickStartMode::Quickstart:
        if (screen)
            screen->Show(setting);
        else
            RevealHomepage();
        return;
    case QuickStartMode::Bookshelf:
    // A mode value without a case of its own goes to the homepage, like Bookshelf.
    default:
        RevealHomepage();
        return;
    }
}

} // namespace quillmere
