#pragma once

#include "engine/base/object.h"

#include <deque>
#include <functional>
#include <vector>

namespace engine
{
class RectTransform;
}

namespace quillmere
{

class ContentCategory;
class Scroller;

// The category rows a shelf shows, pooled across its rebuilds: a row is made only when none waits.
class ShelfRows
{
public:
    using MakeRow = std::function<ContentCategory&(engine::RectTransform& parent)>;

    // The rows taken since they last went back to the pool, in the order taken.
    const std::vector<engine::Handle<ContentCategory>>& Shown() const { return shown_; }

    // A row to fill, placed last under `parent`: one that waits, else a new one from `make` whose drags also
    // scroll `scroller`.
    ContentCategory& Take(const MakeRow& make, engine::RectTransform& parent, Scroller* scroller);
    // Every row goes back to the pool still shown, to be taken again in the same order; HideWaiting then
    // hides those a rebuild did not take.
    void ReturnAll();
    void HideWaiting();
    // Every row is hidden and goes back to the pool.
    void HideAll();
    // Each shown row loads the posters near the screen; whether all of them have.
    bool LoadPosters();

private:
    std::vector<engine::Handle<ContentCategory>> shown_;
    std::deque<engine::Handle<ContentCategory>> waiting_;
};

} // namespace quillmere
