#pragma once

#include <atomic>

namespace engine
{

// A frame in which nothing visible changed is not drawn. Whatever changes what the screen shows (a moved
// transform, a new colour or text, a shown or hidden object) asks for a redraw; the frame loop consumes it.
// Safe from any thread.
class Redraw
{
public:
    static void Request() { requested_.store(true, std::memory_order_relaxed); }
    static bool Consume() { return requested_.exchange(false, std::memory_order_relaxed); }
    static bool Requested() { return requested_.load(std::memory_order_relaxed); }

private:
    static inline std::atomic<bool> requested_{true};
};

} // namespace engine
