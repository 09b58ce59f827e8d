#pragma once

#include <cstddef>

namespace engine
{

// The process heap. Freed blocks stay mapped in the allocator's arenas (big textures and decoded pictures
// leave holes that later small blocks pin), so memory that a finished scene gave back is still resident.
class Heap
{
public:
    // Asks for the free memory to be handed back to the system at the end of this frame, once the objects
    // destroyed in it are freed. Main thread only.
    static void RequestRelease() { requested_ = true; }
    // Hands back what was asked for, if anything; answers whether it did. Called by the frame loop.
    static bool ReleaseIfRequested();
    // Returns every whole free page of every arena to the system now.
    static void Release();
    // Blocks of at least `bytes` get pages of their own, handed back as soon as they are freed, whatever
    // sizes were freed before (the allocator's own threshold climbs with each big block freed, after which
    // pictures land in the arenas). Call once, before the first window opens.
    static void MapBlocksFrom(std::size_t bytes);

private:
    static inline bool requested_ = false;
};

} // namespace engine
