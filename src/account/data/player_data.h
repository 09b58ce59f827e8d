#pragma once

#include "account/data/unconfirmed_writes.h"
#include "core/ports/user_data_store.h"
#include "engine/routine/routine.h"
#include "platform/backend/backend_error.h"
#include "platform/backend/backend_types.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quillmere
{

// The player's key/value data on the backend (user data, and the read-only data only the backend writes),
// with a local copy of every value seen or written. Reads of all callers within 0.1 s share one request;
// writes leave in batches of at most 10 keys, at least 1.5 s apart (10 requests per 15 s), a key written
// several times going once with its last value. A batch or a removal that got no answer (or a server error)
// is queued again unless a newer value is pending; one the backend refuses is dropped. Nothing is sent while
// the app is offline: removals made then leave once it is online. What the backend has not confirmed is kept
// on the device and sent again at the next login of its player (UnconfirmedWrites), once the owner of a key
// has checked that its kept value is not older than the backend's. Main thread only; the owner calls Tick
// once a frame while online, and SaveUnconfirmed once a frame and at quit.
class PlayerData final : public UserDataStore
{
public:
    static constexpr std::size_t maxUpdatesPerRequest = 10;
    static constexpr int updatesPer15Seconds = 10;
    static constexpr double minUpdateInterval = 15.0 / updatesPer15Seconds;
    static constexpr double minGetRequestInterval = 0.1;
    // One update request's keys and values, in the order they are sent.
    using Batch = std::vector<std::pair<std::string, std::string>>;

    // Merges a login's data into the local copy: the keys present are overwritten, others kept.
    void SetCachedData(const UserDataRecords& userData, const UserDataRecords& readOnlyUserData);
    // Forgets the local copies and the pending writes, as when another player logs in. Answers of requests
    // made before are not taken into the new player's copy.
    void Clear();
    // Given the writes an earlier run could not get confirmed and the values the backend holds (the seeded
    // local copy), drops or rewrites those that must not go over the backend's.
    using StaleWriteCheck = std::function<void(UserData& kept, const UserData& held)>;
    void SetStaleWriteCheck(StaleWriteCheck check) { staleWriteCheck_ = std::move(check); }
    // After seeding from a login of `playerId`: what an earlier run could not get confirmed for this player
    // is sent again, the writes over the seeded values once the stale-write check has seen them.
    void AdoptUnconfirmed(const std::string& playerId);
    void SaveUnconfirmed() { unconfirmed_.Save(); }

    void UpdateUserData(const UserData& data) override;
    void ForceUserDataUpdate() override;

    // One key: the cached value at once unless `refreshCache`; offline, (defaultValue, true); otherwise the
    // value the next read brings, or (defaultValue, true) when the backend lacks it.
    engine::Routine GetData(std::string key, std::function<void(const std::string&, bool isDefault)> callback,
                            bool refreshCache, std::string defaultValue);
    // Several distinct keys; always calls back, with the keys found.
    engine::Routine GetData(std::vector<std::string> keys, std::function<void(const UserData&)> callback,
                            bool refreshCache = false) override;
    // As GetData for several keys, for read-only data; an uncached key waits while the app is offline.
    engine::Routine GetReadOnlyData(std::vector<std::string> keys,
                                    std::function<void(const UserData&)> callback, bool refreshCache = false);
    std::string GetDataIfInCache(const std::string& key, const std::string& defaultValue) const override;
    std::optional<std::string> GetReadOnlyDataIfInCache(const std::string& key) const;

    // Removes the keys from the local copy, withdraws their pending writes, and asks the backend to remove
    // them at once, or once the app is online again.
    void DeleteData(const std::vector<std::string>& keys);

    // A value the caller sent to the backend itself: the local copy takes it and an older pending write of
    // the key is withdrawn, so that it cannot follow and put the older value back.
    void WroteDirectly(const std::string& key, const std::string& value);

    void Tick();

    // For tests and diagnostics.
    std::size_t PendingWrites() const { return keysToUpdate_.size(); }
    std::size_t PendingRemovals() const { return keysToRemove_.size(); }
    std::size_t UnconfirmedCount() const { return unconfirmed_.Size(); }

private:
    struct Completion
    {
        bool done = false;
        UserData data;
    };
    struct ReadBatch
    {
        std::set<std::string> keys;
        std::shared_ptr<Completion> completion = std::make_shared<Completion>();
        // The completions of reads that failed: their readers are answered by the next read that lands.
        std::vector<std::shared_ptr<Completion>> failed;
    };

    bool SendRead(ReadBatch& batch, bool readOnly);
    void PerformUserDataUpdate();
    void SendRemovals();
    void Requeue(const Batch& batch);
    // An error worth sending again: no answer came, or the backend could not serve the call for now. Any
    // other error answer refuses the request, and sending it again would bring the same answer.
    static bool IsPassing(const BackendError& error);
    // A refusal of the session rather than of the data: another login may still send it.
    static bool RefusesTheSession(const BackendError& error);
    static bool Offline();

    std::map<std::string, std::string> keysToUpdate_;
    // Removals not yet sent, and whether a removal request is under way.
    std::set<std::string> keysToRemove_;
    bool removing_ = false;
    StaleWriteCheck staleWriteCheck_;
    std::deque<std::string> updateQueue_;
    double lastUpdateRequest_ = -minUpdateInterval;
    double lastGetRequest_ = -minGetRequestInterval;
    ReadBatch userRead_;
    ReadBatch readOnlyRead_;
    UserData cachedUserData_;
    UserData cachedReadOnlyUserData_;
    quillmere::UnconfirmedWrites unconfirmed_;
    // Grows with every Clear, so that answers meant for an earlier player are told apart.
    std::uint64_t generation_ = 0;
    // Backend answers that arrive after the store is gone are dropped.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

} // namespace quillmere
