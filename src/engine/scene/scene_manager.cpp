/*
 * Runs scene loading and the component frame stages over one shared state object. Load and unload
 * requests queue up for ProcessOperations, while a component joins the lists through Register,
 * waits in the start queue for RunStarts, and is updated only once started. Leaving a list puts a
 * null in its place, so loops by index stay valid until CollectDestroyed closes the gaps. That
 * stage also frees what was buried, so it must not run while a list is being walked.
 */
#include "engine/scene/scene_manager.h"

#include "engine/base/heap.h"
#include "engine/base/log.h"
#include "engine/base/redraw.h"

#include <algorithm>
#include <deque>
#include <map>

namespace engine
{

// The places a component keeps in the scene manager's lists.
struct SceneListSlots
{
    // Pointers to members let one list class serve three lists, each keeping its index in a
    // different field of the component.
    static constexpr int Component::* live = &Component::liveSlot_;
    static constexpr int Component::* update = &Component::updateSlot_;
    static constexpr int Component::* lateUpdate = &Component::lateUpdateSlot_;
};

namespace
{
// Components in the order they joined; one leaves in constant time, through the place it keeps.
class ComponentList
{
public:
    explicit ComponentList(int Component::* slot) : slot_(slot) {}
    void Add(Component& component)
    {
        // The component must not be in the list already: a second Add would overwrite the first
        // place, and Remove would then clear only the later one.
        component.*slot_ = static_cast<int>(items_.size());
        items_.push_back(&component);
    }
    void Remove(Component& component)
    {
        int& slot = component.*slot_;
        // A negative slot means the component is not in this list, so a repeated Remove does
        // nothing.
        if (slot < 0)
            return;
        // A null instead of an erase keeps the places of all the others right.
        items_[static_cast<std::size_t>(slot)] = nullptr;
        slot = -1;
        holes_ = true;
    }
    std::size_t Size() const { return items_.size(); }
    Component* At(std::size_t index) const { return items_[index]; }
    void Compact()
    {
        if (!holes_)
            return;
        // Slides the survivors down in order and rewrites their places: in [A, null, C], C moves
        // to index 1 and its slot becomes 1. The write position never passes the read position, so
        // no unread entry is lost.
        std::size_t kept = 0;
        for (Component* component : items_)
            if (component)
            {
                component->*slot_ = static_cast<int>(kept);
                items_[kept++] = component;
            }
        items_.resize(kept);
        holes_ = false;
    }

private:
    int Component::* slot_;
    std::vector<Component*> items_;
    bool holes_ = false;
};

struct SceneState
{
    std::map<std::string, SceneManager::Builder> builders;
    std::vector<std::unique_ptr<Scene>> scenes; // loaded, in load order; the persistent scene is apart
    std::unique_ptr<Scene> persistent;
    Scene* active = nullptr;
    // Set while a scene's builder runs; SceneForNewObject prefers it to the active scene.
    Scene* building = nullptr;
    std::deque<std::shared_ptr<SceneOperation>> operations;

    // Live components in OnEnable order, and those of them that take updates; holes close at the frame's end.
    ComponentList live{SceneListSlots::live};
    ComponentList updates{SceneListSlots::update};
    ComponentList lateUpdates{SceneListSlots::lateUpdate};
    // Handles rather than pointers, since a component may be destroyed before its turn to start.
    std::vector<Handle<Component>> pendingStarts;
    std::vector<std::unique_ptr<GameObject>> buriedObjects;
    std::vector<std::unique_ptr<Component>> buriedComponents;
    std::vector<std::unique_ptr<Scene>> buriedScenes;

    Event<Scene&> loaded;
    Event<Scene&> unloading;
};

SceneState& State()
{
    static SceneState state;
    return state;
}

void DestroyRoots(std::vector<std::unique_ptr<GameObject>>& roots)
{
    // Each Destroy must take its object out of the vector, as nothing else ends the loop. Asking
    // for the last root afresh also covers roots added meanwhile.
    while (!roots.empty())
        GameObject::Destroy(*roots.back());
}
} // namespace

void SceneManager::Register(std::string name, Builder build)
{
    State().builders[std::move(name)] = std::move(build);
}
bool SceneManager::IsRegistered(const std::string& name)
{
    return State().builders.contains(name);
}

std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(std::string name, LoadSceneMode mode)
{
    auto operation = std::make_shared<SceneOperation>();
    operation->name_ = std::move(name);
    operation->mode_ = mode;
    // An unknown name never enters the queue: the caller gets an operation that is already done,
    // has no scene and will not raise Completed.
    if (!IsRegistered(operation->name_))
    {
        Log::Error("Scene '" + operation->name_ + "' couldn't be loaded because it has not been registered.");
        operation->done_ = true;
        return operation;
    }
    State().operations.push_back(operation);
    return operation;
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(Scene& scene)
{
    auto operation = std::make_shared<SceneOperation>();
    operation->name_ = scene.Name();
    operation->unload_ = true;
    // Only the address is kept; ProcessOperations looks for it among the loaded scenes before
    // using it.
    operation->scene_ = &scene;
    State().operations.push_back(operation);
    return operation;
}

Scene& SceneManager::LoadSceneNow(const std::string& name, LoadSceneMode mode)
{
    return BuildScene(name, mode);
}

Scene& SceneManager::BuildScene(const std::string& name, LoadSceneMode mode)
{
    auto& state = State();
    // The persistent scene is not in this list, so its objects outlive a Single load.
    if (mode == LoadSceneMode::Single)
        while (!state.scenes.empty())
            UnloadNow(*state.scenes.back());
    state.scenes.push_back(std::make_unique<Scene>(name));
    // The scene is on the heap, so this reference stays good when a nested load makes the vector
    // grow.
    Scene& scene = *state.scenes.back();
    if (mode == LoadSceneMode::Single || !state.active)
        state.active = &scene;
    // The previous value is put back afterwards, so a builder that loads another scene goes on
    // adding objects to its own.
    Scene* outer = std::exchange(state.building, &scene);
    // LoadSceneNow does not check the name: without a builder the result is an empty scene, still
    // announced as loaded.
    if (auto it = state.builders.find(name); it != state.builders.end())
        it->second(scene);
    state.building = outer;
    state.loaded.Raise(scene);
    Redraw::Request();
    return scene;
}

void SceneManager::UnloadNow(Scene& scene)
{
    auto& state = State();
    // Listeners run first, while the scene's objects are still in place.
    state.unloading.Raise(scene);
    DestroyRoots(scene.roots_);
    scene.loaded_ = false;
    // Searched only now, because listeners and objects being destroyed may have changed the list.
    auto it =
        std::find_if(state.scenes.begin(), state.scenes.end(), [&](auto& s) { return s.get() == &scene; });
    if (it == state.scenes.end())
        return;
    std::unique_ptr<Scene> gone = std::move(*it);
    state.scenes.erase(it);
    // After the erase the front is the longest-loaded scene left: with [A, B] loaded and A active,
    // unloading A makes B active.
    if (state.active == &scene)
        state.active = state.scenes.empty() ? nullptr : state.scenes.front().get();
    // Buried objects still point at their scene: it is freed with them at the end of the frame.
    state.buriedScenes.push_back(std::move(gone));
    Redraw::Request();
}

Scene* SceneManager::ActiveScene()
{
    return State().active;
}
void SceneManager::SetActiveScene(Scene& scene)
{
    State().active = &scene;
}

// When a name is loaded twice the earlier scene is found; the persistent scene is not searched.
Scene* SceneManager::FindScene(const std::string& name)
{
    for (auto& scene : State().scenes)
        if (scene->Name() == name)
            return scene.get();
    return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes()
{
    std::vector<Scene*> scenes;
    for (auto& scene : State().scenes)
        scenes.push_back(scene.get());
    // Placed last, so FindObjectOfType prefers a match in an ordinary scene.
    if (State().persistent)
        scenes.push_back(State().persistent.get());
    return scenes;
}

Scene& SceneManager::PersistentScene()
{
    auto& state = State();
    if (!state.persistent)
        state.persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    return *state.persistent;
}

void SceneManager::DontDestroyOnLoad(GameObject& object)
{
    if (object.IsDestroyed())
        return;
    GameObject* root = &object;
    if (root->parent_)
        root->SetParent(nullptr);
    Scene& persistent = PersistentScene();
    if (root->scene_ == &persistent)
        return;
    // Detach hands over ownership; the object would be freed if the persistent scene's list did
    // not take it.
    auto self = root->Detach();
    root->scene_ = &persistent;
    persistent.roots_.push_back(std::move(self));
}

Scene& SceneManager::SceneForNewObject()
{
    auto& state = State();
    if (state.building)
        return *state.building;
    // With nothing being built or active, an empty scene is made so that the object has an owner;
    // no loaded event is raised for it.
    if (!state.active)
    {
        state.scenes.push_back(std::make_unique<Scene>("Untitled"));
        state.active = state.scenes.back().get();
    }
    return *state.active;
}

Event<Scene&>& SceneManager::SceneLoaded()
{
    return State().loaded;
}
Event<Scene&>& SceneManager::SceneUnloading()
{
    return State().unloading;
}

// A load whose activation is held back stays queued, so it keeps this true.
bool SceneManager::HasFrameWork()
{
    const auto& state = State();
    return !state.operations.empty() || !state.pendingStarts.empty();
}

void SceneManager::ProcessOperations()
{
    auto& state = State();
    // Operations finish in the order they were asked for; a held activation holds those behind it.
    while (!state.operations.empty())
    {
        // Shares ownership, so the operation outlives its removal from the queue and can still
        // raise its event.
        auto operation = state.operations.front();
        // A cancelled load skips the building but is still marked done and raises Completed;
        // cancelling an unload has no effect.
        if (operation->cancelled_ && !operation->unload_)
            operation->scene_ = nullptr;
        else if (operation->unload_)
        {
            auto it = std::find_if(state.scenes.begin(), state.scenes.end(),
                                   [&](auto& s) { return s.get() == operation->scene_; });
            // The scene may have gone already, for instance through a Single load ahead in the
            // queue; the operation then just completes.
            if (it != state.scenes.end())
                UnloadNow(*operation->scene_);
            operation->scene_ = nullptr;
        }
        else
        {
            // The wait begins when a load reaches the head of the queue. Of two loads queued
            // together, the first is built in the second call, which also starts the other's wait,
            // and the other is built in the third.
            if (operation->framesWaited_++ == 0)
            {
                operation->progress_ = 0.9f;
                return; // loading takes at least one frame
            }
            if (!operation->allowActivation_)
                return;
            operation->scene_ = &BuildScene(operation->name_, operation->mode_);
        }
        operation->progress_ = 1;
        operation->done_ = true;
        // Removed before the event is raised, so a handler finds this operation gone from the
        // queue; whatever it queues is reached by this same loop.
        state.operations.pop_front();
        operation->Completed.Raise(*operation);
    }
}

void SceneManager::Register(Component& component)
{
    auto& state = State();
    state.live.Add(component);
    if (component.wantsUpdate_)
        state.updates.Add(component);
    if (component.wantsLateUpdate_)
        state.lateUpdates.Add(component);
}

// May be called in the middle of a stage, as each list only gets a hole. A list the component has
// already left ignores the call.
void SceneManager::Unregister(Component& component)
{
    auto& state = State();
    state.live.Remove(component);
    state.updates.Remove(component);
    state.lateUpdates.Remove(component);
}

void SceneManager::QueueStart(Component& component)
{
    State().pendingStarts.emplace_back(&component);
}

void SceneManager::RunStarts()
{
    auto& state = State();
    // Starts queued by a Start run in the same stage: Unity-like, a component made during Start starts too.
    for (std::size_t i = 0; i < state.pendingStarts.size(); ++i)
    {
        Component* component = state.pendingStarts[i].Get();
        // Being queued twice still starts a component once, and one that is no longer live is
        // dropped from the queue unstarted.
        if (component && component->live_ && !component->started_)
        {
            // Set before the call, so that a Start which queues its own component again does not
            // run twice.
            component->started_ = true;
            component->Start();
        }
    }
    state.pendingStarts.clear();
}

void SceneManager::RunUpdates()
{
    auto& updates = State().updates;
    // Fixed before the loop: with three listed and one joining during an Update, indices 0 to 2
    // run now and index 3 waits for the next call.
    std::size_t count = updates.Size();
    for (std::size_t i = 0; i < count; ++i)
        if (Component* component = updates.At(i); component && component->started_)
        {
            component->Update();
            // Read again after the call: a component that no longer wants updates leaves this list
            // but stays in the live one.
            if (!component->wantsUpdate_)
                updates.Remove(*component);
        }
}

void SceneManager::RunLateUpdates()
{
    auto& lateUpdates = State().lateUpdates;
    // As in RunUpdates, components that join during the loop wait for the next call.
    std::size_t count = lateUpdates.Size();
    for (std::size_t i = 0; i < count; ++i)
        if (Component* component = lateUpdates.At(i); component && component->started_)
        {
            component->LateUpdate();
            if (!component->wantsLateUpdate_)
                lateUpdates.Remove(*component);
        }
}

void SceneManager::BroadcastPause(bool paused)
{
    // By index: a handler may disable or destroy others, which leaves a hole rather than a stale pointer.
    auto& live = State().live;
    // Components going live during the broadcast lie past this count and miss it. Unlike updates,
    // it also reaches those not yet started.
    std::size_t count = live.Size();
    for (std::size_t i = 0; i < count; ++i)
        if (Component* component = live.At(i))
            component->OnApplicationPause(paused);
}

void SceneManager::BroadcastQuit()
{
    auto& live = State().live;
    std::size_t count = live.Size();
    for (std::size_t i = 0; i < count; ++i)
        if (Component* component = live.At(i))
            component->OnApplicationQuit();
}

// Takes ownership without freeing, so callers still working with the object can finish before
// CollectDestroyed releases it.
void SceneManager::Bury(std::unique_ptr<GameObject> object)
{
    State().buriedObjects.push_back(std::move(object));
}
void SceneManager::Bury(std::unique_ptr<Component> component)
{
    State().buriedComponents.push_back(std::move(component));
}

void SceneManager::CollectDestroyed()
{
    auto& state = State();
    state.live.Compact();
    state.updates.Compact();
    state.lateUpdates.Compact();
    // Freeing may run destructors that bury more: loop until nothing is left.
    while (!state.buriedObjects.empty() || !state.buriedComponents.empty())
    {
        // Moved into locals, so that anything buried by a destructor lands in the emptied members
        // and is met by the next pass. The locals die at the end of each pass, components before
        // objects.
        auto objects = std::move(state.buriedObjects);
        auto components = std::move(state.buriedComponents);
        state.buriedObjects.clear();
        state.buriedComponents.clear();
    }
    // A scene's pictures, sounds and text are freed with it: a good moment to hand the memory back.
    if (!state.buriedScenes.empty())
        Heap::RequestRelease();
    state.buriedScenes.clear();
}

// Leaves registered builders and event listeners in place, so scenes can be loaded again
// afterwards.
void SceneManager::Shutdown()
{
    auto& state = State();
    // Waiting operations are dropped, not finished: they stay not done and raise no Completed.
    state.operations.clear();
    while (!state.scenes.empty())
        UnloadNow(*state.scenes.back());
    // Emptied directly rather than through UnloadNow, so no unloading event is raised for it.
    if (state.persistent)
        DestroyRoots(state.persistent->roots_);
    state.active = nullptr;
    CollectDestroyed();
    // Freed only after the collection, since its buried objects may still point at it.
    state.persistent.reset();
    state.pendingStarts.clear();
}

} // namespace engine
