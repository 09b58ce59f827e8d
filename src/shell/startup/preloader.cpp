#include "shell/startup/preloader.h"

#include "content/cache/cache.h"
#include "core/connectivity/internet_connection.h"
#include "core/firebase/firebase_initialiser.h"
#include "core/logging/smart_debug.h"
#include "core/settings/settings.h"
#include "engine/base/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "shell/startup/fader.h"

#include <fmt/format.h>

namespace quillmere
{

void Preloader::Start()
{
    StartRoutine(StartRoutineBody());
}

engine::Routine Preloader::StartRoutineBody()
{
    SmartDebug::Log("[Preloader.Start]");
    engine::Handle<Preloader> self(this);
    StartRoutine(CheckInternetConnectivity(
        [self](bool connected)
        {
            if (auto* alive = self.Get())
            {
                alive->internetConnected_ = connected;
                alive->tested_ = true;
            }
        }));
    for (auto& object : enableIfDevBuild)
        if (auto* alive = object.Get())
            engine::GameObject::Destroy(*alive);
    SmartDebug::Log(fmt::format("[Preloader.Start] Version number: {} / Build number: {} / {}",
                                Settings::Version(), Settings::BuildNumber(), "Quillmere engine 1"));
    StartRoutine(FetchConfig());
    auto loading = engine::SceneManager::LoadSceneAsync(loadingScene, engine::LoadSceneMode::Additive);
    loading->SetAllowSceneActivation(false);
    co_await engine::WaitUntil{[this] { return tested_; }};
    loading->SetAllowSceneActivation(true);
    co_await engine::WaitUntil{[loading] { return loading->IsDone(); }};
    SmartDebug::Log("[Preloader.Start] Finished.");
}

engine::Routine Preloader::CheckInternetConnectivity(std::function<void(bool)> callback)
{
    auto result = std::make_shared<std::optional<bool>>();
    InternetConnection::CheckInternetConnectivity([result](bool connected) { *result = connected; });
    co_await engine::WaitUntil{[result] { return result->has_value(); }};
    callback(**result);
}

engine::Routine Preloader::FetchConfig()
{
    // Bounded: a platform start-up that never ends must not hold the app on its splash.
    double waitStart = engine::Time::RealtimeSinceStartup();
    co_await engine::WaitUntil{[waitStart]
                               {
                                   return FirebaseInitialiser::IsInitialised() ||
                                          engine::Time::RealtimeSinceStartup() - waitStart >
                                              FirebaseWaitSeconds;
                               }};
    if (FirebaseInitialiser::IsInitialised())
        co_await FirebaseInitialiser::InitialiseRemoteConfig();
    else
        SmartDebug::LogWarning(
            "[Preloader.GetConfig] Firebase did not start in time; using the default values.");
    std::string version = FirebaseInitialiser::GetRemoteConfigValue(Settings::ConfigVersionKey);
    std::string compression = FirebaseInitialiser::GetRemoteConfigValue(Settings::ConfigCompressionKey);
    std::optional<std::string> hash;
    if (!version.empty())
        hash = version;
    CacheableUri resource(Settings::ConfigUri(), hash, false,
                          compression.empty() ? std::nullopt : std::optional<std::string>(compression));
    std::string address = Config::GetUri(resource, std::nullopt);
    SmartDebug::Log("Getting config.");
    auto* cache = Cache::Instance();
    std::shared_ptr<quillmere::Config> fetched;
    auto keep = [&fetched](quillmere::Config config)
    { fetched = std::make_shared<quillmere::Config>(std::move(config)); };
    if (cache)
    {
        co_await cache->GetAndDeserialize<quillmere::Config>("config.json", hash, address, keep, {}, "gzip");
        // A body that is not Base64 gzip is read as plain text when the remote configuration names no gzip.
        if (!fetched && compression != "gzip")
            co_await cache->GetAndDeserialize<quillmere::Config>("config.json", hash, address, keep, {},
                                                                 std::nullopt);
        // Offline, any cached copy serves, whatever its version.
        if (!fetched)
            if (auto cached = cache->DeserializeFromCache<quillmere::Config>("config.json"))
                keep(std::move(*cached));
    }
    if (fetched)
    {
        config_ = fetched;
        SmartDebug::Log("Finished getting config." + config_->RootUri);
    }
    else
    {
        config_.reset();
        SmartDebug::Log("Can't download config.json, starting in offline mode.");
    }
    isInitialised_ = true;
}

} // namespace quillmere
