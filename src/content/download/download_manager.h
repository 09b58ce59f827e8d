#pragma once

#include "content/download/download_client.h"

#include <chrono>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace quillmere
{

// Follows one download client at a time and turns its events into values that a per-frame reader polls:
// percent, bytes, speed, remaining time, a status message and the completion flags. The client's events
// arrive on its worker; every value is exchanged under one lock, so a reader that sees the download complete
// also sees its final message and percent. Only the completion event marks the download complete.
class DownloadManager
{
public:
    enum class RemainingTimeFormat
    {
        Format1 = 0,
        Format2 = 1,
        Format3 = 2
    };

    static constexpr const char* CompleteMessage = "Download Complete";
    static constexpr const char* CancelledMessage = "Download was cancelled by user";
    static constexpr const char* TimedOutMessage = "The operation has timed out.";

    DownloadManager() = default;
    // Waits for the client's worker (cancelling a transfer under way).
    ~DownloadManager();
    DownloadManager(const DownloadManager&) = delete;
    DownloadManager& operator=(const DownloadManager&) = delete;

    // Starts a download with a new client; start again only after the transfer has ended. `onGrowth` is
    // passed to the client (called on its worker).
    void DownloadFileAsync(const std::string& address, const std::filesystem::path& location,
                           DownloadMode mode, bool downloadAnyway, std::function<void()> onGrowth = {});
    void CancleDownload();
    // Cancels the transfer under way and waits until its worker has ended; the fields keep their values.
    void Stop();
    void SwitchPause();

    float GetCurrentProgress() const;
    std::string GetLogMessages() const;
    std::string GetDownloadFileName() const;
    bool GetDownloadCompletionsStatus() const;
    bool GetCancellationStatus() const;
    bool GetpauseStatus() const;
    // The last completion event, once there is one.
    std::optional<OnDownloadCompletedEvent> GetCompletion() const;

    double GetFileDownloadedInBytes() const;
    double GetFileDownloadedInKiloBytes() const { return GetFileDownloadedInBytes() / 1024; }
    double GetFileDownloadedInMegaBytes() const { return GetFileDownloadedInBytes() / (1024.0 * 1024); }
    double GetFileDownloadedInGigaBytes() const
    {
        return GetFileDownloadedInBytes() / (1024.0 * 1024 * 1024);
    }
    double GetFileSizeInBytes() const;
    double GetFileSizeInKiloBytes() const { return GetFileSizeInBytes() / 1024; }
    double GetFileSizeInMegaBytes() const { return GetFileSizeInBytes() / (1024.0 * 1024); }
    double GetFileSizeInGigaBytes() const { return GetFileSizeInBytes() / (1024.0 * 1024 * 1024); }
    double GetDownloadSpeedInBytesPerSecond() const;
    double GetDownloadSpeedInKiloBytesPerSecond() const { return GetDownloadSpeedInBytesPerSecond() / 1024; }
    double GetDownloadSpeedInMegaBytesPerSecond() const
    {
        return GetDownloadSpeedInBytesPerSecond() / (1024.0 * 1024);
    }
    // None while the remaining time is not finite (before the first byte, or while nothing arrives).
    std::optional<double> GetEstimatedTimeInSceconds() const;
    std::optional<double> GetEstimatedTimeInMunites() const { return Scaled(60); }
    std::optional<double> GetEstimatedTimeInHours() const { return Scaled(3600); }
    std::optional<double> GetEstimatedTimeInDays() const { return Scaled(86400); }

    // "12.5KB/s".
    std::string GetDownloadSpeedStringFormated() const;
    // "512KB/2MB".
    std::string GetFormatedDownloadProgress() const;
    // None for a time that is not finite.
    std::optional<std::string> GetRemainingTimeFormatedString(RemainingTimeFormat format) const;
    static std::optional<std::string> FormatRemainingTime(double seconds, RemainingTimeFormat format);
    static std::string FormatSpeed(double bytesPerSecond);
    static std::string FormatSize(double bytes, bool received);

private:
    void OnProgressChanged(const OnProgressChangedEvent& event);
    void OnDownloadCompleted(const OnDownloadCompletedEvent& event);
    std::optional<double> Scaled(double divisor) const;

    mutable std::mutex mutex_;
    std::unique_ptr<DownloadClient> Client;
    double DownloadSpeed = 0;
    double DataDownloaded = 0;
    double FileSize = 0;
    double RemainingTime = std::numeric_limits<double>::infinity();
    std::chrono::steady_clock::time_point SW;
    std::string LogMessages;
    float Progress = 0;
    std::string DownloadFileName;
    bool IsDownloadComplete = false;
    bool IsDownloadCancelled = false;
    bool Paused = false;
    std::optional<OnDownloadCompletedEvent> onDownloadCompletedEvent;
};

} // namespace quillmere
