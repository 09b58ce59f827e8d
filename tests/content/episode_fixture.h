/*
 * Builds the stage the episode tests run on: local services, a backend client logged in to them,
 * fakes for the platform and a ContentApi on its own object. Tests shape a run with two families
 * of helpers, those that write archives into the served folder and those that put entries straight
 * into the cache, and add faults as needed. The hashes in MakeEpisode and the cache helpers have
 * to agree, since they decide whether a cached entry counts. Afterwards tests read the request log
 * and the fakes' records.
 */
#pragma once

#include "content/episode/content_api.h"
#include "content_fixture.h"
#include "core/analytics/analytics.h"
#include "core/config/data_manager.h"
#include "core/connectivity/internet_connection.h"
#include "core/register_core_types.h"
#include "engine/io/guid.h"
#include "platform/backend/backend_client.h"
#include "platform/backend/backend_types.h"
#include "platform/platform.h"
#include "services.h"
#include "support/fakes/fake_firebase.h"
#include "support/fakes/fake_system_services.h"

#include <algorithm>
#include <fstream>
#include <vector>

namespace content_tests
{

using namespace quillmere;

// The content cache of ContentTest, the local services in-process serving the episodes' chunks and the
// download-address function, a logged-in backend client, and the content API on an object of its own.
class EpisodeTest : public ContentTest
{
protected:
    // The client is built from the services' address and certificate file, so they start first;
    // platform, configuration and login are done before the ContentApi is created.
    void SetUp() override
    {
        ContentTest::SetUp();
        RegisterCoreTypes(engine::Registry::Default());
        RegisterContentTypes(engine::Registry::Default());
        RegisterBackendTypes(types_);
        // Only e3 has a price, 50 GM; e1 and e2 are free. The unlocking tests rely on this to get
        // the free-item and not-enough-gems answers.
        Write("catalogue.json",
              R"({"Items": [], "Episodes": [{"Id": "e1", "StoryId": "s1", "IsFree": true},
                                             {"Id": "e2", "StoryId": "s1", "IsFree": true},
                                             {"Id": "e3", "StoryId": "s1", "Price": {"Currency": "GM", "Amount": 50}}]})");
        std::filesystem::create_directories(Folder() / "root/data");
        services_ = std::make_unique<services::Services>(
            services::ServicesOptions{.contentRoot = Folder() / "root",
                                      .dataDir = Folder() / "services",
                                      .catalogueFile = Folder() / "catalogue.json"});
        services_->Start();
        InternetConnection::Reset();
        Analytics::Reset();
        backend_ = std::make_shared<BackendClient>(
            BackendSettings{services_->BackendUrl(), services_->TitleId(), services_->CaFile(), 5}, types_);
        Platform::Install({.firebase = firebase, .system = system, .backend = backend_});
        auto& core = engine::GameObject::Create("Core");
        auto& data = core.AddComponent<DataManager>();
        data.Config = std::make_shared<Config>();
        data.Config->PfScriptRevision = 7;
        bool loggedIn = false;
        // Both callbacks raise the flag, so the wait ends on an error answer as well.
        backend_->LoginWithAndroidDeviceID(
            {.androidDeviceId = "device-1", .createAccount = true},
            [&](const LoginResult&) { loggedIn = true; }, [&](const BackendError&) { loggedIn = true; });
        RunUntil([&] { return loggedIn; });
        api = &engine::GameObject::Create("Content").AddComponent<ContentApi>();
        for (const char* line : {"GetEpisodeUri", "fileDataString", "filesData.main1", "CacheMain"})
            testing_support::ExpectErrorLine(line);
    }

    // Takes things down from the user to the used: the last frames and the base's TearDown run
    // while the services are still up, Platform lets go of the client next, and the services go
    // last.
    void TearDown() override
    {
        RunFrames(2);
        ContentTest::TearDown();
        InternetConnection::Reset();
        Analytics::Reset();
        Platform::Clear();
        backend_.reset();
        services_.reset();
    }

public:
    // An episode of story "s1" with these chunk keys ("android-intro", ...).
    static Episode MakeEpisode(const std::vector<const char*>& chunkKeys)
    {
        Episode episode;
        episode.Id = "e1";
        // These hashes are the ones CacheChunk and CacheTable store under; with another value the
        // cached files would count as missing.
        episode.ContentHashes.Set("android", "content-hash");
        episode.LocalizationHash = "table-hash";
        // The keys tell which chunks the episode has, and equal sizes give equal shares: with
        // intro and main it is 100 of 200, one half each.
        engine::JsonValue sizes = engine::JsonValue::Object();
        for (const char* key : chunkKeys)
            sizes.Set(key, "100");
        BundleInfo info;
        info.Sizes = std::move(sizes);
        episode.Info.Set("android", std::move(info));
        return episode;
    }

    // The name is pasted into the JSON as it stands, so it must hold no quotes or backslashes. It
    // comes back as the chunk's id, which lets a test tell apart two chunks stored at the same
    // place.
    static std::vector<std::pair<std::string, std::string>> ChunkFiles(const std::string& name)
    {
        return {{"chunk.json", R"({"Id": ")" + name + R"("})"},
                {"flowchart.json", "{\"name\": \"" + name + "\"}"},
                {"command-mapping.json", "{}"},
                {"entities.json", "[]"},
                {"assets.bytes", Pattern(3000)}};
    }

    // Serves a chunk archive at content/s1/e1/<file>.tar.lz4.
    void Serve(const std::string& file, const std::string& bytes)
    {
        Write("root/content/s1/e1/" + file, bytes);
    }
    // The file is the address and the name is the id inside, and they may differ:
    // ServeChunk("main1", "first") puts main1.tar.lz4 in place, whose chunk.json says "first".
    void ServeChunk(const std::string& file, const std::string& name)
    {
        Serve(file + ".tar.lz4", PackTarLz4(ChunkFiles(name)));
    }

    // Packs `files` (name, bytes) with the system's tar and lz4.
    std::string PackTarLz4(const std::vector<std::pair<std::string, std::string>>& files)
    {
        // A new folder for each call, so files packed earlier cannot end up in this archive.
        auto source = Folder() / ("src-" + engine::Guid::New());
        for (auto& [name, bytes] : files)
            Write(std::filesystem::relative(source / name, Folder()).string(), bytes);
        auto archive = Folder() / (engine::Guid::New() + ".tar.lz4");
        // The -C option makes the entries relative to the source folder, such as ./chunk.json, so
        // no path of the test machine gets into the archive.
        auto command = "tar -C '" + source.string() + "' -cf - . | lz4 -q -z - '" + archive.string() + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
        return *engine::Files::ReadAll(archive);
    }
    void ServeTable() { Serve("localisation.csv", "Key,en\nhello,Hello\n"); }

    // Stores a chunk (or the table) in the cache as a finished download would.
    void CacheChunk(const std::string& chunkId, const std::string& name)
    {
        auto folder = cache->CreateCacheDirectory("content/s1/e1/" + chunkId, "content-hash");
        std::filesystem::create_directories(folder);
        // Each stream is a temporary that closes at the end of its statement, so the bytes are
        // written out before Finalise is called on the chunk.
        for (const auto& [file, bytes] : ChunkFiles(name))
            std::ofstream(folder / file, std::ios::binary) << bytes;
        ASSERT_TRUE(cache->Finalise("content/s1/e1/" + chunkId));
    }
    void CacheTable()
    {
        ASSERT_TRUE(cache->WriteAllText("content/s1/e1/localisation.csv", "table-hash", "Key,en\n"));
    }

    void Fault(const std::string& target, services::FaultRule::Kind kind, int times = -1, double seconds = 0)
    {
        services_->AddFault({.target = target, .kind = kind, .seconds = seconds, .times = times});
    }
    void AddFault(services::FaultRule rule) { services_->AddFault(std::move(rule)); }
    // How many requests the services have served as `request` ("GET /content/...").
    long Served(const std::string& request) const
    {
        // The whole string must match, method included, as in "GET /content/s1/e1/intro.tar.lz4".
        const auto served = services_->ServedRequests();
        return std::count(served.begin(), served.end(), request);
    }

    // Serves another content root and catalogue on the same ports; the logged-in client goes on working.
    void ServeRoot(const std::filesystem::path& root, const std::filesystem::path& catalogue)
    {
        // The ports are read before the reset destroys their source, and the old services go
        // before the new ones start, because both use the same two ports. The data folder stays
        // the same too.
        const int port = services_->Port(), tlsPort = services_->TlsPort();
        services_.reset();
        services_ =
            std::make_unique<services::Services>(services::ServicesOptions{.contentRoot = root,
                                                                           .dataDir = Folder() / "services",
                                                                           .port = port,
                                                                           .tlsPort = tlsPort,
                                                                           .catalogueFile = catalogue});
        services_->Start();
    }
    std::string ContentUrl() const { return services_->ContentUrl(); }

    int DownTimeEvents() const
    {
        int count = 0;
        for (const auto& event : firebase->events)
            count += event.name == "time_ep_down";
        return count;
    }

    // The content server's address of a path below its root.
    std::string ContentUrl(const std::string& path) const { return services_->ContentUrl() + path; }

    void Write(const std::string& relative, const std::string& bytes) const
    {
        auto path = Folder() / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

protected:
    Story story{.Id = "s1"};
    ContentApi* api = nullptr;
    std::shared_ptr<testing_support::FakeFirebase> firebase =
        std::make_shared<testing_support::FakeFirebase>();
    std::shared_ptr<testing_support::FakeSystemServices> system =
        std::make_shared<testing_support::FakeSystemServices>();

private:
    // Declared before the client built with it, so it is destroyed after that member.
    engine::Registry types_;
    std::unique_ptr<services::Services> services_;
    std::shared_ptr<BackendClient> backend_;
};

} // namespace content_tests
