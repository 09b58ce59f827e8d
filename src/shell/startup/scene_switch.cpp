/*
 * Carries the player from the splash to the next screen once Load has done its work.
 * StartSceneSwitch puts the routine on an object kept across scene loads, and LoadNextScene first
 * tries a recalled episode through LoadGameplayScene, otherwise revealing the first-run screens or
 * the homepage in the main scene. Both paths then meet in the fade and the unloading of the
 * start-up scenes. The loader itself can disappear while the routine is suspended, so a handle is
 * checked before members are used again, and the closing steps work on locals alone.
 */
#include "account/data/player_data.h"
#include "account/player/player_info.h"
#include "core/app/app_manager.h"
#include "core/config/data_manager.h"
#include "core/connectivity/internet_connection.h"
#include "core/logging/smart_debug.h"
#include "core/ports/episode_loader.h"
#include "core/preferences/player_preferences.h"
#include "core/util/canvas_group_extensions.h"
#include "engine/base/port.h"
#include "engine/base/time.h"
#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_image.h"
#include "shell/startup/fader.h"
#include "shell/startup/first_screens.h"
#include "shell/startup/main_scene.h"
#include "shell/startup/splash_loader.h"

#include <fmt/format.h>

namespace quillmere
{
namespace
{
// Runs the scene switch, which outlives the scenes it unloads.
class SceneSwitchRunner : public engine::Component
{
public:
    // Reuses a runner that already exists, so a second start does not add another object; a new
    // one is marked to survive scene loads before the component is added.
    static SceneSwitchRunner& Get()
    {
        if (auto* found = engine::SceneManager::FindObjectOfType<SceneSwitchRunner>(true))
            return *found;
        auto& object = engine::GameObject::Create("SceneSwitch");
        engine::SceneManager::DontDestroyOnLoad(object);
        return object.AddComponent<SceneSwitchRunner>();
    }
};

// Enables the component and its object, then shows the canvas group if there is one; a screen
// without a group needs just the first two steps.
void Reveal(engine::Component& controller)
{
    controller.SetEnabled(true);
    controller.Owner().SetActive(true);
    if (auto* group = controller.Owner().GetComponent<engine::CanvasGroup>())
        CanvasGroupExtensions::Show(*group);
}
} // namespace

void SplashLoader::StartSceneSwitch()
{
    // Started on the runner and not on this loader, since LoadNextScene unloads the loader's scene
    // and has to keep running afterwards.
    SceneSwitchRunner::Get().StartRoutine(OnFinishedLoading());
}

engine::Routine SplashLoader::OnFinishedLoading()
{
    SmartDebug::Log("Splash loader finished.");
    if (auto* app = AppManager::Instance())
        app->SetAppIsLoaded(true);
    co_await LoadNextScene();
}

// Tries to start the recalled episode. True means that the load has begun, not that it is done;
// false means that nothing was started, and LoadNextScene goes on to the main scene.
bool SplashLoader::LoadGameplayScene()
{
    if (InternetConnection::IsOfflineMode())
        return false;
    auto* app = AppManager::Instance();
    auto* data = DataManager::Instance();
    if (!app || !data || !data->Index || app->RecallState() != AppRecallState::Gameplay ||
        app->IsDeepLinked())
        return false;
    std::string storyId = app->StoryId().value_or("");
    std::string episodeId = app->EpisodeId().value_or("");
    // story and, below, episode point into the index's own lists. The method never suspends, so
    // both are used before another routine can replace the index.
    const Story* story = nullptr;
    for (const auto& candidate : data->Index->Stories)
        if (candidate.Id == storyId)
        {
            story = &candidate;
            break;
        }
    if (!story)
    {
        SmartDebug::LogError("[SplashLoader.LoadGameplayScene] Can't find story with ID '" + storyId + "'");
        return false;
    }
    // Searched inside the story found above, so an episode ID that belongs to another story counts
    // as not found.
    const Episode* episode = nullptr;
    for (const auto& candidate : story->Episodes)
        if (candidate.Id == episodeId)
        {
            episode = &candidate;
            break;
        }
    if (!episode)
    {
        SmartDebug::LogError("[SplashLoader.LoadGameplayScene] Can't find episode with ID '" + episodeId +
                             "' in story with ID '" + storyId + "'");
        return false;
    }
    auto* loader = engine::Port<EpisodeLoader>::Get();
    if (!loader)
        return false;
    // Placed between the last check and BeginLoad, so a refused recall never gets here.
    EnsureStoryServices();
    loader->BeginLoad(*story, *episode);
    return true;
}

engine::Routine SplashLoader::LoadNextScene()
{
    SmartDebug::LogWarning("LoadNextScene");
    // The routine runs on an object kept across loads, and this loader goes with its scene below: what the
    // last steps need is copied first.
    const std::string mainScene = mainSceneName;
    // The fatal popup's retry starts the app again meanwhile, and this loader goes with it: this start ends.
    const engine::Handle<SplashLoader> self(this);
    // Holds a shared reference to the poster's texture, which keeps it alive until the unloading
    // is over, even when the image that showed it has gone.
    std::vector<std::shared_ptr<engine::Texture>> textures;
    if (auto* image = backgroundPosterImage_.Get();
        image && image->GetSprite() && image->GetSprite()->texture)
        textures.push_back(image->GetSprite()->texture);
    // Names are kept instead of pointers because a scene may be gone by the time its turn comes.
    // The main scene can already be in this list, as SceneLoading may have loaded it.
    std::vector<std::string> startScenes;
    for (auto* scene : engine::SceneManager::LoadedScenes())
        if (scene != &engine::SceneManager::PersistentScene())
            startScenes.push_back(scene->Name());

    if (!LoadGameplayScene())
    {
        bool hasRegisteredGender = false;
        auto* preferences = PlayerInfo::PlayerPreferences();
        if (auto* store = PlayerInfo::PlayerData())
        {
            bool answered = false;
            StartRoutine(store->GetData(
                "gender",
                [&](const std::string&, bool isDefault)
                {
                    // The text of the answer is ignored; what counts is whether it is the default.
                    // isDefault true gives false here, and isDefault false gives true.
                    hasRegisteredGender = !isDefault;
                    answered = true;
                },
                false, ""));
            // The callback writes to this routine's locals, so the routine stays here until it has
            // run. A loader that has gone ends the wait too.
            co_await engine::WaitUntil{[&answered, self] { return answered || !self; }};
            if (!self)
                co_return;
        }
        if (preferences)
        {
            preferences->SetPref("hasRegisteredGender", hasRegisteredGender, true);
            if (hasRegisteredGender)
                preferences->SetPref("NotFirstTime", true, true);
        }
        if (InternetConnection::IsOfflineMode())
            hasRegisteredGender = preferences && preferences->HasPref("hasRegisteredGender");
        // Either reason is enough. With IsFirstTime false and hasRegisteredGender true the result
        // is false and the homepage follows.
        bool showFirstTime = AppManager::IsFirstTime() || !hasRegisteredGender;

        SmartDebug::Log("[SplashLoader.LoadNextScene] Waiting for homepage scene to load.");
        // SceneLoading does not load the main scene for a recalled episode. When LoadGameplayScene
        // then refuses that episode, for instance because the start is offline, the load begins
        // here.
        if (!loadSceneOp_)
            loadSceneOp_ =
                engine::SceneManager::LoadSceneAsync(mainSceneName, engine::LoadSceneMode::Additive);
        SmartDebug::LogWarning("LoadNextScene waithing for loadSceneOp ");
        // Copied so that the wait does not read a member of a loader that may be gone.
        auto operation = loadSceneOp_;
        co_await engine::WaitUntil{[operation] { return operation->IsDone(); }};
        if (!self)
            co_return;
        if (auto* main = engine::SceneManager::FindScene(mainSceneName))
            engine::SceneManager::SetActiveScene(*main);
        SmartDebug::Log("[SplashLoader.LoadNextScene] Scene loaded.");
        auto* firstRun = engine::SceneManager::FindObjectOfType<FirstRunScreen>(true);
        // The first-run screens are built only for a reader who is shown them, in the main scene.
        if (showFirstTime && !firstRun && engine::SceneManager::FindScene(mainSceneName))
            firstRun = &BuildMainFirstRun();
        SmartDebug::LogWarning(std::string("LoadNextScene waiting showFirstTime: ") +
                               (showFirstTime ? "True" : "False"));
        // Wanting the first-run screens is not enough: when they were neither found nor built, the
        // homepage is shown instead.
        if (showFirstTime && firstRun)
            Reveal(*firstRun);
        else
        {
            if (firstRun)
                engine::GameObject::Destroy(firstRun->Owner());
            SmartDebug::LogWarning("LoadNextScene inside not showFirstTime: ");
            auto* homepage = engine::SceneManager::FindObjectOfType<HomeScreen>(true);
            if (!homepage)
            {
                SmartDebug::LogError("Can't find homepage manager.");
                co_return;
            }
            Reveal(*homepage);
            SmartDebug::LogWarning("LoadNextScene inside not homepageManager ");
        }
    }

    SmartDebug::LogWarning("LoadNextScene logoImageCanvasGroup start fade ");
    // Both paths arrive here. Nothing suspends between the last check of self and the two member
    // reads below, so they need no new check.
    auto* fader = splashFader_.Get();
    if (fader)
        fader->Reverse();
    if (auto* logo = logoImageCanvasGroup_.Get())
    {
        // Nothing waits for this tween, so it may outlast the logo. Both callbacks go through the
        // handle and read 0 or do nothing once the group is gone.
        engine::Handle<engine::CanvasGroup> handle(logo);
        engine::Tweens::To<float>(
            engine::Handle<engine::Object>(logo), [handle] { return handle ? handle->Alpha() : 0.0f; },
            [handle](float alpha)
            {
                if (handle)
                    handle->SetAlpha(alpha);
            },
            0.0f, 0.35f);
    }
    SmartDebug::Log(fmt::format("<b>Finished loading in: {}s</b>", engine::Time::RealtimeSinceStartup()));
    // A recalled episode may replace the start-up scenes meanwhile: their fader then counts as finished.
    engine::Handle<Fader> faderHandle(fader);
    // With no fader the handle is empty and the wait ends at once.
    co_await engine::WaitUntil{[faderHandle] { return !faderHandle || faderHandle->IsFinished(); }};

    // This routine runs on the persistent switch object, so it outlives the scenes it unloads.
    for (const auto& name : startScenes)
    {
        // Unloading the main scene would take away the screen just revealed.
        if (name == mainScene)
            continue;
        auto* scene = engine::SceneManager::FindScene(name);
        if (!scene)
            continue; // already replaced, by the recalled episode's loading
        auto unload = engine::SceneManager::UnloadSceneAsync(*scene);
        co_await engine::WaitUntil{[unload] { return unload->IsDone(); }};
    }
    textures.clear();
    SmartDebug::Log("[SplashLoader.LoadNextScene] The start-up scenes are gone.");
}

} // namespace quillmere
