/*
 * Owns a scene's root objects through unique pointers, while GameObject and SceneManager, as
 * friends, work directly on the list and the loaded flag.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine
{

class GameObject;

// A loaded scene: a name and the root objects it owns.
class Scene
{
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const { return name_; }
    bool IsLoaded() const { return loaded_; }
    std::size_t RootCount() const { return roots_.size(); }
    // Not bounds-checked: the index must be below RootCount().
    GameObject& Root(std::size_t index) const { return *roots_[index]; }
    std::vector<GameObject*> Roots() const;

private:
    friend class GameObject;
    friend class SceneManager;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    bool loaded_ = true;
};

} // namespace engine
