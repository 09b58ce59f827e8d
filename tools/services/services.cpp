/*
 * Runs two loopback servers: plain HTTP for content files, backend calls and fault control, and
 * HTTPS for avatar lookups. Start binds the ports first, because the backend and the settings file
 * need the resulting URLs, then registers the handlers and gives each server a thread; Stop ends
 * and joins them. Content, backend and avatar answers ask Count for a fault, which also logs the
 * request, and Send carries out stalls and cuts. Handlers run on the library's threads, so the log
 * and fault rules share one mutex and the collected secrets have another.
 */
#include "services.h"

#include "backend.h"
#include "certificate.h"
#include "content_files.h"
#include "engine/reflect/json_value.h"
#include "engine/reflect/reflect_error.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <httplib.h>
#include <mutex>
#include <optional>
#include <sstream>
#include <string_view>
#include <thread>
#include <utility>

namespace quillmere::services
{
namespace
{
// Reads the file whole and unchanged. The throw becomes a 404 in ServeContent, while in Start it
// ends the start.
std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("Cannot read " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The document of a body, or nothing when the body is not JSON.
std::optional<engine::JsonValue> ParsedBody(std::string_view body)
{
    try
    {
        return engine::JsonValue::Parse(body);
    }
    catch (const engine::ReadError&)
    {
        return std::nullopt;
    }
}

// A tiny square picture that every avatar lookup leads to.
const unsigned char kAvatarPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x02, 0x00, 0x00, 0x00, 0xfd, 0xd4, 0x9a,
    0x73, 0x00, 0x00, 0x00, 0x13, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0xd0, 0xde, 0xbc, 0xe2,
    0x7f, 0x55, 0x32, 0x03, 0x10, 0x03, 0x59, 0x00, 0x2f, 0xa8, 0x06, 0xc5, 0x78, 0x2b, 0xbd, 0xbd,
    0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
} // namespace

// Handlers and both server threads hold a plain reference to this object, so it must outlive them;
// the destructor of Services calls Stop() for that reason.
struct Services::Impl
{
    ServicesOptions options;
    CertificateFiles certificate;
    std::unique_ptr<Backend> backend;
    httplib::Server http;
    // Built in Start(), since its constructor needs the certificate; null until then.
    std::unique_ptr<httplib::SSLServer> https;
    std::thread httpThread;
    std::thread httpsThread;
    // The ports really bound: 0 before Start(), -1 after a failed bind. Base() gives usable URLs
    // only once they are set.
    int port = 0;
    int tlsPort = 0;
    // Lets a stalled answer give up early, so that Stop() need not wait out the stall.
    std::atomic<bool> stopping{false};

    // Guards the rules, the request log and the chosen failure below.
    mutable std::mutex faultMutex;
    // Searched from the front: the oldest matching rule wins.
    std::vector<FaultRule> faults;
    // Grows in step with servedBodies: the same index in both is the same request.
    std::vector<std::string> served;
    std::vector<std::string> servedBodies;
    // Called with faultMutex held, so it must not call members that lock it, such as
    // ServedRequests() or AddFault(); that would deadlock.
    std::function<bool(const std::string&)> failWhen;
    bool failWhenRefuses = false;

    std::mutex secretMutex;
    std::vector<std::string> secrets;

    // The session tickets and access tokens of a call, and the ticket its answer issues.
    void NoteSecrets(const std::optional<std::string>& ticket, const std::string& request,
                     const std::string& answer)
    {
        // Gathered locally first, so that the bodies are parsed without holding the lock.
        std::vector<std::string> found;
        if (ticket && !ticket->empty())
            found.push_back(*ticket);
        auto take = [&found](const std::string& body, std::initializer_list<const char*> path)
        {
            const auto json = ParsedBody(body);
            if (!json)
                return;
            // Walks down one key at a time. A level that is not an object yields an empty view
            // instead of a lookup, so an answer of another shape contributes nothing.
            auto view = json->View();
            for (const char* key : path)
                view = view.IsObject() ? view.Find(key) : engine::JsonView();
            if (view.IsString() && !view.AsString().empty())
                found.emplace_back(view.AsString());
        };
        // The entity token sits under the same key twice:
        // {"data":{"EntityToken":{"EntityToken":"..."}}}.
        take(request, {"AccessToken"});
        take(answer, {"data", "SessionTicket"});
        take(answer, {"data", "EntityToken", "EntityToken"});
        std::lock_guard lock(secretMutex);
        for (auto& secret : found)
            if (std::find(secrets.begin(), secrets.end(), secret) == secrets.end())
                secrets.push_back(std::move(secret));
    }

    // When the last backend call ended, and how many are being answered now.
    std::atomic<std::chrono::steady_clock::rep> lastCallEnded{
        std::chrono::steady_clock::now().time_since_epoch().count()};
    std::atomic<int> callsUnderWay{0};

    std::string Base(bool tls) const
    {
        return std::string(tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(tls ? tlsPort : port);
    }

    // A request without a body (HEAD) can only fail; a stall or a cut is left for the next one with a body.
    std::optional<FaultRule> TakeFault(const std::string& target, bool hasBody = true)
    {
        std::lock_guard lock(faultMutex);
        for (auto it = faults.begin(); it != faults.end(); ++it)
        {
            // A target matches by its exact text; "*" matches any request.
            if (it->target != target && it->target != "*")
                continue;
            // The rule is left uncounted, and the search ends here: a failing rule further back is
            // not tried for this request.
            if (!hasBody && it->kind != FaultRule::Kind::Fail)
                return std::nullopt;
            // Copied because the erase below destroys the original. A rule with times 2 goes to 1
            // on its first use and is erased on its second; one that starts at 0 or less is never
            // used up.
            FaultRule rule = *it;
            if (it->times > 0)
            {
                --it->times;
                if (it->times == 0)
                    faults.erase(it);
            }
            return rule;
        }
        return std::nullopt;
    }

    // Counts a request; answers a failing rule when it is the one chosen to fail, else the rules' fault.
    std::optional<FaultRule> Count(std::string request, const std::string& target, const std::string& body,
                                   bool hasBody = true)
    {
        {
            // The inner block releases the lock before TakeFault() takes the same mutex, which is
            // not recursive.
            std::lock_guard lock(faultMutex);
            served.push_back(std::move(request));
            servedBodies.push_back(body);
            // The request is logged before it is judged, so served.size() is its own number,
            // counted from 1. FailRequest() depends on this.
            if (failWhen && failWhen(served.back()))
            {
                // Cleared at once, so one choice fails one request. Returning here also leaves the
                // ordinary rules unspent.
                failWhen = nullptr;
                if (failWhenRefuses)
                    return FaultRule{.target = target,
                                     .kind = FaultRule::Kind::Fail,
                                     .status = 400,
                                     .times = 1,
                                     .refuse = true};
                return FaultRule{.target = target, .kind = FaultRule::Kind::Fail, .times = 1};
            }
        }
        return TakeFault(target, hasBody);
    }

    void Sleep(double seconds)
    {
        // Waits in slices of 5 ms so that a stop is noticed soon.
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!stopping && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    // Sends `bytes` as the body, misbehaving as `fault` says; ranges are applied by the server library.
    void Send(httplib::Response& res, std::shared_ptr<const std::string> bytes, const std::string& type,
              std::optional<FaultRule> fault)
    {
        // Read now, because the capture below moves the pointer away.
        const std::size_t size = bytes->size();
        // The server library takes a provider of no length for one that never ends: nothing to send is sent
        // as a whole, empty body.
        if (size == 0)
        {
            res.set_content(std::string(), type);
            return;
        }
        // The library calls the provider once per chunk, so progress has to live outside the call.
        // This counts bytes sent in this answer, not the position in the file, so for a range
        // request afterBytes counts from the start of the range.
        auto sent = std::make_shared<std::uint64_t>(0);
        auto stalled = std::make_shared<bool>(false);
        res.set_content_provider(size, type,
                                 [this, bytes = std::move(bytes), fault = std::move(fault), sent,
                                  stalled](std::size_t offset, std::size_t length, httplib::DataSink& sink)
                                 {
                                     // At most 16 KiB go out per call; the library calls again for
                                     // the rest.
                                     length = std::min<std::size_t>(length, 16384);
                                     // The fault fires in the chunk that would pass afterBytes. A
                                     // body no longer than that goes out whole, with no fault
                                     // seen.
                                     if (fault && *sent + length > fault->afterBytes &&
                                         (fault->kind == FaultRule::Kind::Cut ||
                                          (fault->kind == FaultRule::Kind::Stall && !*stalled)))
                                     {
                                         // With afterBytes 20000 and a 40000-byte body, the first
                                         // chunk sends 16384 bytes and the second only 3616 before
                                         // the fault. Until it fires, the count never passes
                                         // afterBytes, so the subtraction cannot wrap.
                                         const auto before =
                                             static_cast<std::size_t>(fault->afterBytes - *sent);
                                         if (before > 0 && !sink.write(bytes->data() + offset, before))
                                             return false;
                                         *sent += before;
                                         // Returning false abandons the answer, leaving the client
                                         // with fewer bytes than the announced length.
                                         if (fault->kind == FaultRule::Kind::Cut)
                                             return false;
                                         *stalled = true;
                                         // After the wait the library asks again from the new
                                         // offset, and the stalled flag lets the rest through
                                         // normally.
                                         Sleep(fault->seconds);
                                         return !stopping.load();
                                     }
                                     if (!sink.write(bytes->data() + offset, length))
                                         return false;
                                     *sent += length;
                                     return true;
                                 });
    }

    void ServeContent(const httplib::Request& req, httplib::Response& res)
    {
        // Counted before the file is looked up, so a request that ends in 404 is also logged and
        // can use up a rule.
        auto fault = Count(req.method + " " + req.path, req.path, req.body, req.method != "HEAD");
        if (fault && fault->kind == FaultRule::Kind::Fail)
        {
            res.status = fault->status;
            res.set_content("failing on purpose", "text/plain");
            return;
        }
        auto file = ResolveContentPath(options.contentRoot, req.path);
        // A replacement is keyed by the URL path and wins even when the content root has no such
        // file.
        if (auto instead = options.contentInstead.find(req.path); instead != options.contentInstead.end())
            file = instead->second;
        if (!file)
        {
            res.status = 404;
            res.set_content("not found", "text/plain");
            return;
        }
        std::string bytes;
        try
        {
            // The file can vanish or be unreadable after it was resolved; that is answered like a
            // missing one.
            bytes = ReadFile(*file);
        }
        catch (const std::runtime_error&)
        {
            res.status = 404;
            res.set_content("not found", "text/plain");
            return;
        }
        Send(res, std::make_shared<const std::string>(std::move(bytes)), ContentTypeOf(*file), fault);
    }

    void ServeCall(const httplib::Request& req, httplib::Response& res)
    {
        const std::string call = req.matches[1];
        // A backend answer is never cut to a range.
        const_cast<httplib::Request&>(req).ranges.clear();
        // A function call is named with its function, a purchase with its item.
        std::string function, detail;
        // A body that is not JSON or lacks the name leaves both strings empty, and the call is
        // logged by its own name alone.
        if (call == "ExecuteCloudScript" || call == "PurchaseItem")
        {
            if (const auto body = ParsedBody(req.body))
            {
                auto name = body->View().Find(call == "PurchaseItem" ? "ItemId" : "FunctionName");
                if (name.IsString())
                    detail = std::string(name.AsString());
                if (call == "ExecuteCloudScript")
                    function = detail;
            }
        }
        // A function Foo is logged as "ExecuteCloudScript Foo", but the rules are searched for
        // "ExecuteCloudScript".
        auto fault = Count(detail.empty() ? call : call + " " + detail, call, req.body);
        // Only when no rule took the call itself is the function's name tried as a target. An
        // item's name is never a target; it only appears in the log.
        if (!fault && !function.empty())
            fault = TakeFault(function);
        ApiAnswer answer;
        // A failing call never reaches the backend. A stall or cut does: the call is handled in
        // full and only the delivery of its answer suffers, so a client can lose the answer to a
        // call that took effect.
        if (fault && fault->kind == FaultRule::Kind::Fail)
        {
            answer.status = fault->status;
            answer.body =
                R"({"code":)" + std::to_string(fault->status) +
                (fault->refuse ? R"(,"status":"BadRequest","error":"InvalidParams","errorCode":1000,)"
                                 R"("errorMessage":"The call is refused on purpose"})"
                               : R"(,"status":"ServiceUnavailable","error":"ServiceUnavailable",)"
                                 R"("errorCode":1123,"errorMessage":"The service is failing on purpose"})");
        }
        else
        {
            // Keeps a missing header apart from an empty one.
            std::optional<std::string> ticket;
            if (req.has_header("X-Authorization"))
                ticket = req.get_header_value("X-Authorization");
            answer = backend->Handle(call, ticket, req.body);
            // Must come before the answer's body is moved into Send().
            NoteSecrets(ticket, req.body, answer.body);
        }
        res.status = answer.status;
        Send(res, std::make_shared<const std::string>(std::move(answer.body)), "application/json", fault);
    }

    void ServeControl(const httplib::Request& req, httplib::Response& res)
    {
        const_cast<httplib::Request&>(req).ranges.clear();
        if (req.method == "DELETE")
        {
            // Drops the rules only; a failure chosen by FailRequest() or FailRequestWhen() stays
            // pending.
            std::lock_guard lock(faultMutex);
            faults.clear();
            res.set_content("{}", "application/json");
            return;
        }
        try
        {
            // Parsed in full before anything is added, so a bad document adds no rule at all. New
            // rules go behind the existing ones.
            auto rules = ParseFaultRules(req.body);
            std::lock_guard lock(faultMutex);
            faults.insert(faults.end(), rules.begin(), rules.end());
            res.set_content("{}", "application/json");
        }
        catch (const std::runtime_error& error)
        {
            res.status = 400;
            res.set_content(error.what(), "text/plain");
        }
    }

    void ServeAvatar(const httplib::Request& req, httplib::Response& res)
    {
        const std::string id = req.matches[1];
        auto picture = backend->AvatarPictureFor(id);
        // An unknown id is answered before Count() runs, so it is neither logged nor able to use
        // up a rule.
        if (!picture)
        {
            res.status = 404;
            return;
        }
        // The answer has the shape {"data":{"url":"...","width":2,"height":2}}.
        engine::JsonValue url = engine::JsonValue::Object();
        url.Set("url", std::string_view(*picture));
        url.Set("width", 2);
        url.Set("height", 2);
        engine::JsonValue answer = engine::JsonValue::Object();
        answer.Set("data", std::move(url));
        SendAvatar(req, res, std::make_shared<const std::string>(answer.Dump()), "application/json");
    }

    // The avatar lookup's answers: a failing rule answers its status with no picture.
    void SendAvatar(const httplib::Request& req, httplib::Response& res,
                    std::shared_ptr<const std::string> bytes, const std::string& type)
    {
        // The log shows "GET avatar /abc/picture", while a rule has to name the path alone,
        // "/abc/picture".
        auto fault = Count("GET avatar " + req.path, req.path, "");
        if (fault && fault->kind == FaultRule::Kind::Fail)
        {
            res.status = fault->status;
            res.set_content("failing on purpose", "text/plain");
            return;
        }
        Send(res, std::move(bytes), type, fault);
    }

    void WriteSettings() const
    {
        engine::JsonValue settings = engine::JsonValue::Object();
        settings.Set("ContentRootUrl", std::string_view(Base(false)));
        settings.Set("BackendUrl", std::string_view(Base(false)));
        settings.Set("TitleId", std::string_view(options.titleId));
        settings.Set("AvatarBaseUrl", std::string_view(Base(true)));
        // Made absolute because a reader of the settings may run in another working directory.
        settings.Set("CaFile", std::string_view(std::filesystem::absolute(certificate.certificate).string()));
        const auto file = options.dataDir / "services.json";
        // Written under another name and then renamed within the same folder, so a reader finds
        // either the old settings or the complete new ones. The inner block closes the file before
        // the rename, and the flush brings write errors to light while the old file is still in
        // place.
        const auto temporary = file.string() + ".new";
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out << settings.Dump(2) << "\n";
            if (!out.flush())
                throw std::runtime_error("Cannot write " + temporary);
        }
        std::filesystem::rename(temporary, file);
    }
};

Services::Services(ServicesOptions options) : impl_(std::make_unique<Impl>())
{
    impl_->options = std::move(options);
}

Services::~Services()
{
    Stop();
}

void Services::Start()
{
    Impl& impl = *impl_;
    const ServicesOptions& options = impl.options;
    // Has to come first: the certificate, the database and the settings file are all placed below
    // this folder.
    std::filesystem::create_directories(options.dataDir);
    impl.certificate = EnsureCertificate(options.dataDir / "tls");
    // No lock is needed, as no server thread runs yet. The assignment replaces rules added before
    // the start.
    if (options.faultsFile)
        impl.faults = ParseFaultRules(ReadFile(*options.faultsFile));

    impl.https = std::make_unique<httplib::SSLServer>(impl.certificate.certificate.c_str(),
                                                      impl.certificate.key.c_str());
    // A certificate or key that cannot be loaded shows up here, not as an exception from the
    // constructor.
    if (!impl.https->is_valid())
        throw std::runtime_error("The https server cannot use " + impl.certificate.certificate.string());
    // Tests run many clients on a loaded machine: a slow handshake or request is no reason to hang up.
    for (httplib::Server* server :
         {static_cast<httplib::Server*>(&impl.http), static_cast<httplib::Server*>(impl.https.get())})
    {
        server->set_read_timeout(60, 0);
        server->set_write_timeout(60, 0);
        server->set_keep_alive_timeout(30);
    }
    // Port 0 lets the system choose. Binding to a given port only reports success or failure, so
    // it is turned into the port or -1, and one test below covers both ways.
    impl.port = options.port ? (impl.http.bind_to_port("127.0.0.1", options.port) ? options.port : -1)
                             : impl.http.bind_to_any_port("127.0.0.1");
    impl.tlsPort = options.tlsPort
                       ? (impl.https->bind_to_port("127.0.0.1", options.tlsPort) ? options.tlsPort : -1)
                       : impl.https->bind_to_any_port("127.0.0.1");
    if (impl.port <= 0 || impl.tlsPort <= 0)
        throw std::runtime_error("Cannot bind the ports on 127.0.0.1");

    // Comes after the binding, since both base URLs contain the ports. The players are seeded
    // before any request can arrive.
    impl.backend = std::make_unique<Backend>(
        options.dataDir / "players.sqlite", Catalogue::Load(options.catalogueFile),
        BackendOptions{options.titleId, impl.Base(false), impl.Base(true), options.contentRoot, Outbox()});
    if (options.playersFile)
        impl.backend->SeedPlayers(*options.playersFile);

    // The group in the pattern is the call's name, which ServeCall() reads as matches[1].
    impl.http.Post(R"(/Client/([A-Za-z]+))",
                   [&impl](const httplib::Request& req, httplib::Response& res)
                   {
                       // The end time is stored before the count drops. In the other order
                       // SecondsSinceLastCall() could see no call under way together with an old
                       // time.
                       ++impl.callsUnderWay;
                       impl.ServeCall(req, res);
                       impl.lastCallEnded = std::chrono::steady_clock::now().time_since_epoch().count();
                       --impl.callsUnderWay;
                   });
    impl.http.Post("/control/faults", [&impl](const httplib::Request& req, httplib::Response& res)
                   { impl.ServeControl(req, res); });
    impl.http.Delete("/control/faults", [&impl](const httplib::Request& req, httplib::Response& res)
                     { impl.ServeControl(req, res); });
    // The library also routes HEAD requests to GET handlers, which is why ServeContent() looks at
    // the method.
    impl.http.Get(R"(/.*)", [&impl](const httplib::Request& req, httplib::Response& res)
                  { impl.ServeContent(req, res); });
    // "/abc/picture" gives the id "abc".
    impl.https->Get(R"(/([^/]+)/picture)", [&impl](const httplib::Request& req, httplib::Response& res)
                    { impl.ServeAvatar(req, res); });
    impl.https->Get(R"(/avatars/[0-9a-f]+\.png)",
                    [&impl](const httplib::Request& req, httplib::Response& res)
                    {
                        // The size is passed because the picture contains zero bytes, at which a
                        // plain C string would end.
                        impl.SendAvatar(req, res,
                                        std::make_shared<const std::string>(
                                            reinterpret_cast<const char*>(kAvatarPng), sizeof kAvatarPng),
                                        "image/png");
                    });

    // Written before the threads exist, so a failure here throws with nothing left to join.
    impl.WriteSettings();
    impl.stopping = false;
    impl.httpThread = std::thread([&impl] { impl.http.listen_after_bind(); });
    impl.httpsThread = std::thread([&impl] { impl.https->listen_after_bind(); });
    // Stop() reaches a server only once it runs.
    while (!impl.http.is_running() || !impl.https->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void Services::Stop()
{
    Impl& impl = *impl_;
    // Set before the servers are stopped, so that stalled answers return and the joins below do
    // not wait for them.
    impl.stopping = true;
    impl.http.stop();
    // Null when Start() was never called or threw early.
    if (impl.https)
        impl.https->stop();
    // False before Start() and after an earlier Stop(), so calling Stop() again, as the destructor
    // does, is harmless.
    if (impl.httpThread.joinable())
        impl.httpThread.join();
    if (impl.httpsThread.joinable())
        impl.httpsThread.join();
}

int Services::Port() const
{
    return impl_->port;
}
int Services::TlsPort() const
{
    return impl_->tlsPort;
}
std::string Services::ContentUrl() const
{
    return impl_->Base(false);
}
std::string Services::BackendUrl() const
{
    // The backend shares the plain HTTP server with the content root, so both URLs are equal.
    return impl_->Base(false);
}
std::string Services::AvatarUrl() const
{
    return impl_->Base(true);
}
std::string Services::TitleId() const
{
    return impl_->options.titleId;
}
std::filesystem::path Services::CaFile() const
{
    return impl_->certificate.certificate;
}
std::filesystem::path Services::SettingsFile() const
{
    // Has to name the same file as WriteSettings(), which creates it during Start().
    return impl_->options.dataDir / "services.json";
}
std::filesystem::path Services::Outbox() const
{
    return impl_->options.dataDir / "outbox.jsonl";
}

double Services::SecondsSinceLastCall() const
{
    // A call still being answered counts as no idle time. Before the first call, the time runs
    // from the creation of this object.
    if (impl_->callsUnderWay > 0)
        return 0;
    const std::chrono::steady_clock::duration since(impl_->lastCallEnded.load());
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch() - since).count();
}

std::vector<std::string> Services::SecretsSeen() const
{
    std::lock_guard lock(impl_->secretMutex);
    return impl_->secrets;
}

void Services::AddFault(FaultRule rule)
{
    std::lock_guard lock(impl_->faultMutex);
    impl_->faults.push_back(std::move(rule));
}

// Leaves a failure chosen by FailRequest() or FailRequestWhen() in place.
void Services::ClearFaults()
{
    std::lock_guard lock(impl_->faultMutex);
    impl_->faults.clear();
}

std::vector<std::string> Services::ServedRequests() const
{
    std::lock_guard lock(impl_->faultMutex);
    return impl_->served;
}

// Matches ServedRequests() index by index, but each call takes its own copy, so a request arriving
// between the two makes their lengths differ.
std::vector<std::string> Services::ServedBodies() const
{
    std::lock_guard lock(impl_->faultMutex);
    return impl_->servedBodies;
}

void Services::FailRequest(std::size_t number)
{
    std::lock_guard lock(impl_->faultMutex);
    impl_->failWhenRefuses = false;
    // Numbers start at 1 and include requests already served: after three of them, 4 means the
    // next. A number already passed never matches, and 0 cancels the choice. The lambda reads the
    // log without locking because Count() holds the mutex when calling it.
    if (number == 0)
        impl_->failWhen = nullptr;
    else
        impl_->failWhen = [impl = impl_.get(), number](const std::string&)
        { return impl->served.size() == number; };
}

void Services::FailRequestWhen(std::function<bool(const std::string& request)> choose, bool refuse)
{
    std::lock_guard lock(impl_->faultMutex);
    // Only one choice is held at a time, so this replaces an earlier one, including that of
    // FailRequest().
    impl_->failWhen = std::move(choose);
    impl_->failWhenRefuses = refuse;
}

std::vector<FaultRule> ParseFaultRules(const std::string& json)
{
    try
    {
        const auto parsed = engine::JsonValue::Parse(json);
        const engine::JsonView root = parsed.View();
        std::vector<FaultRule> rules;
        // Target and kind are required. An optional field that is absent or not a number is passed
        // over, and the rule keeps its default.
        auto read = [&](engine::JsonView item)
        {
            FaultRule rule;
            auto target = item.Find("target");
            auto kind = item.Find("kind");
            if (!target.IsString() || !kind.IsString())
                throw std::runtime_error("A fault names its target and kind");
            rule.target = std::string(target.AsString());
            const std::string_view name = kind.AsString();
            if (name == "fail")
                rule.kind = FaultRule::Kind::Fail;
            else if (name == "stall")
                rule.kind = FaultRule::Kind::Stall;
            else if (name == "cut")
                rule.kind = FaultRule::Kind::Cut;
            else
                throw std::runtime_error("A fault is fail, stall or cut");
            if (auto value = item.Find("status"); value.IsNumber())
                rule.status = static_cast<int>(value.AsDouble());
            if (auto value = item.Find("seconds"); value.IsNumber())
                rule.seconds = value.AsDouble();
            if (auto value = item.Find("afterBytes"); value.IsNumber())
                rule.afterBytes = static_cast<std::uint64_t>(value.AsDouble());
            if (auto value = item.Find("times"); value.IsNumber())
                rule.times = static_cast<int>(value.AsDouble());
            rules.push_back(std::move(rule));
        };
        // A single object is taken as a list of one; an empty array gives no rules.
        if (root.IsArray())
            for (std::size_t i = 0; i < root.Size(); ++i)
                read(root[i]);
        else
            read(root);
        return rules;
    }
    catch (const engine::ReadError& error)
    {
        // Gives unreadable JSON the same exception type as a bad rule, so ServeControl() answers
        // both with 400.
        throw std::runtime_error(std::string("Cannot read the faults: ") + error.what());
    }
}

} // namespace quillmere::services
