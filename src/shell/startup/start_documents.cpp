/*
 * Brings the start-up documents in through the content cache and hands each parsed one to the
 * singleton that keeps it. FetchIndex and FetchCatalogue store theirs in DataManager from a
 * callback, while FetchAds leaves the work to the house ads port. A singleton or port that is not
 * there makes its step a quiet no-op. The routines take Config by value, so each has its own copy
 * across its waits.
 */
#include "shell/startup/start_documents.h"

#include "account/economy/iap_manager.h"
#include "account/player/player_info.h"
#include "content/cache/cache.h"
#include "core/config/config.h"
#include "core/config/data_manager.h"
#include "core/logging/smart_debug.h"
#include "core/preferences/player_preferences.h"
#include "core/util/engine_extensions.h"
#include "engine/base/port.h"
#include "shell/ports/house_ads.h"

#include <memory>
#include <utility>

namespace quillmere
{

engine::Routine FetchIndex(Config config)
{
    SmartDebug::Log("Getting index.");
    if (auto* cache = Cache::Instance())
        co_await cache->GetAndDeserialize<quillmere::Index>(
            "data/index.json", config.Index.Hash, config.GetAbsoluteUri(config.Index),
            [](quillmere::Index index)
            {
                if (auto* data = DataManager::Instance())
                    data->Index = std::make_shared<quillmere::Index>(std::move(index));
            },
            {}, config.Index.Compression);
}

engine::Routine FetchCatalogue(Config config)
{
    SmartDebug::Log("[SplashLoader.GetCatalogue]");
    if (auto* cache = Cache::Instance())
    {
        // The inner block ends this section's scope before the purchases start, so their start is
        // not part of "get-data".
        auto section = TaskTracker::StartTaskSection("get-data");
        co_await cache->GetAndDeserialize<quillmere::Catalogue>(
            "data/catalogue.json", config.Catalogue.Hash, config.GetAbsoluteUri(config.Catalogue),
            [](quillmere::Catalogue catalogue)
            {
                if (auto* data = DataManager::Instance())
                    data->Catalogue = std::make_shared<quillmere::Catalogue>(std::move(catalogue));
            },
            {}, config.Catalogue.Compression);
    }
    // Asks for a held catalogue, not a fresh one: after a failed fetch, one stored earlier is
    // enough to start the purchases.
    if (auto* iap = IAPManager::Instance();
        iap && DataManager::Instance() && DataManager::Instance()->Catalogue)
        co_await iap->Initialise();
    SmartDebug::Log("[SplashLoader.GetCatalogue] Finished.");
}

engine::Routine FetchAds(Config config)
{
    // The house ads write their own lines, the document missing included.
    if (auto* ads = engine::Port<HouseAds>::Get())
        co_await ads->GetAds(config);
}

bool PreferencesReady()
{
    // No preferences object yet counts as not ready.
    auto* preferences = PlayerInfo::PlayerPreferences();
    return preferences && preferences->IsInitialised();
}

} // namespace quillmere
