#pragma once

#include "engine/routine/routine.h"

#include <functional>
#include <string>

namespace quillmere
{

struct Story;
struct Episode;

// The content cache and the unlocking of episodes, as the end of an episode uses them; the content folder
// serves it.
class ContentStore
{
public:
    virtual ~ContentStore() = default;
    // Deletes every cached entry whose key begins with the filter.
    virtual void DeleteItems(const std::string& keyFilter) = 0;
    // Asks the backend to unlock the episode (paid by a sponsored advert when `sponsored`, else in gems if it
    // has a price). Ends once the answer is handled: `unlocked` after the answer and the refresh of the owned
    // episodes, `failed` on an error; the routine may also end having called neither.
    virtual engine::Routine PurchaseContent(const Story& story, const Episode& episode, bool sponsored,
                                            std::function<void()> unlocked, std::function<void()> failed) = 0;
};

} // namespace quillmere
