#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quillmere::services
{

// How an address or a call misbehaves. The target is a content path ("/data/index.json"), a client call
// ("PurchaseItem") or a backend function ("purchaseContent"); "*" is every address and call.
struct FaultRule
{
    enum class Kind
    {
        // Answers `status` at once: a backend call gets the ServiceUnavailable error answer.
        Fail,
        // Holds the body for `seconds` after `afterBytes` bytes, then goes on.
        Stall,
        // Breaks the connection off after `afterBytes` bytes of a body declared whole.
        Cut
    };
    std::string target;
    Kind kind = Kind::Fail;
    int status = 503;
    double seconds = 0;
    std::uint64_t afterBytes = 0;
    // How many of the next matching requests misbehave; negative is every one.
    int times = -1;
    // A failing backend call gets the InvalidParams error answer instead: the backend refuses it.
    bool refuse = false;
};

struct ServicesOptions
{
    std::filesystem::path contentRoot;
    std::filesystem::path dataDir;
    // 0 chooses a free port.
    int port = 0;
    int tlsPort = 0;
    std::filesystem::path catalogueFile;
    std::optional<std::filesystem::path> playersFile;
    std::optional<std::filesystem::path> faultsFile;
    // Content paths ("/data/ads.json") answered with another file in place of the root's.
    std::map<std::string, std::filesystem::path> contentInstead;
    std::string titleId = "QM01";
};

// The local servers on 127.0.0.1: content root and backend on one port, the https avatar lookup on
// another with a certificate made at first start. Players live in DATA_DIR/players.sqlite; what is served
// is written to DATA_DIR/services.json.
class Services
{
public:
    explicit Services(ServicesOptions options);
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // Binds both ports and serves on threads of its own; throws std::runtime_error when it cannot.
    void Start();
    void Stop();

    int Port() const;
    int TlsPort() const;
    std::string ContentUrl() const;
    std::string BackendUrl() const;
    std::string AvatarUrl() const;
    std::string TitleId() const;
    std::filesystem::path CaFile() const;
    std::filesystem::path SettingsFile() const;
    std::filesystem::path Outbox() const;

    // The session tickets, entity tokens and access tokens that the backend's calls carried or issued so
    // far, for a check that none of them reaches a client's logs.
    std::vector<std::string> SecretsSeen() const;

    // Seconds since the backend last answered a call; 0 while one is being answered.
    double SecondsSinceLastCall() const;

    void AddFault(FaultRule rule);
    void ClearFaults();

    // Every request served since the start, in order: "GET /data/index.json", "LoginWithCustomID",
    // "ExecuteCloudScript purchaseContent", "PurchaseItem ITEM", "GET avatar /avatars/1f.png". Control
    // requests are not counted.
    std::vector<std::string> ServedRequests() const;
    // The bodies of those requests, in the same order (empty for a request without one).
    std::vector<std::string> ServedBodies() const;
    // The request served as the NUMBERth since the start (from 1) fails once, whatever its target, as a
    // failing rule does; 0 fails none.
    void FailRequest(std::size_t number);
    // The first request from now on for which `choose` answers true (given the request as ServedRequests
    // names it) fails once in the same way, or, when `refuse`, gets the backend's refusal as a refusing
    // rule answers it. `choose` is called on the services' threads, one at a time.
    void FailRequestWhen(std::function<bool(const std::string& request)> choose, bool refuse = false);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Reads fault rules from JSON: an array of {"target", "kind": "fail"|"stall"|"cut", "status", "seconds",
// "afterBytes", "times"}. Throws std::runtime_error.
std::vector<FaultRule> ParseFaultRules(const std::string& json);

} // namespace quillmere::services
