#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support
{

// What a handler of the loopback server sees of a request.
struct LoopbackRequest
{
    std::string method;
    std::string path;
    std::multimap<std::string, std::string> headers;
    std::string body;

    std::optional<std::string> Header(const std::string& name) const;
};

struct LoopbackReply
{
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
    std::vector<std::pair<std::string, std::string>> headers;
};

// How a served file misbehaves: after `afterBytes` bytes of a response body it stalls for `stallSeconds`
// (then goes on), or breaks the connection off, although the declared length was the whole body.
struct LoopbackFault
{
    enum class Kind
    {
        None,
        Stall,
        BreakOff
    };
    Kind kind = Kind::None;
    std::uint64_t afterBytes = 0;
    double stallSeconds = 0;
    // How many of the next responses misbehave; the ones after them are sound.
    int times = 1000000;
};

// A certificate and its private key (PEM files) for a server that speaks HTTPS.
struct LoopbackTls
{
    std::string certificateFile;
    std::string keyFile;
};

// An HTTP server on 127.0.0.1 and a free port, serving files from memory (GET and HEAD, byte ranges) and
// handlers, on its own thread. It stops when destroyed; a stall ends early then.
class LoopbackServer
{
public:
    LoopbackServer();
    explicit LoopbackServer(const LoopbackTls& tls);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int Port() const;
    // "http://127.0.0.1:<port>" + path (https for a TLS server).
    std::string Url(std::string_view path) const;

    void ServeFile(const std::string& path, std::string bytes,
                   std::string contentType = "application/octet-stream");
    // Serves every file below `folder` under `urlPrefix` ("/" + its relative path).
    void ServeFolder(const std::string& urlPrefix, const std::string& folder);
    void Handle(const std::string& method, const std::string& path,
                std::function<LoopbackReply(const LoopbackRequest&)> handler);
    void SetFault(const std::string& path, LoopbackFault fault);
    // The file at `path` is always answered whole (200), as by a server that ignores byte ranges.
    void IgnoreRanges(const std::string& path);
    // HEAD requests for `path` are answered 405, as by a server that serves only GET.
    void RefuseHead(const std::string& path);

    // Every request so far, in arrival order.
    std::vector<LoopbackRequest> Requests() const;
    int RequestCount(const std::string& path) const;

private:
    explicit LoopbackServer(const LoopbackTls* tls);
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace testing_support
