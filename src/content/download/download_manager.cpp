#include "content/download/download_manager.h"

#include <cmath>
#include <fmt/format.h>
#include <limits>

namespace quillmere
{

namespace
{
std::string FileNameOf(const std::string& address)
{
    auto end = address.find_first_of("?#");
    auto path = address.substr(0, end);
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
} // namespace

DownloadManager::~DownloadManager()
{
    std::unique_ptr<DownloadClient> client;
    {
        std::lock_guard lock(mutex_);
        client = std::move(client_);
    }
    client.reset();
}

void DownloadManager::DownloadFileAsync(const std::string& address, const std::filesystem::path& location,
                                        DownloadMode mode, bool downloadAnyway,
                                        std::function<void()> onGrowth)
{
    auto client = std::make_unique<DownloadClient>(address, location, mode, downloadAnyway);
    client->onGrowth = std::move(onGrowth);
    client->ProgressChangedEvent.Subscribe([this](const DownloadProgressEvent& event)
                                           { OnProgressChanged(event); });
    client->DownloadCompletedEvent.Subscribe([this](const DownloadCompletedEvent& event)
                                             { OnDownloadCompleted(event); });
    std::unique_ptr<DownloadClient> previous;
    DownloadClient* started = nullptr;
    {
        std::lock_guard lock(mutex_);
        isDownloadComplete_ = false;
        downloadFileName_ = FileNameOf(address);
        downloadSpeed_ = dataDownloaded_ = fileSize_ = 0;
        remainingTime_ = std::numeric_limits<double>::infinity();
        started_ = std::chrono::steady_clock::now();
        isDownloadCancelled_ = false;
        completion_.reset();
        previous = std::move(client_);
        client_ = std::move(client);
        started = client_.get();
    }
    previous.reset();
    started->StartDownloadAsync();
}

void DownloadManager::CancelDownload()
{
    std::lock_guard lock(mutex_);
    if (client_)
        client_->CancelAsync();
}

void DownloadManager::SwitchPause()
{
    std::lock_guard lock(mutex_);
    if (!client_)
        return;
    client_->SwitchPause();
    // A paused transfer raises no progress until it goes on, so the state is taken here.
    if (!isDownloadComplete_)
    {
        paused_ = client_->Paused();
        logMessages_ = paused_ ? "Download Paused" : "Downloading " + downloadFileName_;
    }
}

void DownloadManager::OnProgressChanged(const DownloadProgressEvent& event)
{
    std::lock_guard lock(mutex_);
    if (isDownloadComplete_)
    {
        remainingTime_ = 0, progress_ = 100, downloadSpeed_ = 0, dataDownloaded_ = fileSize_;
        return;
    }
    dataDownloaded_ = static_cast<double>(event.BytesReceived);
    fileSize_ = static_cast<double>(event.TotalBytesToReceive);
    auto elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    downloadSpeed_ = elapsed > 0 ? std::trunc(static_cast<double>(event.TotalBytesThisSession) / elapsed) : 0;
    remainingTime_ = downloadSpeed_ > 0 ? std::max(0.0, fileSize_ - dataDownloaded_) / downloadSpeed_
                                        : std::numeric_limits<double>::infinity();
    progress_ = static_cast<float>(event.Progress);
    paused_ = event.Paused;
    logMessages_ = event.Paused ? "Download Paused" : "Downloading " + downloadFileName_;
}

void DownloadManager::OnDownloadCompleted(const DownloadCompletedEvent& event)
{
    std::lock_guard lock(mutex_);
    completion_ = event;
    if (event.error)
    {
        logMessages_ = event.timedOut ? TimedOutMessage : *event.error;
        isDownloadComplete_ = true;
    }
    else if (event.Cancelled)
    {
        logMessages_ = CancelledMessage;
        isDownloadCancelled_ = true;
    }
    else
    {
        logMessages_ = CompleteMessage;
        isDownloadComplete_ = true;
        remainingTime_ = 0;
        dataDownloaded_ = fileSize_ = std::max(fileSize_, dataDownloaded_);
    }
    progress_ = 100;
}

float DownloadManager::GetCurrentProgress() const
{
    std::lock_guard lock(mutex_);
    return progress_;
}

std::string DownloadManager::GetLogMessages() const
{
    std::lock_guard lock(mutex_);
    return logMessages_;
}

std::string DownloadManager::GetDownloadFileName() const
{
    std::lock_guard lock(mutex_);
    return downloadFileName_;
}

bool DownloadManager::GetDownloadCompletionStatus() const
{
    std::lock_guard lock(mutex_);
    return isDownloadComplete_;
}

bool DownloadManager::GetCancellationStatus() const
{
    std::lock_guard lock(mutex_);
    return isDownloadCancelled_;
}

bool DownloadManager::GetPauseStatus() const
{
    std::lock_guard lock(mutex_);
    return paused_;
}

std::optional<DownloadCompletedEvent> DownloadManager::GetCompletion() const
{
    std::lock_guard lock(mutex_);
    return completion_;
}

double DownloadManager::GetFileDownloadedInBytes() const
{
    std::lock_guard lock(mutex_);
    return dataDownloaded_;
}

double DownloadManager::GetFileSizeInBytes() const
{
    std::lock_guard lock(mutex_);
    return fileSize_;
}

double DownloadManager::GetDownloadSpeedInBytesPerSecond() const
{
    std::lock_guard lock(mutex_);
    return downloadSpeed_;
}

std::optional<double> DownloadManager::GetEstimatedTimeInSeconds() const
{
    return Scaled(1);
}

std::optional<double> DownloadManager::Scaled(double divisor) const
{
    std::lock_guard lock(mutex_);
    if (!std::isfinite(remainingTime_))
        return std::nullopt;
    return remainingTime_ / divisor;
}

std::string DownloadManager::FormatSpeed(double speed)
{
    if (speed > 1048576)
        return fmt::format("{:.1f}MB/s", speed / 1048576);
    if (speed > 1024)
        return fmt::format("{:.1f}KB/s", speed / 1024);
    return fmt::format("{:.1f}B/s", speed);
}

std::string DownloadManager::FormatSize(double bytes, bool received)
{
    const char* suffix = received ? "/" : "";
    constexpr double kilo = 1024, mega = 1024 * kilo, giga = 1024 * mega;
    if (bytes > giga)
        return fmt::format("{}GB{}", static_cast<long long>(bytes / giga), suffix);
    if (bytes > mega)
        return fmt::format("{}MB{}", static_cast<long long>(bytes / mega), suffix);
    if (bytes > kilo)
        return fmt::format("{}KB{}", static_cast<long long>(bytes / kilo), suffix);
    return fmt::format("{}B{}", static_cast<long long>(bytes), suffix);
}

std::string DownloadManager::GetDownloadSpeedStringFormatted() const
{
    return FormatSpeed(GetDownloadSpeedInBytesPerSecond());
}

std::string DownloadManager::GetFormattedDownloadProgress() const
{
    std::lock_guard lock(mutex_);
    return FormatSize(dataDownloaded_, true) + FormatSize(fileSize_, false);
}

std::optional<std::string> DownloadManager::GetRemainingTimeFormattedString(RemainingTimeFormat format) const
{
    auto seconds = GetEstimatedTimeInSeconds();
    if (!seconds)
        return std::nullopt;
    return FormatRemainingTime(*seconds, format);
}

std::optional<std::string> DownloadManager::FormatRemainingTime(double time, RemainingTimeFormat format)
{
    if (!std::isfinite(time) || time < 0)
        return std::nullopt;
    auto s = static_cast<long long>(time);
    auto days = s / 86400, hours = (s / 3600) % 24, minutes = (s / 60) % 60, seconds = s % 60;
    auto index = static_cast<int>(format);
    if (index < 0 || index > 2)
        return std::nullopt;
    // A whole day, hour or minute reads as one.
    if (s >= 86400)
    {
        const std::string texts[] = {
            fmt::format("{} Days {}Hours {}Minutes {}Seconds Left", days, hours, minutes, seconds),
            fmt::format("{}:{:02} Days Left", days, hours), fmt::format("{} Days Left", days)};
        return texts[index];
    }
    if (s >= 3600)
    {
        const std::string texts[] = {fmt::format("{}Hours {}Minutes {}Seconds Left", hours, minutes, seconds),
                                     fmt::format("{}:{:02} hours Left", hours, minutes),
                                     fmt::format("{}Hours Left", hours)};
        return texts[index];
    }
    if (s >= 60)
    {
        const std::string texts[] = {fmt::format("{}Minutes {}Seconds Left", minutes, seconds),
                                     fmt::format("{}:{:02} minutes Left", minutes, seconds),
                                     fmt::format("{}Minutes Left", minutes)};
        return texts[index];
    }
    return fmt::format("{}Seconds Left", seconds);
}

} // namespace quillmere
