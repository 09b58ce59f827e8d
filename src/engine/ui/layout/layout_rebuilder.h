#pragma once

#include <cstddef>

namespace engine
{

class RectTransform;

// Keeps the layouts that need rebuilding and rebuilds them in the UI's layout stage: only what was marked,
// each from its layout root (the topmost ancestor reached through layout groups).
class LayoutRebuilder
{
public:
    // Marks the layout that `rect` takes part in; a rectangle with no layout around or on it is left alone.
    static void MarkLayoutForRebuild(RectTransform& rect);
    // Rebuilds the layout below and at `root` now (sizes, then rectangles; x before y).
    static void ForceRebuildLayoutImmediate(RectTransform& root);
    static void RebuildDirty();
    static std::size_t DirtyCount();
    // Rebuilds since start, for tests and figures.
    static long RebuildCount();
};

} // namespace engine
