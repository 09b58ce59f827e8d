/*
 * Keeps one mutex-guarded table for the program, from a member's type to the functions that make
 * and store its deferred assets.
 */
#include "flowchart/episode/deferred_asset.h"

#include <mutex>
#include <unordered_map>

namespace quillmere
{
namespace
{
struct Kinds
{
    std::mutex lock;
    std::unordered_map<std::type_index, DeferredAssetKind> kinds;
};
Kinds& All()
{
    static Kinds kinds;
    return kinds;
}
} // namespace

const DeferredAssetKind* FindDeferredAssetKind(std::type_index member)
{
    std::lock_guard guard(All().lock);
    auto found = All().kinds.find(member);
    // Entries are not erased and map nodes stay put, so the pointer outlives the lock.
    return found == All().kinds.end() ? nullptr : &found->second;
}

void AddDeferredAssetKind(std::type_index member, DeferredAssetKind kind)
{
    std::lock_guard guard(All().lock);
    // A second description of the same type changes nothing: emplace keeps the first entry.
    All().kinds.emplace(member, std::move(kind));
}

} // namespace quillmere
