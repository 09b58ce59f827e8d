#include "engine/io/http.h"

#include "engine/base/main_thread.h"
#include "engine/io/files.h"
#include "engine/io/worker_pool.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <curl/curl.h>
#include <mutex>
#include <openssl/ssl.h>
#include <openssl/x509.h>

namespace engine
{
namespace
{
std::mutex extraCaMutex;
std::optional<std::filesystem::path> extraCa;

bool EqualNoCase(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y)
                      {
                          return std::tolower(static_cast<unsigned char>(x)) ==
                                 std::tolower(static_cast<unsigned char>(y));
                      });
}

std::string Trim(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return std::string(text);
}

std::string_view MethodName(HttpMethod method)
{
    switch (method)
    {
    case HttpMethod::Head:
        return "HEAD";
    case HttpMethod::Post:
        return "POST";
    default:
        return "GET";
    }
}

void InitialiseCurl()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Everything one transfer keeps while curl runs it.
struct Transfer
{
    const HttpRequest& request;
    const HttpStreaming& streaming;
    HttpResponse response;
    std::uint64_t existingLength = 0;
    bool resuming = false;
    bool sinkChosen = false;
    FileWriter file;
    std::string fileError;
    std::string caFile;
    CURL* curl = nullptr;
};

long Status(Transfer& transfer)
{
    long status = 0;
    curl_easy_getinfo(transfer.curl, CURLINFO_RESPONSE_CODE, &status);
    return status;
}

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user)
{
    auto& transfer = *static_cast<Transfer*>(user);
    std::string_view line(data, size * count);
    if (line.starts_with("HTTP/"))
        transfer.response.headers.Clear();
    else if (auto colon = line.find(':'); colon != std::string_view::npos)
        transfer.response.headers.Add(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    return size * count;
}

bool ChooseSink(Transfer& transfer)
{
    transfer.sinkChosen = true;
    long status = Status(transfer);
    if (transfer.streaming.body || !transfer.request.outputFile || status < 200 || status > 299)
        return true;
    bool append = transfer.resuming && status == 206;
    transfer.response.appended = append;
    auto opened = transfer.file.Open(*transfer.request.outputFile,
                                     append ? FileWriter::Mode::Append : FileWriter::Mode::Truncate);
    if (!opened)
        transfer.fileError = opened.Error();
    return static_cast<bool>(opened);
}

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user)
{
    auto& transfer = *static_cast<Transfer*>(user);
    std::string_view chunk(data, size * count);
    if (!transfer.sinkChosen && !ChooseSink(transfer))
        return CURL_WRITEFUNC_ERROR;
    transfer.response.bytesReceived += chunk.size();
    if (transfer.streaming.body)
    {
        if (!transfer.streaming.body(Status(transfer), chunk))
        {
            transfer.response.cancelled = true;
            return CURL_WRITEFUNC_ERROR;
        }
        return chunk.size();
    }
    if (transfer.file.IsOpen())
    {
        if (auto written = transfer.file.Write(chunk); !written)
        {
            transfer.fileError = written.Error();
            return CURL_WRITEFUNC_ERROR;
        }
        return chunk.size();
    }
    transfer.response.body.append(chunk);
    return chunk.size();
}

int OnProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t)
{
    auto& transfer = *static_cast<Transfer*>(user);
    if ((transfer.streaming.cancel && transfer.streaming.cancel->load()) || WorkerPool::CurrentIsStopping())
    {
        transfer.response.cancelled = true;
        return 1;
    }
    if (transfer.streaming.progress)
    {
        std::optional<std::uint64_t> length;
        if (total > 0)
            length = static_cast<std::uint64_t>(total);
        if (!transfer.streaming.progress(static_cast<std::uint64_t>(std::max<curl_off_t>(now, 0)), length))
        {
            transfer.response.cancelled = true;
            return 1;
        }
    }
    return 0;
}

CURLcode OnSslContext(CURL*, void* context, void* user)
{
    auto& transfer = *static_cast<Transfer*>(user);
    auto* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(context));
    if (X509_STORE_load_file(store, transfer.caFile.c_str()) != 1)
        return CURLE_SSL_CACERT_BADFILE;
    return CURLE_OK;
}

long Milliseconds(double seconds)
{
    return seconds > 0 ? std::max(1L, static_cast<long>(std::lround(seconds * 1000))) : 0;
}

void Configure(Transfer& transfer, curl_slist*& headers)
{
    auto* curl = transfer.curl;
    auto& request = transfer.request;
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, Milliseconds(request.timeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(request.connectTimeoutSeconds));
    if (request.stallTimeoutSeconds > 0)
    {
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME,
                         std::max(1L, std::lround(std::ceil(request.stallTimeoutSeconds))));
    }
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);

    if (request.method == HttpMethod::Head)
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    if (request.method == HttpMethod::Post)
    {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        if (!request.headers.Get("Content-Type"))
            headers = curl_slist_append(headers, ("Content-Type: " + request.contentType).c_str());
        headers = curl_slist_append(headers, "Expect:");
    }

    std::optional<HttpByteRange> range = request.range;
    if (!range && request.outputFile && request.fileMode == HttpFileMode::Resume)
    {
        auto size = Files::Size(*request.outputFile);
        if (size > 0)
        {
            transfer.existingLength = static_cast<std::uint64_t>(size);
            range = HttpByteRange{transfer.existingLength, std::nullopt};
        }
    }
    transfer.resuming = transfer.existingLength > 0;
    if (range)
    {
        auto text = std::to_string(range->start) + "-" + (range->end ? std::to_string(*range->end) : "");
        curl_easy_setopt(curl, CURLOPT_RANGE, text.c_str());
    }
    for (auto& [name, value] : request.headers.All())
        headers = curl_slist_append(headers, std::string(name).append(": ").append(value).c_str());
    if (headers)
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

    auto ca = request.caFile;
    if (!ca)
    {
        std::lock_guard lock(extraCaMutex);
        ca = extraCa;
    }
    if (ca)
    {
        transfer.caFile = ca->string();
        curl_easy_setopt(curl, CURLOPT_CA_CACHE_TIMEOUT, 0L);
        curl_easy_setopt(curl, CURLOPT_SSL_CTX_FUNCTION, OnSslContext);
        curl_easy_setopt(curl, CURLOPT_SSL_CTX_DATA, &transfer);
    }
}

std::optional<std::uint64_t> ContentRangeTotal(const HttpHeaders& headers)
{
    auto value = headers.Get("Content-Range");
    if (!value)
        return std::nullopt;
    auto slash = value->rfind('/');
    if (slash == std::string::npos || slash + 1 >= value->size() || (*value)[slash + 1] == '*')
        return std::nullopt;
    try
    {
        return std::stoull(value->substr(slash + 1));
    }
    catch (...)
    {
        return std::nullopt;
    }
}

void Conclude(Transfer& transfer, CURLcode code, const char* detail)
{
    auto& response = transfer.response;
    auto& request = transfer.request;
    response.status = Status(transfer);
    curl_off_t length = -1;
    curl_easy_getinfo(transfer.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    if (length >= 0)
        response.contentLength = static_cast<std::uint64_t>(length);
    // A 416 answer names the whole length too ("bytes */N"): a range that starts at a file's end.
    response.totalLength = response.status == 206 || response.status == 416
                               ? ContentRangeTotal(response.headers)
                               : response.contentLength;
    if (auto closed = transfer.file.Close(); !closed && transfer.fileError.empty())
        transfer.fileError = closed.Error();

    auto prefix = std::string(MethodName(request.method)) + " " + request.url + ": ";
    std::string why;
    if (!transfer.fileError.empty())
        why = transfer.fileError;
    else if (response.cancelled)
        why = "cancelled";
    else if (code == CURLE_OPERATION_TIMEDOUT)
    {
        response.timedOut = true;
        why = "timed out";
    }
    else if (code == CURLE_PARTIAL_FILE ||
             (code == CURLE_OK && request.method != HttpMethod::Head && response.contentLength &&
              response.bytesReceived < *response.contentLength))
        why = "the body was cut short after " + std::to_string(response.bytesReceived) + " bytes";
    else if (code != CURLE_OK)
        why = detail[0] ? detail : curl_easy_strerror(code);
    else if (response.status < 200 || response.status > 299)
        why = "HTTP status " + std::to_string(response.status);
    response.ok = why.empty();
    if (!response.ok)
        response.error = prefix + why;
}
} // namespace

std::optional<std::string> HttpHeaders::Get(std::string_view name) const
{
    for (auto& [key, value] : fields_)
        if (EqualNoCase(key, name))
            return value;
    return std::nullopt;
}

struct HttpOperation::State
{
    std::atomic<std::uint64_t> received{0};
    std::atomic<std::int64_t> length{-1};
    std::atomic<bool> cancel{false};
    std::atomic<bool> progressQueued{false};
    bool done = false;
    HttpResponse response;
};

bool HttpOperation::IsDone() const
{
    return state_ && state_->done;
}

float HttpOperation::Progress() const
{
    if (!state_)
        return 0;
    if (state_->done)
        return 1;
    auto length = state_->length.load();
    if (length <= 0)
        return 0;
    return std::min(1.0f, static_cast<float>(state_->received.load()) / static_cast<float>(length));
}

std::uint64_t HttpOperation::Downloaded() const
{
    return state_ ? state_->received.load() : 0;
}

void HttpOperation::Cancel()
{
    if (state_)
        state_->cancel = true;
}

const HttpResponse& HttpOperation::Response() const
{
    return state_->response;
}

HttpResponse Http::SendBlocking(const HttpRequest& request, const HttpStreaming& streaming)
{
    InitialiseCurl();
    Transfer transfer{request, streaming, {}, 0, false, false, {}, {}, {}, curl_easy_init()};
    if (!transfer.curl)
    {
        transfer.response.error = request.url + ": cannot start a transfer";
        return transfer.response;
    }
    curl_slist* headers = nullptr;
    char detail[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(transfer.curl, CURLOPT_ERRORBUFFER, detail);
    Configure(transfer, headers);
    auto code = curl_easy_perform(transfer.curl);
    Conclude(transfer, code, detail);
    curl_slist_free_all(headers);
    curl_easy_cleanup(transfer.curl);
    return std::move(transfer.response);
}

HttpOperation Http::Send(HttpRequest request, Callback done, Progress progress)
{
    auto state = std::make_shared<HttpOperation::State>();
    auto scope = std::make_shared<PendingWork::Scope>();
    WorkerPool::Network().Run(
        [state, scope, request = std::move(request), done = std::move(done),
         progress = std::make_shared<Progress>(std::move(progress))]() mutable
        {
            HttpStreaming streaming;
            streaming.cancel = &state->cancel;
            streaming.progress = [&](std::uint64_t received, std::optional<std::uint64_t> length)
            {
                state->received = received;
                state->length = length ? static_cast<std::int64_t>(*length) : -1;
                if (*progress && !state->progressQueued.exchange(true))
                    MainThread::Post(
                        [state, progress]
                        {
                            state->progressQueued = false;
                            if (!state->done)
                            {
                                auto length = state->length.load();
                                (*progress)(state->received.load(), length >= 0
                                                                        ? std::optional<std::uint64_t>(length)
                                                                        : std::nullopt);
                            }
                        });
                return true;
            };
            auto response = SendBlocking(request, streaming);
            state->received = response.bytesReceived;
            MainThread::Post(
                [state, scope, done = std::move(done), response = std::move(response)]() mutable
                {
                    state->response = std::move(response);
                    state->done = true;
                    scope->End();
                    if (done)
                        done(state->response);
                });
        });
    return HttpOperation(state);
}

void Http::SetExtraCaFile(std::optional<std::filesystem::path> caFile)
{
    std::lock_guard lock(extraCaMutex);
    extraCa = std::move(caFile);
}

} // namespace engine
