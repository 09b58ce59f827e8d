#pragma once

#include "content/download/download_manager.h"
#include "engine/base/event.h"
#include "engine/base/object.h"
#include "engine/scene/component.h"

#include <filesystem>
#include <functional>
#include <glm/vec4.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine
{
class Button;
class GameObject;
class InputField;
class RectTransform;
class Slider;
class UiImage;
struct Sprite;
} // namespace engine

namespace quillmere
{

class I18NText;

// Sample screens that exercise the download manager on its own; no flow of the app opens them. Their
// references and settings are set on their objects (download_demo_view.cpp builds a set). Locations are
// relative to `dataFolder` and may not leave it.

// A button that shows one of two sprites: `off` while on, `on` otherwise; a tap flips it.
class ToggleSprite : public engine::Component
{
public:
    std::shared_ptr<const engine::Sprite> On;
    std::shared_ptr<const engine::Sprite> Off;
    bool IsOn = true;
    engine::Handle<engine::Button> button;
    engine::Handle<engine::UiImage> image;

    void Start() override;
    void Update() override;
    void Toggle() { IsOn = !IsOn; }
    void Onclick(std::function<void()> action);

private:
    std::vector<engine::Subscription> clicks_;
};

// The bar and labels that follow a download, each frame.
struct DownloadReadout
{
    engine::Handle<engine::Slider> ProgressBar;
    engine::Handle<I18NText> DownloadSpeedText;
    engine::Handle<I18NText> LogMessageText;
    engine::Handle<I18NText> DownloadProgressText;
    engine::Handle<I18NText> EstimatedTimeText;
    engine::Handle<I18NText> PercentageText;

    // The bar moves toward the progress (0 to 100) by frame time x 10; the labels take the manager's texts.
    void Step(const DownloadManager& manager, float deltaTime, DownloadManager::RemainingTimeFormat format);
};

// The full path of a location below the data folder, its folder made; none for one that is blank, absolute
// or climbs out.
std::optional<std::filesystem::path> DemoLocation(const std::filesystem::path& dataFolder,
                                                  const std::string& location);

// One download row: follows its own non-resumable download, with cancel and pause, and removes itself
// three seconds after the download has completed or was cancelled.
class DownloadWidget : public engine::Component
{
public:
    DownloadReadout readout;
    engine::Handle<engine::Button> CancelButton;
    engine::Handle<ToggleSprite> PauseButton;
    std::filesystem::path dataFolder = ".";
    bool DestroyCalled = false;

    void Start() override;
    void Update() override;
    // False (logged) when the location is refused.
    bool StartDownload(const std::string& address, const std::string& location);
    DownloadManager& Manager() { return *manager_; }

private:
    std::unique_ptr<DownloadManager> manager_ = std::make_unique<DownloadManager>();
    std::vector<engine::Subscription> clicks_;
    float destroyIn_ = -1;
};

// One non-resumable download with a screen before it and one while it runs.
class Tempalate1 : public engine::Component
{
public:
    std::string Url;
    std::string DownloadLocation;
    std::filesystem::path dataFolder = ".";
    DownloadReadout readout;
    engine::Handle<engine::Button> CancelButton;
    engine::Handle<engine::Button> DownloadButton;
    engine::Handle<engine::GameObject> WhileDownloadingScreen;
    engine::Handle<engine::GameObject> BeforeDownloadingScreen;

    void Start() override;
    void Update() override;
    void StartDownload();
    void ChangeScreen();
    DownloadManager& Manager() { return manager_; }

private:
    DownloadManager manager_;
    std::vector<engine::Subscription> clicks_;
};

// A list that adds a download row for the typed address and location.
class Templete2 : public engine::Component
{
public:
    engine::Handle<engine::InputField> Searchtfield;
    engine::Handle<engine::InputField> DestinationField;
    engine::Handle<engine::Button> DownloadButton;
    // Makes a new row inside the holder.
    std::function<quillmere::DownloadWidget&(engine::RectTransform& holder)> DownloadWidget;
    engine::Handle<engine::RectTransform> ContentHolder;

    void Start() override;
    // The new row, or none when the location was refused.
    quillmere::DownloadWidget* AddDownload();

private:
    std::vector<engine::Subscription> clicks_;
};

// A resumable download with pause, a cancel that asks first, and a resume after a cancel; a glint runs
// along the bar while it downloads.
class Templete4 : public engine::Component
{
public:
    std::string Url;
    std::string DownloadLocation;
    std::filesystem::path dataFolder = ".";
    DownloadReadout readout;
    engine::Handle<engine::Slider> GlintHandeler;
    engine::Handle<engine::UiImage> glintHandle;
    engine::Handle<engine::Button> CancelButton;
    engine::Handle<engine::Button> DownloadButton;
    engine::Handle<engine::Button> CancelButton_2; // confirms the cancel
    engine::Handle<engine::Button> Back_Cancel;
    engine::Handle<engine::GameObject> WhileDownloadingScreen;
    engine::Handle<engine::GameObject> BeforeDownloadingScreen;
    engine::Handle<engine::GameObject> CancelScreen;
    engine::Handle<ToggleSprite> Toggle;

    void Start() override;
    void Update() override;
    void StartDownload();
    void ChangeScreen();
    void OnCancelButton();
    void back();
    void OnCancelButton_2();
    DownloadManager& Manager() { return *manager_; }
    // The cancel button's caption: "Cancel" while downloading, "Resume" after a cancel.
    std::string CancelCaption() const;

private:
    void SetCancelCaption(const std::string& caption);

    std::unique_ptr<DownloadManager> manager_ = std::make_unique<DownloadManager>();
    std::vector<engine::Subscription> clicks_;
    glm::vec4 GlintAlphaC{1};
    float glintAlpha_ = 1;
    bool started_ = false;
};

// A download-then-play tile: "Download Now" until the resumable download completes, then "Play".
class LevelWidget : public engine::Component
{
public:
    std::string DownloadUrl;
    std::string DownloadLocation;
    std::filesystem::path dataFolder = ".";
    engine::Handle<engine::Slider> ProgressBar;
    engine::Handle<I18NText> PercentageText;
    engine::Handle<engine::Button> DownloadButton;
    engine::Handle<I18NText> DownloadButtonText;
    bool DownloadCompletedCalled = false;

    void Start() override;
    void Update() override;
    void StartDownload(const std::string& address, const std::string& location);
    void ChangeButtons();
    void OnDownloadButtonClickedAfterDownload() {}
    DownloadManager& Manager() { return *manager_; }

private:
    std::unique_ptr<DownloadManager> manager_;
    engine::Subscription click_;
};

} // namespace quillmere
