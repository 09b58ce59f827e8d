#include "shell/startup/persistence.h"

#include "account/login/playfab_facebook_auth.h"
#include "engine/base/port.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "shell/overlays/loading_overlay_manager.h"

namespace quillmere
{

void DontDestroyOnLoad::Awake()
{
    engine::SceneManager::DontDestroyOnLoad(Owner());
}

void PersistObject::Awake()
{
    engine::SceneManager::DontDestroyOnLoad(Owner());
}

void RestartCleaner::Connect()
{
    static RestartCleaner cleaner;
    engine::Port<PersistentObjects>::Connect(&cleaner);
}

void RestartCleaner::DestroyAll()
{
    // A scene reload behind the loading overlay (a login's) would otherwise go on across the restart and,
    // once the new start hides the overlay, replace the new start's scenes with a main scene nobody reveals.
    LoadingOverlayManager::EndReload();
    for (auto* marker : engine::SceneManager::FindObjectsOfType<DontDestroyOnLoad>(true))
        if (!marker->Owner().IsDestroyed() && !marker->Owner().GetComponent<PersistObject>())
            engine::GameObject::Destroy(marker->Owner());
    // The login lives on across the restart; a start that failed at the login tries it again, as a new
    // start would, or the restarted splash would wait for a login nobody makes.
    if (auto* login = PlayfabFacebookAuth::Instance(); login && !login->IsAuthenticatedWithPlayFab())
        login->InitiateLogInOnReconnect();
}

} // namespace quillmere
