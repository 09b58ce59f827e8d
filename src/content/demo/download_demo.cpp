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
    return manager.GetDownloadCompletionsStatus() || manager.GetCancellationStatus();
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
    std::filesystem::path full = dataFolder / relative;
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
    IsOn = true;
    if (auto* tap = button.Get())
        clicks_.push_back(tap->OnClick.Subscribe([this] { Toggle(); }));
}

void ToggleSprite::Update()
{
    auto* picture = image.Get();
    const auto& wanted = IsOn ? Off : On;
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
    if (auto* bar = ProgressBar.Get())
        bar->SetValueWithoutNotify(bar->Value() + (progress - bar->Value()) * std::min(deltaTime * 10, 1.0f));
    SetText(DownloadSpeedText, manager.GetDownloadSpeedStringFormated());
    SetText(EstimatedTimeText, manager.GetRemainingTimeFormatedString(format).value_or(""));
    SetText(PercentageText, fmt::format("{}%", int(std::lround(progress))));
    SetText(DownloadProgressText, manager.GetFormatedDownloadProgress());
    SetText(LogMessageText, manager.GetLogMessages());
}

// --- DownloadWidget -------------------------------------------------------------------------------------

void DownloadWidget::Start()
{
    if (auto* cancel = CancelButton.Get())
        clicks_.push_back(cancel->OnClick.Subscribe([this] { manager_->CancleDownload(); }));
    if (auto* pause = PauseButton.Get())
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
    if (!DestroyCalled && Ended(*manager_))
    {
        DestroyCalled = true;
        destroyIn_ = 3;
    }
    if (destroyIn_ < 0)
        return;
    destroyIn_ -= engine::Time::DeltaTime();
    if (destroyIn_ < 0)
        engine::GameObject::Destroy(Owner());
}

// --- Tempalate1 -------------------------------------------------------------------------------

void Tempalate1::Start()
{
    SetActive(BeforeDownloadingScreen, true);
    SetActive(WhileDownloadingScreen, false);
    if (auto* cancel = CancelButton.Get())
        clicks_.push_back(cancel->OnClick.Subscribe([this] { manager_.CancleDownload(); }));
}

void Tempalate1::StartDownload()
{
    if (auto path = DemoLocation(dataFolder, DownloadLocation))
    {
        manager_.DownloadFileAsync(Url, *path, DownloadMode::NonResumable, true);
        engine::Log::Info(manager_.GetDownloadFileName());
    }
}

void Tempalate1::ChangeScreen()
{
    const bool before = BeforeDownloadingScreen && BeforeDownloadingScreen->ActiveSelf();
    SetActive(BeforeDownloadingScreen, !before);
    SetActive(WhileDownloadingScreen, before);
}

void Tempalate1::Update()
{
    readout.Step(manager_, engine::Time::DeltaTime(), DownloadManager::RemainingTimeFormat::Format1);
}

// --- Templete2 ---------------------------------------------------------------------------------

void Templete2::Start()
{
    if (auto* button = DownloadButton.Get())
        clicks_.push_back(button->OnClick.Subscribe([this] { AddDownload(); }));
}

DownloadWidget* Templete2::AddDownload()
{
    auto* holder = ContentHolder.Get();
    if (!holder || !DownloadWidget || !Searchtfield || !DestinationField)
        return nullptr;
    auto& row = DownloadWidget(*holder);
    if (!row.StartDownload(Searchtfield->Text(), DestinationField->Text()))
    {
        engine::GameObject::Destroy(row.Owner());
        return nullptr;
    }
    return &row;
}

// --- Templete4 ----------------------------------------------------------------------------

void Templete4::Start()
{
    if (auto* bar = readout.ProgressBar.Get())
        bar->SetRange(0, 100);
    if (auto* glint = GlintHandeler.Get())
        glint->SetRange(0, 100);
    if (auto* handle = glintHandle.Get())
        GlintAlphaC = handle->Colour();
    if (auto* cancel = CancelButton.Get())
        clicks_.push_back(cancel->OnClick.Subscribe([this] { OnCancelButton(); }));
    if (auto* confirm = CancelButton_2.Get())
        clicks_.push_back(confirm->OnClick.Subscribe([this] { OnCancelButton_2(); }));
    if (auto* keep = Back_Cancel.Get())
        clicks_.push_back(keep->OnClick.Subscribe([this] { back(); }));
    if (auto* pause = Toggle.Get())
        pause->Onclick([this] { manager_->SwitchPause(); });
}

void Templete4::StartDownload()
{
    auto path = DemoLocation(dataFolder, DownloadLocation);
    if (!path)
        return;
    // A new manager per transfer: a cancelled one has ended its client, and the file is continued.
    if (started_)
        manager_ = std::make_unique<DownloadManager>();
    started_ = true;
    manager_->DownloadFileAsync(Url, *path, DownloadMode::Resumable, true);
    SetCancelCaption("Cancel");
}

void Templete4::OnCancelButton()
{
    if (started_ && Ended(*manager_))
    {
        StartDownload();
        return;
    }
    SetActive(BeforeDownloadingScreen, false);
    if (auto* cancel = CancelButton.Get())
        cancel->Owner().SetActive(false);
    SetActive(CancelScreen, true);
}

void Templete4::back()
{
    SetActive(BeforeDownloadingScreen, false);
    SetActive(CancelScreen, false);
    if (auto* cancel = CancelButton.Get())
        cancel->Owner().SetActive(true);
}

void Templete4::OnCancelButton_2()
{
    manager_->CancleDownload();
    SetActive(BeforeDownloadingScreen, false);
    SetActive(CancelScreen, false);
    if (auto* cancel = CancelButton.Get())
        cancel->Owner().SetActive(true);
    SetCancelCaption("Resume");
}

void Templete4::ChangeScreen()
{
    SetActive(BeforeDownloadingScreen, false);
    if (auto* cancel = CancelButton.Get())
        cancel->Owner().SetActive(true);
}

std::string Templete4::CancelCaption() const
{
    auto* cancel = CancelButton.Get();
    auto* label = cancel ? cancel->Owner().GetComponentInChildren<I18NText>(true) : nullptr;
    return label ? label->Text() : std::string();
}

void Templete4::SetCancelCaption(const std::string& caption)
{
    auto* cancel = CancelButton.Get();
    if (auto* label = cancel ? cancel->Owner().GetComponentInChildren<I18NText>(true) : nullptr)
        label->SetText(caption);
}

void Templete4::Update()
{
    const float dt = engine::Time::DeltaTime();
    readout.Step(*manager_, dt, DownloadManager::RemainingTimeFormat::Format3);
    auto* bar = readout.ProgressBar.Get();
    auto* glint = GlintHandeler.Get();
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
        glm::vec4 colour = GlintAlphaC;
        colour.a = glintAlpha_;
        handle->SetColour(colour);
    }
    if (manager_->GetDownloadCompletionsStatus())
        if (auto* cancel = CancelButton.Get())
            cancel->Owner().SetActive(false);
}

// --- LevelWidget ----------------------------------------------------------------------------------------

void LevelWidget::Start()
{
    manager_ = std::make_unique<DownloadManager>();
    if (auto* bar = ProgressBar.Get())
    {
        bar->SetRange(0, 100);
        bar->Owner().SetActive(false);
    }
    if (auto* button = DownloadButton.Get())
    {
        button->Owner().SetActive(true);
        click_ = button->OnClick.Subscribe([this] { StartDownload(DownloadUrl, DownloadLocation); });
    }
}

void LevelWidget::StartDownload(const std::string& address, const std::string& location)
{
    auto path = DemoLocation(dataFolder, location);
    if (!path || !manager_)
        return;
    manager_->DownloadFileAsync(address, *path, DownloadMode::Resumable, true);
    if (auto* button = DownloadButton.Get())
        button->Owner().SetActive(false);
    if (auto* bar = ProgressBar.Get())
        bar->Owner().SetActive(true);
}

void LevelWidget::ChangeButtons()
{
    if (auto* button = DownloadButton.Get())
    {
        button->Owner().SetActive(true);
        click_ = button->OnClick.Subscribe([this] { OnDownloadButtonClickedAfterDownload(); });
    }
    if (auto* bar = ProgressBar.Get())
        bar->Owner().SetActive(false);
}

void LevelWidget::Update()
{
    if (!manager_)
        return;
    const float progress = manager_->GetCurrentProgress();
    if (auto* bar = ProgressBar.Get())
        bar->SetValueWithoutNotify(bar->Value() + (progress - bar->Value()) *
                                                      std::min(engine::Time::DeltaTime() * 10, 1.0f));
    SetText(PercentageText, fmt::format("Downloading {}%", int(std::lround(progress))));
    const bool complete = manager_->GetDownloadCompletionsStatus();
    SetText(DownloadButtonText, complete ? "Play" : "Download Now");
    if (complete && !DownloadCompletedCalled)
    {
        DownloadCompletedCalled = true;
        ChangeButtons();
    }
}

} // namespace quillmere
