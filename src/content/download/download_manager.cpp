/*
 * Turns the events of one DownloadClient into values that can be polled from another thread.
 * DownloadFileAsync resets the fields, swaps in a new client and starts it. The client's worker
 * then calls OnProgressChanged per block and OnDownloadCompleted once, and both write the fields
 * under mutex_. The getters copy values out under the same lock, and the static Format functions
 * turn them into display text without touching any state. A client must be destroyed with mutex_
 * released, because its destructor waits for a worker that may itself be waiting for that lock.
 */
#include "content/download/download_manager.h"

#include <cmath>
#include <fmt/format.h>
#include <limits>

namespace quillmere
{

namespace
{
// Query and fragment are cut before the last slash is looked for, so a slash inside a query cannot
// be taken for a path separator: "files/pack.bin?from=a/b" gives "pack.bin". An address whose path
// ends in a slash gives an empty name.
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
    // Has to happen in the destructor body: the handlers capture this, and members declared after
    // Client, such as LogMessages, would otherwise be destroyed while the worker could still write
    // to them.
    Stop();
}

void DownloadManager::Stop()
{
    // The client is moved out under the lock but destroyed after it is released. Its destructor
    // joins the worker, whose last completion event needs mutex_, so destroying it inside the
    // block could deadlock.
    std::unique_ptr<DownloadClient> client;
    {
        std::lock_guard lock(mutex_);
        client = std::move(Client);
    }
    client.reset();
}

void DownloadManager::DownloadFileAsync(const std::string& address, const std::filesystem::path& location,
                                        DownloadMode mode, bool downloadAnyway,
                                        std::function<void()> onGrowth)
{
    auto client = std::make_unique<DownloadClient>(address, location, mode, downloadAnyway);
    // The growth callback and both handlers are set before the worker starts, so no event can be
    // raised without them and onGrowth is never written while the worker reads it.
    client->onGrowth = std::move(onGrowth);
    client->ProgressChangedEvent.Subscribe([this](const OnProgressChangedEvent& event)
                                           { OnProgressChanged(event); });
    client->DownloadCompletedEvent.Subscribe([this](const OnDownloadCompletedEvent& event)
                                             { OnDownloadCompleted(event); });
    std::unique_ptr<DownloadClient> previous;
    DownloadClient* started = nullptr;
    {
        std::lock_guard lock(mutex_);
        IsDownloadComplete = false;
        DownloadFileName = FileNameOf(address);
        DownloadSpeed = DataDownloaded = FileSize = 0;
        // Infinity stands for "not known yet"; Scaled turns it into an empty optional.
        RemainingTime = std::numeric_limits<double>::infinity();
        SW = std::chrono::steady_clock::now();
        IsDownloadCancelled = false;
        onDownloadCompletedEvent.reset();
        previous = std::move(Client);
        Client = std::move(client);
        started = Client.get();
    }
    // Waits for the old worker outside the lock, as Stop does. A client still running here would
    // report its cancellation into the fields that were just reset, hence the rule to start again
    // only after the transfer has ended.
    previous.reset();
    started->StartDownloadAsync();
}

void DownloadManager::CancleDownload()
{
    std::lock_guard lock(mutex_);
    if (Client)
        Client->CancelAsync();
}

void DownloadManager::SwitchPause()
{
    std::lock_guard lock(mutex_);
    if (!Client)
        return;
    Client->SwitchPause();
    // A paused transfer raises no progress until it goes on, so the state is taken here.
    if (!IsDownloadComplete)
    {
        Paused = Client->Paused();
        LogMessages = Paused ? "Download Paused" : "Downloading " + DownloadFileName;
    }
}

void DownloadManager::OnProgressChanged(const OnProgressChangedEvent& event)
{
    std::lock_guard lock(mutex_);
    // A progress event after completion must not bring back running values, so the fields are set
    // to their finished state and the event is dropped.
    if (IsDownloadComplete)
    {
        RemainingTime = 0, Progress = 100, DownloadSpeed = 0, DataDownloaded = FileSize;
        return;
    }
    DataDownloaded = static_cast<double>(event.BytesReceived);
    FileSize = static_cast<double>(event.TotalBytesToReceive);
    auto elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - SW).count();
    // Average speed since DownloadFileAsync, in whole bytes per second, taken from the session
    // count. With 1,000,000 session bytes in 4 s the speed is 250,000; if 3,000,000 of 4,000,000
    // bytes are present, the remaining time is 4 s. A speed of 0 leaves the time infinite instead
    // of dividing by zero.
    DownloadSpeed = elapsed > 0 ? std::trunc(static_cast<double>(event.TotalBytesThisSession) / elapsed) : 0;
    RemainingTime = DownloadSpeed > 0 ? std::max(0.0, FileSize - DataDownloaded) / DownloadSpeed
                                      : std::numeric_limits<double>::infinity();
    Progress = static_cast<float>(event.Progress);
    Paused = event.Paused;
    LogMessages = event.Paused ? "Download Paused" : "Downloading " + DownloadFileName;
}

// An error is tested before cancellation. A failure also sets IsDownloadComplete, so that flag
// means "ended", and GetCompletion tells a failed download from a good one. A cancelled one sets
// only IsDownloadCancelled.
void DownloadManager::OnDownloadCompleted(const OnDownloadCompletedEvent& event)
{
    std::lock_guard lock(mutex_);
    onDownloadCompletedEvent = event;
    if (event.error)
    {
        LogMessages = event.timedOut ? TimedOutMessage : *event.error;
        IsDownloadComplete = true;
    }
    else if (event.Cancelled)
    {
        LogMessages = CancelledMessage;
        IsDownloadCancelled = true;
    }
    else
    {
        LogMessages = CompleteMessage;
        IsDownloadComplete = true;
        RemainingTime = 0;
        // The size may still be 0 if the length was unknown, so the larger value is used for both:
        // size 0 with 500 bytes received ends as 500 of 500.
        DataDownloaded = FileSize = std::max(FileSize, DataDownloaded);
    }
    // Set for all three outcomes, so 100 percent alone does not mean success.
    Progress = 100;
}

float DownloadManager::GetCurrentProgress() const
{
    std::lock_guard lock(mutex_);
    return Progress;
}

std::string DownloadManager::GetLogMessages() const
{
    std::lock_guard lock(mutex_);
    return LogMessages;
}

std::string DownloadManager::GetDownloadFileName() const
{
    std::lock_guard lock(mutex_);
    return DownloadFileName;
}

bool DownloadManager::GetDownloadCompletionsStatus() const
{
    std::lock_guard lock(mutex_);
    return IsDownloadComplete;
}

bool DownloadManager::GetCancellationStatus() const
{
    std::lock_guard lock(mutex_);
    return IsDownloadCancelled;
}

bool DownloadManager::GetpauseStatus() const
{
    std::lock_guard lock(mutex_);
    return Paused;
}

std::optional<OnDownloadCompletedEvent> DownloadManager::GetCompletion() const
{
    std::lock_guard lock(mutex_);
    return onDownloadCompletedEvent;
}

double DownloadManager::GetFileDownloadedInBytes() const
{
    std::lock_guard lock(mutex_);
    return DataDownloaded;
}

double DownloadManager::GetFileSizeInBytes() const
{
    std::lock_guard lock(mutex_);
    return FileSize;
}

double DownloadManager::GetDownloadSpeedInBytesPerSecond() const
{
    std::lock_guard lock(mutex_);
    return DownloadSpeed;
}

std::optional<double> DownloadManager::GetEstimatedTimeInSceconds() const
{
    return Scaled(1);
}

// Takes the lock itself. Callers must not hold mutex_, which is not recursive.
std::optional<double> DownloadManager::Scaled(double divisor) const
{
    std::lock_guard lock(mutex_);
    if (!std::isfinite(RemainingTime))
        return std::nullopt;
    return RemainingTime / divisor;
}

// The limits are exclusive: 12800 gives "12.5KB/s", while exactly 1048576 still reads
// "1024.0KB/s".
std::string DownloadManager::FormatSpeed(double speed)
{
    if (speed > 1048576)
        return fmt::format("{:.1f}MB/s", speed / 1048576);
    if (speed > 1024)
        return fmt::format("{:.1f}KB/s", speed / 1024);
    return fmt::format("{:.1f}B/s", speed);
}

// Whole units, truncated, with exclusive limits: 1024 gives "1024B" and 1025 gives "1KB". The
// slash added for a received amount joins it to the total that follows.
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

std::string DownloadManager::GetDownloadSpeedStringFormated() const
{
    return FormatSpeed(GetDownloadSpeedInBytesPerSecond());
}

std::string DownloadManager::GetFormatedDownloadProgress() const
{
    // One lock covers both amounts, so they belong to the same update.
    std::lock_guard lock(mutex_);
    return FormatSize(DataDownloaded, true) + FormatSize(FileSize, false);
}

std::optional<std::string> DownloadManager::GetRemainingTimeFormatedString(RemainingTimeFormat format) const
{
    auto seconds = GetEstimatedTimeInSceconds();
    if (!seconds)
        return std::nullopt;
    return FormatRemainingTime(*seconds, format);
}

std::optional<std::string> DownloadManager::FormatRemainingTime(double time, RemainingTimeFormat format)
{
    if (!std::isfinite(time) || time < 0)
        return std::nullopt;
    auto s = static_cast<long long>(time);
    // Each part is the remainder within the next larger unit: 93784 s gives 1 day, 2 hours, 3
    // minutes and 4 seconds, which reads "1 Days 2Hours 3Minutes 4Seconds Left", "1:02 Days Left"
    // or "1 Days Left" by format.
    auto days = s / 86400, hours = (s / 3600) % 24, minutes = (s / 60) % 60, seconds = s % 60;
    auto index = static_cast<int>(format);
    // Guards the three-element arrays below against an enum value cast from some other number.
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
    // Under a minute, all three formats give the same text.
    return fmt::format("{}Seconds Left", seconds);
}

} // namespace quillmere
