#include "app/app.h"

#include "app/scratch_scene.h"
#include "engine/base/log.h"
#include "engine/runtime/display.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_manager.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace quillmere
{

int RunApp(const AppOptions& options)
{
    engine::Log::SetEcho(options.verbose);
    // With no display SDL falls back to drawing off screen, which only journeys and benches ask for.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    bool offscreenAsked = driver && std::string_view(driver) == "offscreen";
    bool displayNamed = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    engine::Engine engine;
    std::unique_ptr<engine::Display> display;
    if (displayNamed || offscreenAsked)
        display = engine::Display::Open(engine, {.title = "Quillmere", .size = options.windowSize});
    if (!display || (display->GetWindow().Offscreen() && !offscreenAsked))
    {
        std::fputs("quillmere: no display to open a window on (set DISPLAY, or run under Xvfb).\n", stderr);
        return 1;
    }
    RegisterScratchScene(*display);
    engine::SceneManager::LoadSceneNow(ScratchSceneName);
    engine.Run();
    return 0;
}

} // namespace quillmere
