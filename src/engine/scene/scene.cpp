/*
 * Defines the scene's destructor where GameObject is complete, and hands out the roots as a fresh
 * vector of non-owning pointers.
 */
#include "engine/scene/scene.h"

#include "engine/scene/game_object.h"

namespace engine
{

Scene::~Scene() = default;

std::vector<GameObject*> Scene::Roots() const
{
    std::vector<GameObject*> roots;
    roots.reserve(roots_.size());
    for (auto& root : roots_)
        roots.push_back(root.get());
    return roots;
}

} // namespace engine
