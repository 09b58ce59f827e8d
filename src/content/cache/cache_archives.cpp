#include "content/cache/cache.h"
#include "content/download/download_manager.h"
#include "core/logging/smart_debug.h"
#include "core/settings/settings.h"
#include "engine/io/archive.h"
#include "engine/io/files.h"
#include "engine/io/guid.h"

namespace quillmere
{

namespace
{
// Ends an attempt's worker with the routine, also when the routine is stopped in the middle of a transfer (a
// cancel): nothing writes into the file after it.
struct WorkerStop
{
    std::shared_ptr<DownloadManager> manager;
    ~WorkerStop() { manager->Stop(); }
};

// Removes what a download leaves behind when its routine is stopped before it has ended by itself.
struct Leftovers
{
    std::vector<std::filesystem::path> paths;
    ~Leftovers()
    {
        for (const auto& path : paths)
            engine::Files::RemoveAll(path);
    }
};
} // namespace

engine::Routine Cache::DownloadFileResumable(std::string address, std::filesystem::path path,
                                             ProgressSink progress, ProgressSink remainingMinutes,
                                             ProgressSink percent, std::function<void()> done,
                                             ErrorCallback error)
{
    for (;;)
    {
        auto manager = std::make_shared<DownloadManager>();
        manager_ = manager;
        const WorkerStop stop{manager};
        // Only a transfer that made the file grow earns a fresh budget, so a failure that always follows the
        // answer still runs out.
        manager->DownloadFileAsync(address, path, DownloadMode::Resumable, true, [this] { SetRetryCount(); });
        co_await engine::EndOfFrame{};
        while (!manager->GetDownloadCompletionsStatus() && !manager->GetCancellationStatus())
        {
            auto current = manager->GetCurrentProgress();
            if (progress)
                progress(current);
            if (percent)
                percent(current);
            if (auto minutes = manager->GetEstimatedTimeInMunites(); minutes && remainingMinutes)
                remainingMinutes(static_cast<float>(*minutes));
            co_await engine::EndOfFrame{};
        }
        auto message = manager->GetLogMessages();
        if (message == DownloadManager::CompleteMessage)
        {
            if (progress)
                progress(100);
            if (percent)
                percent(100);
            if (done)
                done();
            co_return;
        }
        co_await CheckForInternetConnection();
        if (!isNetConnected_ || manager->GetCancellationStatus())
        {
            if (error)
                error(message);
            co_return;
        }
        if (--retryCount_ <= 0)
        {
            if (error)
                error(message);
            co_return;
        }
        co_await engine::WaitSeconds{Settings::DroppedConnectionDelay()};
    }
}

engine::IoStatus Cache::UnpackTarLz(const std::filesystem::path& archive, const std::filesystem::path& output)
{
    auto full = std::filesystem::absolute(output).lexically_normal();
    auto unpacked = engine::Archive::ExtractTarLz4(archive, full);
    if (unpacked)
        return unpacked;
    SmartDebug::LogError("Error when unpacking .tar.lz4, switching to manual method.");
    // A second pass over a fresh read of the file; a damaged or hostile archive fails it the same way.
    return engine::Archive::ExtractTarLz4(archive, full);
}

engine::Routine Cache::Unpack(std::string address, std::filesystem::path archive,
                              std::filesystem::path output, std::function<void()> done, ErrorCallback error,
                              bool succeeded, std::string failure)
{
    if (succeeded)
    {
        SmartDebug::Log("Finished download, beginning unpacking.");
        auto unpacked = UnpackTarLz(archive, output);
        if (unpacked)
        {
            SmartDebug::Log("Download/unpacking complete, deleting temporary file(s).");
            engine::Files::RemoveAll(archive);
            if (done)
                done();
            co_return;
        }
        failure = unpacked.Error();
    }
    SmartDebug::LogError("Error when downloading " + address + ", cleaning up.");
    engine::Files::RemoveAll(output);
    // A failed call's archive is never continued (each call makes a new one), so it goes too.
    engine::Files::RemoveAll(archive);
    if (error)
        error(failure);
}

engine::Routine Cache::DownloadResumableTarLz(std::string address, std::filesystem::path output,
                                              std::function<void()> done, ErrorCallback error,
                                              ProgressSink progress, ProgressSink remainingMinutes,
                                              ProgressSink percent)
{
    auto archive = TemporaryFolder() / (engine::Guid::New() + ".tar.lz4");
    // Declared before the transfer's routine, so that a stopped download's worker has ended when they go.
    Leftovers leftovers{{archive, output}};
    engine::Files::RemoveAll(output);
    for (const auto& folder : {TemporaryFolder(), output})
        if (auto made = engine::Files::MakeFolders(folder); !made)
        {
            co_await Unpack(address, archive, output, done, error, false, made.Error());
            co_return;
        }
    SetRetryCount();
    bool succeeded = false;
    std::string failure;
    co_await DownloadFileResumable(
        address, archive, progress, remainingMinutes, percent, [&] { succeeded = true; },
        [&](const std::string& why) { failure = why; });
    leftovers.paths.clear();
    co_await Unpack(address, archive, output, done, error, succeeded, failure);
}

engine::Routine Cache::DownloadTarLz(std::string address, std::filesystem::path output,
                                     std::function<void()> done, ErrorCallback error, ProgressSink progress)
{
    auto archive = TemporaryFolder() / (engine::Guid::New() + ".tar.lz4");
    for (const auto& folder : {TemporaryFolder(), output})
        if (auto made = engine::Files::MakeFolders(folder); !made)
        {
            co_await Unpack(address, archive, output, done, error, false, made.Error());
            co_return;
        }
    SmartDebug::Log("DownloadTarLz Downloading " + address);
    bool succeeded = false;
    std::string failure;
    co_await DownloadFile(
        address, archive, progress, [&] { succeeded = true; }, [&](const std::string& why) { failure = why; },
        true);
    co_await Unpack(address, archive, output, done, error, succeeded, failure);
}

} // namespace quillmere
