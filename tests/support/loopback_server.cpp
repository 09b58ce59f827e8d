#include "support/loopback_server.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <httplib.h>
#include <mutex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace testing_support
{

std::optional<std::string> LoopbackRequest::Header(const std::string& name) const
{
    // Names match whatever their case, and lengths must agree: "range" finds "Range" but not
    // "Ranges".
    for (auto& [key, value] : headers)
        if (std::equal(key.begin(), key.end(), name.begin(), name.end(),
                       [](char a, char b) { return std::tolower(a) == std::tolower(b); }))
            return value;
    return std::nullopt;
}

struct LoopbackServer::Impl
{
    struct File
    {
        // Shared, so a response still being sent keeps its bytes when ServeFile replaces the
        // entry.
        std::shared_ptr<const std::string> bytes;
        std::string contentType;
    };
    struct FaultState
    {
        LoopbackFault fault;
        int used = 0;
    };

    // Must stay declared before `server`, which is bound to what it holds; members are initialised
    // in order of declaration.
    std::unique_ptr<httplib::Server> serverHolder;
    httplib::Server& server;
    std::string scheme = "http";
    explicit Impl(const LoopbackTls* tls)
        : serverHolder(
              tls ? std::make_unique<httplib::SSLServer>(tls->certificateFile.c_str(), tls->keyFile.c_str())
                  : std::make_unique<httplib::Server>()),
          server(*serverHolder),
          scheme(tls ? "https" : "http")
    {
    }
    std::thread thread;
    int port = 0;
    // Atomic because pool threads read it without the mutex.
    std::atomic<bool> stopping{false};

    // Guards the tables and the request list below. It is not recursive, so a method that takes it
    // must not be called with it held.
    mutable std::mutex mutex;
    std::map<std::string, File> files;
    std::vector<std::pair<std::string, std::string>> folders;
    std::map<std::pair<std::string, std::string>, std::function<LoopbackReply(const LoopbackRequest&)>>
        handlers;
    std::map<std::string, FaultState> faults;
    std::set<std::string> ignoringRanges;
    std::set<std::string> refusingHead;
    std::vector<LoopbackRequest> requests;

    LoopbackRequest Record(const httplib::Request& req)
    {
        LoopbackRequest request{req.method, req.path, {}, req.body};
        for (auto& [key, value] : req.headers)
            request.headers.emplace(key, value);
        std::lock_guard lock(mutex);
        requests.push_back(request);
        return request;
    }

    std::optional<File> FindFile(const std::string& path)
    {
        std::lock_guard lock(mutex);
        if (auto found = files.find(path); found != files.end())
            return found->second;
        for (auto& [prefix, folder] : folders)
        {
            if (path.compare(0, prefix.size(), prefix) != 0)
                continue;
            // The leading slash is dropped because joining an absolute path would replace the
            // folder. Normalising turns "a/../b.png" into "b.png" and leaves any remaining ".." at
            // the front, so testing the first element is enough.
            auto relative =
                std::filesystem::path(path.substr(prefix.size())).relative_path().lexically_normal();
            if (relative.empty() || *relative.begin() == "..")
                continue;
            // Read afresh for each request, so changes on disk show at once. A file that does not
            // open here is looked for in the folders registered later.
            std::ifstream in(std::filesystem::path(folder) / relative, std::ios::binary);
            if (!in)
                continue;
            std::ostringstream text;
            text << in.rdbuf();
            return File{std::make_shared<const std::string>(text.str()), "application/octet-stream"};
        }
        return std::nullopt;
    }

    // Uses up one turn of the path's fault. With `times` at 2, the first two calls get it and the
    // third gets a default fault. Test and count share one lock, so two requests cannot both take
    // the last turn.
    LoopbackFault TakeFault(const std::string& path)
    {
        std::lock_guard lock(mutex);
        auto found = faults.find(path);
        if (found == faults.end() || found->second.used >= found->second.fault.times)
            return {};
        ++found->second.used;
        return found->second.fault;
    }

    // Sleeps in short slices so that a long stall ends soon after the server begins to stop.
    void Sleep(double seconds)
    {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!stopping && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    void ServeBytes(const httplib::Request& req, httplib::Response& res, const File& file)
    {
        // A HEAD request sends no body, so it must not use up a fault meant for the GET that
        // follows.
        auto fault = req.method == "HEAD" ? LoopbackFault{} : TakeFault(req.path);
        // The library calls the provider repeatedly for one response, and these carry its progress
        // between calls. `sent` counts bytes of this response, not the place in the file: a range
        // starting at 1000 with `afterBytes` 100 is hit at byte 1100.
        auto sent = std::make_shared<std::uint64_t>(0);
        auto stalled = std::make_shared<bool>(false);
        res.set_content_provider(file.bytes->size(), file.contentType,
                                 [this, bytes = file.bytes, fault, sent,
                                  stalled](std::size_t offset, std::size_t length, httplib::DataSink& sink)
                                 {
                                     length = std::min<std::size_t>(length, 16384);
                                     // With `afterBytes` 20000, the first call sends 16384 bytes;
                                     // the second would pass the mark, so it sends 3616, sleeps,
                                     // and leaves the rest to later calls. `stalled` keeps this
                                     // from happening twice.
                                     if (fault.kind == LoopbackFault::Kind::Stall && !*stalled &&
                                         *sent + length > fault.afterBytes)
                                     {
                                         // Cannot go below zero: a call that would carry `sent`
                                         // past the mark is caught here first.
                                         auto before = static_cast<std::size_t>(fault.afterBytes - *sent);
                                         if (before > 0 && !sink.write(bytes->data() + offset, before))
                                             return false;
                                         *sent += before;
                                         *stalled = true;
                                         Sleep(fault.stallSeconds);
                                         return !stopping.load();
                                     }
                                     // Reaching the mark exactly is enough here, unlike for a
                                     // stall, so a body of just `afterBytes` bytes is sent whole
                                     // and then broken off. A shorter body goes out normally,
                                     // though the fault's turn is spent.
                                     if (fault.kind == LoopbackFault::Kind::BreakOff &&
                                         *sent + length >= fault.afterBytes)
                                     {
                                         auto before = static_cast<std::size_t>(fault.afterBytes - *sent);
                                         if (before > 0)
                                             sink.write(bytes->data() + offset, before);
                                         // False makes the library give up the response, leaving
                                         // the client short of the announced length.
                                         return false;
                                     }
                                     if (!sink.write(bytes->data() + offset, length))
                                         return false;
                                     *sent += length;
                                     return true;
                                 });
    }

    void Dispatch(const httplib::Request& req, httplib::Response& res)
    {
        // Recorded before any answer is chosen, so refused, broken and unknown requests count too.
        auto request = Record(req);
        // Copied out under the lock and called without it, so a handler may itself call the
        // server's methods.
        std::function<LoopbackReply(const LoopbackRequest&)> handler;
        {
            std::lock_guard lock(mutex);
            // HEAD is answered by the GET handler, which still sees "HEAD" as the request's
            // method.
            auto method = req.method == "HEAD" ? std::string("GET") : req.method;
            if (auto found = handlers.find({method, req.path}); found != handlers.end())
                handler = found->second;
        }
        if (handler)
        {
            // A handler's reply goes out as it is: the server library would otherwise cut it to a range.
            const_cast<httplib::Request&>(req).ranges.clear();
            auto reply = handler(request);
            res.status = reply.status;
            for (auto& [key, value] : reply.headers)
                res.set_header(key, value);
            res.set_content(reply.body, reply.contentType);
            return;
        }
        // Comes after the handlers, so RefuseHead has no effect on a path that has a GET handler.
        if (req.method == "HEAD")
        {
            std::lock_guard lock(mutex);
            if (refusingHead.contains(req.path))
            {
                res.status = 405;
                return;
            }
        }
        if (req.method == "GET" || req.method == "HEAD")
        {
            if (auto file = FindFile(req.path))
            {
                {
                    std::lock_guard lock(mutex);
                    // With the ranges gone the library sends the whole body; the recorded request
                    // keeps its Range header.
                    if (ignoringRanges.contains(req.path))
                        const_cast<httplib::Request&>(req).ranges.clear();
                }
                ServeBytes(req, res, *file);
                return;
            }
        }
        res.status = 404;
        res.set_content("not found", "text/plain");
    }
};

LoopbackServer::LoopbackServer() : LoopbackServer(nullptr) {}

LoopbackServer::LoopbackServer(const LoopbackTls& tls) : LoopbackServer(&tls) {}

LoopbackServer::LoopbackServer(const LoopbackTls* tls) : impl_(std::make_unique<Impl>(tls))
{
    // The TLS server is invalid when its certificate or key cannot be loaded.
    if (!impl_->server.is_valid())
        throw std::runtime_error("loopback server: cannot set up TLS");
    auto dispatch = [this](const httplib::Request& req, httplib::Response& res)
    { impl_->Dispatch(req, res); };
    // The library routes HEAD requests through the GET handlers as well.
    impl_->server.Get(".*", dispatch);
    impl_->server.Post(".*", dispatch);
    impl_->server.Put(".*", dispatch);
    impl_->server.Delete(".*", dispatch);
    // Several threads let other requests proceed while a stalled one occupies its own. The library
    // takes ownership of the pool.
    impl_->server.new_task_queue = [] { return new httplib::ThreadPool(8); };
    // Bound before the thread starts, so the port is known once the constructor returns.
    impl_->port = impl_->server.bind_to_any_port("127.0.0.1");
    if (impl_->port <= 0)
        throw std::runtime_error("loopback server: no free port");
    impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
    // A stop that came before the listening loop runs could be lost, and the destructor's join
    // would then hang.
    while (!impl_->server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer()
{
    // Set first so that stalled responses wake; the join then waits for the listener, which uses
    // `impl_`.
    impl_->stopping = true;
    impl_->server.stop();
    impl_->thread.join();
}

int LoopbackServer::Port() const
{
    return impl_->port;
}

std::string LoopbackServer::Url(std::string_view path) const
{
    return impl_->scheme + "://127.0.0.1:" + std::to_string(impl_->port) + std::string(path);
}

void LoopbackServer::ServeFile(const std::string& path, std::string bytes, std::string contentType)
{
    std::lock_guard lock(impl_->mutex);
    // Replaces earlier bytes for this path and takes precedence over folders.
    impl_->files[path] = {std::make_shared<const std::string>(std::move(bytes)), std::move(contentType)};
}

void LoopbackServer::ServeFolder(const std::string& urlPrefix, const std::string& folder)
{
    std::lock_guard lock(impl_->mutex);
    impl_->folders.emplace_back(urlPrefix, folder);
}

void LoopbackServer::Handle(const std::string& method, const std::string& path,
                            std::function<LoopbackReply(const LoopbackRequest&)> handler)
{
    std::lock_guard lock(impl_->mutex);
    // Register "GET" to answer HEAD too; a handler stored under "HEAD" is not looked up.
    impl_->handlers[{method, path}] = std::move(handler);
}

void LoopbackServer::RefuseHead(const std::string& path)
{
    std::lock_guard lock(impl_->mutex);
    impl_->refusingHead.insert(path);
}

void LoopbackServer::IgnoreRanges(const std::string& path)
{
    std::lock_guard lock(impl_->mutex);
    impl_->ignoringRanges.insert(path);
}

void LoopbackServer::SetFault(const std::string& path, LoopbackFault fault)
{
    std::lock_guard lock(impl_->mutex);
    // Setting a fault again starts its count afresh.
    impl_->faults[path] = {fault, 0};
}

std::vector<LoopbackRequest> LoopbackServer::Requests() const
{
    std::lock_guard lock(impl_->mutex);
    // A copy, so the caller can read it while requests keep arriving.
    return impl_->requests;
}

int LoopbackServer::RequestCount(const std::string& path) const
{
    std::lock_guard lock(impl_->mutex);
    int count = 0;
    // Counts requests of every method, HEAD included.
    for (auto& request : impl_->requests)
        count += request.path == path ? 1 : 0;
    return count;
}

} // namespace testing_support
