#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace nuvel::Utils
{

enum class DownloadMode
{
    Resumable = 0,
    NonResumable = 1
};

struct OnProgressChangedEvent
{
    std::int64_t BytesReceived = 0;
    // 0 while the length is unknown.
    std::int64_t TotalBytesToReceive = 0;
    std::int64_t TotalBytesThisSession = 0;
    // Whole percent, truncated, at most 100.
    int Progress = 0;
    bool Paused = false;
};

struct OnDownloadCompletedEvent
{
    // The failure's text, or none.
    std::optional<std::string> error;
    bool timedOut = false;
    bool Cancelled = false;
};

// Handlers that may be added and removed from any thread while another raises them.
template <class Argument>
class ConcurrentEvent
{
public:
    using Handler = std::function<void(const Argument&)>;
    int Subscribe(Handler handler)
    {
        std::lock_guard lock(mutex_);
        auto copy = std::make_shared<std::map<int, Handler>>(*handlers_);
        (*copy)[++last_] = std::move(handler);
        handlers_ = std::move(copy);
        return last_;
    }
    void Unsubscribe(int id)
    {
        std::lock_guard lock(mutex_);
        auto copy = std::make_shared<std::map<int, Handler>>(*handlers_);
        copy->erase(id);
        handlers_ = std::move(copy);
    }
    void Raise(const Argument& argument) const
    {
        std::shared_ptr<const std::map<int, Handler>> handlers;
        {
            std::lock_guard lock(mutex_);
            handlers = handlers_;
        }
        for (const auto& [id, handler] : *handlers)
            handler(argument);
    }

private:
    mutable std::mutex mutex_;
    std::shared_ptr<const std::map<int, Handler>> handlers_ = std::make_shared<std::map<int, Handler>>();
    int last_ = 0;
};

using DownloadProgressChanged = ConcurrentEvent<OnProgressChangedEvent>;
using DownloadCompleted = ConcurrentEvent<OnDownloadCompletedEvent>;

// Downloads one file over HTTP on a worker thread of its own, from scratch or by continuing a partial file
// with a byte range, and raises its events on that thread: a progress event per block written, and exactly
// one completion event, after the file has been flushed and closed.
//
// Resumable mode asks the server for the length first (HEAD). A file of exactly that length is complete and
// no body is read; a shorter one is continued from its length (a 206 answer is appended, a 200 answer
// rewrites the file from zero); a longer one, or one the server cannot continue, is rewritten. A body shorter
// than its declared length, or a file that ends at another length than the server gave, is a failure.
class DownloadClient
{
public:
    static constexpr std::size_t DefaultBufferSize = 4096;

    DownloadClient(std::string url, std::filesystem::path location, DownloadMode mode, bool downloadAnyway,
                   std::size_t bufferSize = DefaultBufferSize);
    // Cancels a transfer under way and waits for the worker.
    ~DownloadClient();
    DownloadClient(const DownloadClient&) = delete;
    DownloadClient& operator=(const DownloadClient&) = delete;

    DownloadProgressChanged ProgressChangedEvent;
    DownloadCompleted DownloadCompletedEvent;
    // Called on the worker, once, when the file first grows beyond the length it had when the transfer began.
    std::function<void()> onGrowth;

    // Starts the worker unless this client's transfer is running or has run.
    void StartDownloadAsync();
    void CancelAsync() { cancelled_ = true; }
    void SwitchPause() { paused_ = !paused_; }
    bool Paused() const { return paused_; }
    bool IsBusy() const { return _isbusy; }

    std::int64_t BytesDownloaded() const { return bytesDownloaded_; }
    std::int64_t TotalBytesToDownload() const { return totalBytes_; }
    std::int64_t TotalBytesThisSession() const { return bytesThisSession_; }

    // The connection and read time-out of every transfer (30 s); tests shorten it.
    static void SetTimeoutSeconds(double seconds);
    static double TimeoutSeconds();

private:
    void Run();
    struct Transfer;
    void Complete(std::optional<std::string> error, bool timedOut, bool cancelled);

    std::string _url;
    std::filesystem::path _downloadLocation;
    DownloadMode _mode;
    bool downloadAnyway_;
    std::size_t bufferSize_;
    std::atomic<bool> cancelled_{false};
    std::atomic<bool> paused_{false};
    std::atomic<bool> _isbusy{false};
    std::atomic<bool> _downloadCompleted{false};
    std::atomic<std::int64_t> bytesDownloaded_{0};
    std::atomic<std::int64_t> totalBytes_{0};
    std::atomic<std::int64_t> bytesThisSession_{0};
    bool started_ = false;
    std::thread AsyncThread;
};

} // namespace nuvel::Utils

namespace quillmere
{
using nuvel::Utils::DownloadClient;
using nuvel::Utils::DownloadMode;
using nuvel::Utils::OnDownloadCompletedEvent;
using nuvel::Utils::OnProgressChangedEvent;
} // namespace quillmere
