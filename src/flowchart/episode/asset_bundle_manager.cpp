/*
 * Opens asset bundles from files, keeps them and unloads them together. A list holds the bundles
 * in the order they were opened, while a map by path answers repeated requests without opening the
 * file again. The loader is a coroutine that reports through its callback, with a null pointer
 * when it fails.
 */
#include "flowchart/episode/asset_bundle_manager.h"

#include "core/logging/smart_debug.h"
#include "engine/base/log.h"
#include "engine/io/asset_bundle.h"
#include "flowchart/episode/managed_asset_bundle.h"
#include "flowchart/runtime/text_rules.h"

#include <fmt/format.h>

namespace quillmere
{
namespace
{
std::vector<std::shared_ptr<ManagedAssetBundle>>& List()
{
    static std::vector<std::shared_ptr<ManagedAssetBundle>> bundles;
    return bundles;
}
std::map<std::string, std::shared_ptr<ManagedAssetBundle>>& Paths()
{
    static std::map<std::string, std::shared_ptr<ManagedAssetBundle>> paths;
    return paths;
}
} // namespace

const std::vector<std::shared_ptr<ManagedAssetBundle>>& AssetBundleManager::Bundles()
{
    return List();
}

// The path and name are taken by value because the coroutine still uses them after it has been
// suspended, when the caller's strings may be gone.
engine::Routine AssetBundleManager::LoadAssetBundleFromFile(std::string path, Done done, std::string name)
{
    // The name is not applied on this route; the bundle keeps the one from its first load.
    if (auto kept = Paths().find(path); kept != Paths().end())
    {
        engine::Log::Info("[AssetBundleManager.LoadAssetBundleFromFile] AssetBundle loaded from file: '" +
                          path + "'");
        done(kept->second);
        co_return;
    }
    // Runs with 1 and then 0 attempts left, so only the first failure logs a retry and waits.
    for (int attemptsLeft = 1; attemptsLeft >= 0; --attemptsLeft)
    {
        auto load = engine::AssetBundle::LoadFromFileAsync(path);
        co_await engine::WaitUntil{[load] { return load->IsDone(); }};
        if (load->Result())
        {
            std::shared_ptr<engine::AssetBundle> bundle = *load->Result();
            if (!verdel::IsBlank(name))
                bundle->SetName(name);
            auto managed = std::make_shared<ManagedAssetBundle>(bundle);
            List().push_back(managed);
            Paths()[path] = managed;
            engine::Log::Info("[AssetBundleManager.LoadAssetBundleFromFile] AssetBundle loaded from file: '" +
                              path + "'");
            // Called once the bundle is in both containers, so the callback can already find it in
            // Bundles().
            done(managed);
            co_return;
        }
        if (attemptsLeft > 0)
        {
            engine::Log::Error("Failed to load asset bundle at '" + path + "', ");
            SmartDebug::LogError(
                fmt::format("Failed to load asset bundle at '{0}', retrying ({1} attempts remaining).", path,
                            attemptsLeft));
            co_await engine::WaitRealSeconds{0.5};
        }
    }
    done(nullptr);
}

void AssetBundleManager::UnloadAllAssetBundles()
{
    engine::Log::Info("[AssetBundleManager.UnloadAllAssetBundles]");
    // Unloaded explicitly because callers may still share ownership, so clearing the containers
    // need not destroy the bundles.
    for (auto& bundle : List())
        bundle->Unload();
    List().clear();
    Paths().clear();
}

} // namespace quillmere
