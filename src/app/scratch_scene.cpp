#include "app/scratch_scene.h"

#include "engine/runtime/display.h"
#include "engine/scene/scene_manager.h"

namespace quillmere
{

void RegisterScratchScene(engine::Display& display)
{
    engine::SceneManager::Register(ScratchSceneName, [](engine::Scene&) {});
}

} // namespace quillmere
