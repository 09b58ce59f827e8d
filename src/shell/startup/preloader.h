#pragma once

#include "core/config/config.h"
#include "engine/base/object.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class CanvasGroup;
class GameObject;
class SceneOperation;
class UiImage;
} // namespace engine

namespace quillmere
{

class Fader;

// The preloader scene's start-up: tests connectivity, fetches "config.json" through the content cache and
// loads the loading scene, whose activation it holds back until the test has ended.
class Preloader : public engine::Component
{
public:
    // The longest wait for the platform start-up; past it the fetch goes on with the remote defaults.
    static constexpr float FirebaseWaitSeconds = 10;

    engine::Handle<Fader> fader;
    std::string loadingScene = "Loading";
    engine::Handle<engine::UiImage> backgroundPosterImage;
    engine::Handle<engine::CanvasGroup> logoImageCanvasGroup;
    std::vector<engine::Handle<engine::GameObject>> enableIfDevBuild;

    Fader* GetFader() const { return fader.Get(); }
    engine::UiImage* BackgroundPosterImage() const { return backgroundPosterImage.Get(); }
    engine::CanvasGroup* LogoImageCanvasGroup() const { return logoImageCanvasGroup.Get(); }

    // Null until fetched, and when none was had.
    const std::shared_ptr<quillmere::Config>& GetConfig() const { return config_; }
    bool IsInitialised() const { return isInitialised_; }
    bool InternetConnected() const { return internetConnected_; }

    void Start() override;
    // A preloader that goes before its test has ended (a restart) lets go of the loading scene it held back,
    // which would otherwise hold every scene load behind it.
    void OnDestroy() override;
    static engine::Routine CheckInternetConnectivity(std::function<void(bool)> callback);
    engine::Routine FetchConfig();

private:
    engine::Routine StartRoutineBody();

    std::shared_ptr<quillmere::Config> config_;
    std::shared_ptr<engine::SceneOperation> loading_;
    bool isInitialised_ = false;
    bool internetConnected_ = false;
    bool tested_ = false;
};

} // namespace quillmere
