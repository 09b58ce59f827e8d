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
    std::shared_ptr<const engine::Sprite> on;
    std::shared_ptr<const engine::Sprite> off;
    bool isOn = true;
    engine::Handle<engine::Button> button;
    engine::Handle<engine::UiImage> image;

    void Start() override;
    void Update() override;
    void Toggle() { isOn = !isOn; }
    void Onclick(std::function<void()> action);

private:
    std::vector<engine::Subscription> clicks_;
};

// The bar and labels that follow a download, each frame.
struct DownloadReadout
{
    engine::Handle<engine::Slider> progressBar;
    engine::Handle<I18NText> downloadSpeedText;
    engine::Handle<I18NText> logMessageText;
    engine::Handle<I18NText> downloadProgressText;
    engine::Handle<I18NText> estimatedTimeText;
    engine::Handle<I18NText> percentageText;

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
    engine::Handle<engine::Button> cancelButton;
    engine::Handle<ToggleSprite> pauseButton;
    std::filesystem::path dataFolder = ".";
    bool destroyCalled = false;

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
class SingleDownloadScreen : public engine::Component
{
public:
    std::string url;
    std::string downloadLocation;
    std::filesystem::path dataFolder = ".";
    DownloadReadout readout;
    engine::Handle<engine::Button> cancelButton;
    engine::Handle<engine::Button> downloadButton;
    engine::Handle<engine::GameObject> whileDownloadingScreen;
    engine::Handle<engine::GameObject> beforeDownloadingScreen;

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
class DownloadListScreen : public engine::Component
{
public:
    engine::Handle<engine::InputField> searchField;
    engine::Handle<engine::InputField> destinationField;
    engine::Handle<engine::Button> downloadButton;
    // Makes a new row inside the holder.
    std::function<DownloadWidget&(engine::RectTransform& holder)> downloadWidget;
    engine::Handle<engine::RectTransform> contentHolder;

    void Start() override;
    // The new row, or none when the location was refused.
    DownloadWidget* AddDownload();

private:
    std::vector<engine::Subscription> clicks_;
};

// A resumable download with pause, a cancel that asks first, and a resume after a cancel; a glint runs
// along the bar while it downloads.
class ResumableDownloadScreen : public engine::Component
{
public:
    std::string url;
    std::string downloadLocation;
    std::filesystem::path dataFolder = ".";
    DownloadReadout readout;
    engine::Handle<engine::Slider> glintHandeler;
    engine::Handle<engine::UiImage> glintHandle;
    engine::Handle<engine::Button> cancelButton;
    engine::Handle<engine::Button> downloadButton;
    engine::Handle<engine::Button> cancelButton2; // confirms the cancel
    engine::Handle<engine::Button> backCancel;
    engine::Handle<engine::GameObject> whileDownloadingScreen;
    engine::Handle<engine::GameObject> beforeDownloadingScreen;
    engine::Handle<engine::GameObject> cancelScreen;
    engine::Handle<ToggleSprite> toggle;

    void Start() override;
    void Update() override;
    void StartDownload();
    void ChangeScreen();
    void OnCancelButton();
    void Back();
    void OnCancelButton2();
    DownloadManager& Manager() { return *manager_; }
    // The cancel button's caption: "Cancel" while downloading, "Resume" after a cancel.
    std::string CancelCaption() const;

private:
    void SetCancelCaption(const std::string& caption);

    std::unique_ptr<DownloadManager> manager_ = std::make_unique<DownloadManager>();
    std::vector<engine::Subscription> clicks_;
    glm::vec4 glintColour_{1};
    float glintAlpha_ = 1;
    bool started_ = false;
};

// A download-then-play tile: "Download Now" until the resumable download completes, then "Play".
class LevelWidget : public engine::Component
{
public:
    std::string downloadUrl;
    std::string downloadLocation;
    std::filesystem::path dataFolder = ".";
    engine::Handle<engine::Slider> progressBar;
    engine::Handle<I18NText> percentageText;
    engine::Handle<engine::Button> downloadButton;
    engine::Handle<I18NText> downloadButtonText;
    bool downloadCompletedCalled = false;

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
