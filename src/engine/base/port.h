#pragma once

namespace engine
{

// Where an earlier folder finds the later class that serves one of its ports. The app connects each port at
// start (tests connect fakes); an unconnected port reads null, and callers treat that as "not there yet".
template <class T>
class Port
{
public:
    static T* Get() { return target_; }
    static void Connect(T* target) { target_ = target; }
    // Disconnects only if `target` is still the one connected, so a late destructor cannot cut a newer one.
    static void Disconnect(T* target)
    {
        if (target_ == target)
            target_ = nullptr;
    }

private:
    static inline T* target_ = nullptr;
};

} // namespace engine
