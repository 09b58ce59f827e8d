/*
 * Keeps a release request as a flag that the frame loop collects, and leaves the real work to
 * glibc's malloc; elsewhere those calls change nothing.
 */
#include "engine/base/heap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine
{

bool Heap::ReleaseIfRequested()
{
    if (!requested_)
        return false;
    requested_ = false;
    Release();
    return true;
}

void Heap::Release()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void Heap::MapBlocksFrom(std::size_t bytes)
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(bytes));
#else
    (void)bytes;
#endif
}

} // namespace engine
