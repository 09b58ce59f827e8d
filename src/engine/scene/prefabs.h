#pragma once

#include <functional>
#include <string>

namespace engine
{

class GameObject;

// Objects that code builds by name in place of shipped templates ("Prefabs/SayDialog"): a builder makes
// the object (with its children and components) under `parent`, or as a root of the active scene.
class Prefabs
{
public:
    using Builder = std::function<GameObject&(GameObject* parent)>;

    // A later registration under the same name replaces the earlier one.
    static void Register(std::string name, Builder build);
    static void Unregister(const std::string& name);
    static bool Exists(const std::string& name);
    // None, and nothing logged, for a name that nothing builds.
    static GameObject* Instantiate(const std::string& name, GameObject* parent = nullptr);
};

} // namespace engine
