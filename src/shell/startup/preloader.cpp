/*
 * Starts three things side by side: the connectivity test, the configuration fetch and the load of
 * the next scene. The scene's activation waits for the test alone, so the loading scene can be
 * running while the fetch is still under way; `IsInitialised` tells when that has ended. The fetch
 * tries the cached copy of the wanted version, then a download, then any cached copy, and ends
 * with a null configuration if none can be read.
 */
#include "shell/startup/preloader.h"

#include "content/cache/cache.h"
#include "core/connectivity/internet_connection.h"
#include "core/firebase/firebase_initialiser.h"
#include "core/logging/smart_debug.h"
#include "core/settings/settings.h"
#include "core/util/engine_extensions.h"
#include "engine/base/time.h"
#include "engine/reflect/json.h"
#include "engine/reflect/registry.h"
#include "engine/runtime/engine.h"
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
    // The result is stored before `tested_` is set, so whoever sees the test as ended reads a
    // valid answer. The handle covers a preloader destroyed before the answer comes.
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
    // Started without `co_await`, so a slow download does not delay the scene load below.
    StartRoutine(FetchConfig());
    std::shared_ptr<engine::SceneOperation> loading;
    {
        auto section = TaskTracker::StartTaskSection("loading-next-scene");
        loading = engine::SceneManager::LoadSceneAsync(loadingScene, engine::LoadSceneMode::Additive);
        loading->SetAllowSceneActivation(false);
        // The member copy lets `OnDestroy` reach the held load; the local one serves the rest of
        // this routine.
        loading_ = loading;
    }
    // Either answer ends the wait: being offline does not stop the loading scene.
    co_await engine::WaitUntil{[this] { return tested_; }};
    loading->SetAllowSceneActivation(true);
    co_await engine::WaitUntil{[loading] { return loading->IsDone(); }};
    SmartDebug::Log("[Preloader.Start] Finished.");
}

void Preloader::OnDestroy()
{
    // Cancels just a load that is still held back. Once activation is allowed, the load can finish
    // without this object.
    if (loading_ && !loading_->IsDone() && !loading_->AllowSceneActivation())
        loading_->Cancel();
}

engine::Routine Preloader::CheckInternetConnectivity(std::function<void(bool)> callback)
{
    // Shared with the callback, which may answer after this routine is gone. An empty optional
    // means no answer yet, as distinct from `false` for offline.
    auto result = std::make_shared<std::optional<bool>>();
    InternetConnection::CheckInternetConnectivity([result](bool connected) { *result = connected; });
    co_await engine::WaitUntil{[result] { return result->has_value(); }};
    callback(result->value_or(false));
}

engine::Routine Preloader::FetchConfig()
{
    // Bounded: a platform start-up that never ends must not hold the app on its splash.
    {
        auto section = TaskTracker::StartTaskSection("wait-for-remote-config");
        double waitStart = engine::Time::RealtimeSinceStartup();
        co_await engine::WaitUntil{
            [waitStart]
            {
                // Asks for a frame at the deadline, so that the condition is checked again even if
                // the app is otherwise idle. Real time keeps the limit independent of game time.
                engine::Engine::FrameDueAt(engine::Timeline::Real, waitStart + FirebaseWaitSeconds);
                return FirebaseInitialiser::IsInitialised() ||
                       engine::Time::RealtimeSinceStartup() - waitStart > FirebaseWaitSeconds;
            }};
    }
    if (FirebaseInitialiser::IsInitialised())
        co_await FirebaseInitialiser::InitialiseRemoteConfig();
    else
        SmartDebug::LogWarning(
            "[Preloader.GetConfig] Firebase did not start in time; using the default values.");
    std::string version = FirebaseInitialiser::GetRemoteConfigValue(Settings::ConfigVersionKey);
    std::string compression = FirebaseInitialiser::GetRemoteConfigValue(Settings::ConfigCompressionKey);
    // Without a configured version the hash stays unset rather than becoming an empty string.
    std::optional<std::string> hash;
    if (!version.empty())
        hash = version;
    CacheableUri resource(Settings::ConfigUri(), hash, false,
                          compression.empty() ? std::nullopt : std::optional<std::string>(compression));
    std::string address = Config::GetUri(resource, std::nullopt);
    SmartDebug::Log("Getting config.");
    auto* cache = Cache::Instance();
    std::shared_ptr<quillmere::Config> fetched;
    // Leaves `fetched` null when the text cannot be read, which is what sends the steps below on
    // to the next source.
    auto parse = [&fetched](const std::string& text)
    {
        if (auto config =
                engine::Json::Read<quillmere::Config>(engine::Registry::Default(), text, "config.json"))
            fetched = std::make_shared<quillmere::Config>(std::move(*config));
        return fetched != nullptr;
    };
    if (cache && cache->IsCached("config.json", hash))
        if (auto text = cache->ReadAllText("config.json"))
            parse(*text);
    // If version "8" is wanted and the cache holds "7", the lookup above misses and the download
    // is tried; should that fail, the last step here still reads "7". With no cache at all, both
    // blocks are skipped and the start is offline.
    if (cache && !fetched)
    {
        std::optional<std::string> body;
        cache->SetRetryCount();
        // `body` stays empty unless text is delivered, so a failed download falls through to the
        // cached copy.
        co_await cache->GetString(address, [&body](const std::string& text) { body = text; }, {}, true);
        if (body)
        {
            // The body is Base64 text of gzip data; when it is not and the remote configuration names no
            // gzip, it is read as plain text.
            std::optional<std::string> text;
            if (auto decoded = Cache::ProcessString(*body, "gzip"))
                text = *decoded;
            else if (compression != "gzip")
                text = *body;
            else
                SmartDebug::LogError("[Preloader.GetConfig] " + decoded.Error());
            // Stored only after it has parsed, so an unreadable download does not replace a usable
            // copy. The decoded text is what gets stored, ready to be parsed directly next time. A
            // failed write is logged and the configuration is used all the same.
            if (text && parse(*text))
                if (auto stored = cache->WriteAllText("config.json", hash, *text); !stored)
                    SmartDebug::LogError("[Preloader.GetConfig] " + stored.Error());
        }
        // Offline, any cached copy serves, whatever its version.
        if (!fetched && cache->IsCached("config.json"))
            if (auto text = cache->ReadAllText("config.json"))
                parse(*text);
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
    // Set last, on success and failure alike: from here on a null configuration means offline
    // mode, not a fetch in progress.
    isInitialised_ = true;
}

} // namespace quillmere
