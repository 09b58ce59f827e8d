#pragma once

#include "engine/scene/component.h"

namespace quillmere
{

// A manager whose first live instance stays registered as Instance until it is destroyed; a later one
// that wakes meanwhile is left unregistered (engine::Singleton is the other rule: the last to wake wins).
template <class T>
class FirstSingleton : public engine::Component
{
public:
    static T* Instance() { return instance_; }

    void Awake() override
    {
        if (!instance_)
            instance_ = static_cast<T*>(this);
    }
    void OnDestroy() override
    {
        if (instance_ == this)
            instance_ = nullptr;
    }

private:
    // Only the manager itself derives from its singleton.
    FirstSingleton() = default;
    friend T;

    static inline T* instance_ = nullptr;
};

} // namespace quillmere
