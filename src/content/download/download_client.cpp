/*
 * Downloads one address to one file on a worker thread, continuing a partial file where the mode
 * allows it. StartDownloadAsync launches Run, which sends the request and blocks while two
 * callbacks work: Transfer::Body writes the data and raises progress, and the progress callback
 * learns the total length and watches for stalls. Run ends through Complete, as does an exception
 * caught on the worker. Other threads steer the transfer through the cancel and pause flags, which
 * the callbacks check as they go.
 */
#include "content/download/download_client.h"

#include "engine/base/log.h"
#include "engine/base/main_thread.h"
#include "engine/io/files.h"
#include "engine/io/http.h"

#include <chrono>
#include <exception>

namespace nuvel::Utils
{

namespace
{
// One setting shared by all clients, atomic because workers read it while another thread may set
// it. A running transfer keeps the connect and stall limits copied into its request, but its own
// stall check reads the current value.
std::atomic<double> timeoutSeconds{30};

// Rounds down, so 999 of 1000 bytes gives 99 and 100 appears only when everything has arrived. An
// unknown total gives 0, and a count above the total is held at 100.
int Percent(std::int64_t received, std::int64_t total)
{
    if (total <= 0)
        return 0;
    auto percent = static_cast<int>(static_cast<double>(received) / static_cast<double>(total) * 100.0);
    return std::min(percent, 100);
}
} // namespace

void DownloadClient::SetTimeoutSeconds(double seconds)
{
    timeoutSeconds = seconds;
}

double DownloadClient::TimeoutSeconds()
{
    return timeoutSeconds;
}

// A buffer size of 0 is replaced by the default: Body cuts blocks of this size, and with empty
// blocks its loop would never reach the end of a chunk.
DownloadClient::DownloadClient(std::string url, std::filesystem::path location, DownloadMode mode,
                               bool downloadAnyway, std::size_t bufferSize)
    : _url(std::move(url)),
      _downloadLocation(std::move(location)),
      _mode(mode),
      downloadAnyway_(downloadAnyway),
      bufferSize_(bufferSize == 0 ? DefaultBufferSize : bufferSize)
{
}

// The flag is set before the join so that a paused or receiving worker stops instead of keeping
// the destructor waiting for the whole download. The join is needed because the worker uses this
// object, so the destructor must not run on the worker itself.
DownloadClient::~DownloadClient()
{
    cancelled_ = true;
    if (AsyncThread.joinable())
        AsyncThread.join();
}

void DownloadClient::StartDownloadAsync()
{
    // One client makes one transfer; further calls are ignored, also after it has ended.
    if (started_)
        return;
    started_ = true;
    // Set before the thread exists: a transfer that ends at once clears it in Complete, and
    // setting it afterwards would leave the client busy for good.
    _isbusy = true;
    AsyncThread = std::thread(
        [this, scope = engine::PendingWork::Begin()]() mutable
        {
            // An exception leaving a thread's function would end the program, so it is turned into
            // a failed completion here.
            try
            {
                Run();
            }
            catch (const std::exception& error)
            {
                Complete(std::string("GET ") + _url + ": " + error.what(), false, false);
            }
            scope.End();
        });
}

// No error and no cancel means success; a cancel also carries no error text. The busy flag falls
// before the event is raised, so handlers already see the client as idle.
void DownloadClient::Complete(std::optional<std::string> error, bool timedOut, bool cancelled)
{
    _isbusy = false;
    // One completion per transfer, also when a failure comes after it was raised.
    if (_downloadCompleted.exchange(true))
        return;
    DownloadCompletedEvent.Raise({std::move(error), timedOut, cancelled});
}

// What one body exchange keeps on the worker.
struct DownloadClient::Transfer
{
    DownloadClient& client;
    std::int64_t existing = 0;
    std::int64_t startLength = 0;
    bool grew = false;
    engine::FileWriter file;
    std::string fileError;
    std::string errorBody;

    bool Body(long status, std::string_view chunk)
    {
        if (status < 200 || status > 299)
            return true; // an error answer's body is not the file
        // The file is opened at the first chunk of a good answer, so a refused request leaves a
        // partial file untouched.
        if (!file.IsOpen())
        {
            // Only a 206 answer continues the file. A server that ignores the range answers 200
            // with the whole body, so the file is emptied and the count starts again from 0.
            bool append = status == 206 && existing > 0;
            if (auto opened =
                    file.Open(client._downloadLocation,
                              append ? engine::FileWriter::Mode::Append : engine::FileWriter::Mode::Truncate);
                !opened)
            {
                fileError = opened.Error();
                return false;
            }
            client.bytesDownloaded_ = append ? existing : 0;
        }
        while (!chunk.empty())
        {
            // A pause holds the callback here, so nothing more is written until it is lifted. A
            // cancel ends the wait as well.
            while (client.paused_ && !client.cancelled_)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (client.cancelled_)
                return false;
            // With a buffer of 4096 bytes, a chunk of 10000 is written as 4096, 4096 and 1808,
            // with a progress event and a look at the pause and cancel flags for each.
            auto block = chunk.substr(0, client.bufferSize_);
            chunk.remove_prefix(block.size());
            if (auto written = file.Write(block); !written)
            {
                fileError = written.Error();
                return false;
            }
            // The first count includes what was already on disk, the second only this exchange:
            // 300 bytes kept and 100 written give 400 and 100.
            auto received = client.bytesDownloaded_ += static_cast<std::int64_t>(block.size());
            auto session = client.bytesThisSession_ += static_cast<std::int64_t>(block.size());
            // Reported once per transfer, when the file first becomes longer than it was at the
            // start. If a file of 300 bytes is rewritten from 0, that happens only past byte 300.
            if (!grew && received > startLength)
            {
                grew = true;
                if (client.onGrowth)
                    client.onGrowth();
            }
            auto total = client.totalBytes_.load();
            client.ProgressChangedEvent.Raise(
                {received, total, session, Percent(received, total), client.paused_});
        }
        return true;
    }
};

void DownloadClient::Run()
{
    auto existingSize = engine::Files::Size(_downloadLocation);
    // A negative size means there is no file, so even an empty file counts as existing here.
    if (_mode == DownloadMode::NonResumable && existingSize >= 0)
    {
        if (!downloadAnyway_)
        {
            engine::Log::Info("File Already Exsists");
            return Complete("File Already Exsists: " + _downloadLocation.string(), false, false);
        }
        engine::Files::RemoveAll(_downloadLocation);
        existingSize = -1;
    }

    engine::HttpRequest request;
    request.url = _url;
    request.timeoutSeconds = 0;
    request.connectTimeoutSeconds = timeoutSeconds;
    request.stallTimeoutSeconds = timeoutSeconds;

    Transfer transfer{*this};
    transfer.startLength = std::max<std::int64_t>(existingSize, 0);
    // A partial file is continued with the ranged GET alone: servers that refuse HEAD still serve ranges.
    bool ranged = _mode == DownloadMode::Resumable && existingSize > 0;
    if (ranged)
        engine::Log::Error("File Does not exist top");
    // The second exchange is for a ranged request the server answered with 416; it asks for the
    // whole file, without a range.
    for (int exchange = 0; exchange < 2; ++exchange)
    {
        transfer.existing = ranged ? existingSize : 0;
        request.range.reset();
        if (ranged)
            request.range = engine::HttpByteRange{static_cast<std::uint64_t>(existingSize), std::nullopt};
        bytesThisSession_ = 0;
        // The callbacks refer to locals of this pass, which works because SendBlocking returns
        // only when the exchange is over.
        engine::HttpStreaming streaming;
        streaming.cancel = &cancelled_;
        streaming.body = [&transfer](long status, std::string_view chunk)
        { return transfer.Body(status, chunk); };
        bool isRanged = ranged;
        // A body that stops arriving for the time-out ends the transfer (pauses excepted).
        auto lastByte = std::chrono::steady_clock::now();
        std::uint64_t lastReceived = 0;
        bool stalled = false;
        streaming.progress =
            [&, isRanged, existingSize](std::uint64_t received, std::optional<std::uint64_t> declared)
        {
            if (declared && totalBytes_ == 0)
            {
                totalBytes_ = static_cast<std::int64_t>(*declared) + (isRanged ? existingSize : 0);
                // Blocks written before the length was known reported no percent: report it now, since a
                // body that stalls raises no further progress.
                if (const auto received = bytesDownloaded_.load(); received > 0)
                    ProgressChangedEvent.Raise({received, totalBytes_.load(), bytesThisSession_.load(),
                                                Percent(received, totalBytes_.load()), paused_});
            }
            // The clock restarts whenever the received count has changed or the client is paused.
            // With a limit of 30, more than 30 seconds without a new byte marks the transfer as
            // stalled, and returning false ends it.
            auto now = std::chrono::steady_clock::now();
            if (received != lastReceived || paused_)
                lastReceived = received, lastByte = now;
            else if (std::chrono::duration<double>(now - lastByte).count() > timeoutSeconds)
                stalled = true;
            return !cancelled_.load() && !stalled;
        };
        auto response = engine::Http::SendBlocking(request, streaming);
        // The exchange was ended by our own callback, so the response is rewritten as a time-out;
        // otherwise it could pass for a cancel.
        if (stalled)
            response.timedOut = true, response.ok = false, response.cancelled = false,
            response.error = "GET " + _url + ": timed out";
        if (response.status == 416 && ranged && !cancelled_)
        {
            // Nothing lies past the file's end: it is already whole when the server's length is its own.
            if (response.totalLength && static_cast<std::int64_t>(*response.totalLength) == existingSize)
            {
                totalBytes_ = existingSize;
                bytesDownloaded_ = existingSize;
                return Complete(std::nullopt, false, false);
            }
            // The server cannot continue this file: it is rewritten.
            ranged = false;
            continue;
        }
        if (response.ok && !transfer.file.IsOpen() && transfer.fileError.empty())
        {
            // An empty body still makes the file.
            if (auto opened = transfer.file.Open(_downloadLocation, response.status == 206 && ranged
                                                                        ? engine::FileWriter::Mode::Append
                                                                        : engine::FileWriter::Mode::Truncate);
                !opened)
                transfer.fileError = opened.Error();
            else if (response.status != 206)
                bytesDownloaded_ = 0;
        }
        // Closed before the size is read below, so that the size covers everything written. A
        // failed close is reported only if nothing earlier explains the failure.
        auto closed = transfer.file.IsOpen() ? transfer.file.Close() : engine::IoStatus::Success();
        // File errors are judged first: Body stops the exchange after one, and the response then
        // shows only the consequence, not the cause.
        if (!transfer.fileError.empty())
            return Complete(transfer.fileError, false, false);
        // A cancel wins even if the last byte has already arrived. The part written stays on disk,
        // where a later resumable client can continue it.
        if (cancelled_ || (response.cancelled && transfer.fileError.empty()))
            return Complete(std::nullopt, false, true);
        if (!response.ok)
            return Complete(response.timedOut ? "The operation has timed out." : response.error,
                            response.timedOut, false);
        if (!closed)
            return Complete(closed.Error(), false, false);
        // The length in the response is preferred over the one learned during progress. If neither
        // is known this is 0 and the size check is skipped.
        auto expected =
            response.totalLength ? static_cast<std::int64_t>(*response.totalLength) : totalBytes_.load();
        if (expected > 0)
            totalBytes_ = expected;
        auto size = engine::Files::Size(_downloadLocation);
        // A good status is not enough: 900 bytes on disk of an expected 1000 is a failure.
        if (expected > 0 && size != expected)
            return Complete("GET " + _url + ": the file has " + std::to_string(size) + " bytes of " +
                                std::to_string(expected),
                            false, false);
        // The final counts come from the file itself; a total that was never declared becomes its
        // size.
        bytesDownloaded_ = size;
        if (totalBytes_ == 0)
            totalBytes_ = size;
        return Complete(std::nullopt, false, false);
    }
    Complete("GET " + _url + ": the server refused to continue the file", false, false);
}

} // namespace nuvel::Utils
