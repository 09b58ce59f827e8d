/*
 * Sets up the services that load posters and episodes. The poster loader and content API go on the
 * keeper, while the episode loader shares the loading screen's object, which is kept across scenes
 * because it must outlive the scene being replaced.
 */
#include "app/story_loading.h"

#include "app/scenes/gameplay_scene.h"
#include "content/episode/content_api.h"
#include "content/loader/content_loader_manager.h"
#include "content/loader/loading_screen.h"
#include "content/posters/poster_loader.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "shell/startup/startup_scenes.h"

namespace quillmere
{

void AddStoryLoading(engine::GameObject& keeper)
{
    keeper.AddComponent<PosterLoader>();
    auto& content = keeper.AddComponent<ContentApi>();
    auto& screen = LoadingScreen::Create();
    engine::SceneManager::DontDestroyOnLoad(screen.Owner());
    auto& loader = screen.Owner().AddComponent<ContentLoaderManager>();
    loader.gameplayScene = GameplaySceneName;
    loader.homepageScene = StartupScenes::Main;
    loader.loadingScreen = screen;
    loader.contentApi = content;
}

} // namespace quillmere
