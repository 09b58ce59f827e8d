#pragma once

#include "engine/scene/component.h"

namespace engine
{

// A manager that is a scene component and registers itself as the static Instance when it wakes. The last
// one to wake wins; Instance clears itself when that one is destroyed.
template <class T>
class Singleton : public Component
{
public:
    static T* Instance() { return instance_; }

    void Awake() override
    {
        instance_ = static_cast<T*>(this);
        OnAwake();
    }
    void OnDestroy() override
    {
        OnDestroyed();
        if (instance_ == this)
            instance_ = nullptr;
    }

protected:
    virtual void OnAwake() {}
    virtual void OnDestroyed() {}

private:
    // Only the manager itself derives from its singleton.
    Singleton() = default;
    friend T;

    static inline T* instance_ = nullptr;
};

} // namespace engine
