#pragma once

#include "engine/base/object.h"

#include <vector>

namespace verdel
{
class Block;
class Command;
} // namespace verdel

namespace quillmere
{

// One pending return of a wait-call: the calling block, its call command, and the block whose end is the
// return.
struct PendingReturn
{
    engine::Handle<verdel::Block> caller;
    engine::Handle<verdel::Command> call;
    engine::Handle<verdel::Block> called;
};

// The pending returns of nested block calls. A pair leaves only when its own called block ends (or the
// stack is emptied), so the end of an unrelated block never takes a caller's return away.
class CallStack
{
public:
    void Push(verdel::Block& caller, verdel::Command& call, verdel::Block* called);
    // Removes the top pair; nothing on an empty stack.
    void Pop();
    void Clear() { entries_.clear(); }
    // Removes the innermost pair whose called block is the one that ended.
    void OnBlockEnd(const verdel::Block& ended);

    bool Empty() const { return entries_.empty(); }
    std::size_t Size() const { return entries_.size(); }
    // From the top: 0 is the innermost pending return.
    const PendingReturn& FromTop(std::size_t index) const { return entries_[entries_.size() - 1 - index]; }

private:
    std::vector<PendingReturn> entries_;
};

// The ids of the blocks registered as running in the background, in the order they were registered.
class BackgroundBlockSet
{
public:
    void Register(int blockId);
    void Unregister(int blockId);
    void Clear() { ids_.clear(); }
    bool Contains(int blockId) const;
    const std::vector<int>& Ids() const { return ids_; }

private:
    std::vector<int> ids_;
};

} // namespace quillmere
