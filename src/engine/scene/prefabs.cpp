/*
 * Keeps one table from name to builder function and runs the builder found under a name to make an
 * object; an unknown name yields null.
 */
#include "engine/scene/prefabs.h"

#include "engine/scene/game_object.h"

#include <map>

namespace engine
{

namespace
{
std::map<std::string, Prefabs::Builder>& Builders()
{
    // Made on first use, so a registration from another file's static initializer finds the map
    // already constructed.
    static std::map<std::string, Prefabs::Builder> builders;
    return builders;
}
} // namespace

void Prefabs::Register(std::string name, Builder build)
{
    Builders()[std::move(name)] = std::move(build);
}

void Prefabs::Unregister(const std::string& name)
{
    Builders().erase(name);
}

bool Prefabs::Exists(const std::string& name)
{
    return Builders().contains(name);
}

GameObject* Prefabs::Instantiate(const std::string& name, GameObject* parent)
{
    auto found = Builders().find(name);
    if (found == Builders().end())
        return nullptr;
    // A builder may register others while it runs: call a copy.
    Builder build = found->second;
    return &build(parent);
}

} // namespace engine
