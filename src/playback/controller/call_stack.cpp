/*
 * Pending returns are pushed as blocks are called and searched from the newest when a block ends;
 * background ids are held without duplicates.
 */
#include "playback/controller/call_stack.h"

#include "flowchart/runtime/block.h"
#include "flowchart/runtime/command.h"

#include <algorithm>

namespace quillmere
{

void CallStack::Push(verdel::Block& caller, verdel::Command& call, verdel::Block* called)
{
    entries_.push_back({&caller, &call, called});
}

void CallStack::Pop()
{
    if (!entries_.empty())
        entries_.pop_back();
}

void CallStack::OnBlockEnd(const verdel::Block& ended)
{
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if (it->called.Get() == &ended)
        {
            // erase needs a forward iterator, and it.base() points one past the element, hence
            // std::next.
            entries_.erase(std::next(it).base());
            return;
        }
}

void BackgroundBlockSet::Register(int blockId)
{
    // Registering an id twice keeps one entry, so a single Unregister is enough.
    if (!Contains(blockId))
        ids_.push_back(blockId);
}

void BackgroundBlockSet::Unregister(int blockId)
{
    std::erase(ids_, blockId);
}

bool BackgroundBlockSet::Contains(int blockId) const
{
    return std::find(ids_.begin(), ids_.end(), blockId) != ids_.end();
}

} // namespace quillmere
