#include "content/demo/download_demo.h"

#include "core/logging/smart_debug.h"
#include "engine/base/event.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "text/engine/i18n_text.h"

#include <cmath>
#include <fmt/format.h>

namespace quillmere
{

namespace
{

void SetText(const engine::Handle<I18NText>& label, const std::string& text)
{
    if (auto* alive = label.Get(); alive && alive->Text() != text)
        alive->SetText(text);
}

void SetActive(const engine::Handle<engine::GameObject>& object, bool active)
{
    if (auto* alive = object.Get())
        alive->SetActive(active);
}

bool Ended(const DownloadManager& manager)
{
    return manager.GetDownloadCompletionStatus() || manager.GetCancellationStatus();
}

} // namespace

std::optional<std::filesystem::path> DemoLocation(const std::filesystem::path& dataFolder,
                                                  const std::string& location)
{
    const std::filesystem::path relative = std::filesystem::path(location).lexically_normal();
    if (location.empty() || relative.is_absolute() || relative.has_root_name() || relative.empty() ||
        *relative.begin() == "..")
    {
        SmartDebug::LogError("[DownloadDemo] The location '" + location + "' is not inside the data folder.");
        return std::nullopt;
    }
    const std::filesystem::path full = dataFolder / relative;
    std::error_code error;
    std::filesystem::create_directories(full.parent_path(), error);
    if (error)
    {
        SmartDebug::LogError("[DownloadDemo] The folder of '" + location +
                             "' cannot be made: " + error.message());
        return std::nullopt;
    }
    return full;
}

// --- ToggleSprite ---------------------------------------------------------------------------------------

void ToggleSprite::Start()
{
    isOn = true;
    if (auto* tap = button.Get())
        clicks_.push_back(tap->OnClick.Subscribe([this] { Toggle(); }));
}

void ToggleSprite::Update()
{
    auto* picture = image.Get();
    const auto& wanted = isOn ? off : on;
    if (picture && wanted && picture->GetSprite() != wanted)
        picture->SetSprite(wanted);
}

void ToggleSprite::Onclick(std::function<void()> action)
{
    if (auto* tap = button.Get())
        clicks_.push_back(tap->OnClick.Subscribe(std::move(action)));
}

// --- DownloadReadout ------------------------------------------------------------------------------------

void DownloadReadout::Step(const DownloadManager& manager, float deltaTime,
                           DownloadManager::RemainingTimeFormat format)
{
    const float progress = manager.GetCurrentProgress();
    if (auto* bar = progressBar.Get())
        bar->SetValueWithoutNotify(bar->Value() + (progress - bar->Value()) * std::min(deltaTime * 10, 1.0f));
    SetText(downloadSpeedText, manager.GetDownloadSpeedStringFormatted());
    SetText(estimatedTimeText, manager.GetRemainingTimeFormattedString(format).value_or(""));
    SetText(percentageText, fmt::format("{}%", int(std::lround(progress))));
    SetText(downloadProgressText, manager.GetFormattedDownloadProgress());
    SetText(logMessageText, manager.GetLogMessages());
}

// --- DownloadWidget -------------------------------------------------------------------------------------

void DownloadWidget::Start()
{
    if (auto* cancel = cancelButton.Get())
        clicks_.push_back(cancel->OnClick.Subscribe([this] { manager_->CancelDownload(); }));
    if (auto* pause = pauseButton.Get())
        pause->Onclick([this] { manager_->SwitchPause(); });
}

bool DownloadWidget::StartDownload(const std::string& address, const std::string& location)
{
    auto path = DemoLocation(dataFolder, location);
    if (!path)
        return false;
    manager_->DownloadFileAsync(address, *path, DownloadMode::NonResumable, true);
    return true;
}

void DownloadWidget::Update()
{
    readout.Step(*manager_, engine::Time::DeltaTime(), DownloadManager::RemainingTimeFormat::Format1);
    if (!destroyCalled && Ended(*manager_))
    {
        destroyCalled = true;
        destroyIn_ = 3;
    }
    if (destroyIn_ >= 0 && (destroyIn_ -= engine::Time::DeltaTime()) < 0)
        engine::GameObject::Destroy(Owner());
}

// --- SingleDownloadScreen -------------------------------------------------------------------------------

void SingleDownloadScreen::Start()
{
    SetActive(beforeDownloadingScreen, true);
    SetActive(whileDownloadingScreen, false);
    if (auto* cancel = cancelButton.Get())
        clicks_.push_back(cancel->OnClick.Subscribe([this] { manager_.CancelDownload(); }));
}

void SingleDownloadScreen::StartDownload()
{
    if (auto path = DemoLocation(dataFolder, downloadLocation))
    {
        manager_.DownloadFileAsync(url, *path, DownloadMode::NonResumable, true);
        engine::Log::Info(manager_.GetDownloadFileName());
    }
}

void SingleDownloadScreen::ChangeScreen()
{
    const bool before = beforeDownloadingScreen && beforeDownloadingScreen->ActiveSelf();
    SetActive(beforeDownloadingScreen, !before);
    SetActive(whileDownloadingScreen, before);
}

void SingleDownloadScreen::Update()
{
    readout.Step(manager_, engine::Time::DeltaTime(), DownloadManager::RemainingTimeFormat::Format1);
}

// --- DownloadListScreen ---------------------------------------------------------------------------------

void DownloadListScreen::Start()
{
    if (auto* button = downloadButton.Get())
        clicks_.push_back(button->OnClick.Subscribe([this] { AddDownload(); }));
}

DownloadWidget* DownloadListScreen::AddDownload()
{
    auto* holder = contentHolder.Get();
    if (!holder || !downloadWidget || !searchField || !destinationField)
        return nullptr;
    DownloadWidget& row = downloadWidget(*holder);
    if (!row.StartDownload(searchField->Text(), destinationField->Text()))
    {
        engine::GameObject::Destroy(row.Owner());
        return nullptr;
    }
    return &row;
}

// --- ResumableDownloadScreen ----------------------------------------------------------------------------

void ResumableDownloadScreen::Start()
{
    if (auto* bar = readout.progressBar.Get())
        bar->SetRange(0, 100);
    if (auto* glint = glintHandeler.Get())
        glint->SetRange(0, 100);
    if (auto* handle = glintHandle.Get())
        glintColour_ = handle->Colour();
    if (auto* cancel = cancelButton.Get())
        clicks_.push_back(cancel->OnClick.Subscribe([this] { OnCancelButton(); }));
    if (auto* confirm = cancelButton2.Get())
        clicks_.push_back(confirm->OnClick.Subscribe([this] { OnCancelButton2(); }));
    if (auto* back = backCancel.Get())
        clicks_.push_back(back->OnClick.Subscribe([this] { Back(); }));
    if (auto* pause = toggle.Get())
        pause->Onclick([this] { manager_->SwitchPause(); });
}

void ResumableDownloadScreen::StartDownload()
{
    auto path = DemoLocation(dataFolder, downloadLocation);
    if (!path)
        return;
    // A new manager per transfer: a cancelled one has ended its client, and the file is continued.
    if (started_)
        manager_ = std::make_unique<DownloadManager>();
    started_ = true;
    manager_->DownloadFileAsync(url, *path, DownloadMode::Resumable, true);
    SetCancelCaption("Cancel");
}

void ResumableDownloadScreen::OnCancelButton()
{
    if (started_ && Ended(*manager_))
    {
        StartDownload();
        return;
    }
    SetActive(beforeDownloadingScreen, false);
    if (auto* cancel = cancelButton.Get())
        cancel->Owner().SetActive(false);
    SetActive(cancelScreen, true);
}

void ResumableDownloadScreen::Back()
{
    SetActive(beforeDownloadingScreen, false);
    SetActive(cancelScreen, false);
    if (auto* cancel = cancelButton.Get())
        cancel->Owner().SetActive(true);
}

void ResumableDownloadScreen::OnCancelButton2()
{
    manager_->CancelDownload();
    SetActive(beforeDownloadingScreen, false);
    SetActive(cancelScreen, false);
    if (auto* cancel = cancelButton.Get())
        cancel->Owner().SetActive(true);
    SetCancelCaption("Resume");
}

void ResumableDownloadScreen::ChangeScreen()
{
    SetActive(beforeDownloadingScreen, false);
    if (auto* cancel = cancelButton.Get())
        cancel->Owner().SetActive(true);
}

std::string ResumableDownloadScreen::CancelCaption() const
{
    auto* cancel = cancelButton.Get();
    auto* label = cancel ? cancel->Owner().GetComponentInChildren<I18NText>(true) : nullptr;
    return label ? label->Text() : std::string();
}

void ResumableDownloadScreen::SetCancelCaption(const std::string& caption)
{
    auto* cancel = cancelButton.Get();
    if (auto* label = cancel ? cancel->Owner().GetComponentInChildren<I18NText>(true) : nullptr)
        label->SetText(caption);
}

void ResumableDownloadScreen::Update()
{
    const float dt = engine::Time::DeltaTime();
    readout.Step(*manager_, dt, DownloadManager::RemainingTimeFormat::Format3);
    auto* bar = readout.progressBar.Get();
    auto* glint = glintHandeler.Get();
    if (!bar || !glint)
        return;
    auto* handle = glintHandle.Get();
    if (Ended(*manager_))
    {
        glint->SetValueWithoutNotify(bar->Value());
        glintAlpha_ = 0;
    }
    else if (bar->Value() - glint->Value() > 0.1f)
    {
        glint->SetValueWithoutNotify(glint->Value() +
                                     (bar->Value() - glint->Value()) * std::min(dt * 5, 1.0f));
        const float target = glint->Value() < 0.9f * bar->Value() ? 1.0f : 0.0f;
        glintAlpha_ += std::clamp(target - glintAlpha_, -dt, dt);
    }
    else
        glint->SetValueWithoutNotify(0);
    if (handle)
    {
        glm::vec4 colour = glintColour_;
        colour.a = glintAlpha_;
        handle->SetColour(colour);
    }
    if (manager_->GetDownloadCompletionStatus())
        if (auto* cancel = cancelButton.Get())
            cancel->Owner().SetActive(false);
}

// --- LevelWidget ----------------------------------------------------------------------------------------

void LevelWidget::Start()
{
    manager_ = std::make_unique<DownloadManager>();
    if (auto* bar = progressBar.Get())
    {
        bar->SetRange(0, 100);
        bar->Owner().SetActive(false);
    }
    if (auto* button = downloadButton.Get())
    {
        button->Owner().SetActive(true);
        click_ = button->OnClick.Subscribe([this] { StartDownload(downloadUrl, downloadLocation); });
    }
}

void LevelWidget::StartDownload(const std::string& address, const std::string& location)
{
    auto path = DemoLocation(dataFolder, location);
    if (!path || !manager_)
        return;
    manager_->DownloadFileAsync(address, *path, DownloadMode::Resumable, true);
    if (auto* button = downloadButton.Get())
        button->Owner().SetActive(false);
    if (auto* bar = progressBar.Get())
        bar->Owner().SetActive(true);
}

void LevelWidget::ChangeButtons()
{
    if (auto* button = downloadButton.Get())
    {
        button->Owner().SetActive(true);
        click_ = button->OnClick.Subscribe([this] { OnDownloadButtonClickedAfterDownload(); });
    }
    if (auto* bar = progressBar.Get())
        bar->Owner().SetActive(false);
}

void LevelWidget::Update()
{
    if (!manager_)
        return;
    const float progress = manager_->GetCurrentProgress();
    if (auto* bar = progressBar.Get())
        bar->SetValueWithoutNotify(bar->Value() + (progress - bar->Value()) *
                                                      std::min(engine::Time::DeltaTime() * 10, 1.0f));
    SetText(percentageText, fmt::format("Downloading {}%", int(std::lround(progress))));
    const bool complete = manager_->GetDownloadCompletionStatus();
    SetText(downloadButtonText, complete ? "Play" : "Download Now");
    if (complete && !downloadCompletedCalled)
    {
        downloadCompletedCalled = true;
        ChangeButtons();
    }
}

} // namespace quillmere
