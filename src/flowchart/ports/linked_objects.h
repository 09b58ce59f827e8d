#pragma once

#include <functional>
#include <string_view>

namespace engine
{
class GameObject;
}

namespace quillmere
{

// The scene objects that playback registers under linked-object ids, and the actions it runs after each
// chunk has been read (setting members to those objects).
class LinkedObjects
{
public:
    virtual ~LinkedObjects() = default;
    // None for an unknown id.
    virtual engine::GameObject* GetLinkedObject(std::string_view id) = 0;
    virtual void AddDeferredAction(std::function<void()> action) = 0;
};

} // namespace quillmere
