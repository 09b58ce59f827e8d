#pragma once

#include "engine/base/object.h"
#include "engine/scene/component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class Component;
class Transform;
class Scene;
class Registry;

// A node of a scene: a name, an active switch, a transform, components, and the child objects it owns.
class GameObject final : public Object
{
public:
    // Creates an object under `parent`, or as a root of the scene being built (else the active scene).
    static GameObject& Create(std::string name, GameObject* parent = nullptr);
    // The same with a transform of another kind (a UI rectangle, say) in place of the plain one.
    template <class TTransform>
    static GameObject& CreateWith(std::string name, GameObject* parent = nullptr);

    // A copy of `source` with its children under `parent` (nullptr: a root of the active scene). Each
    // component is made anew from its class in the registry and takes the values of the members the class
    // lists (pointers are copied as they are); a component whose class is not registered there is left out,
    // with a warning. The copy keeps the source's name, active switch and local placement.
    static GameObject& Instantiate(const GameObject& source, GameObject* parent, const Registry& types);
    static GameObject& Instantiate(const GameObject& source, GameObject* parent = nullptr);
    // Destroys an object with its children, or a single component: the lifecycle ends at once (OnDisable,
    // OnDestroy; handles read null), the memory at the end of the frame.
    static void Destroy(GameObject& object);
    static void Destroy(Component& component);

    ~GameObject() override;

    Transform& GetTransform() const { return *transform_; }
    Scene* GetScene() const { return scene_; }

    GameObject* Parent() const { return parent_; }
    std::size_t ChildCount() const { return children_.size(); }
    GameObject& Child(std::size_t index) const { return *children_[index]; }
    GameObject* FindChild(std::string_view name) const;
    // Reparents the object (nullptr: a root of its scene); it keeps its local placement.
    void SetParent(GameObject* parent);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    bool IsChildOf(const GameObject& ancestor) const;

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyed_; }

    // The scene tag that groups objects across the hierarchy ("Untagged" unless set).
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    // The active objects of every loaded scene that carry the tag, in hierarchy order.
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    template <class T, class... Args>
    T& AddComponent(Args&&... args)
    {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        AddComponent(std::unique_ptr<Component>(std::move(component)));
        return added;
    }
    Component& AddComponent(std::unique_ptr<Component> component);

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

private:
    friend class SceneManager;
    friend class Scene;
    GameObject(std::string name, std::unique_ptr<Transform> transform);
    static GameObject& Adopt(std::unique_ptr<GameObject> object, GameObject* parent);
    std::unique_ptr<GameObject> Detach();
    void RefreshActive(bool parentActive);
    void DestroyTree();
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive, bool firstOnly) const;

    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
};

template <class T>
T* GameObject::GetComponent() const
{
    for (auto& component : components_)
        if (auto* match = dynamic_cast<T*>(component.get()); match && component->IsAlive())
            return match;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const
{
    std::vector<T*> found;
    for (auto& component : components_)
        if (auto* match = dynamic_cast<T*>(component.get()); match && component->IsAlive())
            found.push_back(match);
    return found;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& found, bool includeInactive, bool firstOnly) const
{
    if (!includeInactive && !activeInHierarchy_)
        return;
    for (auto& component : components_)
        if (auto* match = dynamic_cast<T*>(component.get()); match && component->IsAlive())
        {
            found.push_back(match);
            if (firstOnly)
                return;
        }
    for (auto& child : children_)
    {
        child->CollectInChildren(found, includeInactive, firstOnly);
        if (firstOnly && !found.empty())
            return;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const
{
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, true);
    return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const
{
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, false);
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const
{
    for (const GameObject* at = this; at; at = at->parent_)
        if (auto* match = at->GetComponent<T>())
            return match;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const
{
    return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const
{
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const
{
    return owner_->GetComponentInParent<T>();
}

} // namespace engine

#include "engine/scene/transform.h"

namespace engine
{
template <class TTransform>
GameObject& GameObject::CreateWith(std::string name, GameObject* parent)
{
    return Adopt(std::unique_ptr<GameObject>(new GameObject(std::move(name), std::make_unique<TTransform>())),
                 parent);
}
} // namespace engine
