#pragma once

#include "engine/routine/routine.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace quillmere
{

using UserData = std::map<std::string, std::string>;

// The player's batched key/value store of backend user data, which the account folder serves.
class UserDataStore
{
public:
    virtual ~UserDataStore() = default;
    // A routine: the requested keys from the local copy (unless `refresh`), the missing ones fetched when
    // online; always ends by calling `done` with what it has (keys the backend lacks are absent).
    virtual engine::Routine GetData(std::vector<std::string> keys, std::function<void(const UserData&)> done,
                                    bool refresh = false) = 0;
    // The local copy's value, or `fallback`; never fetches.
    virtual std::string GetDataIfInCache(const std::string& key, const std::string& fallback) const = 0;
    // Stores each value locally at once and queues it for the next batched backend write.
    virtual void UpdateUserData(const UserData& values) = 0;
    // Sends the queued writes now, in one update.
    virtual void ForceUserDataUpdate() = 0;
};

} // namespace quillmere
