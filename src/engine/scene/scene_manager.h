#pragma once

#include "engine/base/event.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine
{

enum class LoadSceneMode
{
    Single,  // unloads every other scene, except the objects kept across loads
    Additive // adds the scene beside those loaded
};

// An asynchronous scene load or unload. A load reaches a progress of 0.9 and holds there while activation is
// held back; once allowed, the scene is built in the next frame's load stage and the operation is done.
class SceneOperation
{
public:
    bool IsDone() const { return done_; }
    float Progress() const { return progress_; }
    bool AllowSceneActivation() const { return allowActivation_; }
    void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }
    // A load not yet done builds nothing and leaves the queue, so that the loads behind it go on; it ends
    // done, with no scene.
    void Cancel() { cancelled_ = true; }
    Scene* Result() const { return scene_; }
    Event<SceneOperation&> Completed;

private:
    friend class SceneManager;
    bool done_ = false;
    bool unload_ = false;
    bool allowActivation_ = true;
    bool cancelled_ = false;
    float progress_ = 0;
    int framesWaited_ = 0;
    std::string name_;
    LoadSceneMode mode_ = LoadSceneMode::Single;
    Scene* scene_ = nullptr;
};

// Knows the scenes that can be built by name, the loaded scenes, and every live component. The frame loop
// drives it through its stages; everything else uses the load, find and keep calls.
class SceneManager
{
public:
    using Builder = std::function<void(Scene&)>;

    static void Register(std::string name, Builder build);
    static bool IsRegistered(const std::string& name);

    static std::shared_ptr<SceneOperation> LoadSceneAsync(std::string name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<SceneOperation> UnloadSceneAsync(Scene& scene);
    // Builds a scene at once (tests and the first scene).
    static Scene& LoadSceneNow(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);

    static Scene* ActiveScene();
    static void SetActiveScene(Scene& scene);
    static Scene* FindScene(const std::string& name);
    static std::vector<Scene*> LoadedScenes();
    // Moves a root object (a child is made a root first) into the scene that survives every load.
    static void DontDestroyOnLoad(GameObject& object);
    static Scene& PersistentScene();

    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);

    static Event<Scene&>& SceneLoaded();
    static Event<Scene&>& SceneUnloading();

    // Frame stages.
    static void ProcessOperations();
    static void RunStarts();
    static void RunUpdates();
    static void RunLateUpdates();
    static void BroadcastPause(bool paused);
    static void BroadcastQuit();
    static void CollectDestroyed();
    // Whether a scene operation or a component's Start waits for the next frame.
    static bool HasFrameWork();
    // Destroys every scene and object at once (the end of a test or of the app).
    static void Shutdown();

private:
    friend class Component;
    friend class GameObject;
    static Scene& SceneForNewObject();
    static void Register(Component& component);
    static void Unregister(Component& component);
    static void QueueStart(Component& component);
    static void Bury(std::unique_ptr<GameObject> object);
    static void Bury(std::unique_ptr<Component> component);
    static void UnloadNow(Scene& scene);
    static Scene& BuildScene(const std::string& name, LoadSceneMode mode);
};

template <class T>
std::vector<T*> SceneManager::FindObjectsOfType(bool includeInactive)
{
    std::vector<T*> found;
    for (Scene* scene : LoadedScenes())
        for (std::size_t i = 0; i < scene->RootCount(); ++i)
            for (T* match : scene->Root(i).GetComponentsInChildren<T>(includeInactive))
                found.push_back(match);
    return found;
}

template <class T>
T* SceneManager::FindObjectOfType(bool includeInactive)
{
    for (Scene* scene : LoadedScenes())
        for (std::size_t i = 0; i < scene->RootCount(); ++i)
            if (T* match = scene->Root(i).GetComponentInChildren<T>(includeInactive))
                return match;
    return nullptr;
}

} // namespace engine
