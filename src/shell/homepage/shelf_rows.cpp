/*
 * Pools category rows by moving their handles between shown_ and waiting_, so that a shelf rebuild
 * reuses rows before making new ones. A rebuild runs ReturnAll, then Take for each row it needs,
 * then HideWaiting for the leftovers.
 */
#include "shell/homepage/shelf_rows.h"

#include "engine/scene/game_object.h"
#include "shell/homepage/content_category.h"
#include "shell/widgets/drag_passthrough.h"

namespace quillmere
{

ContentCategory& ShelfRows::Take(const MakeRow& make, engine::RectTransform& parent, Scroller* scroller)
{
    ContentCategory* row = nullptr;
    // Handles whose row has since been destroyed are discarded on the way.
    while (!row && !waiting_.empty())
    {
        row = waiting_.front().Get();
        waiting_.pop_front();
    }
    if (!row)
    {
        row = &make(parent);
        if (auto* passthrough = row->dragPassthrough.Get())
            passthrough->SetVerticalTarget(scroller);
    }
    // A reused row still has its old place, so this makes the screen order follow the order of
    // Take calls.
    row->Owner().SetAsLastSibling();
    shown_.emplace_back(row);
    return *row;
}

void ShelfRows::ReturnAll()
{
    for (auto& handle : shown_)
        if (handle.Get())
            waiting_.push_back(handle);
    shown_.clear();
}

void ShelfRows::HideWaiting()
{
    for (auto& handle : waiting_)
        if (auto* row = handle.Get())
            row->Disable();
}

void ShelfRows::HideAll()
{
    for (auto& handle : shown_)
        if (auto* row = handle.Get())
        {
            row->Disable();
            waiting_.push_back(handle);
        }
    shown_.clear();
}

bool ShelfRows::LoadPosters()
{
    bool loaded = true;
    for (auto& handle : shown_)
        if (auto* row = handle.Get())
        {
            // Called ahead of the && so that a row still loading doesn't stop later rows from
            // starting.
            row->CheckPosterLoading();
            loaded = loaded && row->HasLoadedPosters();
        }
    return loaded;
}

} // namespace quillmere
