#pragma once

#include "account/ports/account_screens.h"
#include "core/config/config.h"
#include "engine/base/object.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_manager.h"

#include <memory>
#include <string>
#include <vector>

namespace engine
{
class CanvasGroup;
class Texture;
class UiImage;
} // namespace engine

namespace quillmere
{

class Fader;
class Preloader;

// The loading scene's start-up sequence: waits for the preloader's configuration and the content cache,
// chooses between an online and an offline start, runs the start-up's data tasks side by side, waits for
// the platform, the login and every task, keeps the splash up for its minimum time, saves the cache
// manifest and hands over to the scene switch (the recalled episode, the first-run screens or the
// homepage). A start without a configuration, a story index or a language list, or whose login failed,
// ends under the fatal connectivity popup. Serves StartupProgress.
class SplashLoader : public engine::Component, public StartupProgress
{
public:
    static constexpr float FirebaseWaitSeconds = 10;
    static constexpr float LoginWaitSeconds = 30;

    std::string mainSceneName = "Main";
    float minScreenDuration = 2;
    float backgroundPosterTimeout = 5;

    static bool InternetAvailabilityTestedFlag() { return internetAvailabilityTested_; }
    bool InternetAvailabilityTested() const override { return internetAvailabilityTested_; }
    // Whether the sequence has handed over to the scene switch.
    bool HasFinished() const { return finished_; }
    bool EndedFatally() const { return fatal_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    engine::Routine Load();
    engine::Routine WaitForMinimumDuration();
    // The scene switch, on an object that outlives the loading scene.
    void StartSceneSwitch();
    engine::Routine OnFinishedLoading();
    engine::Routine LoadNextScene();
    bool LoadGameplayScene();

    // Forgets the process-wide flag (a test's next start).
    static void ResetForTests() { internetAvailabilityTested_ = false; }

private:
    engine::Routine GetIndex(Config config);
    engine::Routine GetUILanguage(Config config);
    engine::Routine GetLanguages(Config config);
    engine::Routine GetLanguageIcons(Config config);
    engine::Routine GetBackgroundPoster(Config config);
    engine::Routine SceneLoading();
    engine::Routine Fatal(std::string why);
    void ShowBackgroundPoster(std::shared_ptr<const engine::Sprite> sprite);

    engine::Handle<Preloader> preloader_;
    engine::Handle<Fader> splashFader_;
    engine::Handle<engine::UiImage> backgroundPosterImage_;
    engine::Handle<engine::CanvasGroup> logoImageCanvasGroup_;
    double startTime_ = 0;
    std::shared_ptr<engine::SceneOperation> loadSceneOp_;
    bool isIndexFinished_ = false;
    bool isUILanguageLoadingFinished_ = false;
    bool isLanguagesFinished_ = false;
    bool languagesFailed_ = false;
    bool finished_ = false;
    bool fatal_ = false;
    std::vector<engine::RoutineHandle> tasks_;
    static inline bool internetAvailabilityTested_ = false;
};

} // namespace quillmere
