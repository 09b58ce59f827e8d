#include "engine/render/redraw.h"

#include <atomic>

namespace engine
{
namespace
{
// The first frame is always drawn.
std::atomic<bool> requested{true};
} // namespace

void RequestRedraw()
{
    requested.store(true, std::memory_order_relaxed);
}

bool ConsumeRedraw()
{
    return requested.exchange(false, std::memory_order_relaxed);
}

bool RedrawRequested()
{
    return requested.load(std::memory_order_relaxed);
}

} // namespace engine
