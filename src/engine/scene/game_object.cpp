/*
 * Keeps the object tree: an object is owned by its parent's children_ or by its scene's roots_,
 * and reparenting or destroying it moves that unique_ptr. activeInHierarchy_ caches the combined
 * state of the object, its ancestors and its scene; RefreshActive carries a change down the tree
 * and drives the components' lifecycle. Destruction ends the lifecycle first and then passes the
 * memory to SceneManager::Bury, so callers further up the stack do not lose the object under them.
 */
#include "engine/scene/game_object.h"

#include "engine/base/redraw.h"
#include "engine/scene/scene_manager.h"

#include <algorithm>

namespace engine
{

GameObject::GameObject(std::string name, std::unique_ptr<Transform> transform) : Object(std::move(name))
{
    transform_ = transform.get();
    // Marks the component that cannot be destroyed alone: Destroy on it takes the whole object.
    transform_->isTransform_ = true;
    transform_->Attach(*this);
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, GameObject* parent)
{
    return CreateWith<Transform>(std::move(name), parent);
}

GameObject& GameObject::Adopt(std::unique_ptr<GameObject> object, GameObject* parent)
{
    GameObject& adopted = *object;
    if (parent)
    {
        adopted.scene_ = parent->scene_;
        adopted.parent_ = parent;
        parent->children_.push_back(std::move(object));
        parent->transform_->BoundsChanged();
        // Comes after the linking, because Awake and OnEnable run inside this call and may look at
        // the parent, the scene or the siblings.
        adopted.RefreshActive(parent->activeInHierarchy_);
    }
    else
    {
        Scene& scene = SceneManager::SceneForNewObject();
        adopted.scene_ = &scene;
        scene.roots_.push_back(std::move(object));
        // For a root, the scene's loaded_ flag stands in for the parent's state, so an object
        // built in a scene that is not loaded yet gets no Awake here.
        adopted.RefreshActive(scene.loaded_);
    }
    Redraw::Request();
    return adopted;
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component)
{
    Component& added = *component;
    added.Attach(*this);
    components_.push_back(std::move(component));
    // On an inactive object this does nothing; Awake then waits until RefreshActive turns the
    // object on.
    added.ActivateIfReady();
    Redraw::Request();
    return added;
}

GameObject* GameObject::FindChild(std::string_view name) const
{
    for (auto& child : children_)
        if (child->Name() == name && !child->destroyed_)
            return child.get();
    return nullptr;
}

namespace
{
void CollectTagged(GameObject& object, std::string_view tag, std::vector<GameObject*>& found)
{
    // An inactive object ends the search of its whole branch, since nothing below it can be
    // active.
    if (!object.ActiveInHierarchy() || object.IsDestroyed())
        return;
    if (object.CompareTag(tag))
        found.push_back(&object);
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        CollectTagged(object.Child(i), tag, found);
}
} // namespace

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag)
{
    std::vector<GameObject*> found;
    for (Scene* scene : SceneManager::LoadedScenes())
        for (std::size_t i = 0; i < scene->RootCount(); ++i)
            CollectTagged(scene->Root(i), tag, found);
    return found;
}

// Takes the object out of the list that owns it and gives that ownership to the caller; dropping
// the result deletes the object. scene_ is left set, as SetParent needs it to reach the roots.
std::unique_ptr<GameObject> GameObject::Detach()
{
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& s) { return s.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    return self;
}

void GameObject::SetParent(GameObject* parent)
{
    // IsChildOf also answers true for the object itself, so this refuses both the object and its
    // descendants as the new parent; either would make a cycle that no list outside it owns.
    if (parent == parent_ || destroyed_ || (parent && parent->IsChildOf(*this)))
        return;
    auto self = Detach();
    if (parent)
    {
        parent_ = parent;
        scene_ = parent->scene_;
        parent->children_.push_back(std::move(self));
    }
    else
        scene_->roots_.push_back(std::move(self));
    transform_->Invalidate();
    transform_->ParentChanged();
    // Moving between two active parents changes nothing here, so no lifecycle calls are made.
    RefreshActive(parent ? parent->activeInHierarchy_ : scene_->loaded_);
}

int GameObject::SiblingIndex() const
{
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this)
            return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index)
{
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    int current = SiblingIndex();
    int last = static_cast<int>(siblings.size()) - 1;
    // A negative or too large index means the last place, which is how SetAsLastSibling works with
    // -1.
    int target = index < 0 || index > last ? last : index;
    if (current == target)
        return;
    auto self = std::move(siblings[current]);
    siblings.erase(siblings.begin() + current);
    // The index is the final position, counted after the removal: in [a, b, c, d], moving a to 2
    // leaves [b, c, d] and then gives [b, c, a, d].
    siblings.insert(siblings.begin() + target, std::move(self));
    Redraw::Request();
}

bool GameObject::IsChildOf(const GameObject& ancestor) const
{
    for (const GameObject* at = this; at; at = at->parent_)
        if (at == &ancestor)
            return true;
    return false;
}

void GameObject::SetActive(bool active)
{
    if (activeSelf_ == active || destroyed_)
        return;
    activeSelf_ = active;
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : scene_->loaded_);
    Redraw::Request();
}

void GameObject::RefreshActive(bool parentActive)
{
    bool now = parentActive && activeSelf_ && !destroyed_;
    if (now == activeInHierarchy_)
        return;
    // Stored before any callback runs, so that callbacks read the new state and a nested call
    // compares against it.
    activeInHierarchy_ = now;
    if (now)
    {
        // Index loops: a lifecycle call may add components or children.
        for (std::size_t i = 0; i < components_.size() && activeInHierarchy_; ++i)
            components_[i]->ActivateIfReady();
        // A callback may deactivate this object midway; the nested call has then already taken the
        // children down, and going on would wake them again.
        for (std::size_t i = 0; i < children_.size() && activeInHierarchy_; ++i)
            children_[i]->RefreshActive(true);
    }
    else
    {
        for (std::size_t i = 0; i < components_.size(); ++i)
            components_[i]->Deactivate();
        // Children keep their own activeSelf_, so those switched on come back when this object
        // does.
        for (std::size_t i = 0; i < children_.size(); ++i)
            children_[i]->RefreshActive(false);
    }
}

void GameObject::DestroyTree()
{
    if (destroyed_)
        return;
    // Deactivates the whole tree first, so that OnDisable reaches the live components before the
    // OnDestroy calls below begin.
    RefreshActive(false);
    destroyed_ = true;
    // Children go before this object's own components, so a parent's OnDestroy runs after those of
    // its descendants.
    for (std::size_t i = 0; i < children_.size(); ++i)
        children_[i]->DestroyTree();
    for (std::size_t i = 0; i < components_.size(); ++i)
        components_[i]->DestroyNow();
    MarkDestroyed();
}

void GameObject::Destroy(GameObject& object)
{
    if (object.destroyed_)
        return;
    // The lifecycle ends while the object is still linked, so OnDisable and OnDestroy can reach
    // its parent and scene.
    object.DestroyTree();
    SceneManager::Bury(object.Detach());
    Redraw::Request();
}

void GameObject::Destroy(Component& component)
{
    if (component.destroyed_)
        return;
    if (component.isTransform_)
    {
        Destroy(component.Owner());
        return;
    }
    component.DestroyNow();
    GameObject& owner = component.Owner();
    // Looked up only after DestroyNow, because its callbacks may add or remove components and
    // shift the places in the list.
    auto it = std::find_if(owner.components_.begin(), owner.components_.end(),
                           [&](auto& c) { return c.get() == &component; });
    if (it != owner.components_.end())
    {
        SceneManager::Bury(std::move(*it));
        owner.components_.erase(it);
    }
    Redraw::Request();
}

} // namespace engine
