/*
 * Records the writes and removals that the backend has not confirmed and keeps them by player in
 * the preference store, so that a later run can send them again. current_ holds this run's entries
 * and earlier_ those read from the store; an entry without a value is a removal. Changes go
 * through Keep, which rebuilds the whole stored document, and Save then has the store save it.
 * Adopt hands over the earlier entries once.
 */
#include "account/data/unconfirmed_writes.h"

#include "core/logging/smart_debug.h"
#include "engine/io/preference_store.h"
#include "engine/reflect/json_value.h"
#include "engine/reflect/reflect_error.h"

namespace quillmere
{

void UnconfirmedWrites::Load()
{
    if (loaded_)
        return;
    // Set before the attempt, so the store is read at most once. It must be open by then for
    // earlier entries to be found.
    loaded_ = true;
    if (!engine::PreferenceStore::IsOpen())
        return;
    auto kept = engine::PreferenceStore::Instance().GetString(PreferenceKey);
    if (!kept)
        return;
    try
    {
        const auto document = engine::JsonValue::Parse(*kept);
        if (!document.View().IsObject())
            throw engine::ReadError("not a JSON object");
        // For example, {"p1": {"a": "5", "b": null}} gives p1 a write of "5" to a and a removal of
        // b. Values of other types are skipped.
        for (const auto player : document.View().Members())
            if (player.value.IsObject())
                for (const auto write : player.value.Members())
                {
                    auto& kept = earlier_[std::string(player.key)];
                    if (write.value.IsString())
                        kept[std::string(write.key)] = write.value.AsString();
                    else if (write.value.IsNull())
                        kept[std::string(write.key)] = std::nullopt; // a removal
                }
    }
    catch (const engine::ReadError& error)
    {
        // Drops what was read before the error too, so a broken document yields no entries at all.
        earlier_.clear();
        SmartDebug::LogWarning(std::string("[PlayerData] The kept unconfirmed writes cannot be read: ") +
                               error.what());
    }
}

void UnconfirmedWrites::Keep()
{
    if (!engine::PreferenceStore::IsOpen())
        return;
    // This run's entries go over earlier ones of the same player and key. Until Adopt sets
    // player_, they are filed under an empty name.
    std::map<std::string, Kept> players = earlier_;
    for (const auto& [key, value] : current_)
        players[player_][key] = value;
    auto& preferences = engine::PreferenceStore::Instance();
    auto document = engine::JsonValue::Object();
    for (const auto& [player, writes] : players)
    {
        if (writes.empty())
            continue;
        auto data = engine::JsonValue::Object();
        for (const auto& [key, value] : writes)
            data.Set(key, value ? engine::JsonValue(*value) : engine::JsonValue());
        document.Set(player, std::move(data));
    }
    // Once nothing is left to keep, the preference itself goes; if it was not there, nothing needs
    // saving.
    if (document.View().Size() == 0)
    {
        if (!preferences.HasKey(PreferenceKey))
            return;
        preferences.DeleteKey(PreferenceKey);
    }
    else
        preferences.SetString(PreferenceKey, document.Dump());
    unsaved_ = true;
}

void UnconfirmedWrites::Wrote(const UserData& data)
{
    if (data.empty())
        return;
    Load();
    for (const auto& [key, value] : data)
        current_[key] = value;
    Keep();
}

void UnconfirmedWrites::Removed(const std::vector<std::string>& keys)
{
    if (keys.empty())
        return;
    Load();
    for (const auto& key : keys)
        current_[key] = std::nullopt;
    Keep();
}

void UnconfirmedWrites::ConfirmedRemoval(const std::vector<std::string>& keys)
{
    bool changed = false;
    // A key written again since the removal was sent now has a value, and that entry must stay.
    for (const auto& key : keys)
        if (auto found = current_.find(key); found != current_.end() && !found->second)
        {
            current_.erase(found);
            changed = true;
        }
    if (changed)
        Keep();
}

void UnconfirmedWrites::Confirmed(const UserData& batch)
{
    bool changed = false;
    // Only an equal value is settled: if 5 was sent and 6 recorded since, the answer for 5 leaves
    // 6 in place.
    for (const auto& [key, value] : batch)
        if (auto found = current_.find(key); found != current_.end() && found->second == value)
        {
            current_.erase(found);
            changed = true;
        }
    if (changed)
        Keep();
}

void UnconfirmedWrites::Withdraw(const std::string& key)
{
    if (current_.erase(key) > 0)
        Keep();
}

void UnconfirmedWrites::Forget()
{
    // Keep writes the document from memory, so without loading first it would wipe the entries of
    // earlier runs.
    Load();
    current_.clear();
    player_.clear();
    Keep();
}

UnconfirmedWrites::Kept UnconfirmedWrites::Adopt(const std::string& playerId)
{
    Load();
    Kept restored;
    if (!adopted_)
    {
        adopted_ = true;
        // Entries without an owner are copied first, so the player's own win where both have the
        // same key.
        for (const std::string& owner : {std::string(), playerId})
            if (auto found = earlier_.find(owner); found != earlier_.end())
                for (const auto& [key, value] : found->second)
                    restored[key] = value;
        for (const auto& [owner, writes] : earlier_)
            if (!owner.empty() && owner != playerId)
                SmartDebug::LogWarning("[PlayerData] " + std::to_string(writes.size()) +
                                       " unconfirmed writes kept for another player were dropped.");
        earlier_.clear();
        // What this run has written since is newer.
        for (const auto& [key, value] : current_)
            restored.erase(key);
    }
    player_ = playerId;
    // The restored entries are in neither map now and leave the stored document here; the caller
    // has to record those it sends again.
    Keep();
    return restored;
}

void UnconfirmedWrites::Save()
{
    // Returns at once unless Keep has changed something, which makes a call every frame cheap.
    if (!unsaved_ || !engine::PreferenceStore::IsOpen())
        return;
    unsaved_ = false;
    if (auto status = engine::PreferenceStore::Instance().Save(); !status)
        SmartDebug::LogWarning("[PlayerData] The unconfirmed writes could not be kept: " + status.Error());
}

} // namespace quillmere
