#pragma once

#include "core/ports/user_data_store.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quillmere
{

// The user-data writes and removals that the backend has not yet confirmed, kept by player in the local
// preferences, so that a quit, a kill after a pause or a request lost on the way does not lose them: the
// next login of that player sends them again. The preferences hold them at once; Save writes the file when it
// is behind. Main thread only.
class UnconfirmedWrites
{
public:
    // The local preference that holds them: a JSON object of player id (empty before any login) to an
    // object of key to value, null for a removal.
    static constexpr const char* PreferenceKey = "unconfirmed_user_data";

    // By key: the value written, or none for a removal.
    using Kept = std::map<std::string, std::optional<std::string>>;

    void Wrote(const UserData& data);
    void Removed(const std::vector<std::string>& keys);
    // The backend holds the batch: keys still at the value it carried are confirmed.
    void Confirmed(const UserData& batch);
    // The backend removed the keys: those still waiting for their removal are confirmed.
    void ConfirmedRemoval(const std::vector<std::string>& keys);
    void Withdraw(const std::string& key);
    // Another player logs in: this run's writes are not the new player's.
    void Forget();
    // A login of `playerId`: answers what an earlier run kept for this player (or for no player yet) and
    // this run has not written since, once a run; what it kept for other players is dropped. This run's
    // writes belong to `playerId` from now on.
    Kept Adopt(const std::string& playerId);
    void Save();

    std::size_t Size() const { return current_.size(); }

private:
    void Load();
    void Keep();

    // Kept by an earlier run, by player, until the first login of this run.
    std::map<std::string, Kept> earlier_;
    Kept current_;
    std::string player_;
    bool loaded_ = false;
    bool adopted_ = false;
    bool unsaved_ = false;
};

} // namespace quillmere
