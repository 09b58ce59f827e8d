#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine
{

enum class HttpMethod
{
    Get,
    Head,
    Post
};

// Bytes `start` to `end` inclusive; no end means to the end of the resource.
struct HttpByteRange
{
    std::uint64_t start = 0;
    std::optional<std::uint64_t> end;
};

// Header fields in arrival order; names compare without regard to case.
class HttpHeaders
{
public:
    HttpHeaders() = default;
    HttpHeaders(std::initializer_list<std::pair<std::string, std::string>> fields) : fields_(fields) {}
    void Add(std::string name, std::string value) { fields_.emplace_back(std::move(name), std::move(value)); }
    std::optional<std::string> Get(std::string_view name) const;
    const std::vector<std::pair<std::string, std::string>>& All() const { return fields_; }
    void Clear() { fields_.clear(); }

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

enum class HttpFileMode
{
    // The file is written from the first byte.
    Truncate,
    // A file already there is continued with a byte range from its length: a 206 answer is appended, a
    // 200 answer rewrites the file from zero.
    Resume
};

struct HttpRequest
{
    HttpMethod method = HttpMethod::Get;
    std::string url;
    HttpHeaders headers;
    std::string body;
    std::string contentType = "application/octet-stream";
    std::optional<HttpByteRange> range;
    // The whole exchange; 0 is no limit.
    double timeoutSeconds = 60;
    double connectTimeoutSeconds = 15;
    // Fails when no byte arrives for this long; 0 is no limit.
    double stallTimeoutSeconds = 30;
    // A successful (2xx) body goes here instead of to memory; any other answer's body stays in memory and
    // leaves the file alone.
    std::optional<std::filesystem::path> outputFile;
    HttpFileMode fileMode = HttpFileMode::Truncate;
    // Certificates are always verified against the system's authorities; this one is trusted as well
    // (it replaces the process-wide extra one).
    std::optional<std::filesystem::path> caFile;
};

struct HttpResponse
{
    // Success is a whole body and a 2xx status; the error text names the method and the address.
    bool ok = false;
    long status = 0;
    HttpHeaders headers;
    std::string body;
    std::string error;
    bool timedOut = false;
    bool cancelled = false;
    // Body bytes of this exchange (for a resumed file, those added to it).
    std::uint64_t bytesReceived = 0;
    // Of this answer's body, when the server declared it.
    std::optional<std::uint64_t> contentLength;
    // Of the whole resource: a 206 answer's Content-Range total, else the content length.
    std::optional<std::uint64_t> totalLength;
    // The output file was continued from its earlier length rather than rewritten.
    bool appended = false;
};

// A request under way on the worker pool. Copies share one state; everything is read on the main thread.
class HttpOperation
{
public:
    HttpOperation() = default;

    bool Valid() const { return static_cast<bool>(state_); }
    // True once the response has reached the main thread (and its callback ran).
    bool IsDone() const;
    // 0 to 1 of the declared length; 0 while it is unknown; 1 when done.
    float Progress() const;
    std::uint64_t Downloaded() const;
    // The request ends soon after, with `cancelled` set; the callback still comes, once.
    void Cancel();
    // Only once done.
    const HttpResponse& Response() const;

    struct State;
    explicit HttpOperation(std::shared_ptr<State> state) : state_(std::move(state)) {}

private:
    std::shared_ptr<State> state_;
};

// For callers that run a transfer on a worker thread of their own: every call comes on that thread.
struct HttpStreaming
{
    // Body chunks with the answer's status; returning false aborts the transfer (as cancelled). When set,
    // the body goes neither to memory nor to the output file.
    std::function<bool(long status, std::string_view chunk)> body;
    // Bytes of this exchange so far and the declared length; returning false aborts (as cancelled).
    std::function<bool(std::uint64_t received, std::optional<std::uint64_t> length)> progress;
    // Polled during the transfer.
    const std::atomic<bool>* cancel = nullptr;
};

class Http
{
public:
    using Callback = std::function<void(const HttpResponse&)>;
    using Progress = std::function<void(std::uint64_t received, std::optional<std::uint64_t> length)>;

    // Runs the request on the engine's network workers; `done` and `progress` run on the main thread
    // (progress at most once per frame). The virtual clock holds still until `done` has run.
    static HttpOperation Send(HttpRequest request, Callback done = {}, Progress progress = {});

    // Runs the request on the calling thread (a worker's, never the main thread's in app code).
    static HttpResponse SendBlocking(const HttpRequest& request, const HttpStreaming& streaming = {});

    // An extra authority trusted by every request that names none of its own; none to drop it.
    static void SetExtraCaFile(std::optional<std::filesystem::path> caFile);
};

} // namespace engine
