#pragma once

#include "content/cache/cache.h"
#include "content/download/download_client.h"
#include "core/logging/smart_debug.h"
#include "core/settings/settings.h"
#include "engine/base/log.h"
#include "engine/base/main_thread.h"
#include "engine/io/files.h"
#include "engine/io/guid.h"
#include "engine/scene/game_object.h"
#include "support/display_fixture.h"
#include "support/log_watch.h"
#include "support/loopback_server.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace content_tests
{

// A whole engine with an offscreen window, a settings component whose connection test reaches a loopback
// server, and a cache in a fresh data folder. The facade's lines reach the test log watch.
class ContentTest : public testing_support::DisplayTest
{
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        std::random_device random;
        folder_ = std::filesystem::temp_directory_path() / ("qm-content-" + std::to_string(random()));
        std::filesystem::create_directories(folder_);
        server.ServeFile("/probe", "ok");
        settings = &engine::GameObject::Create("Settings").AddComponent<quillmere::Settings>();
        auto values = settings->Values();
        values.connectionTestUrl = server.Url("/probe");
        settings->Apply(values);
        quillmere::DownloadClient::SetTimeoutSeconds(2);
        StartCache();
    }

    // The cache goes with the engine, after the objects whose routines may still be running its transfers:
    // destroyed before them, it would leave those routines inside its member routines.
    void TearDown() override
    {
        DisplayTest::TearDown();
        quillmere::DownloadClient::SetTimeoutSeconds(30);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // A new cache object over the same data folder, as after a restart.
    void StartCache()
    {
        if (cacheObject_)
            engine::GameObject::Destroy(*cacheObject_);
        quillmere::Cache::SetDataFolder(folder_);
        cacheObject_ = &engine::GameObject::Create("Cache");
        cache = &cacheObject_->AddComponent<quillmere::Cache>();
    }

    // As after a crash: the manifest file stays as it was, unsaved changes are lost.
    void RestartAfterCrash()
    {
        auto path = cache->ManifestPath();
        auto kept = engine::Files::ReadAll(path);
        engine::GameObject::Destroy(*cacheObject_);
        cacheObject_ = nullptr;
        std::filesystem::remove(path);
        if (kept)
            engine::Files::WriteAtomic(path, *kept);
        StartCache();
    }

    // Runs a routine on the cache's object to its end.
    void Run(engine::Routine routine, int maximumFrames = 6000)
    {
        auto handle = cache->StartRoutine(std::move(routine));
        RunUntil([&] { return !handle.IsRunning(); }, maximumFrames);
    }

    int Requests(const std::string& path, const std::string& method = "GET") const
    {
        int count = 0;
        for (const auto& request : server.Requests())
            count += request.path == path && request.method == method;
        return count;
    }

    static std::string Pattern(std::size_t size, unsigned seed = 7)
    {
        std::string bytes(size, '\0');
        std::minstd_rand random(seed);
        for (auto& byte : bytes)
            byte = static_cast<char>(random() & 0xff);
        return bytes;
    }

    const std::filesystem::path& Folder() const { return folder_; }

    // Packs `files` (name, bytes) with the system's tar and lz4.
    std::string PackTarLz4(const std::vector<std::pair<std::string, std::string>>& files)
    {
        auto source = Folder() / ("src-" + engine::Guid::New());
        for (auto& [name, bytes] : files)
        {
            std::filesystem::create_directories((source / name).parent_path());
            engine::Files::WriteAtomic(source / name, bytes);
        }
        auto archive = Folder() / (engine::Guid::New() + ".tar.lz4");
        auto command = "tar -C '" + source.string() + "' -cf - . | lz4 -q -z - '" + archive.string() + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
        return *engine::Files::ReadAll(archive);
    }

    testing_support::LoopbackServer server;
    quillmere::Settings* settings = nullptr;
    quillmere::Cache* cache = nullptr;

private:
    class Watch
    {
    public:
        Watch()
            : sink_(quillmere::SmartDebug::AddSink(
                  [](quillmere::LogType type, std::string_view line)
                  {
                      if (type == quillmere::LogType::Error || type == quillmere::LogType::Exception)
                          engine::Log::Error(line);
                      else
                          engine::Log::Info(line);
                  }))
        {
        }

    private:
        engine::Subscription sink_;
    } watch_;
    std::filesystem::path folder_;
    engine::GameObject* cacheObject_ = nullptr;
};

} // namespace content_tests
