#pragma once

#include "engine/scene/component.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine
{
class Scene;
}

namespace quillmere
{

// The start-up's timings, read from the deployment's settings file: "splashSeconds" (the shortest time the
// splash stays up) and "splashFadeSeconds" (the splash cover's fade each way).
struct StartupSettings
{
    float splashSeconds = 2;
    float splashFadeSeconds = 0.5f;

    // A malformed file, or a negative time, logs one error and answers none.
    static std::optional<StartupSettings> Read(std::string_view text, std::string_view fileName);
};

// The first scene's script: replaces "Initial Scene" with the preloader scene.
class InitialSceneManager : public engine::Component
{
public:
    std::string preloaderSceneName = "Preloader";
    engine::GameObject* visualDebugger = nullptr;

    void Start() override;

private:
    engine::Routine LoadPreloader();
};

// A variant of the first scene's script that adds the preloader scene beside its own.
class InitialLoader : public engine::Component
{
public:
    std::string preloaderScene = "Preloader";
    void Start() override;

private:
    engine::Routine LoadPreloader();
};

struct StartupScenes
{
    static constexpr const char* Initial = "Initial Scene";
    static constexpr const char* Preloader = "Preloader";
    static constexpr const char* Loading = "Loading";
    static constexpr const char* Main = "Main";
};

// Registers the scenes of a start: "Initial Scene", the preloader scene (the splash: logo, background
// poster, cover) and the loading scene (the splash loader); `buildMain` builds the main scene.
void RegisterStartupScenes(const StartupSettings& settings, std::function<void(engine::Scene&)> buildMain);

} // namespace quillmere
