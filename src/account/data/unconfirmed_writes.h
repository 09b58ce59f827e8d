#pragma once

#include "core/ports/user_data_store.h"

#include <cstddef>
#include <map>
#include <string>

namespace quillmere
{

// The user-data writes that the backend has not yet confirmed, kept by player in the local preferences, so
// that a quit, a kill after a pause or a request lost on the way does not lose them: the next login of
// that player writes them again. The preferences hold them at once; Save writes the file when it is behind.
// Main thread only.
class UnconfirmedWrites
{
public:
    // The local preference that holds them: a JSON object of player id (empty before any login) to an
    // object of key to value.
    static constexpr const char* PreferenceKey = "unconfirmed_user_data";

    void Wrote(const UserData& data);
    // The backend holds the batch: keys still at the value it carried are confirmed.
    void Confirmed(const UserData& batch);
    void Withdraw(const std::string& key);
    // Another player logs in: this run's writes are not the new player's.
    void Forget();
    // A login of `playerId`: answers what an earlier run kept for this player (or for no player yet) and
    // this run has not written since, once a run; what it kept for other players is dropped. This run's
    // writes belong to `playerId` from now on.
    UserData Adopt(const std::string& playerId);
    void Save();

    std::size_t Size() const { return current_.size(); }

private:
    void Load();
    void Keep();

    // Kept by an earlier run, by player, until the first login of this run.
    std::map<std::string, UserData> earlier_;
    UserData current_;
    std::string player_;
    bool loaded_ = false;
    bool adopted_ = false;
    bool unsaved_ = false;
};

} // namespace quillmere
