#pragma once

#include "core/ports/user_data_store.h"

#include <set>
#include <string>

namespace quillmere
{

// Progress writes that an earlier run of this device could not get confirmed meet, at the next login, what
// the backend holds; another device may have gone further meanwhile. A kept write never moves a story's
// saved place or its finished episodes back: of two places the further one wins, the backend's when they
// are level.
class StaleProgress
{
public:
    // Drops from `kept` the story documents that are not further than the backend's (`held`), and merges
    // the overall map story by story. `finished`: the episodes the backend counts as finished.
    static void Check(UserData& kept, const UserData& held, const std::set<std::string>& finished);
};

} // namespace quillmere
