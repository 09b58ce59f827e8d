#pragma once

#include "engine/base/object.h"
#include "engine/tween/tween.h"
#include "engine/tween/value_tween.h"

#include <cstddef>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <vector>

namespace engine
{

class Transform;

// Starts tweens and finds them. A tween started in a frame shows its start value in that frame's tween
// stage and moves from the next frame on. The default easing is linear. Main thread only.
class Tweens
{
public:
    // From one value to another, written through `set` at every step.
    static Tween Value(float from, float to, float seconds, std::function<void(float)> set);
    static Tween Value(glm::vec2 from, glm::vec2 to, float seconds, std::function<void(glm::vec2)> set);
    static Tween Value(glm::vec3 from, glm::vec3 to, float seconds, std::function<void(glm::vec3)> set);
    // A colour, or any four components.
    static Tween Value(glm::vec4 from, glm::vec4 to, float seconds, std::function<void(glm::vec4)> set);

    // From the target's value when the tween begins (read through `get`) to `to`; ends with the target.
    // The UI's alpha and anchor tweens are this with a getter and a setter of theirs.
    template <class T>
    static Tween To(Handle<Object> target, std::function<T()> get, std::function<void(T)> set, T to,
                    float seconds)
    {
        auto core = std::make_shared<detail::ValueTween<T>>(std::nullopt, to, std::move(get), std::move(set));
        core->target = std::move(target);
        core->hasTarget = true;
        return Start(std::move(core), seconds);
    }

    // A transform's world position, local position, local scale and local Euler angles (degrees).
    static Tween Move(Transform& transform, glm::vec3 to, float seconds);
    static Tween MoveLocal(Transform& transform, glm::vec3 to, float seconds);
    static Tween Scale(Transform& transform, glm::vec3 to, float seconds);
    static Tween Rotate(Transform& transform, glm::vec3 degrees, float seconds);

    // Registers a tween made elsewhere.
    static Tween Start(std::shared_ptr<detail::TweenCore> core, float seconds);

    // Lookups. A tween is on an object when its target is the object, or a component of the object.
    static std::optional<Tween> Find(std::uint64_t id);
    static std::vector<Tween> On(const Object& target);
    static bool IsTweening(const Object& target);
    // Cancels (or, with `complete`, completes) every tween on the object; answers how many.
    static int CancelAll(const Object& target, bool complete = false);
    static void CancelEverything();
    static std::size_t ActiveCount();

    // The frame stage.
    static void Step();
};

} // namespace engine
