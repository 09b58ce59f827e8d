#include "shell/startup/app_services.h"

#include "account/economy/asynchronous_sync_manager.h"
#include "account/economy/iap_manager.h"
#include "account/login/playfab_facebook_auth.h"
#include "account/player/player_info.h"
#include "account/referral/referral.h"
#include "content/cache/cache.h"
#include "content/posters/poster_loader.h"
#include "core/analytics/mix_panel_manager.h"
#include "core/app/app_manager.h"
#include "core/config/data_manager.h"
#include "core/firebase/firebase_initialiser.h"
#include "core/store/google_app_updater.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "shell/overlays/dialog_manager.h"
#include "shell/overlays/loading_overlay_manager.h"
#include "shell/startup/persistence.h"

namespace quillmere
{

engine::GameObject& CreateAppServices(const std::filesystem::path& dataFolder)
{
    Cache::SetDataFolder(dataFolder);
    auto& services = engine::GameObject::Create("Services");
    engine::SceneManager::DontDestroyOnLoad(services);
    services.AddComponent<Cache>();
    services.AddComponent<DataManager>();
    services.AddComponent<PosterLoader>();
    services.AddComponent<FirebaseInitialiser>();
    services.AddComponent<MixPanelManager>();
    services.AddComponent<AppManager>();
    services.AddComponent<GoogleAppUpdater>();
    // The vote popup asks it for the store's review sheet at the end of every episode.
    services.AddComponent<InAppReviewManager>();
    services.AddComponent<PlayfabFacebookAuth>();
    services.AddComponent<PlayerInfo>();
    // Referral links may arrive at any time, and the pages of every scene share its invitation link.
    services.AddComponent<Referral>();
    services.AddComponent<IAPManager>();
    services.AddComponent<AsynchronousSyncmanager>();
    DialogManager::Create();
    LoadingOverlayManager::Create();
    RestartCleaner::Connect();
    return services;
}

} // namespace quillmere
