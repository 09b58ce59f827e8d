/*
 * Keeps a local copy of the player's values and moves changes to and from the backend through
 * queues that Tick drains. Reads put their keys in a shared batch and suspend until its completion
 * is marked done, while writes and removals change the copy at once and leave later. Writes and
 * removals are also recorded in unconfirmed_ until the backend settles them. Answers check life_
 * before touching the object and generation_ before touching the current player's data.
 * SetCachedData has to come before AdoptUnconfirmed, which compares with the seeded values and
 * writes over them.
 */
#include "account/data/player_data.h"

#include "core/connectivity/internet_connection.h"
#include "core/logging/smart_debug.h"
#include "engine/base/time.h"
#include "engine/runtime/engine.h"
#include "platform/backend/backend_client.h"
#include "platform/platform.h"

namespace quillmere
{
namespace
{
// The wire's form of a batch: the keys in their order.
engine::OrderedMap<std::string> ToRecordMap(const PlayerData::Batch& batch)
{
    engine::OrderedMap<std::string> data;
    for (const auto& [key, value] : batch)
        data.Set(key, value);
    return data;
}

UserData ToUserData(const PlayerData::Batch& batch)
{
    // A batch holds a key at most once, because its pending value is taken out when it is added,
    // so nothing is lost in the conversion.
    return UserData(batch.begin(), batch.end());
}
} // namespace

namespace
{
std::string Joined(const std::vector<std::string>& keys)
{
    std::string joined;
    // The separator goes before every key but the first: "a" and "b" give "a, b".
    for (const auto& key : keys)
        joined += (joined.empty() ? "" : ", ") + key;
    return joined;
}
} // namespace

bool PlayerData::Offline()
{
    return InternetConnection::IsOfflineMode();
}

bool PlayerData::IsPassing(const BackendError& error)
{
    // A status of 503 is passing whatever its error code, while a 400 is passing only as a
    // connection failure or with one of the codes named here. The callers choose by this between
    // queueing again and giving up.
    return error.IsConnectionFailure() || error.errorCode == BackendErrorCode::MalformedAnswer ||
           error.errorCode == BackendErrorCode::ServiceUnavailable || error.httpStatus >= 500;
}

bool PlayerData::RefusesTheSession(const BackendError& error)
{
    return error.errorCode == BackendErrorCode::NotAuthenticated ||
           error.errorCode == BackendErrorCode::InvalidSessionTicket;
}

void PlayerData::SetCachedData(const UserDataRecords& userData, const UserDataRecords& readOnlyUserData)
{
    // Only the copies change: a write that is already pending stays queued and still leaves with
    // its own value.
    for (const auto& [key, record] : userData)
        cachedUserData_[key] = record.value;
    for (const auto& [key, record] : readOnlyUserData)
        cachedReadOnlyUserData_[key] = record.value;
}

void PlayerData::Clear()
{
    cachedUserData_.clear();
    cachedReadOnlyUserData_.clear();
    keysToUpdate_.clear();
    updateQueue_.clear();
    keysToRemove_.clear();
    // Without this, the writes of the player before would be filed under the next one who logs in.
    unconfirmed_.Forget();
    // Reads that failed for the player before are answered with nothing rather than with the new one's.
    for (ReadBatch* batch : {&userRead_, &readOnlyRead_})
    {
        for (const auto& failed : batch->failed)
            failed->done = true;
        batch->failed.clear();
    }
    // Answers still under way carry the old number, so they leave the new player's copy, queues
    // and unconfirmed record alone.
    ++generation_;
}

void PlayerData::AdoptUnconfirmed(const std::string& playerId)
{
    UserData writes;
    std::vector<std::string> removals;
    // Adopt has taken these entries out of the record, so they must be recorded again below,
    // through UpdateUserData for writes and Removed for removals, or another failed attempt would
    // lose them. An entry without a value is a removal.
    for (auto& [key, value] : unconfirmed_.Adopt(playerId))
        if (value)
            writes[key] = std::move(*value);
        else
            removals.push_back(key);
    // The check may take entries out, and the difference is what was dropped: 5 before and 3 after
    // logs 2.
    const std::size_t kept = writes.size();
    // Another device may have gone on since: its values must not be overwritten by older ones.
    if (staleWriteCheck_ && !writes.empty())
        staleWriteCheck_(writes, cachedUserData_);
    if (writes.size() < kept)
        SmartDebug::Log("[PlayerData] " + std::to_string(kept - writes.size()) +
                        " values that an earlier run could not get confirmed are older than the backend's.");
    if (!writes.empty())
    {
        SmartDebug::Log("[PlayerData] Writing again " + std::to_string(writes.size()) +
                        " values that an earlier run could not get confirmed.");
        UpdateUserData(writes);
    }
    if (!removals.empty())
    {
        SmartDebug::Log("[PlayerData] Removing again " + std::to_string(removals.size()) +
                        " keys that an earlier run could not get removed.");
        for (const auto& key : removals)
        {
            // The seeded copy may still hold the key. It has to go, also because SendRemovals
            // queues a failed removal again only for keys absent from the copy.
            cachedUserData_.erase(key);
            keysToRemove_.insert(key);
        }
        unconfirmed_.Removed(removals);
        if (!Offline())
            SendRemovals();
    }
}

void PlayerData::UpdateUserData(const UserData& data)
{
    for (const auto& [key, value] : data)
    {
        // A key written twice is queued twice, but keysToUpdate_ holds just its last value. So a
        // pending key has an entry in the queue, while an entry may have no pending value left;
        // PerformUserDataUpdate skips those.
        updateQueue_.push_back(key);
        keysToUpdate_[key] = value;
        cachedUserData_[key] = value;
        // A write after a removal that has not left yet brings the key back.
        keysToRemove_.erase(key);
    }
    unconfirmed_.Wrote(data);
}

void PlayerData::ForceUserDataUpdate()
{
    if (updateQueue_.empty())
    {
        SmartDebug::Log("[PlayerData.ForceUserDataUpdate] No data to update, skipping.");
        return;
    }
    if (Offline())
    {
        SmartDebug::Log("[PlayerData.ForceUserDataUpdate] Offline, the data leaves once online again.");
        return;
    }
    SmartDebug::Log("[PlayerData.ForceUserDataUpdate] Forcing user data update.");
    // This does not wait for the minimum interval, but sends one batch only: of 14 pending keys,
    // 10 leave now and 4 wait for a later Tick or call.
    PerformUserDataUpdate();
}

// The parameters are taken by value because the routine suspends, and references could outlive
// what the caller passed.
engine::Routine PlayerData::GetData(std::string key,
                                    std::function<void(const std::string&, bool isDefault)> callback,
                                    bool refreshCache, std::string defaultValue)
{
    auto cached = cachedUserData_.find(key);
    if (!refreshCache && cached != cachedUserData_.end())
    {
        if (callback)
            callback(cached->second, false);
        co_return;
    }
    if (Offline())
    {
        SmartDebug::Log("[PlayerData.GetData] Offline mode, can't get value.");
        if (callback)
            callback(defaultValue, true);
        co_return;
    }
    userRead_.keys.insert(key);
    // Taken before the wait, because SendRead puts a new completion into the batch when the
    // request leaves. Looking at userRead_.completion afterwards would find that of a later read.
    std::shared_ptr<Completion> completion = userRead_.completion;
    co_await engine::WaitUntil{[completion] { return completion->done; }};
    if (auto found = completion->data.find(key); found != completion->data.end())
    {
        if (callback)
            callback(found->second, false);
        co_return;
    }
    // This is also reached when Clear has ended the wait of a failed read, since its completion is
    // then done but empty.
    SmartDebug::Log("[PlayerData.GetData] No value returned, using default.");
    if (callback)
        callback(defaultValue, true);
}

engine::Routine PlayerData::GetData(std::vector<std::string> keys,
                                    std::function<void(const UserData&)> callback, bool refreshCache)
{
    UserData result;
    for (const auto& key : keys)
    {
        auto cached = cachedUserData_.find(key);
        // With refreshCache a cached key is queued as well, and its cached value is left out of
        // the result.
        if (!refreshCache && cached != cachedUserData_.end())
            result.insert(*cached);
        else
            userRead_.keys.insert(key);
    }
    // The keys queued above stay in the batch and leave with the first read once online, filling
    // the copy; this caller gets only what was cached.
    if (Offline())
    {
        SmartDebug::Log("[PlayerData.GetData] ");
        if (callback)
            callback(result);
        co_return;
    }
    // The sizes show whether a key is missing, which needs distinct keys: with one of three
    // uncached, 2 < 3 and the routine waits.
    if (result.size() < keys.size())
    {
        std::shared_ptr<Completion> completion = userRead_.completion;
        co_await engine::WaitUntil{[completion] { return completion->done; }};
        for (const auto& key : keys)
            if (auto found = completion->data.find(key); found != completion->data.end())
                result[key] = found->second;
    }
    if (callback)
        callback(result);
}

engine::Routine PlayerData::GetReadOnlyData(std::vector<std::string> keys,
                                            std::function<void(const UserData&)> callback, bool refreshCache)
{
    // Same steps as the GetData for several keys, on the read-only copy and batch, but without the
    // early return when offline.
    UserData result;
    for (const auto& key : keys)
    {
        auto cached = cachedReadOnlyUserData_.find(key);
        if (!refreshCache && cached != cachedReadOnlyUserData_.end())
            result.insert(*cached);
        else
            readOnlyRead_.keys.insert(key);
    }
    if (result.size() < keys.size())
    {
        std::shared_ptr<Completion> completion = readOnlyRead_.completion;
        co_await engine::WaitUntil{[completion] { return completion->done; }};
        for (const auto& key : keys)
            if (auto found = completion->data.find(key); found != completion->data.end())
                result[key] = found->second;
    }
    if (callback)
        callback(result);
}

std::string PlayerData::GetDataIfInCache(const std::string& key, const std::string& defaultValue) const
{
    auto cached = cachedUserData_.find(key);
    return cached == cachedUserData_.end() ? defaultValue : cached->second;
}

std::optional<std::string> PlayerData::GetReadOnlyDataIfInCache(const std::string& key) const
{
    auto cached = cachedReadOnlyUserData_.find(key);
    // An empty optional keeps a missing key apart from one whose stored value is an empty string.
    if (cached == cachedReadOnlyUserData_.end())
        return std::nullopt;
    return cached->second;
}

void PlayerData::DeleteData(const std::vector<std::string>& keys)
{
    const std::string joined = Joined(keys);
    SmartDebug::Log("[PlayerData.DeleteData] Deleting player data. Keys: " + joined);
    for (const auto& key : keys)
    {
        // A pending write would otherwise bring the key back after its removal.
        keysToUpdate_.erase(key);
        // The key's entry in updateQueue_ stays behind and is skipped later, as it no longer has a
        // pending value.
        keysToRemove_.insert(key);
        if (cachedUserData_.erase(key) == 0)
            SmartDebug::LogWarning("[PlayerData.DeleteData] Tried to remove data with key '" + key +
                                   "' but couldn't find it in cache.");
    }
    // Recorded before the offline return, so that a removal made offline can also be kept for a
    // later run.
    unconfirmed_.Removed(keys);
    if (Offline())
    {
        SmartDebug::Log("[PlayerData.DeleteData] Offline, the keys are removed once online again.");
        return;
    }
    SendRemovals();
}

void PlayerData::SendRemovals()
{
    // One removal request runs at a time. Keys deleted meanwhile gather in keysToRemove_ and leave
    // with a Tick after the answer.
    if (removing_ || keysToRemove_.empty())
        return;
    removing_ = true;
    std::vector<std::string> keys(keysToRemove_.begin(), keysToRemove_.end());
    keysToRemove_.clear();
    const std::string joined = Joined(keys);
    std::weak_ptr<int> life = life_;
    const std::uint64_t generation = generation_;
    Platform::Backend().UpdateUserData(
        {.keysToRemove = keys},
        [this, life, generation, keys, joined](const UpdateUserDataResult&)
        {
            SmartDebug::Log("[PlayerData.DeleteData] Completed player data deletion. Keys: " + joined);
            if (life.expired())
                return;
            // Reset before the generation is compared: Clear leaves the flag set, so even an
            // answer meant for the player before must free it, or no removal would leave again.
            removing_ = false;
            if (generation == generation_)
                unconfirmed_.ConfirmedRemoval(keys);
        },
        [this, life, generation, keys](const BackendError& error)
        {
            SmartDebug::LogError("Error when deleting data: " + error.errorMessage);
            if (life.expired())
                return;
            removing_ = false;
            if (generation != generation_)
                return;
            // Keys put back here are sent by a later Tick. A refused session takes neither branch:
            // its keys are not queued, but stay in the unconfirmed record for a later login.
            if (IsPassing(error))
            {
                for (const auto& key : keys)
                    if (!cachedUserData_.contains(key)) // unless the key was written again since
                        keysToRemove_.insert(key);
            }
            else if (!RefusesTheSession(error))
                unconfirmed_.ConfirmedRemoval(keys); // settled: refused, it would be refused again
        });
}

void PlayerData::WroteDirectly(const std::string& key, const std::string& value)
{
    keysToUpdate_.erase(key);
    keysToRemove_.erase(key);
    // Otherwise the recorded older value or removal could be adopted by a later run and sent after
    // the caller's own write.
    unconfirmed_.Withdraw(key);
    cachedUserData_[key] = value;
}

void PlayerData::Tick()
{
    // While the app starts again nothing leaves: the new start decides first whether it is online.
    if (Offline() || InternetConnection::IsRestarting())
        return;
    const double now = engine::Time::RealtimeSinceStartup();
    // Both kinds of read share this interval. After a read at 5.00 s, a key asked for at 5.04 s
    // makes the other branch request a frame at 5.10 s.
    if (now - lastGetRequest_ >= minGetRequestInterval)
    {
        // The second SendRead runs only if the first had nothing to send, so waiting user keys go
        // first and the read-only batch takes a later slot.
        if (SendRead(userRead_, false) || SendRead(readOnlyRead_, true))
            lastGetRequest_ = now;
    }
    else if (!userRead_.keys.empty() || !readOnlyRead_.keys.empty())
        engine::Engine::FrameDueAt(engine::Timeline::Real, lastGetRequest_ + minGetRequestInterval);
    if (!updateQueue_.empty())
    {
        // After a batch at 10.0 s, the next may leave from 11.5 s on.
        if (now - lastUpdateRequest_ >= minUpdateInterval)
            PerformUserDataUpdate();
        else
            engine::Engine::FrameDueAt(engine::Timeline::Real, lastUpdateRequest_ + minUpdateInterval);
    }
    // Called on each online Tick, which is what sends removals made offline and those that failed
    // in passing.
    SendRemovals();
}

bool PlayerData::SendRead(ReadBatch& batch, bool readOnly)
{
    if (batch.keys.empty())
        return false;
    // The request takes the batch's completion along, and a new one takes its place for readers
    // who come from now on. Completions of failed reads travel with it, as their keys are in this
    // batch too.
    std::shared_ptr<Completion> completion = std::exchange(batch.completion, std::make_shared<Completion>());
    std::vector<std::shared_ptr<Completion>> failed = std::exchange(batch.failed, {});
    std::vector<std::string> keys(batch.keys.begin(), batch.keys.end());
    batch.keys.clear();
    SmartDebug::Log(std::string(readOnly ? "[PlayerData.PerformReadOnlyDataRequest] Keys: ["
                                         : "[PlayerData.PerformDataRequest] Keys: [") +
                    Joined(keys) + "]");

    std::weak_ptr<int> life = life_;
    const std::uint64_t generation = generation_;
    auto done = [this, life, generation, completion, failed, readOnly](const GetUserDataResult& result)
    {
        UserData data;
        for (const auto& [key, record] : result.data)
            data[key] = record.value;
        // life is tested first, because generation_ is a member and may be read only while the
        // object exists.
        if (!life.expired() && generation == generation_)
        {
            auto& cache = readOnly ? cachedReadOnlyUserData_ : cachedUserData_;
            for (const auto& [key, value] : data)
                cache[key] = value;
        }
        else
            data.clear(); // meant for the player before
        // Readers of failed reads get this read's data, each completion a copy, before the last
        // one takes it by move.
        for (const auto& earlier : failed)
        {
            earlier->data = data;
            earlier->done = true;
        }
        completion->data = std::move(data);
        // Set for an outdated answer too, with empty data, so that its readers stop waiting.
        completion->done = true;
    };
    // The readers wait on; the fatal popup's retry starts the app again around them, and the keys go
    // with the first read once the app is on line again, so that what they wait for ends.
    auto fail = [this, life, generation, completion, failed, keys, readOnly](const BackendError& error)
    {
        SmartDebug::LogError(
            std::string(readOnly ? "Error when requesting readonly data: " : "Error when requesting data: ") +
            error.errorMessage);
        InternetConnection::ShowFatalPopup();
        if (life.expired() || generation != generation_)
            return;
        ReadBatch& batch = readOnly ? readOnlyRead_ : userRead_;
        // Keys and completions go back together, since the next read must ask for whatever these
        // readers wait for. After a second failure the completions from the first are carried on
        // through `failed`.
        batch.keys.insert(keys.begin(), keys.end());
        batch.failed.insert(batch.failed.end(), failed.begin(), failed.end());
        batch.failed.push_back(completion);
    };
    GetUserDataRequest request{.keys = keys};
    if (readOnly)
        Platform::Backend().GetUserReadOnlyData(request, done, fail);
    else
        Platform::Backend().GetUserData(request, done, fail);
    return true;
}

void PlayerData::PerformUserDataUpdate()
{
    SmartDebug::Log("[PlayerData.PerformUserDataUpdate]");
    lastUpdateRequest_ = engine::Time::RealtimeSinceStartup();
    // In the order the keys were first written since they last left.
    Batch batch;
    // Only values actually taken count towards the limit, not skipped entries: 23 pending keys
    // leave as 10, 10 and 3.
    while (batch.size() < maxUpdatesPerRequest && !updateQueue_.empty())
    {
        std::string key = std::move(updateQueue_.front());
        updateQueue_.pop_front();
        // With the queue A, B, A and A written last as 2, the batch gets A=2 and B, and the second
        // A finds nothing pending.
        if (auto pending = keysToUpdate_.find(key); pending != keysToUpdate_.end())
        {
            batch.emplace_back(key, std::move(pending->second));
            keysToUpdate_.erase(pending);
        }
    }
    if (batch.empty())
        return;

    std::weak_ptr<int> life = life_;
    const std::uint64_t generation = generation_;
    Platform::Backend().UpdateUserData(
        {.data = ToRecordMap(batch)},
        [this, life, generation, batch](const UpdateUserDataResult&)
        {
            // The batch is captured by value, so the record is compared with what was sent, not
            // with what has been written since.
            if (!life.expired() && generation == generation_)
                unconfirmed_.Confirmed(ToUserData(batch));
        },
        [this, life, generation, batch](const BackendError& error)
        {
            SmartDebug::LogError("Error when attempting data update: " + error.errorMessage);
            if (!IsPassing(error))
            {
                // Refused: sending it again would be refused again, after every reconnect. The values stay
                // in the local copy; a refused session's writes wait for the next login.
                if (!life.expired() && generation == generation_ && !RefusesTheSession(error))
                    unconfirmed_.Confirmed(ToUserData(batch));
                return;
            }
            InternetConnection::ShowPopup();
            // The unconfirmed record needs no change here, as it still holds these writes.
            if (!life.expired() && generation == generation_)
                Requeue(batch);
        });
    SmartDebug::Log("[PlayerData.PerformUserDataUpdate] Request sent.");
}

void PlayerData::Requeue(const Batch& batch)
{
    // Back to the front, in the order they left, so that they go before keys written since.
    for (auto entry = batch.rbegin(); entry != batch.rend(); ++entry)
    {
        // Going backwards keeps the order: batch A, B, C before a queue of D is pushed as C, B, A
        // and gives A, B, C, D.
        const auto& [key, value] = *entry;
        // A newer value is already pending, or the key was deleted since.
        if (keysToUpdate_.contains(key) || !cachedUserData_.contains(key))
            continue;
        keysToUpdate_[key] = value;
        updateQueue_.push_front(key);
    }
}

} // namespace quillmere
