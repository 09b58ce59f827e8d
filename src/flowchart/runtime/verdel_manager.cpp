/*
 * Creates the runtime's manager on demand, attaches the shared services to its object and stops
 * handing it out once it is destroyed.
 */
#include "flowchart/runtime/verdel_manager.h"

#include "engine/base/log.h"
#include "engine/scene/scene_manager.h"
#include "flowchart/runtime/global_variables.h"

namespace verdel
{

std::mutex& VerdelManager::CreationLock()
{
    // A function-local static is initialised once even when several threads arrive together.
    static std::mutex lock;
    return lock;
}

VerdelManager* VerdelManager::Instance()
{
    if (applicationIsQuitting_)
    {
        engine::Log::Warning(
            "VerdelManager.Instance() was called while application is quitting. Returning null instead.");
        return nullptr;
    }
    std::lock_guard guard(CreationLock());
    if (!instance_)
    {
        engine::GameObject& object = engine::GameObject::Create("VerdelManager");
        engine::SceneManager::DontDestroyOnLoad(object);
        instance_ = &object.AddComponent<VerdelManager>();
    }
    return instance_;
}

void VerdelManager::Awake()
{
    // Takes the slot only if it is free, so a manager added without Instance can become the shared
    // one, and a later one does not displace it.
    if (!instance_)
        instance_ = this;
    camera_ = &Owner().AddComponent<CameraManager>();
    music_ = &Owner().AddComponent<MusicManager>();
    events_ = &Owner().AddComponent<EventDispatcher>();
    globals_ = &Owner().AddComponent<GlobalVariables>();
    save_ = &Owner().AddComponent<SaveManager>();
    log_ = &Owner().AddComponent<NarrativeLog>();
}

void VerdelManager::OnDestroy()
{
    if (instance_ == this)
        instance_ = nullptr;
    // From here on Instance returns null instead of making a new object during teardown, until
    // ForgetQuitting clears the flag.
    applicationIsQuitting_ = true;
}

} // namespace verdel
